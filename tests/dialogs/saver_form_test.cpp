/*
 * Tests the screen-saver offer form and OfferScreenSaver against the registry file. Each test gets
 * its own registry file through DialogData's config folder. RegistryValues flattens that file into
 * "key path|name=value" strings so a test can compare the whole registry before and after. Yes
 * must add exactly the two screen-saver values after everything already there, while No and "do
 * not ask" must add nothing.
 */
#include "dialogs/saver_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "dialog_fixture.h"
#include "dialogs/screen_saver_install.h"
#include "platform/profile_file.h"
#include "platform/registry.h"

namespace {

// Every value of the registry file, as "key path|name=value".
std::vector<std::string> RegistryValues() {
  // Comparing whole vectors makes order part of every check, so the values must come out in the
  // order the file lists them.
  const ProfileFile registry(RegistryFilePath());
  std::vector<std::string> values;
  for (const std::string& key : registry.SectionNames())
    for (const std::string& name : registry.KeysOf(key)) values.push_back(key + "|" + name + "=" + registry.ReadString(key, name, ""));
  return values;
}

TEST(TsaverForm, YesWritesOnlyTheTwoValues) {
  DialogData data;
  // The unrelated values already present let the test show that Yes leaves them exactly as they
  // were.
  RegistryKey("Software\\Tessory\\Lumivane 6").WriteString("data directory", "/data/");
  RegistryKey desktop("Control Panel\\Desktop");
  desktop.WriteString("Wallpaper", "/pictures/sea.jpg");
  desktop.WriteString("ScreenSaveTimeOut", "600");
  std::vector<std::string> expected = RegistryValues();

  TsaverForm form;
  EXPECT_FALSE(form.AlreadyInstalled);
  EXPECT_EQ(form.SaverPath, ScreenSaverPlaces::OfThisDesktop().LumivanePath());
  EXPECT_EQ(form.windowTitle(), "Lumivane");
  EXPECT_EQ(form.size(), QSize(514, 74));
  EXPECT_EQ(form.Label1->text(), "Would you like to use Lumivane as your screensaver?");
  EXPECT_EQ(form.CheckBox1->text(), "Do not ask this again");
  EXPECT_EQ(form.Button1->text(), "Yes");
  EXPECT_EQ(form.Button2->text(), "No");
  form.show();
  const QImage look = form.grab().toImage();
  EXPECT_EQ(QColor(look.pixel(300, 60)), QColor(0xC0, 0xC0, 0xC0));  // silver
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  EXPECT_EQ(form.result(), QDialog::Accepted);

  expected.push_back("Control Panel\\Desktop|SCRNSAVE.EXE=" + form.SaverPath);
  expected.push_back("Control Panel\\Desktop|ScreenSaveActive=1");
  EXPECT_EQ(RegistryValues(), expected);
  // A newly built form reads the value that Yes recorded, so it counts as already installed.
  EXPECT_TRUE(TsaverForm().AlreadyInstalled);
}

TEST(TsaverForm, NoWritesNothing) {
  DialogData data;
  TsaverForm form;
  form.show();
  QTest::mouseClick(form.Button2, Qt::LeftButton);
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_TRUE(RegistryValues().empty());
}

TEST(OfferScreenSaver, DoNotAskIsRememberedAcrossRuns) {
  DialogData data("[settings]\nspecial=1\n");
  auto settings = data.Load();
  // The handler is registered before the call because OfferScreenSaver blocks in the dialog's own
  // loop. It ticks "do not ask" and answers No.
  OnNextModal([](QWidget* window) {
    auto* form = qobject_cast<TsaverForm*>(window);
    ASSERT_TRUE(form);
    QTest::mouseClick(form->CheckBox1, Qt::LeftButton);
    QTest::mouseClick(form->Button2, Qt::LeftButton);
  });
  OfferScreenSaver(*settings);
  EXPECT_TRUE(settings->DontAsk);
  EXPECT_TRUE(RegistryValues().empty());
  settings->Save();

  // The next run asks nothing.
  settings = data.Load();
  EXPECT_TRUE(settings->DontAsk);
  bool asked = false;
  QTimer* watch = OnNextModal([&](QWidget* window) {
    asked = true;
    window->close();
  });
  OfferScreenSaver(*settings);
  // No window opened, so the watcher is deleted. Otherwise it would keep polling and could later
  // run a lambda that holds a reference to the local `asked`.
  delete watch;
  EXPECT_FALSE(asked);
}

// The first offer uses special=2 and must not ask. The second uses special=1, but this saver is
// already recorded as current, so it must not ask either.
TEST(OfferScreenSaver, OnlyForTheSpecialEditionAndNotWhenInstalled) {
  DialogData data("[settings]\nspecial=2\n");
  auto settings = data.Load();
  bool asked = false;
  QTimer* watch = OnNextModal([&](QWidget* window) {
    asked = true;
    window->close();
  });
  OfferScreenSaver(*settings);
  settings->Special = 1;
  RecordCurrentScreenSaver(TsaverForm().SaverPath);
  OfferScreenSaver(*settings);
  delete watch;
  EXPECT_FALSE(asked);
  EXPECT_FALSE(settings->DontAsk);
}

}  // namespace
