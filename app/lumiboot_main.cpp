// lumiboot: starts the clock again once it has ended.
//   lumiboot PROGRAM [PID]
// Waits until the process PID has ended (at most a minute), then starts PROGRAM
// (a name relative to lumiboot's own directory, or a full path) on its own.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QCoreApplication>

#include "platform/paths.h"
#include "platform/processes.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: lumiboot PROGRAM [PID]\n");
    return 2;
  }
  QCoreApplication app(argc, argv);
  std::string program = argv[1];
  if (program.find('/') != 0) program = DirectoryOf(OwnExecutablePath()) + program;
  if (argc > 2) {
    const pid_t pid = static_cast<pid_t>(std::atol(argv[2]));
    for (int waited = 0; pid > 0 && waited < 600; ++waited) {
      if (::kill(pid, 0) != 0 && errno == ESRCH) break;
      ::usleep(100000);
    }
  }
  return StartDetached(program, {}) ? 0 : 1;
}
