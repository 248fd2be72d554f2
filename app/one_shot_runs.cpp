/*
 * RunConfigure seeds the location and language files and sets flags on a private Tsettings from
 * the files it finds. It then shows TForm2 on its settings page and saves on OK, fetching the feed
 * if its address changed. FetchFeedInBackground blocks its caller in a nested event loop, which a
 * 20 ms timer polls until the Trss update ends. RunAbout only shows the about box.
 */
#include "one_shot_runs.h"

#include <stdexcept>

#include <QEventLoop>
#include <QTimer>

#include "data_files.h"
#include "dialogs/about_box.h"
#include "dialogs/setup_dialog.h"
#include "news_panel.h"
#include "net/rss.h"
#include "platform/messages.h"
#include "platform/os.h"
#include "settings/settings.h"

bool FetchFeedInBackground(const std::string& dataDir, const std::string& url, const DownloadLimits& limits) {
  // An address that is not http or https returns false before any feed object is made.
  if (!IsFeedAddress(url)) return false;
  Trss feed;
  feed.SetDirectory(dataDir);
  feed.SetLimits(limits);
  feed.SetFeed(url);
  feed.StartUpdate();
  // The update ends on this thread's event loop, which goes on meanwhile.
  QEventLoop loop;
  QTimer watch;
  // Each tick checks Updating() and quits the nested loop once the update is over.
  QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
    if (!feed.Updating()) loop.quit();
  });
  watch.start(20);
  // If the update already ended inside StartUpdate, the loop is skipped.
  if (feed.Updating()) loop.exec();
  // Success means the feed reports no error text.
  return feed.LastError().empty();
}

int RunConfigure(const std::string& dataDir) {
  // The files an ordinary run would provide, from the shipped defaults.
  const bool packagePresent = !Tos::FirstFileOfType(dataDir, "pak").empty();
  SeedLocationsFile(dataDir, packagePresent);
  SeedLanguageFiles(dataDir);
  Tsettings settings(dataDir);
  settings.PackagePresent = packagePresent;
  settings.HighResWorld = Tos::FileThere(dataDir + "world.ncm");
  settings.SeasonalImages = Tos::FileThere(dataDir + "year.bin");
  // Having the seasonal images forces latitude/longitude mode on.
  if (settings.SeasonalImages) settings.LatLongMode = true;
  // The address is kept from before the dialog so that a change can be seen after Apply.
  const std::string previousFeed = settings.RssUrl;

  TForm2 dialog;
  dialog.FillFromSettings(settings);
  dialog.ChoosePage(TForm2::SettingsPage);
  // Cancel returns status 0 before anything is written.
  if (dialog.exec() != QDialog::Accepted) return 0;

  dialog.Apply();
  // The locations are saved before the settings, so a failure there leaves the settings unsaved.
  // Either failure shows a message and returns status 1.
  try {
    settings.TimeZones->SaveLocations(settings.LocationsFile);
    settings.Save();
  } catch (const std::runtime_error& e) {
    ShowMessage(std::string("The settings could not be saved: ") + e.what());
    return 1;
  }
  // The fetch result is not checked, so a failed download still ends with status 0.
  if (settings.WithRss && settings.RssUrl != previousFeed) FetchFeedInBackground(dataDir, settings.RssUrl);
  return 0;
}

int RunAbout(const std::string& dataDir, const std::string& programPath) {
  Tabout about(dataDir, kProductKey, programPath);
  about.Refresh();
  about.exec();
  return 0;
}
