/*
 * Records a screen saver as the one in use by writing two values under the desktop key through the
 * registry module. When an xscreensaver program is on the PATH, it also splices an entry for the
 * saver into the programs list of ~/.xscreensaver. AddToXScreenSaver reads that file through any
 * link and refuses files that are too large or hold a NUL byte; WithProgramAdded then rewrites
 * only the line where "programs:" starts. The dialog's two buttons go through MakeCurrent, which
 * stops before touching XScreenSaver when the registry write fails. The date and time button
 * starts the first known settings tool found on the PATH.
 */
#include "screen_saver_install.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include <QFileInfo>
#include <QStandardPaths>

#include "platform/messages.h"
#include "platform/os.h"
#include "platform/os_file.h"
#include "platform/paths.h"
#include "platform/processes.h"
#include "platform/registry.h"
#include "platform/text.h"

namespace {

const char* const kDesktopKey = "Control Panel\\Desktop";
// A settings file of XScreenSaver is a few kilobytes; far more is not one.
constexpr std::int64_t kMaxResourceFileBytes = 4 * 1024 * 1024;

const char* const kInstallFailed =
    "Failed to install screen saver.\nYour Windows System directory is probably protected.\nSee your system "
    "administrator.";

// A trailing backslash continues a resource value on the next line. The search for "programs:"
// skips such lines, so the text inside another value is not taken for the resource.
bool ContinuesOnNextLine(const std::string& line) { return !line.empty() && line.back() == '\\'; }

std::string WithoutLeadingBlanks(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  // An empty or all-blank line gives "".
  return first == std::string::npos ? std::string() : s.substr(first);
}

bool ReadWhole(const std::string& path, std::string& bytes) {
  const auto file = OsFile::OpenRead(path);
  if (!file) return false;
  const std::int64_t size = file->Size();
  // The size is checked before the buffer is sized, so an oversized file is never loaded. A short
  // read also counts as failure.
  if (size > kMaxResourceFileBytes) return false;
  bytes.resize(static_cast<size_t>(size));
  return file->Read(bytes.data(), bytes.size()) == bytes.size();
}

void ShowXScreenSaverProblem(XScreenSaverResult result, const std::string& file) {
  const std::string head = "The screen saver was not added to XScreenSaver: ";
  switch (result) {
    // A missing file and a file without a programs list get the same advice.
    case XScreenSaverResult::NoFile:
    case XScreenSaverResult::NoProgramsList:
      ShowMessage(head + file + " holds no list of programs. Open the settings of XScreenSaver once, then try again.");
      break;
    case XScreenSaverResult::Unreadable:
      ShowMessage(head + file + " cannot be read as a settings file.");
      break;
    case XScreenSaverResult::NotWritten:
      ShowMessage(head + file + " cannot be written; it was left as it was.");
      break;
    // Success and an entry already present need no message.
    case XScreenSaverResult::Added:
    case XScreenSaverResult::AlreadyListed:
      break;
  }
}

// Records the saver and adds it to XScreenSaver; false when it could not be recorded.
bool MakeCurrent(const ScreenSaverPlaces& places, const std::string& saverPath) {
  if (!RecordCurrentScreenSaver(saverPath)) {
    ShowMessage("Cannot write " + RegistryFilePath() + "; the screen saver was not changed.");
    return false;
  }
  // XScreenSaver is only changed when the saver file exists. A recorded path with no file behind
  // it is not listed there.
  if (places.XScreenSaverInstalled && Tos::FileThere(saverPath))
    ShowXScreenSaverProblem(AddToXScreenSaver(places.XScreenSaverFile, saverPath), places.XScreenSaverFile);
  return true;
}

struct DateTimeProgram {
  const char* program;
  std::vector<std::string> arguments;
};

const std::vector<DateTimeProgram>& DateTimePrograms() {
  // The tools are tried in this order, and the first one found on the PATH is used.
  static const std::vector<DateTimeProgram> programs = {
      {"gnome-control-center", {"datetime"}}, {"systemsettings", {"kcm_clock"}},
      {"kcmshell6", {"kcm_clock"}},           {"kcmshell5", {"clock"}},
      {"cinnamon-settings", {"calendar"}},    {"unity-control-center", {"datetime"}},
      {"time-admin", {}},
  };
  return programs;
}

const DateTimeProgram* InstalledDateTimeProgram() {
  for (const auto& p : DateTimePrograms())
    if (!QStandardPaths::findExecutable(p.program).isEmpty()) return &p;
  return nullptr;
}

}  // namespace

ScreenSaverPlaces ScreenSaverPlaces::OfThisDesktop() {
  ScreenSaverPlaces places;
  const Tos* os = Tos::Instance();
  const char* home = std::getenv("HOME");
  // An unset or empty HOME falls back to /tmp.
  const std::string homeDir = WithTrailingSlash(home && *home ? home : "/tmp");
  if (os) {
    places.SystemDir = os->SystemDir;
  } else {
    // Without a Tos instance, the directory is $XDG_DATA_HOME/Tessory/screensavers/, or
    // ~/.local/share/Tessory/screensavers/ when that variable is unset or empty.
    const char* data = std::getenv("XDG_DATA_HOME");
    places.SystemDir = WithTrailingSlash(data && *data ? data : homeDir + ".local/share") + "Tessory/screensavers/";
  }
  places.XScreenSaverFile = homeDir + ".xscreensaver";
  places.XScreenSaverInstalled = !QStandardPaths::findExecutable("xscreensaver").isEmpty();
  return places;
}

std::string CurrentScreenSaver() { return RegistryKey(kDesktopKey).ReadString("SCRNSAVE.EXE"); }

bool OtherScreenSaverIsCurrent(const std::string& saverPath) {
  return !EqualsIgnoreCase(CurrentScreenSaver(), saverPath);
}

bool RecordCurrentScreenSaver(const std::string& saverPath) {
  RegistryKey desktop(kDesktopKey);
  if (!desktop.WriteString("SCRNSAVE.EXE", saverPath) || !desktop.WriteString("ScreenSaveActive", "1")) return false;
  // The Tos copy is updated only after both writes succeed, and it keeps just the lower-cased file
  // name, not the full path.
  if (Tos* os = Tos::Instance()) os->CurrentScreenSaver = ToLowerAscii(FileNameOf(saverPath));
  return true;
}

std::string XScreenSaverEntry(const std::string& saverPath) {
  std::string name = FileNameOf(saverPath);
  // For example, "/d/Lumivane 6.scr" gives the name "Lumivane 6".
  if (EndsWithIgnoreCase(name, ".scr")) name.resize(name.size() - 4);
  std::string quoted = "'";
  // Each single quote becomes '\'' so the shell joins the quoted pieces again. For example,
  // /a/it's.scr becomes '/a/it'\''s.scr'.
  for (char c : saverPath) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  quoted += "'";
  // For example: "Lumivane 6"  '/d/Lumivane 6.scr' /S, with the name in double quotes and two
  // blanks before the command.
  return "\"" + name + "\"  " + quoted + " /S";
}

std::optional<std::string> WithProgramAdded(const std::string& resources, const std::string& entry) {
  static const std::string kKey = "programs:";
  std::vector<std::string> lines;
  size_t start = 0;
  // Splitting on '\n' keeps an empty last piece when the text ends with a newline, so joining with
  // '\n' restores it exactly. An empty text gives one empty line, and no "programs:" is found.
  while (start <= resources.size()) {
    const auto end = resources.find('\n', start);
    lines.push_back(resources.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // The resource starts on a line of its own, not inside another resource's value.
  int found = -1;
  for (size_t i = 0; i < lines.size(); ++i) {
    const bool continuation = i > 0 && ContinuesOnNextLine(lines[i - 1]);
    if (!continuation && StartsWith(WithoutLeadingBlanks(lines[i]), kKey)) {
      found = static_cast<int>(i);
      break;
    }
  }
  if (found < 0) return std::nullopt;

  const std::string line = lines[found];
  // The '\r' of a CRLF line is taken off before the value is examined and put back on each new
  // line, so the file keeps its line ends.
  const bool crlf = !line.empty() && line.back() == '\r';
  const std::string eol = crlf ? "\r" : "";
  const std::string body = crlf ? line.substr(0, line.size() - 1) : line;
  const std::string rest = WithoutLeadingBlanks(body.substr(body.find(kKey) + kKey.size()));
  // head keeps any leading blanks of the line along with "programs:".
  const std::string head = body.substr(0, body.find(kKey) + kKey.size());
  std::vector<std::string> replacement;
  // For example, "programs:" alone becomes "programs:\t\" followed by the entry and "\n" with no
  // backslash, which closes the value.
  if (rest.empty()) {
    // An empty list: the entry alone ends the value.
    replacement = {head + "\t\\" + eol, "\t\t\t\t" + entry + "\t\\n" + eol};
  } else if (rest == "\\") {
    // A lone backslash means the list already starts on the next line. The line stays as it was,
    // and the entry goes in as the first item with its own "\n\" continuation.
    replacement = {line, "\t\t\t\t" + entry + "\t\\n\\" + eol};
  } else {
    // The first program stood on the resource's own line: it moves to the next one.
    replacement = {head + "\t\\" + eol, "\t\t\t\t" + entry + "\t\\n\\" + eol, "\t\t\t\t" + rest + eol};
  }
  // Only the found line is replaced; every other line, including later list items, is kept byte
  // for byte.
  lines.erase(lines.begin() + found);
  lines.insert(lines.begin() + found, replacement.begin(), replacement.end());
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) text += '\n';
    text += lines[i];
  }
  return text;
}

XScreenSaverResult AddToXScreenSaver(const std::string& resourceFile, const std::string& saverPath) {
  // A link (as dotfile managers make) stays a link: the file it names is replaced.
  const QFileInfo info(QString::fromStdString(resourceFile));
  if (!info.exists()) return XScreenSaverResult::NoFile;
  // Reading and writing use the resolved path, so a link given as resourceFile stays in place and
  // its target is replaced.
  const std::string target = info.canonicalFilePath().toStdString();
  std::string text;
  // A NUL byte marks the file as not text.
  if (target.empty() || !ReadWhole(target, text) || text.find('\0') != std::string::npos)
    return XScreenSaverResult::Unreadable;
  // The path appearing anywhere in the file counts as listed, so running this a second time adds
  // nothing.
  if (text.find(saverPath) != std::string::npos) return XScreenSaverResult::AlreadyListed;
  const auto changed = WithProgramAdded(text, XScreenSaverEntry(saverPath));
  if (!changed) return XScreenSaverResult::NoProgramsList;
  // A file the user made read-only is left alone, although its folder would let a
  // new file take its place.
  struct stat st;
  // Both the owner-write bit and access() must allow writing. Otherwise the file is not replaced,
  // even though the replacement could be made in its folder.
  if (::stat(target.c_str(), &st) != 0 || !(st.st_mode & S_IWUSR) || ::access(target.c_str(), W_OK) != 0 ||
      !ReplaceFileContents(target, *changed))
    return XScreenSaverResult::NotWritten;
  return XScreenSaverResult::Added;
}

bool SetLumivaneAsScreenSaver(const ScreenSaverPlaces& places, const std::string& programPath) {
  const std::string saver = places.LumivanePath();
  // An existing saver file is never overwritten.
  if (!Tos::FileThere(saver)) {
    // The result is not checked here; a folder that could not be made shows up as a failed copy.
    Tos::MakeDirectories(places.SystemDir);
    // The copy keeps the program's permissions, so it runs. A saver file that is
    // not there is not made the saver in use.
    if (!Tos::CopyFile(programPath, saver)) {
      ShowMessage(kInstallFailed);
      return false;
    }
  }
  return MakeCurrent(places, saver);
}

// The Quillon path is recorded whether or not the file exists. MakeCurrent skips XScreenSaver when
// it does not.
bool SetQuillonAsScreenSaver(const ScreenSaverPlaces& places) { return MakeCurrent(places, places.QuillonPath()); }

bool DateTimeSettingsInstalled() { return InstalledDateTimeProgram() != nullptr; }

bool StartDateTimeSettings() {
  const DateTimeProgram* program = InstalledDateTimeProgram();
  // Returns false both when no tool is found and when the start fails.
  return program && StartDetached(program->program, program->arguments);
}
