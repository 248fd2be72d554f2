/*
 * Tests the screen-saver installation: building a shell-quoted program entry, splicing it into the
 * programs list of an XScreenSaver resources file, rewriting that file on disk, and the full
 * install that copies the program, records it in the registry and lists it. WithProgramAdded works
 * on text only and is checked case by case. Every AddToXScreenSaver result is checked, and each
 * refusal must leave the file byte for byte as it was. InstallTest points ScreenSaverPlaces at
 * folders inside the temporary directory.
 */
#include "dialogs/screen_saver_install.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "dialog_fixture.h"
#include "platform/messages.h"
#include "platform/os.h"
#include "platform/registry.h"
#include "tests/support/file_size_limit.h"

namespace {

const std::string kSaver = "/home/ann/.local/share/Tessory/screensavers/Lumivane 6.scr";
// An entry is the file name without its extension in double quotes, two spaces, the path in single
// quotes, and then " /S".
const std::string kEntry = "\"Lumivane 6\"  '" + kSaver + "' /S";
// As a list line, the entry is indented by four tabs and followed by a tab, a literal backslash-n,
// and a backslash before the newline that continues the resource.
const std::string kLine = "\t\t\t\t" + kEntry + "\t\\n\\\n";

// The settings file of XScreenSaver as its own settings program writes it.
const std::string kResources =
    "# XScreenSaver Preferences File\n"
    "timeout:\t0:10:00\n"
    "mode:\t\trandom\n"
    "textURL:\thttps://planet.debian.org/rss20.xml\n"
    "\n"
    "programs:\t\t\t\t\t\t\t\t      \\\n"
    "\t\t\t\tmaze -root\t\t\t\t    \\n\\\n"
    "  GL: \t\t\t\tsuperquadrics -root\t\t\t    \\n\\\n"
    "-\t\t\t\txmatrix -root\t\t\t\t    \\n\\n\n"
    "\n"
    "\n"
    "pointerHysteresis:\t10\n";

TEST(XScreenSaverEntry, QuotesTheNameAndTheFileForTheShell) {
  EXPECT_EQ(XScreenSaverEntry(kSaver), kEntry);
  // A single quote inside the path is written as '\'', which closes the quoted string, adds an
  // escaped quote and opens the string again.
  EXPECT_EQ(XScreenSaverEntry("/home/o'neil/Quillon.scr"), "\"Quillon\"  '/home/o'\\''neil/Quillon.scr' /S");
}

// In every case the entry goes before the first existing program. A single program written on the
// resource's own line is moved to a line of its own. As the last item, the entry gets no
// continuation backslash. A "programs:" that continues another resource's value is skipped. CR LF
// line endings are kept on the inserted line.
TEST(WithProgramAdded, TheEntryBecomesTheFirstProgramAndNothingElseChanges) {
  const struct {
    const char* what;
    std::string before, after;
  } cases[] = {
      {"a list of several programs", kResources,
       kResources.substr(0, kResources.find("\t\t\t\tmaze")) + kLine + kResources.substr(kResources.find("\t\t\t\tmaze"))},
      {"one program on the resource's line", "mode: one\nprograms: maze -root\nlock: False\n",
       "mode: one\nprograms:\t\\\n" + kLine + "\t\t\t\tmaze -root\nlock: False\n"},
      {"an empty list", "programs:\nlock: False\n", "programs:\t\\\n\t\t\t\t" + kEntry + "\t\\n\nlock: False\n"},
      {"a list at the very end, no newline", "programs:", "programs:\t\\\n\t\t\t\t" + kEntry + "\t\\n"},
      {"\"programs:\" inside another resource's value", "textProgram: fortune \\\nprograms: no\nprograms: \\\n  maze\n",
       "textProgram: fortune \\\nprograms: no\nprograms: \\\n" + kLine + "  maze\n"},
      {"lines ending in CR LF", "programs:\t\\\r\n\t\tmaze -root \\n\\\r\n",
       "programs:\t\\\r\n\t\t\t\t" + kEntry + "\t\\n\\\r\n\t\tmaze -root \\n\\\r\n"},
  };
  for (const auto& c : cases) {
    const auto added = WithProgramAdded(c.before, kEntry);
    ASSERT_TRUE(added) << c.what;
    EXPECT_EQ(*added, c.after) << c.what;
  }
  // Text with no programs resource, including empty text, gives no result.
  EXPECT_FALSE(WithProgramAdded("timeout: 0:10:00\nmode: blank\n", kEntry));
  EXPECT_FALSE(WithProgramAdded("", kEntry));
}

class XScreenSaverFileTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& text) { return data.dir.Write("home/.xscreensaver", text); }
  std::string File() const { return data.dir.File("home/.xscreensaver"); }
  std::string Read() const { return data.dir.Read("home/.xscreensaver"); }
  DialogData data;
};

// The file is set to mode 0600 first to check that the rewrite keeps it. A second call finds the
// entry and reports AlreadyListed without changing the text.
TEST_F(XScreenSaverFileTest, AddsOnceKeepingThePermissions) {
  Write(kResources);
  ::chmod(File().c_str(), 0600);
  EXPECT_EQ(AddToXScreenSaver(File(), kSaver), XScreenSaverResult::Added);
  EXPECT_EQ(Read(), *WithProgramAdded(kResources, kEntry));
  struct stat st;
  ASSERT_EQ(::stat(File().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(AddToXScreenSaver(File(), kSaver), XScreenSaverResult::AlreadyListed);
  EXPECT_EQ(Read(), *WithProgramAdded(kResources, kEntry));
}

// symlink does not create the folder that holds the link, so the placeholder file creates home/
// first. Afterwards the link must still be a link, and only its target is rewritten.
TEST_F(XScreenSaverFileTest, ALinkStaysALink) {
  const std::string target = data.dir.Write("dotfiles/xscreensaver", kResources);
  data.dir.Write("home/placeholder", "");
  ASSERT_EQ(::symlink(target.c_str(), File().c_str()), 0);
  EXPECT_EQ(AddToXScreenSaver(File(), kSaver), XScreenSaverResult::Added);
  struct stat st;
  ASSERT_EQ(::lstat(File().c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(data.dir.Read("dotfiles/xscreensaver"), *WithProgramAdded(kResources, kEntry));
}

TEST_F(XScreenSaverFileTest, FilesItCannotUseAreLeftAsTheyAre) {
  EXPECT_EQ(AddToXScreenSaver(File(), kSaver), XScreenSaverResult::NoFile);

  const std::string noList = "timeout: 0:10:00\nmode: blank\n";
  Write(noList);
  EXPECT_EQ(AddToXScreenSaver(File(), kSaver), XScreenSaverResult::NoProgramsList);
  EXPECT_EQ(Read(), noList);

  // This adds 5 × 1024 × 1024 = 5,242,880 bytes to a valid file, so only its size makes it
  // unreadable.
  std::string huge = kResources;
  huge += std::string(5 * 1024 * 1024, '#') + "\n";
  Write(huge);
  EXPECT_EQ(AddToXScreenSaver(File(), kSaver), XScreenSaverResult::Unreadable);
  EXPECT_EQ(Read().size(), huge.size());

  // The 15 bytes are the 12 characters of "programs: \\\n" followed by three NULs. Since a list is
  // present, only the NULs make the file unreadable.
  const std::string binary = std::string("programs: \\\n\0\0\0", 15);
  Write(binary);
  EXPECT_EQ(AddToXScreenSaver(File(), kSaver), XScreenSaverResult::Unreadable);
  EXPECT_EQ(Read(), binary);

  Write(kResources);
  ::chmod(File().c_str(), 0444);
  EXPECT_EQ(AddToXScreenSaver(File(), kSaver), XScreenSaverResult::NotWritten);
  EXPECT_EQ(Read(), kResources);
  ::chmod(File().c_str(), 0644);
}

TEST_F(XScreenSaverFileTest, AFullDiskKeepsTheOldFile) {
  Write(kResources);
  {
    // The new text is longer than the old by the added line, so it cannot be written in full. The
    // old text must survive the failed write.
    const FileSizeLimit full(kResources.size());  // the new file cannot grow past the old one
    EXPECT_EQ(AddToXScreenSaver(File(), kSaver), XScreenSaverResult::NotWritten);
  }
  EXPECT_EQ(Read(), kResources);
}

class InstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // System files are copied into a folder inside the temporary directory. The program to install
    // is a small executable script.
    places.SystemDir = data.dir.File("system/");
    places.XScreenSaverFile = data.dir.File("home/.xscreensaver");
    places.XScreenSaverInstalled = true;
    program = data.dir.Write("program/lumivane6", "#!/bin/sh\necho clock\n");
    ::chmod(program.c_str(), 0755);
  }
  DialogData data;
  ScreenSaverPlaces places;
  std::string program;
  RegistryKey desktop{"Control Panel\\Desktop"};
};

// A full install copies the program, keeps it executable, records it, lists it and produces no
// message. OtherScreenSaverIsCurrent is then false for this path and true for the other saver's
// path.
TEST_F(InstallTest, CopiesTheProgramRecordsItAndAddsItToXScreenSaver) {
  data.dir.Write("home/.xscreensaver", kResources);
  MessageRecorder messages;
  ASSERT_TRUE(SetLumivaneAsScreenSaver(places, program));
  EXPECT_EQ(data.dir.Read("system/Lumivane 6.scr"), "#!/bin/sh\necho clock\n");
  struct stat st;
  ASSERT_EQ(::stat(places.LumivanePath().c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IXUSR);
  EXPECT_EQ(desktop.ReadString("SCRNSAVE.EXE"), places.LumivanePath());
  EXPECT_EQ(desktop.ReadString("ScreenSaveActive"), "1");
  EXPECT_EQ(data.dir.Read("home/.xscreensaver"), *WithProgramAdded(kResources, XScreenSaverEntry(places.LumivanePath())));
  EXPECT_TRUE(messages.Texts().empty());
  EXPECT_FALSE(OtherScreenSaverIsCurrent(places.LumivanePath()));
  EXPECT_TRUE(OtherScreenSaverIsCurrent(places.QuillonPath()));
}

// An existing copy is kept as it is. With no resources file, the user is told that it holds no
// list, and no resources file is created.
TEST_F(InstallTest, AnExistingSaverFileIsNeverReplaced) {
  data.dir.Write("system/Lumivane 6.scr", "older program");
  MessageRecorder messages;
  ASSERT_TRUE(SetLumivaneAsScreenSaver(places, program));
  EXPECT_EQ(data.dir.Read("system/Lumivane 6.scr"), "older program");
  // XScreenSaver is there but keeps no settings of this user yet.
  ASSERT_EQ(messages.Texts().size(), 1u);
  EXPECT_NE(messages.Texts()[0].find(places.XScreenSaverFile + " holds no list of programs"), std::string::npos);
  EXPECT_FALSE(Tos::FileThere(places.XScreenSaverFile));
}

// A missing list is reported, but the install still succeeds and the registry is still written.
TEST_F(InstallTest, XScreenSaverWithoutAListIsReportedAndTheSaverStillRecorded) {
  data.dir.Write("home/.xscreensaver", "mode: blank\n");
  MessageRecorder messages;
  EXPECT_TRUE(SetLumivaneAsScreenSaver(places, program));
  ASSERT_EQ(messages.Texts().size(), 1u);
  EXPECT_NE(messages.Texts()[0].find("holds no list of programs"), std::string::npos);
  EXPECT_EQ(data.dir.Read("home/.xscreensaver"), "mode: blank\n");
  EXPECT_EQ(desktop.ReadString("SCRNSAVE.EXE"), places.LumivanePath());
}

// The other saver is recorded in the registry but not added to the resources file, and no message
// is shown.
TEST_F(InstallTest, QuillonIsRecordedButNeitherCopiedNorListedWhenItIsNotThere) {
  data.dir.Write("home/.xscreensaver", kResources);
  MessageRecorder messages;
  EXPECT_TRUE(SetQuillonAsScreenSaver(places));
  EXPECT_EQ(desktop.ReadString("SCRNSAVE.EXE"), places.QuillonPath());
  EXPECT_EQ(data.dir.Read("home/.xscreensaver"), kResources);
  EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(InstallTest, ARegistryThatCannotBeWrittenChangesNothing) {
  // A plain file stands where the registry's folder must be created, so writing fails, the call
  // returns false, and exactly one message says nothing was changed.
  data.dir.Write("config/Tessory", "a file where the folder should be");
  MessageRecorder messages;
  EXPECT_FALSE(SetQuillonAsScreenSaver(places));
  ASSERT_EQ(messages.Texts().size(), 1u);
  EXPECT_NE(messages.Texts()[0].find("the screen saver was not changed"), std::string::npos);
}

}  // namespace
