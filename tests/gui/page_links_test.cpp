/*
 * Checks ScanLinks, which pulls each anchor's href and target out of raw HTML text. Describe
 * flattens the result into one string so a page's links compare in a single expectation. Each link
 * appears as its href and a bar, prefixed with blank: when BlankTarget is set.
 */
#include "platform/gui/page_links.h"

#include <gtest/gtest.h>

namespace {

std::string Describe(const std::vector<PageLink>& links) {
  std::string text;
  for (const PageLink& link : links) text += (link.BlankTarget ? "blank:" : "") + link.Href + "|";
  return text;
}

TEST(ScanLinks, ReadsTheAnchorsOfAPage) {
  // The cases cover tag and attribute names in any case, unquoted and spaced values, entities,
  // comments, and tag-like attribute values. Duplicate hrefs keep the first, and input can be cut
  // off. An anchor without href adds nothing, while an empty or cut-off href adds an empty link.
  const struct {
    std::string html;
    std::string links;
  } cases[] = {
      {"<a href=\"/data/update.htm\">update now</a>", "/data/update.htm|"},
      {"<A HREF='x.htm' TARGET=\"_BLANK\">x</A>", "blank:x.htm|"},
      {"<a target=_blank href=http://e.com/a?b=1>x</a>", "blank:http://e.com/a?b=1|"},
      {"<a\nhref = \"a\"\ttarget = \"_blank\" >x</a>", "blank:a|"},
      {"<a href=\"http://e.com/?a=1&amp;b=2&lt;&#39;&#x41;&nbsp;&unknown;&\">x</a>",
       "http://e.com/?a=1&b=2<'A\xC2\xA0&unknown;&|"},
      {"<a name=\"top\">no href</a><a href=\"\">empty</a>", "|"},
      {"<abbr href=\"no\">x</abbr><area href=\"no\"><b><a href=\"yes\">y</a></b>", "yes|"},
      {"<!-- <a href=\"commented\"> --><a href=\"real\">", "real|"},
      {"<img alt=\"<a href='inside'>\" src=x><a href=\"after\">", "after|"},
      {"a < b and <a href=\"c\">c</a> </a> <!DOCTYPE html> <?xml?>", "c|"},
      {"<a href=\"first\" href=\"second\" target=\"_self\">", "first|"},
      {"<a href=\"/data/news #1?x/update.htm\">", "/data/news #1?x/update.htm|"},
      {"<a href=\"unclosed", "unclosed|"},
      {"<a href=", "|"},
      {"<a", ""},
      {"", ""},
      {"<a/href=\"slash\"/>", "slash|"},
  };
  for (const auto& c : cases) EXPECT_EQ(Describe(ScanLinks(c.html)), c.links) << c.html;
}

TEST(ScanLinks, HugeAndHostilePagesAreScannedWhole) {
  const std::string huge = "http://e.com/" + std::string(1 << 20, 'a');
  // Each anchor follows a run of 2^20 spaces, brackets, ampersands or equals signs. All four must
  // come out, the third keeping its 2^18 ampersands literally.
  const std::vector<PageLink> links =
      ScanLinks("<a href=\"" + huge + "\" target=\"_blank\">" + "<a " + std::string(1 << 20, ' ') + "href=\"b\">" +
                std::string(1 << 20, '<') + std::string(1 << 20, '&') + "<a href=\"" + std::string(1 << 18, '&') +
                "\"><a " + std::string(1 << 20, '=') + " href=\"last\">");
  ASSERT_EQ(links.size(), 4u);
  EXPECT_EQ(links[0].Href, huge);
  EXPECT_TRUE(links[0].BlankTarget);
  EXPECT_EQ(links[1].Href, "b");
  EXPECT_EQ(links[2].Href, std::string(1 << 18, '&'));
  EXPECT_EQ(links[3].Href, "last");
}

}  // namespace
