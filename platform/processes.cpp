/*
 * Lists the executable of each running process by reading the exe link of every numeric /proc
 * entry, counts how many of them match a given path, and starts programs detached through
 * QProcess.
 */
#include "processes.h"

#include <dirent.h>
#include <unistd.h>

#include <cctype>
#include <climits>

#include <QProcess>
#include <QStringList>

#include "text.h"

namespace {
std::string ReadLink(const std::string& link) {
  char buf[PATH_MAX];
  const ssize_t n = ::readlink(link.c_str(), buf, sizeof buf - 1);
  // A link that cannot be read gives an empty path, which RunningExecutablePaths leaves out.
  if (n <= 0) return {};
  std::string path(buf, static_cast<size_t>(n));
  // A replaced executable still runs as "<path> (deleted)".
  const std::string deleted = " (deleted)";
  if (path.size() > deleted.size() && path.compare(path.size() - deleted.size(), deleted.size(), deleted) == 0)
    path.resize(path.size() - deleted.size());
  return path;
}
}  // namespace

std::vector<std::string> RunningExecutablePaths() {
  std::vector<std::string> paths;
  DIR* proc = ::opendir("/proc");
  if (!proc) return paths;
  while (dirent* e = ::readdir(proc)) {
    // Only entries named by a process number are processes; others such as "self" are skipped.
    if (!std::isdigit(static_cast<unsigned char>(e->d_name[0]))) continue;
    std::string exe = ReadLink(std::string("/proc/") + e->d_name + "/exe");
    if (!exe.empty()) paths.push_back(std::move(exe));
  }
  ::closedir(proc);
  return paths;
}

int CountProcessesRunning(const std::string& executablePath) {
  int count = 0;
  // This process is counted too when it runs the same executable.
  for (const auto& p : RunningExecutablePaths())
    if (EqualsIgnoreCase(p, executablePath)) ++count;
  return count;
}

bool StartDetached(const std::string& program, const std::vector<std::string>& arguments) {
  QStringList args;
  for (const auto& a : arguments) args << QString::fromStdString(a);
  return QProcess::startDetached(QString::fromStdString(program), args);
}

std::string OwnExecutablePath() { return ReadLink("/proc/self/exe"); }
