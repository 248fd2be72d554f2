// dialog_pictures: draws the set-up dialog's pages and the secondary windows
// offscreen, with the shipped data files, into PNG files of the given folder.
//   dialog_pictures <program folder> <output folder>
// The program folder's data files are copied into a temporary folder first, so
// nothing of it changes.
#include <cstdio>
#include <string>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include "dialogs/about_box.h"
#include "dialogs/degrees_window.h"
#include "dialogs/location_list_window.h"
#include "dialogs/saver_form.h"
#include "dialogs/setup_dialog.h"
#include "platform/gui/desktop_services.h"
#include "platform/screens.h"
#include "settings/lingua.h"
#include "settings/settings.h"

namespace {

// Shows the window and lets pending events run. It then grabs the window's pixels and saves them
// under the given name, with the image format taken from the extension. It prints whether the file
// was written and returns that result.
bool Save(QWidget& window, const QString& folder, const char* name) {
  window.show();
  // Several passes let queued show, layout and paint events run before the grab.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  const QString file = folder + "/" + name;
  const bool saved = window.grab().save(file);
  std::printf("%s %s\n", saved ? "wrote" : "could not write", file.toLocal8Bit().constData());
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  // Exit code 2 means wrong usage, 1 means at least one picture failed, and 0 means all were
  // written.
  if (argc != 3) {
    std::fprintf(stderr, "usage: dialog_pictures <program folder> <output folder>\n");
    return 2;
  }
  // This must be set before QApplication is built so that the offscreen platform is chosen and no
  // display is needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  UseDesktopServices();
  // A fixed UK English locale makes numbers look the same on every machine.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  ScreenInfo screen;
  screen.Primary = QRect(0, 0, 1280, 1024);
  screen.Monitors = {screen.Primary};
  Screens::SetForTest(screen);

  const QString program = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  const QString output = QString::fromLocal8Bit(argv[2]);
  QDir().mkpath(output);
  QTemporaryDir data;
  // Each pair maps a file name in the program folder to its name in the temporary folder.
  // English.ini serves as both English.in_ and language.ini. A missing file only prints a warning,
  // and drawing goes on.
  const std::pair<const char*, const char*> files[] = {
      {"settings.in_", "Settings.ini"},  {"locations.in_", "locations.ini"}, {"English.ini", "English.in_"},
      {"English.ini", "language.ini"},   {"about.htm", "about.htm"},         {"minimap.bmp", "minimap.bmp"},
      {"timezone.bin", "timezone.bin"},  {"windows timezones.ini", "windows timezones.ini"},
      {"master locations.ini", "master locations.ini"}};
  for (const auto& [from, to] : files)
    if (!QFile::copy(program + "/" + from, data.filePath(to))) std::fprintf(stderr, "missing %s\n", from);
  const std::string dataDir = data.path().toStdString() + "/";

  bool ok = true;
  {
    Tsettings settings(dataDir);
    TForm2 dialog;
    dialog.FillFromSettings(settings);
    const std::pair<int, const char*> pages[] = {{TForm2::SettingsPage, "setup-settings.png"},
                                                 {TForm2::NewsPage, "setup-news.png"},
                                                 {TForm2::LanguagePage, "setup-language.png"},
                                                 {TForm2::AboutPage, "setup-about.png"}};
    for (const auto& [page, name] : pages) {
      dialog.ChoosePage(page);
      // Using &= lets a failed picture mark the run as failed without stopping the remaining
      // pictures.
      ok &= Save(dialog, output, name);
    }
    dialog.hide();

    // The same dialog is refilled after the settings change. It is hidden first so that Save's
    // show() shows it again.
    settings.SetWallClockValue(2);
    dialog.FillFromSettings(settings);
    ok &= Save(dialog, output, "setup-locked.png");
    dialog.hide();

    // The about box is given the program file in the real program folder, not in the temporary
    // copy.
    Tabout about(dataDir, kProductKey, program.toStdString() + "/lumivane6");
    about.Refresh();
    ok &= Save(about, output, "about-box.png");

    TLocListWindow picker(settings.LocationsFile, settings.MasterLocationsFile);
    picker.Open();
    ok &= Save(picker, output, "choose-locations.png");

    TDegMinSecWindow degrees(*settings.Lingua, true);
    // 55.59 degrees splits into 55 degrees and 0.59 × 60 = 35.4 minutes, which is 35 minutes 24
    // seconds, so all three fields are non-zero.
    degrees.SetValue(55.59);
    ok &= Save(degrees, output, "degrees-minutes.png");
  }
  // The offer form is built after the block, once the settings and the other windows are gone, and
  // it needs no settings.
  TsaverForm offer;
  ok &= Save(offer, output, "saver-offer.png");
  return ok ? 0 : 1;
}
