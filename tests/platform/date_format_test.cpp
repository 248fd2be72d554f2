/*
 * Checks FormatDateTime's pattern letters on one fixed time, 09:07:03 on Tuesday 5 March 2024. The
 * cases show that "mm" after an hour means minutes, that an am/pm marker switches to 12-hour time
 * and keeps its letter case, and that quoted text is copied unchanged.
 */
#include "platform/date_format.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatDateTime, PatternLetters) {
  SystemTime t;
  ASSERT_TRUE(ParseIsoTime("2024-03-05T09:07:03", t));
  struct Case {
    const char* pattern;
    const char* text;
  } cases[] = {
      {"dddd d mmmm yyyy", "Tuesday 5 March 2024"},
      {"HH:nn:ss  dd/mm/yy", "09:07:03  05/03/24"},
      {"hh:nn  dddd dd mmmm yyyy", "09:07  Tuesday 05 March 2024"},
      {"h:mm am/pm d mmm yyyy", "9:07 am 5 Mar 2024"},
      {"d mmm yyyy", "5 Mar 2024"},
      {"'dd' d", "dd 5"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDateTime(c.pattern, t), c.text) << c.pattern;
  ASSERT_TRUE(ParseIsoTime("2024-03-05T00:15:00", t));
  // In 12-hour time 00:15 shows its hour as 12, not 0, and counts as AM, while 12:15 counts as pm.
  EXPECT_EQ(FormatDateTime("h:nn AM/PM", t), "12:15 AM");
  ASSERT_TRUE(ParseIsoTime("2024-03-05T12:15:00", t));
  EXPECT_EQ(FormatDateTime("h:nn am/pm", t), "12:15 pm");
}

}  // namespace
