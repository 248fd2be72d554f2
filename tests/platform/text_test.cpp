/*
 * Exercises the text helpers: windows-1252 and UTF-8 conversion, removal of the last whole
 * character, case folding and trimming, name ordering, and decimal parsing and formatting that
 * must not depend on the process locale.
 */
#include "platform/text.h"

#include <clocale>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(Text, Windows1252RoundTrip) {
  EXPECT_EQ(Cp1252ToUtf8("caf\xE9 \x92"), "caf\xC3\xA9 \xE2\x80\x99");
  EXPECT_EQ(Utf8ToCp1252("caf\xC3\xA9 \xE2\x80\x99"), "caf\xE9 \x92");
  EXPECT_EQ(Utf8ToCp1252("\xE2\x82\xAC"), "\x80");
  // A character windows-1252 lacks, and a stray byte that is not UTF-8.
  EXPECT_EQ(Utf8ToCp1252("\xE2\x86\x92"), "?");
  // A byte that does not form valid UTF-8 is passed through unchanged rather than replaced.
  EXPECT_EQ(Utf8ToCp1252("a\xA0z"), "a\xA0z");
  // Input that is not valid UTF-8 is converted with the same mapping as Cp1252ToUtf8, while valid
  // UTF-8 is kept as it is.
  EXPECT_EQ(TextFromFileBytes("\xE9"), "\xC3\xA9");
  EXPECT_EQ(TextFromFileBytes("\xC3\xA9"), "\xC3\xA9");
  EXPECT_FALSE(IsValidUtf8("\xC0\x80"));
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));
}

TEST(Text, WithoutLastCharacterDropsAllItsBytes) {
  const struct {
    const char* text;
    const char* without;
  } cases[] = {{"", ""}, {"a", ""}, {"ab]", "ab"}, {"caf\xC3\xA9", "caf"}, {"\xE2\x82\xAC", ""},
               {"x\xF0\x9F\x98\x80", "x"}};
  // Each multi-byte sequence goes as a unit, so the two-, three- and four-byte cases leave only
  // the ASCII before them, and an empty string stays empty.
  for (const auto& c : cases) EXPECT_EQ(WithoutLastCharacter(c.text), c.without) << c.text;
}

TEST(Text, CaseAndTrim) {
  EXPECT_TRUE(EqualsIgnoreCase("Settings.INI", "settings.ini"));
  // Case is ignored, so "aberdeen" comes first although a lowercase letter's byte is greater than
  // any uppercase one.
  EXPECT_LT(CompareIgnoreCase("aberdeen", "Paris"), 0);
  EXPECT_EQ(Trim(" \t x y \r\n"), "x y");
  EXPECT_TRUE(EndsWithIgnoreCase("Lumivane 6.SCR", ".scr"));
}

}  // namespace

namespace {

TEST(Text, NamesFoldEveryLettersCase) {
  EXPECT_TRUE(EqualsFoldingCase("\xC3\x96lands", "\xC3\xB6LANDS"));  // Ölands, öLANDS
  EXPECT_TRUE(EqualsFoldingCase("Oslo", "OSLO"));
  EXPECT_FALSE(EqualsFoldingCase("Oslo", "\xC3\x96slo"));
  std::vector<std::string> names = {"Zurich", "\xC3\x96lands", "oslo", "\xC3\xA4ngelholm", "Aberdeen", "Ohio"};
  std::stable_sort(names.begin(), names.end(), NameOrder());
  EXPECT_EQ(names, (std::vector<std::string>{"Aberdeen", "\xC3\xA4ngelholm", "Ohio", "\xC3\x96lands", "oslo",
                                             "Zurich"}));
}

TEST(Text, NumbersIgnoreTheProcessLocale) {
  ::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // where installed, strtod would want a comma here
  struct Prefix {
    const char* text;
    double value;
  } prefixes[] = {{"-3.25", -3.25}, {"  12.5abc", 12.5}, {"+7", 7}, {"1e3x", 1000}, {"1e", 1}, {"abc", 0},
                  {"", 0},         {".5", 0.5},         {"-", 0},  {"5.", 5}};
  // The longest leading number after whitespace is read: "1e" gives 1 because an exponent with no
  // digits is not taken, and text with no number gives 0.
  for (const auto& p : prefixes) EXPECT_DOUBLE_EQ(ParseDecimalPrefix(p.text), p.value) << p.text;
  double v = 0;
  EXPECT_TRUE(ParseDecimal(" 51.5 ", v));
  EXPECT_DOUBLE_EQ(v, 51.5);
  // ParseDecimal must consume the whole trimmed text and rejects a comma, infinities, NaN and a
  // value that overflows a double.
  for (const char* bad : {"12,5", "1x", "", "inf", "nan", "1e999"}) EXPECT_FALSE(ParseDecimal(bad, v)) << bad;
  EXPECT_EQ(FormatDecimal(-3.25), "-3.25");
  // Fifteen significant digits are kept, 2 before the point and 13 after.
  EXPECT_EQ(FormatDecimal(55.123456789012345), "55.1234567890123");
  EXPECT_EQ(FormatDecimal(200), "200");
  ::setlocale(LC_NUMERIC, "C");
}

}  // namespace
