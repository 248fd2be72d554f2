#pragma once
// The operating-system and file utility object: one per process, created first at
// start-up. It knows the program's directory, the special folders and the system,
// owns the program's registry key, and offers the small file operations every part
// of the program uses. The operations that need no state are static, so parts that
// run without a Tos (tests, the command-line tool) can use them too.
#include <cstdint>
#include <memory>
#include <string>

#include "os_file.h"
#include "registry.h"
#include "system_time.h"

// Operating-system codes. The class with smooth scaling is every code above 99.
enum OsCode : int {
  kOsUnknown = 90,
  kOsWindows95 = 95,
  kOsWindowsNt4 = 96,
  kOsWindows98 = 98,
  kOsWindowsMe = 99,
  kOsWindows2000 = 100,
  kOsWindowsXp = 101,
  kOsWindowsVista = 102,
  kOsLinux = 110,
};

class Tos {
 public:
  // Sets up the directories; with a short name also opens the registry key
  // "Software\Tessory\<short name>", writes "base directory" and creates the work
  // directory.
  Tos(const std::string& shortName, const std::string& ownPath);
  ~Tos();
  Tos(const Tos&) = delete;
  Tos& operator=(const Tos&) = delete;

  // The process's Tos, or nullptr before one was created.
  static Tos* Instance();

  std::string ExeDir;           // the program's directory, with a trailing "/"
  int OsVersion = kOsUnknown;   // the operating-system code
  std::string TempDir;          // with a trailing "/"
  std::string AppDataDir;       // $XDG_DATA_HOME
  std::string WindowsDir;       // the system's root
  std::string SystemDir;        // where screen savers are installed
  std::string PersonalDir;      // the user's home
  std::string ProgramFilesDir;
  std::string StartupDir;
  std::string CurrentScreenSaver;  // lower-case file name, "" when none
  std::string WorkDir;             // <app data>/Tessory/<short name>/Temporary data/
  std::unique_ptr<RegistryKey> Key;  // the program's key; none without a short name

  bool SmoothScaling() const { return OsVersion > 99; }
  std::string OsName() const;

  // --- file operations ---
  static bool FileThere(const std::string& name);
  static std::unique_ptr<OsFile> OpenRead(const std::string& name) { return OsFile::OpenRead(name); }
  static std::unique_ptr<OsFile> OpenWrite(const std::string& name) { return OsFile::OpenWrite(name); }
  // Copies only onto a target that does not exist yet (never overwrites); reports
  // lack of space and failures in message boxes. True when it copied.
  static bool CopyFile(const std::string& from, const std::string& to);
  // Installs `from` as `to` when `to` is missing, or over it when `from` is newer
  // and `to` is not in use; the copy keeps `from`'s permissions. Never shows a message.
  bool UpdateCopy(const std::string& from, const std::string& to) const;
  static void DeleteFile(const std::string& name);
  static bool MakeDirectories(const std::string& path);
  // Cuts the first comma-separated item off `text` and returns it; both are
  // trimmed, and an item in double quotes may hold commas (the quotes are removed).
  static std::string SplitAtComma(std::string& text);
  // The full name of the first file (in name order) of the directory whose
  // extension is `extension` (without regard to case); "" when none.
  static std::string FirstFileOfType(const std::string& directory, const std::string& extension);
  // The file's modification time in local time; a zero time when it is not there.
  static SystemTime FileDate(const std::string& name);
  // Style 1 "d mmm yyyy", 2 "d mmmm yyyy", 0 "h:mm am/pm d mmm yyyy".
  static std::string FileDateText(const std::string& name, int style);
  static std::string FileDirectory(const std::string& name);
  static std::string FormatNumber(double value, int decimals);
  static std::string FormatTrimmed(double value, int atMost);
  // The program that opens files with this extension, from the desktop's file
  // associations; "" when there is none.
  static std::string ProgramFor(const std::string& extension);
  // The process id of a running process whose executable file is named so (lower
  // case comparison); 0 when none runs.
  static std::int64_t WindowOfProgram(const std::string& executableName);
  // The file-type code of a name, from its extension (0 when the table has none).
  static int FileType(const std::string& name, int def = 0);
};
