#pragma once
// A data directory for the dialog tests: zone files, three locations (Delhi,
// London, and a protected Sydney), settings, the dictionaries, the small world map
// and the about page.
#include <memory>
#include <string>

#include "settings/settings.h"
#include "tests/support/temp_dir.h"

extern const char* const kLocationsText;
extern const char* const kEnglishText;

class DialogData {
 public:
  // Writes the files; `settingsText` becomes "Settings.ini".
  explicit DialogData(const std::string& settingsText = "");
  ~DialogData();
  // A settings object for the directory, as the program makes it.
  std::unique_ptr<Tsettings> Load() const;
  // A "minimap.bmp" of 180 x 90 whose column x has the colour (x, 255 - x, 128).
  void WriteMinimap() const;

  TempDir dir;
  ScopedEnv configHome;  // the registry of each test is its own
};

#include <functional>

class QTimer;
class QWidget;
// Runs `act` on the next modal window that opens (looked for every 10 ms), so a
// test can work the controls of a window that runs its own event loop. The timer
// that looks may be deleted to stop looking.
QTimer* OnNextModal(std::function<void(QWidget* window)> act);
class QString;
// Types the text into the widget key by key; letters beyond ASCII arrive as key
// events carrying their text, as an input method delivers them.
void TypeText(QWidget* widget, const QString& text);
