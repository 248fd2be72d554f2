#include <gtest/gtest.h>

#include "platform/os.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(FileType, ComesFromTheLastExtension) {
  const struct {
    const char* name;
    int def, type;
  } cases[] = {
      {"World.NCM", 0, 14},
      {"timezone.dra", 0, 1},
      {"dra", 0, 1},                            // a bare extension is its own key
      {"DRA", 0, 1},
      {"http://example.org/feed.xml", 0, 10},  // web addresses count as pages
      {"https://example.org/x.dra", 0, 10},
      {"a.b.tiff", 0, 4},
      {"picture.JPEG", 0, 5},
      {"night lights.ecw", 0, 14},
      {"world.jp2", 0, 100},
      {"noextension", 0, 0},
      {"*", 0, 0},
      {"*", 7, 0},                              // "*" is 0 whatever the default
      {"file.unknown", 0, 0},
      {"file.unknown", 3, 3},                   // the caller's default
      {"page.html", 0, 132},
      {"settings.ini", 0, 51},
  };
  for (const auto& c : cases) EXPECT_EQ(Tos::FileType(c.name, c.def), c.type) << c.name;
}

TEST(FileType, RecognisesUsgsDoqFilesByTheirFirstBytes) {
  TempDir dir;
  const std::string doq = dir.Write("quad.xyz", "BEGIN_USGS_DOQ_HEADER and more");
  const std::string other = dir.Write("other.xyz", "BEGIN_USGS_DOQ_HEADE");  // one byte short
  EXPECT_EQ(Tos::FileType(doq), 13);
  EXPECT_EQ(Tos::FileType(dir.File("QUAD.XYZ")), 13);  // found without regard to case
  EXPECT_EQ(Tos::FileType(other), 0);
  EXPECT_EQ(Tos::FileType(doq, 5), 5);  // only a result of 0 looks at the content
  EXPECT_EQ(Tos::FileType(dir.File("missing.xyz")), 0);
}

}  // namespace
