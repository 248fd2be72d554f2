// lumivane6: the world daylight clock.
#include <malloc.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>
#include <QSocketNotifier>

#include "program_entry.h"
#include "platform/gui/desktop_services.h"
#include "platform/processes.h"

namespace {

int gSignalPipe[2] = {-1, -1};

void OnTerminationSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const auto n = ::write(gSignalPipe[1], &byte, 1);
}

// A request to terminate (log-out, kill) closes the windows as a click would, so
// the settings are saved and everything is freed in order.
void CloseWindowsOnTerminationSignals(QApplication& app) {
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gSignalPipe) != 0) return;
  auto* notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, &app);
  QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
    char byte;
    [[maybe_unused]] const auto n = ::read(gSignalPipe[0], &byte, 1);
    QApplication::closeAllWindows();
    // Not quit(): that asks the windows once more, and a window inside another
    // program's window that has gone cannot answer.
    QApplication::exit(0);
  });
  struct sigaction action = {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* v = std::getenv(name);
    if (v && *v) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Pictures of a megabyte and more go back to the system as soon as they are
  // freed. Left to itself the allocator raises this threshold after the first
  // such picture is freed, and the display's pictures, made afresh every
  // minute, then pile up in a heap that never shrinks.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  if (!HasDisplay()) {
    std::fprintf(stderr,
                 "lumivane6: no display (DISPLAY is not set). Start it from a desktop session, or with\n"
                 "  bash scripts/run.sh\n"
                 "which starts a virtual display (Xvfb) when there is none.\n");
    return 1;
  }
  QApplication app(argc, argv);
  UseDesktopServices();
  CloseWindowsOnTerminationSignals(app);
  // Only the first two arguments are read.
  std::vector<std::string> arguments;
  for (int i = 1; i < argc && i <= 2; ++i) arguments.emplace_back(argv[i]);
  return RunLumivane(arguments, OwnExecutablePath());
}
