/*
 * Implements the process's Tos on Linux. The constructor fills the directory fields from HOME and
 * the XDG variables, opens the program's registry key and registers the object that Instance
 * returns. The file helpers look names up through ExistingCaseOf, and copies go through
 * PlaceFileCopy, which puts a finished copy in place in one step. Numbers follow the current
 * QLocale without group separators, and program lookups read the desktop's MIME associations and
 * /proc.
 */
#include "os.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

#include "date_format.h"
#include "messages.h"
#include "paths.h"
#include "text.h"

namespace {

Tos* gInstance = nullptr;

// An empty variable counts as unset, so HOME="" gives "/tmp/" after WithTrailingSlash.
std::string EnvOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : fallback;
}

std::string HomeDir() { return WithTrailingSlash(EnvOr("HOME", "/tmp")); }

// With XDG_DATA_HOME unset and HOME=/home/u this gives "/home/u/.local/share/".
std::string DataHome() { return WithTrailingSlash(EnvOr("XDG_DATA_HOME", HomeDir() + ".local/share")); }

std::string ConfigHome() { return WithTrailingSlash(EnvOr("XDG_CONFIG_HOME", HomeDir() + ".config")); }

// Case is ignored, so "A.txt" and "a.txt" count as the same file for CopyFile and UpdateCopy.
bool SameFileName(const std::string& a, const std::string& b) { return EqualsIgnoreCase(a, b); }

// Milliseconds since the epoch, or -1 when stat fails; for example 5 s and 250000000 ns give 5250.
std::int64_t ModificationMs(const std::string& name) {
  struct stat st;
  if (::stat(ExistingCaseOf(name).c_str(), &st) != 0) return -1;
  return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
}

}  // namespace

Tos::Tos(const std::string& shortName, const std::string& ownPath) {
  // Program directory: everything up to and including the last "/".
  ExeDir = DirectoryOf(ownPath);
  // When ownPath has no directory part, the current directory stands in.
  if (ExeDir.empty()) ExeDir = WithTrailingSlash(QDir::currentPath().toStdString());
  OsVersion = kOsLinux;

  TempDir = WithTrailingSlash(QDir::tempPath().toStdString());
  AppDataDir = DataHome();
  WindowsDir = "/";
  SystemDir = AppDataDir + "Tessory/screensavers/";
  PersonalDir = HomeDir();
  ProgramFilesDir = "/usr/local/";
  StartupDir = ConfigHome() + "autostart/";

  const RegistryKey desktop("Control Panel\\Desktop");
  // Only the file-name part of the stored value is kept, lower-cased, so it compares with
  // lower-case names.
  CurrentScreenSaver = ToLowerAscii(FileNameOf(desktop.ReadString("SCRNSAVE.EXE")));

  if (!shortName.empty()) {
    Key = std::make_unique<RegistryKey>("Software\\Tessory\\" + shortName);
    Key->WriteString("base directory", ExeDir);
    WorkDir = AppDataDir + "Tessory/" + shortName + "/Temporary data/";
    // Creates every missing parent too; the result is not checked.
    MakeDirectories(WorkDir);
  }
  // The most recently constructed Tos becomes the instance.
  gInstance = this;
}

Tos::~Tos() {
  // Clears the instance only while it is still this object, so destroying an older Tos leaves a
  // newer one registered.
  if (gInstance == this) gInstance = nullptr;
}

Tos* Tos::Instance() { return gInstance; }

// "Linux", then the kernel release from uname, then the first PRETTY_NAME of /etc/os-release in
// parentheses with its surrounding quotes removed; a failing uname or a missing file leaves that
// part out.
std::string Tos::OsName() const {
  std::string name = "Linux";
  struct utsname u;
  if (::uname(&u) == 0) name += std::string(" ") + u.release;
  std::ifstream release("/etc/os-release");
  std::string line;
  while (std::getline(release, line)) {
    if (StartsWith(line, "PRETTY_NAME=")) {
      std::string pretty = line.substr(12);
      if (pretty.size() >= 2 && pretty.front() == '"' && pretty.back() == '"') pretty = pretty.substr(1, pretty.size() - 2);
      name += " (" + pretty + ")";
      break;
    }
  }
  return name;
}

bool Tos::FileThere(const std::string& name) {
  // The name "none" means no file, and a directory never counts as one.
  if (name.empty() || name == "none") return false;
  struct stat st;
  return ::stat(ExistingCaseOf(name).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool Tos::CopyFile(const std::string& from, const std::string& to) {
  // Refuses when the source is missing, the target's folder is missing (a bare name means the
  // current directory), the names match without regard to case, or the target exists.
  if (!FileThere(from) || !DirectoryExists(DirectoryOf(to).empty() ? "." : DirectoryOf(to)) ||
      SameFileName(from, to) || FileThere(to))
    return false;
  const std::string source = ExistingCaseOf(from);
  struct stat st;
  struct statvfs fs;
  const std::string dir = DirectoryOf(to).empty() ? "." : DirectoryOf(to);
  // The space free to unprivileged users, f_bavail blocks of f_frsize bytes, must hold the
  // source's size; if either stat fails, the check is skipped and the copy is tried.
  if (::stat(source.c_str(), &st) == 0 && ::statvfs(dir.c_str(), &fs) == 0 &&
      static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize < static_cast<unsigned long long>(st.st_size)) {
    ShowMessageBox("Insufficent disk space", "New disk");
    return false;
  }
  // With replace false, the copy still refuses a target that appeared after the checks above.
  if (!PlaceFileCopy(source, to, false)) {
    ShowMessage("Copy file failed: " + from + " -> " + to);
    return false;
  }
  return true;
}

bool Tos::UpdateCopy(const std::string& fromName, const std::string& toName) const {
  try {
    if (SameFileName(fromName, toName)) return false;
    // A name without a directory is taken relative to the program's directory.
    const std::string from = fromName.find('/') == 0 ? fromName : ExeDir + fromName;
    const std::string to = toName.find('/') == 0 ? toName : ExeDir + toName;
    if (!FileThere(from)) return false;
    if (!DirectoryExists(DirectoryOf(to))) return false;
    // Installing is done quietly: a copy that fails is no message, as a newer
    // program can install itself again at its next run.
    if (!FileThere(to)) return PlaceFileCopy(from, to, false);
    // Only a strictly newer source is installed; equal times count as up to date.
    if (ModificationMs(from) <= ModificationMs(to)) return false;
    // In use: a running program's file refuses to be opened for writing.
    const int fd = ::open(ExistingCaseOf(to).c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    // The new copy takes the old one's place in one step, keeping the source's
    // permissions: an installed program stays runnable, and a failed copy leaves
    // the old one.
    return PlaceFileCopy(from, to, true);
  } catch (...) {
    return false;
  }
}

void Tos::DeleteFile(const std::string& name) {
  // FileThere rejects directories, so this never removes one.
  if (FileThere(name)) std::remove(ExistingCaseOf(name).c_str());
}

bool Tos::MakeDirectories(const std::string& path) {
  // mkpath creates every missing parent and is also true when the path already exists.
  return !path.empty() && QDir().mkpath(QString::fromStdString(path));
}

// Example: text ` "a, b" , c ` returns "a, b" and leaves text "c"; a quote without a closing quote
// is split at the first comma with the quote kept.
std::string Tos::SplitAtComma(std::string& text) {
  std::string rest = Trim(text);
  std::string part;
  if (!rest.empty() && rest[0] == '"') {
    const auto close = rest.find('"', 1);
    if (close != std::string::npos) {
      part = rest.substr(1, close - 1);
      const auto comma = rest.find(',', close);
      text = comma == std::string::npos ? std::string() : Trim(rest.substr(comma + 1));
      return Trim(part);
    }
  }
  const auto comma = rest.find(',');
  if (comma == std::string::npos) {
    part = rest;
    text.clear();
  } else {
    part = rest.substr(0, comma);
    text = Trim(rest.substr(comma + 1));
  }
  return Trim(part);
}

std::string Tos::FirstFileOfType(const std::string& directory, const std::string& extension) {
  const std::string dir = WithTrailingSlash(directory);
  DIR* d = ::opendir(dir.c_str());
  if (!d) return {};
  std::vector<std::string> matches;
  while (dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    if (EndsWithIgnoreCase(name, "." + extension) && FileThere(dir + name)) matches.push_back(name);
  }
  ::closedir(d);
  if (matches.empty()) return {};
  // std::sort orders by bytes, so upper-case names come before lower-case ones.
  std::sort(matches.begin(), matches.end());
  return dir + matches.front();
}

SystemTime Tos::FileDate(const std::string& name) {
  const std::int64_t ms = ModificationMs(name);
  if (ms < 0) return SystemTime{};
  // Adds the local offset at that instant to get local wall-clock time; an offset of 3600 s adds
  // 3600000 ms.
  const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toLocalTime();
  return FromUnixMs(ms + static_cast<std::int64_t>(local.offsetFromUtc()) * 1000);
}

std::string Tos::FileDateText(const std::string& name, int style) {
  // Any style other than 1 or 2 gives the time-and-date pattern.
  const char* pattern = style == 1 ? "d mmm yyyy" : style == 2 ? "d mmmm yyyy" : "h:mm am/pm d mmm yyyy";
  return FormatDateTime(pattern, FileDate(name));
}

std::string Tos::FileDirectory(const std::string& name) { return DirectoryOf(name); }

std::string Tos::FormatNumber(double value, int decimals) {
  // Negative decimal counts are taken as 0.
  return QLocale().toString(value, 'f', std::max(0, decimals)).remove(QLocale().groupSeparator()).toStdString();
}

std::string Tos::FormatTrimmed(double value, int atMost) {
  // Trailing zeros and then a bare decimal point are cut: 2.5 with atMost 3 gives "2.500" and then
  // "2.5"; -0.0001 with 2 gives "-0.00", then "-0", then "0".
  std::string s = QLocale().toString(value, 'f', std::max(0, atMost)).remove(QLocale().groupSeparator()).toStdString();
  const std::string dp = QLocale().decimalPoint().toStdString();
  const auto sep = s.find(dp);
  // With no decimal point, for example when atMost is 0, there are no zeros to cut.
  if (sep == std::string::npos) return s;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (s.size() >= dp.size() && s.compare(s.size() - dp.size(), dp.size(), dp) == 0) s.resize(s.size() - dp.size());
  if (s == "-0") s = "0";
  return s;
}

std::string Tos::ProgramFor(const std::string& extension) {
  // The MIME type comes from a made-up file name with that extension, xdg-mime names its default
  // desktop file (waiting at most 5 s), and that file's Exec line gives the program.
  const QMimeType mime = QMimeDatabase().mimeTypeForFile("test." + QString::fromStdString(extension),
                                                         QMimeDatabase::MatchExtension);
  if (!mime.isValid() || mime.isDefault()) return {};
  QProcess query;
  query.start("xdg-mime", {"query", "default", mime.name()});
  if (!query.waitForFinished(5000)) {
    query.kill();
    return {};
  }
  const QString desktopFile = QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
  if (desktopFile.isEmpty()) return {};
  const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopFile);
  if (path.isEmpty()) return {};
  std::ifstream in(path.toStdString());
  std::string line;
  while (std::getline(in, line)) {
    if (!StartsWith(line, "Exec=")) continue;
    std::string command = Trim(line.substr(5));
    // The first word of the command is the program; its arguments and field codes are dropped.
    std::string program = command.substr(0, command.find(' '));
    if (program.size() >= 2 && program.front() == '"') program = program.substr(1, program.find('"', 1) - 1);
    const QString full = program.find('/') == 0 ? QString::fromStdString(program)
                                                : QStandardPaths::findExecutable(QString::fromStdString(program));
    // Only the first Exec= line counts; a name not found on PATH gives "".
    return !full.isEmpty() && FileThere(full.toStdString()) ? full.toStdString() : std::string();
  }
  return {};
}

std::int64_t Tos::WindowOfProgram(const std::string& executableName) {
  DIR* proc = ::opendir("/proc");
  if (!proc) return 0;
  std::int64_t found = 0;
  while (dirent* e = ::readdir(proc)) {
    // Only numeric entries of /proc are processes.
    if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
    char buf[4096];
    const std::string link = std::string("/proc/") + e->d_name + "/exe";
    const ssize_t n = ::readlink(link.c_str(), buf, sizeof buf - 1);
    // Links that cannot be read, such as other users' processes, are skipped; readlink writes no
    // terminating zero, so only n bytes are used.
    if (n <= 0) continue;
    if (ToLowerAscii(FileNameOf(std::string(buf, static_cast<size_t>(n)))) == ToLowerAscii(executableName)) {
      // The first match in directory order wins.
      found = std::atoll(e->d_name);
      break;
    }
  }
  ::closedir(proc);
  return found;
}
