/*
 * Tests Tini, the ini store, and Tlingua, the numbered phrase dictionary built on it, using files
 * in a TempDir. Tini reads a file when constructed, and changes are written out when the object is
 * destroyed, and only if something was modified. That is why several tests close a scope before
 * reading the file back. Tlingua shows a phrase's number when the phrase is missing, and writes
 * nothing while ReadOnly.
 */
#include "settings/lingua.h"
#include "settings/tini.h"

#include <gtest/gtest.h>

#include "platform/os.h"
#include "platform/paths.h"
#include "tests/support/temp_dir.h"

namespace {

// The whole line is trimmed, but the text on either side of "=" is not, so " 24 = pm " gives key
// "24 " and value " pm". Lines before any section, lines starting with ";" or "!", and lines with
// no "=" are skipped. A repeated key keeps its first value, and an unclosed header drops its last
// character.
TEST(Tini, KeysKeepTheirBlanksAndTheFirstDuplicateWins) {
  TempDir dir;
  Tini ini(dir.Write("l.ini",
                     "junk=before any section\n[words]\n23=am\n 24 = pm \n; comment\n! also\n23=second\nno equals\n"
                     "[Open\n"));
  EXPECT_EQ(ini.ReadValue("WORDS", "23", "x"), "am");
  EXPECT_EQ(ini.ReadValue("words", "24", "x"), "x");   // the key is "24 " after trimming the line
  EXPECT_EQ(ini.ReadValue("words", "24 ", "x"), " pm");
  EXPECT_EQ(ini.ReadValue("junk", "junk", "x"), "x");
  EXPECT_EQ(ini.SectionNames(), (std::vector<std::string>{"words", "Ope"}));  // a header without "]" loses a letter
}

TEST(Tini, AHeaderWithoutItsBracketLosesAWholeLetterAndSavesReadBack) {
  // A windows-1252 file whose header "[wordsÆ" lacks its "]": the name loses the
  // "Æ", not half of its UTF-8 bytes, so the saved file is UTF-8 and reads back.
  TempDir dir;
  // \xC6 and \xE9 are single windows-1252 bytes, and the saved file must hold é as its two UTF-8
  // bytes.
  const auto path = dir.Write("l.ini", "[words\xC6\n1=caf\xE9\n");
  {
    Tini ini(path);
    EXPECT_EQ(ini.SectionNames(), (std::vector<std::string>{"words"}));
    ini.WriteValue("words", "2", "x");
  }
  Tini back(path);
  EXPECT_EQ(back.ReadValue("words", "1", ""), "caf\xC3\xA9");
  EXPECT_EQ(back.ReadValue("words", "2", ""), "x");
}

// An unmodified store writes nothing. Once modified, the file is rewritten in the store's own
// layout when it is destroyed: comments are dropped, sections keep their order, and a blank line
// follows each section.
TEST(Tini, SavesOnlyWhenModifiedInItsOwnFormat) {
  TempDir dir;
  const auto path = dir.Write("l.ini", "; comment\n[words]\n5=waning\n[extra]\nk=v\n");
  {
    Tini ini(path);
    ini.SaveIfModified();
    EXPECT_EQ(dir.Read("l.ini"), "; comment\n[words]\n5=waning\n[extra]\nk=v\n");
    ini.WriteValue("words", "6", "waxing");
    ini.WriteValue("new", "a", "b");
  }
  EXPECT_EQ(dir.Read("l.ini"), "[words]\n5=waning\n6=waxing\n\n[extra]\nk=v\n\n[new]\na=b\n\n");
  Tini back(path);
  EXPECT_EQ(back.ReadValue("words", "6", ""), "waxing");
  EXPECT_EQ(back.Keys("words"), (std::vector<std::string>{"5", "6"}));
}

// Construction creates the missing parent folder, but a store that stays empty writes no file.
TEST(Tini, MissingFileIsEmptyAndAnEmptyStoreWritesNothing) {
  TempDir dir;
  {
    Tini ini(dir.File("sub/new.ini"));
    EXPECT_TRUE(ini.SectionNames().empty());
    EXPECT_TRUE(DirectoryExists(dir.File("sub")));
  }
  EXPECT_FALSE(Tos::FileThere(dir.File("sub/new.ini")));
}

// While ReadOnly, SetPhrase changes neither the phrase nor the file. Without it, the new phrase is
// written when the dictionary is destroyed and reads back.
TEST(Tlingua, MissingPhrasesShowTheirNumberAndReadOnlyNeverWrites) {
  TempDir dir;
  const auto path = dir.Write("language.ini", "[words]\n23=am\n23 = x\n");
  {
    Tlingua lingua;
    EXPECT_EQ(lingua.Phrase(140), "140");
    lingua.LoadFile(path);
    EXPECT_EQ(lingua.Phrase(23), "am");
    EXPECT_EQ(lingua.Phrase(140), "140");
    lingua.ReadOnly = true;
    lingua.SetPhrase(140, "W");
    EXPECT_EQ(lingua.Phrase(140), "140");
  }
  EXPECT_EQ(dir.Read("language.ini"), "[words]\n23=am\n23 = x\n");
  {
    Tlingua lingua;
    lingua.LoadFile(path);
    lingua.SetPhrase(140, "W");
  }
  Tlingua back;
  back.LoadFile(path);
  EXPECT_EQ(back.Phrase(140), "W");
}

}  // namespace

namespace {

// Phrase 24 sits in a second [words] section after 4096 generated bytes, and lookups use only the
// first section of that name.
TEST(Tini, BinaryBytesLoadWithoutHarm) {
  TempDir dir;
  std::string bytes = "[words]\n23=am\n";
  for (int i = 0; i < 4096; ++i) bytes += static_cast<char>(i * 7 % 256);
  bytes += "\n[words]\n24=pm\n";
  Tlingua lingua;
  lingua.LoadFile(dir.Write("language.ini", bytes));
  EXPECT_EQ(lingua.Phrase(23), "am");
  EXPECT_EQ(lingua.Phrase(24), "24");  // the second "words" section is not looked in
}

}  // namespace
