// Fuzz target: any bytes scanned for the links of an HTML page, as the HTML view
// does with every page it shows. Each link comes from a start tag of its own, and
// decoding its address never makes it longer than the page.
#include <algorithm>
#include <cstdlib>

#include "platform/gui/page_links.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view html(reinterpret_cast<const char*>(data), size);
  const std::vector<PageLink> links = ScanLinks(html);
  if (links.size() > static_cast<std::size_t>(std::count(html.begin(), html.end(), '<'))) std::abort();
  for (const PageLink& link : links)
    if (link.Href.size() > size) std::abort();
  return 0;
}
