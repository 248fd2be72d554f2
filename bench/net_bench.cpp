// News feed costs: reading a feed of 10 MB of each hostile shape with the feed's
// XML reader, and scanning the links of a 10 MB page. Every shape should read in
// time proportional to its size: well under a second.
#include <functional>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "net/script.h"
#include "platform/gui/page_links.h"

namespace {

// 10u << 20 is 10 × 1048576 = 10485760 bytes, the size every feed and page below is grown to.
constexpr std::size_t kSize = 10u << 20;

// `piece` repeated to 10 MB inside the frame of a feed.
std::string Feed(const std::string& head, const std::string& piece, const std::string& tail) {
  // Pieces are appended until the size reaches kSize, so the feed overshoots 10 MB by less than
  // one piece, plus the tail and closing tags.
  std::string feed = "<?xml version=\"1.0\"?><rss><channel>" + head;
  while (feed.size() < kSize) feed += piece;
  return feed + tail + "</channel></rss>";
}

std::string RandomBytes() {
  // The fixed seed gives every run the same bytes, and each char keeps only the low eight bits of
  // a 32-bit draw, zero bytes included.
  std::mt19937 random(1);
  std::string bytes = "<?xml?>";
  while (bytes.size() < kSize) bytes += static_cast<char>(random());
  return bytes;
}

const std::pair<const char*, std::function<std::string()>> kShapes[] = {
    {"attributes in one tag", [] { return Feed("<item", " a=\"1 /\"", "><title>t</title></item>"); }},
    {"blanks in one tag", [] { return Feed("<item", " ", "><title>t</title></item>"); }},
    {"quotes in one tag", [] { return Feed("<item ", "\"", ">"); }},
    {"small items", [] { return Feed("", "<item><title>t</title><link>http://a/</link></item>", ""); }},
    {"empty elements", [] { return Feed("", "<a/>", ""); }},
    {"deep nesting", [] { return Feed("", "<a>", ""); }},
    {"references in one text", [] { return Feed("<title>", "&amp;&#8217;&lt;", "</title>"); }},
    {"ampersands without end", [] { return Feed("<title>", "&", "</title>"); }},
    {"bars in one text", [] { return Feed("<title>", "|", "</title>"); }},
    {"one link", [] { return Feed("<item><link>http://a/", "x", "</link></item>"); }},
    {"comments", [] { return Feed("", "<!-- x -->", ""); }},
    {"random bytes", RandomBytes},
};

void ReadFeed(benchmark::State& state, const std::function<std::string()>& make) {
  // The feed is built outside the timed loop, so only the reading is measured.
  const std::string feed = make();
  for (auto _ : state) {
    // A fresh reader each iteration, so nothing from one read carries into the next, and its
    // construction counts in the time.
    Tscript script;
    benchmark::DoNotOptimize(script.LoadBytes(feed));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * feed.size()));
}

void ScanPage(benchmark::State& state, const std::string& page) {
  for (auto _ : state) benchmark::DoNotOptimize(ScanLinks(page));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}

// Registration runs during static initialisation, before BENCHMARK_MAIN's main parses the
// arguments; the flag exists only to force that call.
const bool kRegistered = [] {
  for (const auto& [name, make] : kShapes)
    benchmark::RegisterBenchmark((std::string("ReadFeed/") + name).c_str(), ReadFeed, make)
        ->Unit(benchmark::kMillisecond);
  // A single href of kSize 'x' characters plus its prefix.
  const std::string huge = "<a href=\"http://a/" + std::string(kSize, 'x') + "\" target=\"_blank\">x</a>";
  std::string many;
  while (many.size() < kSize) many += "<p><a href=\"http://a/b?c=1&amp;d=2\" target=\"_blank\">more info</a></p>";
  benchmark::RegisterBenchmark("ScanLinks/one link of 10 MB", ScanPage, huge)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("ScanLinks/links to 10 MB", ScanPage, many)->Unit(benchmark::kMillisecond);
  // "<a " followed by kSize / 3 = 3495253 'x' bytes and no closing '>'.
  benchmark::RegisterBenchmark("ScanLinks/unclosed tags", ScanPage, std::string(kSize / 3, 'x').insert(0, "<a "))
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
