#pragma once
// The links of an HTML page: every anchor start tag ("<a ...>") with its address
// and whether it opens in a window of its own (target="_blank"). The scan reads
// each byte of the page a bounded number of times and never recurses, so a page
// of any size and shape, a link of megabytes included, is scanned in time
// proportional to its size.
#include <string>
#include <string_view>
#include <vector>

struct PageLink {
  std::string Href;          // the href value with its character references decoded
  bool BlankTarget = false;  // target="_blank", in any letter case
};

// The anchors of the page that carry an href, in page order. Attribute values may
// be double-quoted, single-quoted or bare; a tag that never closes runs to the end
// of the page and is still read.
std::vector<PageLink> ScanLinks(std::string_view html);
