#pragma once
// Making a program the desktop's screen saver. The screen-saver files live in the
// system directory (Tos::SystemDir); the saver in use is recorded in the registry
// under "Control Panel\Desktop" ("SCRNSAVE.EXE" = its path, "ScreenSaveActive" =
// "1"); and where XScreenSaver is installed the saver is also added to the
// programs list of the user's ~/.xscreensaver, the rest of that file left as it was.
#include <optional>
#include <string>

inline constexpr char kLumivaneSaverFile[] = "Lumivane 6.scr";
inline constexpr char kQuillonSaverFile[] = "Quillon.scr";

// Where the savers go and which desktop saver is there.
struct ScreenSaverPlaces {
  std::string SystemDir;         // with a trailing "/"
  std::string XScreenSaverFile;  // the user's ~/.xscreensaver
  bool XScreenSaverInstalled = false;

  // This user's places: Tos::SystemDir (or its default), $HOME/.xscreensaver, and
  // whether an "xscreensaver" program is on the PATH.
  static ScreenSaverPlaces OfThisDesktop();
  std::string LumivanePath() const { return SystemDir + kLumivaneSaverFile; }
  std::string QuillonPath() const { return SystemDir + kQuillonSaverFile; }
};

// The saver recorded as the one in use ("" when none).
std::string CurrentScreenSaver();
// Whether the recorded saver is another one than this file (names compared without
// regard to case): the rule that enables each screen-saver button.
bool OtherScreenSaverIsCurrent(const std::string& saverPath);
// Writes the two registry values; false when the registry file cannot be written.
bool RecordCurrentScreenSaver(const std::string& saverPath);

// --- XScreenSaver ---
enum class XScreenSaverResult {
  Added,
  AlreadyListed,
  NoFile,          // the user has no ~/.xscreensaver: XScreenSaver's own list is in use
  NoProgramsList,  // the file holds no "programs:" resource
  Unreadable,      // cannot be read, is not text, or is too large to be a settings file
  NotWritten,      // the new file could not be written; the old one is untouched
};
// Adds the saver to the programs list of the file. The file is replaced as a whole
// (a new file renamed over it, through a symbolic link to the file it names), with
// nothing of it changed but the one entry added.
XScreenSaverResult AddToXScreenSaver(const std::string& resourceFile, const std::string& saverPath);
// The entry of the programs list that starts the saver: its name in quotes, then
// the command (the file in single quotes for the shell, then "/S").
std::string XScreenSaverEntry(const std::string& saverPath);
// The resource text with the entry as the first program of the list; nothing when
// the text has no "programs:" resource.
std::optional<std::string> WithProgramAdded(const std::string& resources, const std::string& entry);

// --- the buttons of the set-up dialog ---
// "Set Lumivane as ... screen saver": copies the program into the system
// directory when the saver file is not there yet (never over an existing one),
// then records it as the saver in use and adds it to XScreenSaver. Failures are
// shown with ShowMessage; false when the saver was not recorded.
bool SetLumivaneAsScreenSaver(const ScreenSaverPlaces& places, const std::string& programPath);
// "Set Quillon as ... screen saver": the same for the sibling program's saver,
// without a copy.
bool SetQuillonAsScreenSaver(const ScreenSaverPlaces& places);

// "Adjust ... Date/Time": starts the desktop's date and time settings when one of
// the known programs is installed; false (nothing started) otherwise.
bool DateTimeSettingsInstalled();
bool StartDateTimeSettings();
