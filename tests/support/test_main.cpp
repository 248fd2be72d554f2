// Runs every test of one executable inside a Qt application, with the English
// (United Kingdom) locale and with the per-user folders pointed at a temporary
// directory, so no test touches the user's home. The tests of the core libraries
// run in a QCoreApplication; those of the GUI side (LUMIVANE_GUI_TESTS) in an
// offscreen QApplication connected to the desktop services.
#include <cstdlib>

#include <QLocale>

#include <gtest/gtest.h>

#include "temp_dir.h"

#ifdef LUMIVANE_GUI_TESTS
#include <QApplication>
#include "platform/gui/desktop_services.h"
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::setenv("LC_ALL", "C.UTF-8", 1);
  TempDir home;
  ::setenv("XDG_CONFIG_HOME", (home.Path() + "config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (home.Path() + "data").c_str(), 1);
  ::setenv("HOME", home.Path().c_str(), 1);
  ::unsetenv("LUMIVANE_FAKE_UTC");
  ::unsetenv("LUMIVANE_FAKE_RATE");
  TestApplication app(argc, argv);
#ifdef LUMIVANE_GUI_TESTS
  UseDesktopServices();
#endif
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
