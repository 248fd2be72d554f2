#include "platform/text.h"

#include <gtest/gtest.h>

namespace {

TEST(Text, Windows1252RoundTrip) {
  EXPECT_EQ(Cp1252ToUtf8("caf\xE9 \x92"), "caf\xC3\xA9 \xE2\x80\x99");
  EXPECT_EQ(Utf8ToCp1252("caf\xC3\xA9 \xE2\x80\x99"), "caf\xE9 \x92");
  EXPECT_EQ(Utf8ToCp1252("\xE2\x82\xAC"), "\x80");
  // A character windows-1252 lacks, and a stray byte that is not UTF-8.
  EXPECT_EQ(Utf8ToCp1252("\xE2\x86\x92"), "?");
  EXPECT_EQ(Utf8ToCp1252("a\xA0z"), "a\xA0z");
  EXPECT_EQ(TextFromFileBytes("\xE9"), "\xC3\xA9");
  EXPECT_EQ(TextFromFileBytes("\xC3\xA9"), "\xC3\xA9");
  EXPECT_FALSE(IsValidUtf8("\xC0\x80"));
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));
}

TEST(Text, CaseAndTrim) {
  EXPECT_TRUE(EqualsIgnoreCase("Settings.INI", "settings.ini"));
  EXPECT_LT(CompareIgnoreCase("aberdeen", "Paris"), 0);
  EXPECT_EQ(Trim(" \t x y \r\n"), "x y");
  EXPECT_TRUE(EndsWithIgnoreCase("Lumivane 6.SCR", ".scr"));
}

}  // namespace
