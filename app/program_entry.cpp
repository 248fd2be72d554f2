/*
 * Turns the arguments and the XSCREENSAVER_WINDOW variable into a CommandLine, then rejects
 * missing or unusable window ids with exit status 2 before any window is made. The password mode
 * then ends at once, and a second stand-alone saver ends quietly. About, Preview and Configure run
 * through their own functions, and every other mode creates the main window and runs the Qt
 * message loop.
 */
#include "program_entry.h"

#include <cstdio>
#include <cstdlib>

#include <QApplication>

#include "command_line.h"
#include "data_files.h"
#include "dialogs/about_box.h"
#include "main_window.h"
#include "one_shot_runs.h"
#include "platform/gui/foreign_window.h"
#include "platform/messages.h"
#include "platform/os.h"
#include "platform/processes.h"
#include "saver_runs.h"

int RunLumivane(const std::vector<std::string>& arguments, const std::string& programPath) {
  Tos os(kProductKey, programPath);
  const std::string dataDir = FindDataDirectory(*os.Key, os.ExeDir);
  const char* saverWindow = std::getenv("XSCREENSAVER_WINDOW");
  CommandLine line = ParseCommandLine(arguments, saverWindow ? saverWindow : "");

  if ((line.Mode == RunMode::Preview || line.Mode == RunMode::ChangePassword) && !line.WindowHandle) {
    std::fprintf(stderr, "lumivane6: \"%s\" needs a window number, not \"%s\"\n", line.First.c_str(),
                 line.Second.c_str());
    // Exit status 2 marks each command-line or window-id error in this function; 1 is reserved for
    // a main window that fails to build.
    return 2;
  }
  // Changing the screen-saver password is the desktop's business here: nothing to do.
  if (line.Mode == RunMode::ChangePassword) return 0;
  if (line.BadSaverWindow) {
    std::fprintf(stderr, "lumivane6: \"%s\" is not the id of a window\n",
                 line.First == "-window-id" ? line.Second.c_str() : std::getenv("XSCREENSAVER_WINDOW"));
    return 2;
  }
  if (line.SaverRoot) {
    line.SaverWindow = ForeignWindow::RootWindow();
    // A root window id of 0 is taken to mean there is no X display, and the run stops before
    // anything is drawn.
    if (*line.SaverWindow == 0) {
      std::fprintf(stderr, "lumivane6: \"-root\" needs an X display\n");
      return 2;
    }
  }
  // The check covers every saver window, whether it came from "-root", "-window-id" or the
  // environment.
  if (line.SaverWindow && !ForeignWindow(*line.SaverWindow).Exists()) {
    std::fprintf(stderr, "lumivane6: there is no window %u to draw into\n", *line.SaverWindow);
    return 2;
  }
  // A screen saver runs once: a second start while one runs ends at once. The
  // X screen-saver programs start one module per screen and end each themselves.
  if (line.Mode == RunMode::Saver && !line.InForeignWindow() && CountProcessesRunning(programPath) >= 2) return 0;
  QApplication::setApplicationName("Lumivane");
  if (line.Mode == RunMode::About) return RunAbout(dataDir, programPath);
  if (line.Mode == RunMode::Preview) return RunPreview(dataDir, static_cast<std::uint32_t>(*line.WindowHandle));
  if (line.Mode == RunMode::Configure) return RunConfigure(dataDir);

  TFormLumivane6 window(os, line, line.Mode, programPath);
  if (!window.FormCreate()) return 1;
  return QApplication::exec();
}
