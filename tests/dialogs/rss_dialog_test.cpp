/*
 * Checks the captions of the news feed page, its list of update intervals, and the rule that
 * Interval() gives 5 minutes for any text that is not a positive whole number.
 */
#include "dialogs/rss_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace {

TEST(TrssDialog, CaptionsAndIntervalList) {
  TrssDialog page;
  EXPECT_EQ(page.Label4->text(), "Using an RSS news feed is only recommended if you have a broadband connection");
  EXPECT_EQ(page.Label5->text(), "Note that the RSS news feed is not displayed in wide screen format");
  EXPECT_EQ(page.CheckBox1->text(), "Show RSS news feed");
  EXPECT_EQ(page.Label1->text(), "RSS web address");
  EXPECT_EQ(page.CheckBox2->text(), "Update automatically");
  EXPECT_EQ(page.Label2->text(), "every");
  EXPECT_EQ(page.Label3->text(), "minutes");
  QStringList items;
  for (int i = 0; i < page.ComboBox1->count(); ++i) items << page.ComboBox1->itemText(i);
  EXPECT_EQ(items, QStringList({"1", "2", "5", "10", "15", "20", "30", "45", "60", "90", "120"}));
  EXPECT_EQ(page.ComboBox1->currentText(), "5");
  EXPECT_EQ(page.Interval(), 5);
}

TEST(TrssDialog, IntervalReadsTheTypedNumber) {
  TrssDialog page;
  const struct {
    const char* text;
    int minutes;
  } cases[] = {{"7", 7}, {" 15 ", 15}, {"ten", 5}, {"", 5}, {"0", 5}, {"-3", 5}, {"2.5", 5}};
  for (const auto& c : cases) {
    page.ComboBox1->setEditText(c.text);
    EXPECT_EQ(page.Interval(), c.minutes) << c.text;
  }
  page.SetInterval(45);
  EXPECT_EQ(page.ComboBox1->currentText(), "45");
  EXPECT_EQ(page.Interval(), 45);
}

// The interval label, the list and the minutes label start disabled, and a click on CheckBox2
// turns all three on or off together.
TEST(TrssDialog, IntervalControlsFollowTheUpdateCheckBox) {
  TrssDialog page;
  auto enabled = [&] {
    return std::vector<bool>{page.Label2->isEnabled(), page.ComboBox1->isEnabled(), page.Label3->isEnabled()};
  };
  EXPECT_EQ(enabled(), std::vector<bool>(3, false));
  page.CheckBox2->click();
  EXPECT_EQ(enabled(), std::vector<bool>(3, true));
  page.CheckBox2->click();
  EXPECT_EQ(enabled(), std::vector<bool>(3, false));
  // Checking the box with setChecked and then calling SetInterval also leaves all three controls
  // enabled.
  page.CheckBox2->setChecked(true);
  page.SetInterval(10);
  EXPECT_EQ(enabled(), std::vector<bool>(3, true));
}

}  // namespace
