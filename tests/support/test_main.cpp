// Runs every test of one executable inside an offscreen Qt application, with the
// English (United Kingdom) locale and with the per-user folders pointed at a
// temporary directory, so no test touches the user's home.
#include <cstdlib>

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include "temp_dir.h"

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::setenv("LC_ALL", "C.UTF-8", 1);
  TempDir home;
  ::setenv("XDG_CONFIG_HOME", (home.Path() + "config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (home.Path() + "data").c_str(), 1);
  ::setenv("HOME", home.Path().c_str(), 1);
  ::unsetenv("LUMIVANE_FAKE_UTC");
  ::unsetenv("LUMIVANE_FAKE_RATE");
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
