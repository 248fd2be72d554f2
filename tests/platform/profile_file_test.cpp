/*
 * Tests ProfileFile, which reads an INI-style settings file and writes it back. Lookups ignore
 * letter case in section names, keys and the file name. The first of duplicate sections or keys
 * wins, and numbers that do not parse give the caller's default. Writes change only the touched
 * line, add missing keys and sections, refuse text the format cannot hold and leave the file whole
 * when writing fails. They also write through symbolic links, and with deferred writes they wait
 * until Flush.
 */
#include "platform/profile_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QLocale>

#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(ProfileFile, LooksUpSectionsAndKeysWithoutRegardToCase) {
  TempDir dir;
  // Comment lines, blank lines and spaces around "=" are ignored when reading.
  const auto path = dir.Write("a.ini", "; comment\n[Settings]\nLong = -5.5\nlat=55\n\n[Other]\nlong=1\n");
  ProfileFile ini(path);
  EXPECT_EQ(ini.ReadString("settings", "LONG", "x"), "-5.5");
  EXPECT_EQ(ini.ReadInteger("SETTINGS", "Lat", 0), 55);
  EXPECT_EQ(ini.ReadString("other", "long", ""), "1");
  EXPECT_EQ(ini.ReadString("missing", "long", "def"), "def");
  // Names come back in file order, with their own letter case.
  EXPECT_EQ(ini.SectionNames(), (std::vector<std::string>{"Settings", "Other"}));
  EXPECT_EQ(ini.KeysOf("SETTINGS"), (std::vector<std::string>{"Long", "lat"}));
}

TEST(ProfileFile, FirstOfDuplicateSectionsAndKeysWins) {
  TempDir dir;
  // The second k in [s] and the whole [S] section are ignored, so j is unknown.
  ProfileFile ini(dir.Write("a.ini", "[s]\nk=1\nk=2\n[S]\nk=3\nj=4\n"));
  EXPECT_EQ(ini.ReadInteger("s", "k", 0), 1);
  EXPECT_EQ(ini.ReadInteger("s", "j", 0), 0);
  EXPECT_EQ(ini.SectionNames().size(), 1u);
}

TEST(ProfileFile, ParsesNumbersOrGivesTheDefault) {
  TempDir dir;
  ProfileFile ini(dir.Write("a.ini",
                            "[s]\nhex=0x1F\nHEX=0X10\nneg=-12\nbad=12abc\nempty=\nbool1=1\nbool0=0\nboolword=yes\n"
                            "real=2.5\nletters=abc\nbig=99999999999\n"));
  // Both 0x and 0X hex prefixes parse, and "HEX" is the same key as "hex", so the first, 0x1F,
  // wins.
  EXPECT_EQ(ini.ReadInteger("s", "hex", 0), 31);
  EXPECT_EQ(ini.ReadInteger("s", "neg", 0), -12);
  EXPECT_EQ(ini.ReadInteger("s", "bad", 7), 7);
  EXPECT_EQ(ini.ReadInteger("s", "empty", 7), 7);
  // 99999999999 is out of range, so the default is returned, as for trailing letters or an empty
  // value.
  EXPECT_EQ(ini.ReadInteger("s", "big", 7), 7);
  EXPECT_TRUE(ini.ReadBool("s", "bool1", false));
  EXPECT_FALSE(ini.ReadBool("s", "bool0", true));
  EXPECT_TRUE(ini.ReadBool("s", "boolword", true));
  // A value that is neither "1" nor "0" returns whatever default is given.
  EXPECT_FALSE(ini.ReadBool("s", "boolword", false));
  EXPECT_DOUBLE_EQ(ini.ReadFloat("s", "real", 0), 2.5);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("s", "letters", 200.0), 200.0);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("s", "missing", 1.5), 1.5);
}

TEST(ProfileFile, WritesRealsInShortestFormWithTheLocaleSeparator) {
  EXPECT_EQ(FormatProfileFloat(-5.0), "-5");
  EXPECT_EQ(FormatProfileFloat(0.1), "0.1");
  // Fifteen significant digits are kept, so the last digits of the input are dropped.
  EXPECT_EQ(FormatProfileFloat(55.123456789012345), "55.1234567890123");
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(FormatProfileFloat(-3.25), "-3,25");
  double v = 0;
  // ParseLocaleFloat reads the comma separator of the current locale.
  EXPECT_TRUE(ParseLocaleFloat("-3,25", v));
  EXPECT_DOUBLE_EQ(v, -3.25);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

TEST(ProfileFile, WritingOneKeyKeepsEveryOtherLine) {
  TempDir dir;
  const std::string original = "; my notes\r\n[settings]\r\nlong=1\r\ntitle=Mine\r\n\r\n[other]\r\nx=y\r\n";
  const auto path = dir.Write("a.ini", original);
  ProfileFile ini(path);
  // The CRLF endings and the comment line are kept; only the value of the touched key changes.
  ini.WriteString("SETTINGS", "long", "2");
  EXPECT_EQ(dir.Read("a.ini"), "; my notes\r\n[settings]\r\nlong=2\r\ntitle=Mine\r\n\r\n[other]\r\nx=y\r\n");
  // A new key goes after the last key of its section, before the blank line; a new section is
  // added after a blank line, using the file's CRLF endings.
  ini.WriteString("settings", "new", "v");
  ini.WriteString("third", "k", "1");
  EXPECT_EQ(dir.Read("a.ini"),
            "; my notes\r\n[settings]\r\nlong=2\r\ntitle=Mine\r\nnew=v\r\n\r\n[other]\r\nx=y\r\n\r\n[third]\r\nk=1\r\n");
  ProfileFile again(path);
  EXPECT_EQ(again.ReadString("third", "k", ""), "1");
}

TEST(ProfileFile, MissingFileReadsEmptyAndIsCreatedOnWrite) {
  TempDir dir;
  ProfileFile ini(dir.File("new.ini"));
  EXPECT_TRUE(ini.SectionNames().empty());
  ini.WriteBool("s", "flag", true);
  // A new file uses plain LF endings and stores true as 1.
  EXPECT_EQ(dir.Read("new.ini"), "[s]\nflag=1\n");
}

TEST(ProfileFile, FindsTheFileWithoutRegardToLetterCase) {
  TempDir dir;
  dir.Write("settings.ini", "[settings]\nlong=3\n");
  // The name differs in letter case from the file on disk, yet that file is found and written in
  // place.
  ProfileFile ini(dir.File("Settings.ini"));
  EXPECT_EQ(ini.ReadInteger("settings", "long", 0), 3);
  ini.WriteInteger("settings", "long", 4);
  EXPECT_EQ(dir.Read("settings.ini"), "[settings]\nlong=4\n");
}

TEST(ProfileFile, BinaryOrTruncatedFilesReadWithoutHarm) {
  TempDir dir;
  std::string garbage;
  // Because 7919 is odd, the pattern covers every byte value, zero and line breaks included.
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919) & 0xFF);
  ProfileFile ini(dir.Write("g.ini", garbage));
  EXPECT_EQ(ini.ReadInteger("settings", "long", 9), 9);
  // The last line has no line break but is still read.
  ProfileFile cut(dir.Write("c.ini", "[settings]\nlong=1"));
  EXPECT_EQ(cut.ReadInteger("settings", "long", 0), 1);
}

TEST(ProfileFile, FailingWriteThrows) {
  // The directory does not exist under /proc, so the write must fail.
  ProfileFile ini("/proc/lumivane-no-such-dir/x.ini");
  EXPECT_THROW(ini.WriteString("a", "b", "c"), ProfileWriteError);
}

// A settings file of 26 sections, so a cut anywhere loses some of them.
std::string ManySections() {
  std::string text;
  // Each section holds one key and ends with a blank line, 20 bytes each, 520 bytes in all.
  for (char c = 'a'; c <= 'z'; ++c) text += std::string("[") + c + "]\nkey=value of " + c + "\n\n";
  return text;
}

TEST(ProfileFile, AWriteThatCannotFinishLeavesTheFileWholeAndSaysSo) {
  TempDir dir;
  const std::string path = dir.Write("settings.ini", ManySections());
  const auto before = DirectorySnapshot(dir.Path());
  ProfileFile ini(path);
  {
    // A 64-byte limit is far below the 520-byte file, so writing it again fails partway.
    FileSizeLimit fullDisk(64);
    EXPECT_THROW(ini.WriteString("z", "new", "1"), ProfileWriteError);
  }
  EXPECT_EQ(DirectorySnapshot(dir.Path()), before);  // no key lost, nothing left behind

  // A folder the user may not write: the file stays as it is (root may write anyway).
  ::chmod(dir.Path().c_str(), 0555);
  if (::access(dir.Path().c_str(), W_OK) != 0) {
    EXPECT_THROW(ini.WriteString("z", "new", "2"), ProfileWriteError);
    // The refused write, like the full disk, leaves the directory unchanged.
    EXPECT_EQ(DirectorySnapshot(dir.Path()), before);
  }
  ::chmod(dir.Path().c_str(), 0755);
}

TEST(ProfileFile, WritesTheFileCannotHoldAreRefused) {
  TempDir dir;
  const std::string path = dir.Write("a.ini", "[s]\nk=1\n[t]\nj=2\n");
  ProfileFile ini(path);
  struct Case {
    const char *section, *key, *value;
  } cases[] = {{"s", "k", "x\n[t]\nj=3"}, {"s", "k", "x\ry"}, {"a]b", "k", "1"}, {"s\nt", "k", "1"},
               {"s", "k=j", "1"},          {"s", "[t", "1"},   {"s", ";k", "1"},  {"s", "k\n", "1"}};
  // Refused: values with line breaks, section names with "]" or line breaks, and keys that contain
  // "=" or line breaks or start with "[" or ";". Nothing is written for any of them.
  for (const auto& c : cases)
    EXPECT_THROW(ini.WriteString(c.section, c.key, c.value), ProfileWriteError) << c.section << "/" << c.key;
  EXPECT_EQ(dir.Read("a.ini"), "[s]\nk=1\n[t]\nj=2\n");
  ini.WriteString("s #1", "k #", "a]b; #c");  // "#", "]" and ";" are plain text here
  // A fresh ProfileFile reads from disk, so the value is shown to survive the round trip through
  // the file, with lookup ignoring letter case.
  EXPECT_EQ(ProfileFile(path).ReadString("S #1", "K #", ""), "a]b; #c");
}

TEST(ProfileFile, ASettingsFileThatIsALinkIsWrittenThrough) {
  TempDir dir;
  dir.Write("real.ini", "[s]\nk=1\n");
  ASSERT_EQ(::mkdir(dir.File("data").c_str(), 0755), 0);
  // The link is relative to its own directory, so it points at real.ini one level up.
  ASSERT_EQ(::symlink("../real.ini", dir.File("data/settings.ini").c_str()), 0);
  ::chmod(dir.File("real.ini").c_str(), 0640);
  ProfileFile ini(dir.File("data/settings.ini"));
  ini.WriteString("s", "k", "2");
  struct stat st;
  ASSERT_EQ(::lstat(dir.File("data/settings.ini").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(dir.Read("real.ini"), "[s]\nk=2\n");
  ASSERT_EQ(::stat(dir.File("real.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);  // the file keeps its permissions
  // Only the link remains in data, so no temporary file is left beside it.
  EXPECT_EQ(DirectorySnapshot(dir.File("data")).size(), 1u);

  // A link whose file does not exist yet: the file is made where the link points.
  ASSERT_EQ(::symlink("later.ini", dir.File("data/other.ini").c_str()), 0);
  ProfileFile(dir.File("data/other.ini")).WriteString("s", "k", "3");
  ASSERT_EQ(::lstat(dir.File("data/other.ini").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  // The relative target resolves from the link's directory, so the new file is made in data.
  EXPECT_EQ(dir.Read("data/later.ini"), "[s]\nk=3\n");
}

TEST(ProfileFile, Windows1252ValuesReadAsText) {
  TempDir dir;
  // Bytes that are not valid UTF-8 are read as Windows-1252 and returned as UTF-8.
  ProfileFile ini(dir.Write("a.ini", "[Z\xFCrich]\nzone=Caf\xE9\n"));
  EXPECT_EQ(ini.SectionNames().front(), "Z\xC3\xBCrich");
  EXPECT_EQ(ini.ReadString("Z\xC3\xBCrich", "zone", ""), "Caf\xC3\xA9");
}

TEST(ProfileFile, DeleteKeyAndEraseSection) {
  TempDir dir;
  const auto path = dir.Write("a.ini", "[a]\nk=1\nj=2\n[b]\nx=1\n");
  ProfileFile ini(path);
  ini.DeleteKey("a", "k");
  ini.EraseSection("B");
  // Deleting a key removes its line; erasing a section, found without regard to case, removes its
  // header and its keys.
  EXPECT_EQ(dir.Read("a.ini"), "[a]\nj=2\n");
}

}  // namespace

namespace {

TEST(ProfileFile, DeferredWritesAreSavedOnceAtFlush) {
  TempDir dir;
  const auto path = dir.Write("a.ini", "[s]\nk=1\n");
  ProfileFile ini(path);
  // With deferred writes on, WriteString changes only memory until Flush.
  ini.SetDeferredWrites(true);
  ini.WriteString("s", "k", "2");
  ini.WriteString("t", "j", "3");
  EXPECT_EQ(ini.ReadString("t", "j", ""), "3");  // seen at once in memory
  EXPECT_EQ(dir.Read("a.ini"), "[s]\nk=1\n");    // the file waits
  ini.Flush();
  // The single save adds the new section after a blank line, as immediate writes do.
  EXPECT_EQ(dir.Read("a.ini"), "[s]\nk=2\n\n[t]\nj=3\n");
}

}  // namespace
