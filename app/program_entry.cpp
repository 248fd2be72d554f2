#include "program_entry.h"

#include <cstdio>

#include <QApplication>

#include "command_line.h"
#include "data_files.h"
#include "dialogs/about_box.h"
#include "main_window.h"
#include "one_shot_runs.h"
#include "platform/messages.h"
#include "platform/os.h"
#include "platform/processes.h"

int RunLumivane(const std::vector<std::string>& arguments, const std::string& programPath) {
  Tos os(kProductKey, programPath);
  const std::string dataDir = FindDataDirectory(*os.Key, os.ExeDir);
  const CommandLine line = ParseCommandLine(arguments);

  if ((line.Mode == RunMode::Preview || line.Mode == RunMode::ChangePassword) && !line.WindowHandle) {
    std::fprintf(stderr, "lumivane6: \"%s\" needs a window number, not \"%s\"\n", line.First.c_str(),
                 line.Second.c_str());
    return 2;
  }
  // Changing the screen-saver password is the desktop's business here: nothing to do.
  if (line.Mode == RunMode::ChangePassword) return 0;
  // A screen saver runs once: a second start while one runs ends at once.
  if (line.Mode == RunMode::Saver && CountProcessesRunning(programPath) >= 2) return 0;
  QApplication::setApplicationName("Lumivane");
  if (line.Mode == RunMode::About) return RunAbout(dataDir, programPath);
  if (line.Mode == RunMode::Preview) return 0;  // the preview draws nothing yet
  if (line.Mode == RunMode::Configure) return RunConfigure(dataDir);

  TFormLumivane6 window(os, line, line.Mode, programPath);
  if (!window.FormCreate()) return 1;
  return QApplication::exec();
}
