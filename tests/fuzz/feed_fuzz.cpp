// Fuzz target: any bytes read as the news feed and built into the news pages
// (written in the scratch folder).
#include <cstdlib>

#include "fuzz_support.h"
#include "memory_file.h"
#include "net/rss.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static MemoryFile feed;
  static Trss news;
  if (news.Directory() != ScratchDir()) news.SetDirectory(ScratchDir());
  feed.Replace(data, size);
  const bool built = news.Build(feed.Path());
  if (built && news.Items().size() > size) std::abort();  // each item takes bytes of the feed
  return 0;
}
