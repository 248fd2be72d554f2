#pragma once
// The program's command line: up to two arguments, the first classified into a run
// mode, the second the decimal number of a window for the preview and the
// password change. The switches of the X screen-saver programs ("-root",
// "-window-id ID", or the window in XSCREENSAVER_WINDOW) start a screen-saver run
// that draws into the window they name.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "settings/run_mode.h"

// The run mode of a first argument (already in upper case) at program entry:
// "/X", "-X", "X…" or nothing give Normal; A ChangePassword; B About; P Preview;
// C Configure; anything else Saver. Later letters of that list win.
RunMode ClassifyRunMode(const std::string& firstArgumentUpper);

struct CommandLine {
  RunMode Mode = RunMode::Normal;
  std::string First;           // as given
  std::string Second;          // as given
  bool DisplayArgument = false;  // the first argument is exactly "display"
  std::optional<long long> WindowHandle;  // the second argument, when it is a decimal number
  // A screen-saver run inside another program's window: "-root" draws into the
  // window XSCREENSAVER_WINDOW names, or without it into the root window;
  // "-window-id ID" into the window ID; the variable alone into its window.
  bool SaverRoot = false;
  std::optional<std::uint32_t> SaverWindow;
  bool BadSaverWindow = false;  // "-window-id" with something that is no window id
  bool InForeignWindow() const { return SaverRoot || SaverWindow.has_value(); }
};

// `saverWindowVariable` is the value of XSCREENSAVER_WINDOW ("" when unset); it
// counts only when the command line names no other run.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments, const std::string& saverWindowVariable = "");

// A program file whose name ends in ".scr" runs as the screen saver; any other
// runs as an ordinary program whatever its command line says.
bool IsScreenSaverFile(const std::string& programPath);
