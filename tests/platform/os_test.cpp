/*
 * Tests file and system helpers on Tos and OsFile inside a temporary directory. They cover
 * existence checks, opening only plain files, copying that never overwrites and keeps the mode,
 * and UpdateCopy installing only a newer source. They also cover comma splitting, locale-aware
 * number text, and the directories and registry key made when a Tos is created. Local helpers set
 * file times, change the working directory and start a real process so that updating a running
 * program can be tried. MessageRecorder captures user messages, so the tests can check which
 * failures are reported and which stay silent.
 */
#include "platform/os.h"

#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QLocale>

#include "platform/messages.h"
#include "platform/os_file.h"
#include "platform/paths.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"

namespace {

// Sets both the access and modification times to the given seconds so tests can order files by
// age; the result of utimes is not checked.
void SetModificationTime(const std::string& path, time_t seconds) {
  struct timeval times[2] = {{seconds, 0}, {seconds, 0}};
  ::utimes(path.c_str(), times);
}

// Works in another directory while it lives, then goes back, whatever happens.
class WorkingDirectory {
 public:
  // The previous directory is saved before the change so the destructor can go back to it.
  explicit WorkingDirectory(const std::string& dir) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~WorkingDirectory() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing if the old directory is gone.
    std::filesystem::current_path(previous_, ignored);
  }

 private:
  std::filesystem::path previous_;
};

TEST(Tos, FileThereNeverFindsNoneOrTheEmptyName) {
  TempDir dir;
  dir.Write("none", "x");
  WorkingDirectory inDir(dir.Path());
  // With the working directory set to dir, a relative "none" would find the file, so false here
  // shows the name itself is refused.
  EXPECT_FALSE(Tos::FileThere("none"));
  EXPECT_FALSE(Tos::FileThere(""));
  EXPECT_TRUE(Tos::FileThere(dir.File("none")));
  EXPECT_FALSE(Tos::FileThere(dir.Path()));  // a directory is not a file
}

TEST(OsFile, OnlyPlainFilesOpenForReading) {
  TempDir dir;
  dir.Write("plain.txt", "text");
  ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0644), 0);  // would wait for a writer
  ASSERT_TRUE(std::filesystem::create_directory(dir.File("folder")));
  auto plain = OsFile::OpenRead(dir.File("PLAIN.TXT"));  // any letter case
  ASSERT_NE(plain, nullptr);
  char text[8] = {};
  EXPECT_EQ(plain->Read(text, sizeof text), 4u);  // reads as usual
  // Each of these is refused: a pipe, a directory, and a device that reads without end.
  EXPECT_EQ(OsFile::OpenRead(dir.File("pipe")), nullptr);
  EXPECT_EQ(OsFile::OpenRead(dir.File("folder")), nullptr);
  EXPECT_EQ(OsFile::OpenRead("/dev/zero"), nullptr);
  EXPECT_TRUE(IsPlainFile(dir.File("plain.txt")));
  // The empty path and a missing file are not plain files either.
  for (const std::string& other : {dir.File("pipe"), dir.File("folder"), dir.File("missing"), std::string("/dev/zero"),
                                   std::string()})
    EXPECT_FALSE(IsPlainFile(other)) << other;
}

TEST(Tos, CopyFileNeverOverwritesAndSaysNothingWhenItRefuses) {
  TempDir dir;
  MessageRecorder messages;
  dir.Write("from", "new");
  dir.Write("to", "old");
  // The target exists, so the copy is refused and the old content stays.
  EXPECT_FALSE(Tos::CopyFile(dir.File("from"), dir.File("to")));
  EXPECT_EQ(dir.Read("to"), "old");
  EXPECT_FALSE(Tos::CopyFile(dir.File("from"), dir.File("TO")));  // the same file, other case
  EXPECT_FALSE(Tos::CopyFile(dir.File("missing"), dir.File("x")));
  EXPECT_FALSE(Tos::CopyFile(dir.File("from"), dir.File("no/such/dir/x")));
  // A target that names the source in other letters resolves to the source itself and is refused.
  EXPECT_FALSE(Tos::CopyFile(dir.File("from"), dir.File("FROM")));
  // None of these refusals produces a message; only a copy that was tried and failed is reported,
  // as a later test shows.
  EXPECT_TRUE(messages.Messages().empty());
  EXPECT_TRUE(Tos::CopyFile(dir.File("from"), dir.File("copy")));
  EXPECT_EQ(dir.Read("copy"), "new");
}

int ModeOf(const std::string& path) {
  struct stat st;
  // Keeps only the permission and special bits; -1 marks a path that cannot be stat-ed.
  return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

TEST(Tos, CopyFileCopiesEmptyFilesAndKeepsTheMode) {
  TempDir dir;
  MessageRecorder messages;
  dir.Write("empty", "");
  EXPECT_TRUE(Tos::CopyFile(dir.File("empty"), dir.File("empty copy")));
  EXPECT_TRUE(Tos::FileThere(dir.File("empty copy")));
  EXPECT_EQ(dir.Read("empty copy"), "");
  dir.Write("program", "#!/bin/sh\n");
  ::chmod(dir.File("program").c_str(), 0755);
  EXPECT_TRUE(Tos::CopyFile(dir.File("program"), dir.File("program copy")));
  EXPECT_EQ(ModeOf(dir.File("program copy")), 0755);
  EXPECT_TRUE(messages.Messages().empty());
  // Four entries: the two sources and their two copies.
  EXPECT_EQ(DirectorySnapshot(dir.Path()).size(), 4u);  // no temporary file stays behind
}

TEST(Tos, UpdateCopyInstallsAProgramThatCanRun) {
  TempDir dir;
  // The second argument is the program's own path; names without a directory are taken from its
  // directory, as the next test shows.
  Tos os("", dir.File("lumivane6"));
  dir.Write("lumivane6", "new program");
  ::chmod(dir.File("lumivane6").c_str(), 0755);
  ASSERT_TRUE(os.UpdateCopy(dir.File("lumivane6"), dir.File("fresh.scr")));
  EXPECT_EQ(ModeOf(dir.File("fresh.scr")), 0755);
  // An older copy without the execute permission is replaced by a runnable one.
  dir.Write("old.scr", "old program");
  ::chmod(dir.File("old.scr").c_str(), 0644);
  // The old time makes the source newer, so the copy is replaced.
  SetModificationTime(dir.File("old.scr"), 1000000);
  ASSERT_TRUE(os.UpdateCopy(dir.File("lumivane6"), dir.File("old.scr")));
  EXPECT_EQ(dir.Read("old.scr"), "new program");
  EXPECT_EQ(ModeOf(dir.File("old.scr")), 0755);
  // A copy that cannot be made (a full disk) is no message and leaves nothing.
  MessageRecorder messages;
  const auto before = DirectorySnapshot(dir.Path());
  {
    // With a 4-byte file size limit, the 11-byte program cannot be written in full.
    FileSizeLimit fullDisk(4);
    EXPECT_FALSE(os.UpdateCopy(dir.File("lumivane6"), dir.File("third.scr")));
  }
  EXPECT_TRUE(messages.Messages().empty());
  // Identical snapshots show that no partial or temporary file survives the failure.
  EXPECT_EQ(DirectorySnapshot(dir.Path()), before);
}

TEST(Tos, CopyFileReportsAFailedCopy) {
  TempDir dir;
  MessageRecorder messages;
  dir.Write("from", "x");
  // A link into a directory that does not exist: the target is not there, yet it
  // cannot be written.
  ASSERT_EQ(::symlink(dir.File("no/such/place").c_str(), dir.File("to").c_str()), 0);
  EXPECT_FALSE(Tos::CopyFile(dir.File("from"), dir.File("to")));
  ASSERT_EQ(messages.Texts().size(), 1u);
  // The message names both paths, the source first.
  EXPECT_EQ(messages.Texts()[0], "Copy file failed: " + dir.File("from") + " -> " + dir.File("to"));
  EXPECT_EQ(messages.Messages()[0].Caption, "Tessory");
}

TEST(Tos, UpdateCopyInstallsOnlyANewerSource) {
  TempDir dir;
  Tos os("", dir.File("lumivane6"));
  dir.Write("src", "v2");
  dir.Write("dst", "v1");
  SetModificationTime(dir.File("src"), 1000000);
  SetModificationTime(dir.File("dst"), 2000000);
  // The source is older than the target, so nothing is copied.
  EXPECT_FALSE(os.UpdateCopy(dir.File("src"), dir.File("dst")));
  EXPECT_EQ(dir.Read("dst"), "v1");
  SetModificationTime(dir.File("src"), 3000000);
  EXPECT_TRUE(os.UpdateCopy(dir.File("src"), dir.File("dst")));
  EXPECT_EQ(dir.Read("dst"), "v2");
  // A missing target is simply copied; a name without a directory is the program's.
  EXPECT_TRUE(os.UpdateCopy("src", "fresh"));
  EXPECT_EQ(dir.Read("fresh"), "v2");
  // A target in a missing directory fails, and the directory is not created.
  EXPECT_FALSE(os.UpdateCopy(dir.File("src"), dir.File("no/dir/x")));
}

// A program started from a file, ended when the object goes.
class RunningProgram {
 public:
  // In the child, execl replaces the process; _exit(1) runs only if exec fails, so the child never
  // returns into the test.
  RunningProgram(const std::string& file, const char* argument) : pid_(::fork()) {
    if (pid_ == 0) {
      ::execl(file.c_str(), file.c_str(), argument, nullptr);
      ::_exit(1);
    }
  }
  // Kills and reaps the child so no process outlives the test.
  ~RunningProgram() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  // Waits until the process runs the file (a deadline of ten seconds).
  bool Runs(const std::string& file) const {
    const std::string exe = "/proc/" + std::to_string(pid_) + "/exe";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::error_code error;
    // /proc/<pid>/exe still points to the test binary until exec completes, so the loop polls
    // until it points to the given file.
    while (!std::filesystem::equivalent(exe, file, error)) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

 private:
  pid_t pid_;
};

TEST(Tos, UpdateCopyLeavesARunningProgramAlone) {
  TempDir dir;
  Tos os("", dir.File("lumivane6"));
  // A copy of /bin/sleep that runs while the update is tried.
  ASSERT_TRUE(Tos::CopyFile("/bin/sleep", dir.File("running")));
  RunningProgram sleeping(dir.File("running"), "5");
  ASSERT_TRUE(sleeping.Runs(dir.File("running")));
  dir.Write("newer", "replacement");
  // The running file is made old, so only its being in use, not its age, can stop the update.
  SetModificationTime(dir.File("running"), 1000);
  EXPECT_FALSE(os.UpdateCopy(dir.File("newer"), dir.File("running")));
  EXPECT_NE(dir.Read("running"), "replacement");
}

TEST(Tos, SplitAtCommaKeepsCommasInsideQuotes) {
  struct Case {
    std::string line, part, rest;
  } cases[] = {
      {" a , b , c ", "a", "b , c"},
      {"\"Server, Inc\" , -0.1, 51.5", "Server, Inc", "-0.1, 51.5"},
      {"last", "last", ""},
      {"", "", ""},
  };
  // SplitAtComma returns the trimmed first field without its quotes and leaves the trimmed rest in
  // text; a comma inside quotes does not split.
  for (auto& c : cases) {
    std::string text = c.line;
    EXPECT_EQ(Tos::SplitAtComma(text), c.part) << c.line;
    EXPECT_EQ(text, c.rest) << c.line;
  }
}

TEST(Tos, NumberTexts) {
  EXPECT_EQ(Tos::FormatTrimmed(2.50, 3), "2.5");
  EXPECT_EQ(Tos::FormatTrimmed(3.0, 3), "3");
  // Rounding to three places gives minus zero, which prints as "0" without a sign.
  EXPECT_EQ(Tos::FormatTrimmed(-0.0001, 3), "0");
  EXPECT_EQ(Tos::FormatNumber(0.125, 3), "0.125");
  EXPECT_EQ(Tos::FormatNumber(12345.5, 1), "12345.5");
  // The default locale changes the decimal separator; it is set back to English afterwards for the
  // later tests.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(Tos::FormatNumber(0.125, 3), "0,125");
  EXPECT_EQ(Tos::FormatTrimmed(2.5, 5), "2,5");
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

TEST(Tos, FirstFileOfTypeAndDirectories) {
  TempDir dir;
  EXPECT_EQ(Tos::FirstFileOfType(dir.Path(), "pak"), "");
  dir.Write("b.PAK", "");
  dir.Write("a.pak", "");
  dir.Write("c.txt", "");
  // Of the two .pak files, a.pak comes first and its full path is returned; c.txt is ignored.
  EXPECT_EQ(Tos::FirstFileOfType(dir.Path(), "pak"), dir.File("a.pak"));
  // The directory keeps its trailing slash.
  EXPECT_EQ(Tos::FileDirectory("/x/y/z.txt"), "/x/y/");
  EXPECT_TRUE(Tos::MakeDirectories(dir.File("p/q/r")));
  EXPECT_TRUE(DirectoryExists(dir.File("p/q/r")));
}

TEST(Tos, CreationSetsUpDirectoriesAndTheRegistryKey) {
  TempDir dir;
  // Creating a Tos registers it as the instance, stores the program's directory in ExeDir and
  // under "base directory" in Key, and makes the working directory.
  Tos os("Lumivane 6", dir.File("lumivane6"));
  EXPECT_EQ(os.ExeDir, dir.Path());
  EXPECT_EQ(Tos::Instance(), &os);
  EXPECT_TRUE(os.SmoothScaling());
  EXPECT_EQ(os.OsName().rfind("Linux", 0), 0u);
  ASSERT_TRUE(os.Key);
  EXPECT_EQ(os.Key->ReadString("base directory"), dir.Path());
  EXPECT_TRUE(DirectoryExists(os.WorkDir));
  EXPECT_NE(os.WorkDir.find("Tessory/Lumivane 6/Temporary data/"), std::string::npos);
}

TEST(Tos, FileDateText) {
  TempDir dir;
  dir.Write("f", "");
  // A missing file still gives some date text, not an empty string.
  EXPECT_EQ(Tos::FileDateText(dir.File("missing"), 1).empty(), false);
  const SystemTime t = Tos::FileDate(dir.File("f"));
  // A file just written has a recent date, so its year is at least 2020.
  EXPECT_GE(t.wYear, 2020);
}

}  // namespace
