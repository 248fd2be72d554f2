/*
 * Tests the feed reader. DecodeScriptText turns character references and "|" into text.
 * Tscript::LoadBytes builds a tree of TscriptItem nodes reached through Document(), and each node
 * has a Name, a Text and ordered Children looked up with Child(name). The cases fix how the reader
 * treats broken input: end tags close whatever is open, a feed cut short keeps what came before,
 * and input that does not start with an XML declaration gives no tree. Huge tags, random bytes and
 * very deep nesting must load without failing.
 */
#include "net/script.h"

#include <random>

#include <gtest/gtest.h>

namespace {

// Each case is decoded in one pass, so "&amp;amp;" gives "&amp;" and not "&". Decimal and
// hexadecimal forms of the same code point, with either "x" or "X", must give the same UTF-8
// bytes. Both "|" and its reference "&#124;" become CRLF.
TEST(DecodeScriptText, ReferencesAreDecodedOnceFromLeftToRight) {
  const struct {
    const char* text;
    const char* decoded;
  } cases[] = {
      {"A &amp;amp; B", "A &amp; B"},
      {"&lt;p&gt;Hi&lt;/p&gt;", "<p>Hi</p>"},
      {"&quot;quoted&quot;", "\"quoted\""},
      {"it&#39;s", "it's"},
      {"don&#8217;t", "don\xE2\x80\x99t"},
      {"don&#x2019;t", "don\xE2\x80\x99t"},
      {"don&#X2019;t", "don\xE2\x80\x99t"},
      {"caf&#233;", "caf\xC3\xA9"},
      {"a&#160;b", "a\xC2\xA0" "b"},
      {"&#128512;", "\xF0\x9F\x98\x80"},
      {"it&apos;s&nbsp;here", "itshere"},                // other named references are removed
      {"&#;&#x;&#12a;&#xZZ;&#0;&#55296;&#1114112;.", "."},  // so are numeric ones that name no character
      {"Tom & Jerry", "Tom & Jerry"},                       // a lone "&" stays
      {"a|b", "a\r\nb"},
      {"a&#124;b", "a\r\nb"},
  };
  // The input is streamed into the failure message so a failing case can be told apart from the
  // others.
  for (const auto& c : cases) EXPECT_EQ(DecodeScriptText(c.text), c.decoded) << c.text;
}

// Reports a missing tree as a test failure but still returns a reference the caller can use: the
// static empty item lets later name checks run without dereferencing null.
const TscriptItem& Doc(const Tscript& s) {
  EXPECT_NE(s.Document(), nullptr);
  static const TscriptItem none;
  return s.Document() ? *s.Document() : none;
}

// Collects child names in document order, duplicates included, so a test can compare the whole
// child sequence in one assertion.
std::vector<std::string> NamesOf(const TscriptItem& item) {
  std::vector<std::string> names;
  for (const TscriptItem* c : item.Children) names.push_back(c->Name);
  return names;
}

TEST(Tscript, ReadsTheTreeOfAFeed) {
  Tscript s;
  // A DOCTYPE ahead of the declaration, a stylesheet instruction and a comment are all skipped
  // before the rss root is reached.
  ASSERT_TRUE(s.LoadBytes(
      "<!DOCTYPE junk>\r\n<?xml version=\"1.0\"?>\n<?xml-stylesheet href=\"x\"?><!-- note -->\n"
      "<rss version=\"2.0\">\n <channel>\n\t<title>  Line\none  </title>\n"
      "  <item><title>9/11</title><link>http://a/b</link><description>x</description></item>\n"
      "  <item><title>second</title>\n</item>\n </channel>\n</rss>\n"));
  const TscriptItem& rss = Doc(s);
  EXPECT_EQ(rss.Name, "rss");
  const TscriptItem* channel = rss.Child("channel");
  ASSERT_NE(channel, nullptr);
  EXPECT_EQ(NamesOf(*channel), (std::vector<std::string>{"title", "item", "item"}));
  EXPECT_EQ(channel->Child("title")->Text, "Lineone");  // line breaks vanish, blanks at the ends are trimmed
  const TscriptItem* first = channel->Child("item");
  EXPECT_EQ(NamesOf(*first), (std::vector<std::string>{"title", "link", "description"}));
  EXPECT_EQ(first->Child("title")->Text, "9/11");
  EXPECT_EQ(first->Child("link")->Text, "http://a/b");
  // An absent child gives nullptr, so callers must check before dereferencing.
  EXPECT_EQ(first->Child("pubDate"), nullptr);
  EXPECT_EQ(channel->Child("Title"), nullptr);  // names compare with letter case
}

TEST(Tscript, EmptyElementsKeepTheirSiblings) {
  Tscript s;
  ASSERT_TRUE(s.LoadBytes(
      "<?xml version=\"1.0\"?><channel><atom:link href=\"http://a/feed\" rel=\"self\" type=\"application/rss+xml\"/>"
      "<enclosure url=\"http://a/b.mp3\" length=\"1\" type=\"audio/mpeg\" /><br/>"
      "<title>T</title></channel>"));
  // Self-closing tags with and without a blank before "/>" both close at once. A bare "<br/>"
  // keeps the slash in its name, "br/", yet still does not swallow the title after it.
  EXPECT_EQ(NamesOf(Doc(s)), (std::vector<std::string>{"atom:link", "enclosure", "br/", "title"}));
}

TEST(Tscript, EndTagsCloseWhateverIsOpen) {
  Tscript s;
  // Trace: "</a>" closes the open b whatever its name, so c becomes a second child of a and
  // "three" lands in a's Text; the final "</b>" then closes a.
  ASSERT_TRUE(s.LoadBytes("<?xml?><a><b>one</a><c>two</c>three</b>"));
  const TscriptItem& a = Doc(s);
  EXPECT_EQ(NamesOf(a), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(a.Child("b")->Text, "one");
  EXPECT_EQ(a.Text, "three");  // the later text of an element replaces the earlier
}

TEST(Tscript, AFeedCutOffYieldsWhatCameBeforeTheCut) {
  Tscript s;
  // The unfinished second item and its cut tag are dropped entirely, leaving the channel with one
  // complete child.
  ASSERT_TRUE(s.LoadBytes("<?xml?><rss><channel><item><title>kept</title><item><tit"));
  const TscriptItem* channel = Doc(s).Child("channel");
  ASSERT_NE(channel, nullptr);
  ASSERT_EQ(channel->Children.size(), 1u);
  EXPECT_EQ(channel->Children[0]->Child("title")->Text, "kept");
}

TEST(Tscript, WithoutADeclarationAtTheStartTheTreeIsEmpty) {
  // Inputs: empty bytes, a byte order mark before the declaration, an HTML error page, and a
  // declaration with no element after it. Each must leave Document() null.
  for (const char* bytes : {"", "\xEF\xBB\xBF<?xml version=\"1.0\"?><rss/>", "<html><body>Error</body></html>",
                            "<?xml version=\"1.0\"?>"}) {
    Tscript s;
    // The return value is not checked here; only the resulting tree matters.
    s.LoadBytes(bytes);
    EXPECT_EQ(s.Document(), nullptr) << bytes;
  }
  Tscript missing;
  // LoadFile reports a path that cannot be opened by returning false.
  EXPECT_FALSE(missing.LoadFile("/no/such/dir/rss.xml"));
}

// Feeds of megabytes in one tag: a start tag full of attributes (values with
// blanks, "/" and ">" inside their quotes, one left open) keeps its name, its
// emptiness and the elements after it.
TEST(Tscript, HugeTagsAreReadWhole) {
  std::string attributes;
  // At roughly 15 bytes per attribute, 200000 attributes make a tag of about three megabytes. The
  // "/" quoted inside each value must not be taken as the end of an empty element.
  for (int i = 0; i < 200000; ++i) attributes += "a" + std::to_string(i) + "=\"x /y\" ";
  Tscript s;
  ASSERT_TRUE(s.LoadBytes("<?xml?><rss><channel " + attributes + "><item " + attributes +
                          "/><title>after</title></channel></rss>"));
  const TscriptItem* channel = Doc(s).Child("channel");
  ASSERT_NE(channel, nullptr);
  // The item's own "/>" after its attributes does make it empty, so title is its sibling and not
  // its child.
  EXPECT_EQ(NamesOf(*channel), (std::vector<std::string>{"item", "title"}));
  EXPECT_EQ(channel->Child("title")->Text, "after");

  Tscript open;
  ASSERT_TRUE(open.LoadBytes("<?xml?><rss><channel " + attributes + "a=\"never closed /><title>t</title></channel>"));
  ASSERT_NE(open.Document()->Child("channel"), nullptr);
  // An open value runs to the end of the tag: its "/" does not make the element empty.
  EXPECT_EQ(NamesOf(*open.Document()->Child("channel")), std::vector<std::string>{"title"});
}

TEST(Tscript, GarbageAndDeepNestingAreReadWithoutHarm) {
  std::mt19937 random(7);
  std::string garbage = "<?xml?>";
  // The fixed seed gives the same 1 MiB of random bytes on every run, so any failure can be
  // reproduced.
  for (int i = 0; i < 1 << 20; ++i) garbage += static_cast<char>(random());
  Tscript s;
  EXPECT_TRUE(s.LoadBytes(garbage));

  std::string deep = "<?xml?>";
  // The check below follows first children: 200000 nested "a" elements give the root plus 199999
  // levels below it.
  for (int i = 0; i < 200000; ++i) deep += "<a>";
  Tscript nested;
  EXPECT_TRUE(nested.LoadBytes(deep));
  const TscriptItem* item = nested.Document();
  int depth = 0;
  for (; item && !item->Children.empty(); item = item->Children[0]) ++depth;
  EXPECT_EQ(depth, 199999);
}

}  // namespace
