/*
 * Tests the phrase grid of the language page against a DialogData directory: which phrases it
 * lists, how an edit reaches the live dictionary, and when the dictionary file may be written. The
 * fixture loads the settings and fills the grid in SetUp, and tests that rewrite files call Load
 * and Fill again. RowOf and Cell find a phrase by its number, and Edit works a cell's editor with
 * the keyboard as a user would. The last test runs the grid inside the set-up dialog to check that
 * only OK keeps edits.
 */
#include "dialogs/language_grid.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "dialog_fixture.h"
#include "dialogs/setup_dialog.h"
#include "platform/messages.h"
#include "platform/os.h"
#include "settings/lingua.h"

namespace {

class LanguageGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings = data.Load();
    grid.Fill(data.dir.Path(), *settings->Lingua);
  }
  // Returns the row holding phrase `number`, or -1 when the grid does not list it. Cell expects a
  // listed number.
  int RowOf(int number) const {
    const auto& numbers = grid.Numbers();
    const auto it = std::find(numbers.begin(), numbers.end(), number);
    return it == numbers.end() ? -1 : static_cast<int>(it - numbers.begin());
  }
  // Column 0 holds the English phrase and column 1 holds the translation.
  std::string Cell(int number, int column) const {
    return grid.Grid->item(RowOf(number), column)->text().toStdString();
  }
  // Edits the translation of a phrase as a user does: the cell's editor, the text, Enter.
  void Edit(int number, const QString& text) {
    grid.show();
    // editItem opens the cell's line edit inside the viewport, and findChild picks up that editor.
    grid.Grid->editItem(grid.Grid->item(RowOf(number), 1));
    auto* editor = grid.Grid->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    // Ctrl+A selects the old text so that the typed text replaces it instead of being added to it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    TypeText(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the grid takes the text after the key
  }

  DialogData data;
  std::unique_ptr<Tsettings> settings;
  Tlanguage grid;
};

TEST_F(LanguageGridTest, ShowsEveryEnglishPhraseBesideItsTranslation) {
  EXPECT_EQ(grid.Grid->horizontalHeaderItem(0)->text(), "English phrase");
  EXPECT_EQ(grid.Grid->horizontalHeaderItem(1)->text(), "Translated phrase");
  EXPECT_EQ(grid.Grid->columnWidth(0), 200);
  // kEnglishText holds 21 numbered phrases, from 23 up to 253, so the grid has 21 rows and row 0
  // is phrase 23.
  ASSERT_EQ(grid.Grid->rowCount(), 21);
  EXPECT_EQ(grid.Numbers().front(), 23);
  EXPECT_EQ(Cell(23, 0), "am");
  EXPECT_EQ(Cell(23, 1), "am");
  // The English column comes from the pristine copy and is not edited here.
  EXPECT_FALSE(grid.Grid->item(0, 0)->flags() & Qt::ItemIsEditable);
}

// The line "24 = soir" is not matched as phrase 24, so Phrase falls back to the text "24" and the
// cell stays empty. Phrase 140 is missing from the new file altogether and behaves the same way.
TEST_F(LanguageGridTest, AWordsLineWithBlanksAroundTheEqualsSignIsNotFound) {
  data.dir.Write("language.ini", "[words]\n23=matin\n24 = soir\n");
  settings = data.Load();
  grid.Fill(data.dir.Path(), *settings->Lingua);
  EXPECT_EQ(settings->Phrase(23), "matin");
  EXPECT_EQ(settings->Phrase(24), "24");
  EXPECT_EQ(Cell(23, 1), "matin");
  EXPECT_EQ(Cell(24, 1), "");
  // A phrase the dictionary lacks shows its number on the display.
  EXPECT_EQ(settings->Phrase(140), "140");
  EXPECT_EQ(Cell(140, 1), "");
}

// The edit, which holds non-ASCII characters, is sent through TypeText. Export then yields a file
// equal to language.ini, which shows that the edit had already reached the dictionary file before
// the export.
TEST_F(LanguageGridTest, AnEditIsThePhraseAtOnceAndExportWritesTheEditedFile) {
  Edit(23, QString::fromUtf8("vorm. \xE2\x80\x93 Fr\xC3\xBCh"));
  EXPECT_EQ(settings->Phrase(23), "vorm. \xE2\x80\x93 Fr\xC3\xBCh");
  ASSERT_TRUE(grid.Export(data.dir.File("deutsch.lng")));
  EXPECT_EQ(data.dir.Read("deutsch.lng"), data.dir.Read("language.ini"));
  EXPECT_NE(data.dir.Read("deutsch.lng").find("23=vorm. \xE2\x80\x93 Fr\xC3\xBCh\n"), std::string::npos);
}

// ChooseExportFile stands in for the file dialog and receives the dictionary folder. Picking an
// existing file leaves that file's text as it was and produces exactly one message.
TEST_F(LanguageGridTest, ExportNeverReplacesAFile) {
  data.dir.Write("old.lng", "mine");
  MessageRecorder messages;
  grid.ChooseExportFile = [&](const std::string& directory) {
    EXPECT_EQ(directory, data.dir.Path());
    return data.dir.File("old.lng");
  };
  QTest::mouseClick(grid.ExportButton, Qt::LeftButton);
  EXPECT_EQ(data.dir.Read("old.lng"), "mine");
  ASSERT_EQ(messages.Texts().size(), 1u);
  EXPECT_NE(messages.Texts()[0].find("already exists"), std::string::npos);
}

// After the import, language.ini equals the imported file byte for byte, including its comment and
// its other section. The pending edit to phrase 24 is lost, and phrase 27, which the file does not
// contain, shows an empty cell.
TEST_F(LanguageGridTest, ImportMakesTheDictionaryACopyOfTheFileAndDropsPendingEdits) {
  const std::string french = "; French\n[words]\n23=matin\n24=soir\n\n[other]\nkept=yes\n";
  data.dir.Write("french.lng", french);
  Edit(24, "pending");
  grid.ChooseImportFile = [&](const std::string&) { return data.dir.File("french.lng"); };
  QTest::mouseClick(grid.ImportButton, Qt::LeftButton);
  EXPECT_EQ(data.dir.Read("language.ini"), french);
  EXPECT_EQ(Cell(23, 1), "matin");
  EXPECT_EQ(Cell(24, 1), "soir");
  EXPECT_EQ(Cell(27, 1), "");
  EXPECT_EQ(settings->Phrase(24), "soir");
  settings.reset();  // the dictionary saves itself when changed: it is not
  EXPECT_EQ(data.dir.Read("language.ini"), french);
}

// The three files are refused for three different reasons: a binary header, text without a words
// section, and a file that does not exist. Each refusal gives one message, so three in all, and
// the dictionary and phrase 23 stay unchanged.
TEST_F(LanguageGridTest, ImportRefusesWhatIsNotADictionary) {
  const std::string before = data.dir.Read("language.ini");
  std::string binary = "\x7f" "ELF";
  binary += std::string(64, '\0') + "[words]\n1=x\n";
  data.dir.Write("program.lng", binary);
  data.dir.Write("notes.lng", "just some text\nwithout = phrases\n");
  MessageRecorder messages;
  for (const char* name : {"program.lng", "notes.lng", "missing.lng"})
    EXPECT_FALSE(grid.Import(data.dir.File(name))) << name;
  EXPECT_EQ(messages.Texts().size(), 3u);
  EXPECT_NE(messages.Texts()[0].find("is not a Lumivane language file"), std::string::npos);
  EXPECT_EQ(data.dir.Read("language.ini"), before);
  EXPECT_EQ(settings->Phrase(23), "am");
}

// In a read-only run, nothing writes language.ini: not editing, importing, direct cell changes or
// Commit. Comparing the modification time to the nanosecond shows the file was not even rewritten
// with the same text. Export only reads the dictionary, so it is still allowed.
TEST_F(LanguageGridTest, AReadOnlyRunNeverWritesTheDictionary) {
  const std::string before = data.dir.Read("language.ini");
  struct stat was;
  ASSERT_EQ(::stat(data.dir.File("language.ini").c_str(), &was), 0);
  settings->SetReadOnly(true);
  grid.Fill(data.dir.Path(), *settings->Lingua);
  EXPECT_EQ(grid.Grid->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_FALSE(grid.ImportButton->isEnabled());
  data.dir.Write("french.lng", "[words]\n23=matin\n");
  EXPECT_FALSE(grid.Import(data.dir.File("french.lng")));
  grid.Grid->item(RowOf(23), 1)->setText("changed");  // even a change that gets in is not kept
  EXPECT_EQ(settings->Phrase(23), "am");
  grid.Commit();
  EXPECT_TRUE(grid.Export(data.dir.File("copy.lng")));  // reading it is allowed
  settings.reset();
  struct stat after;
  ASSERT_EQ(::stat(data.dir.File("language.ini").c_str(), &after), 0);
  EXPECT_EQ(data.dir.Read("language.ini"), before);
  EXPECT_EQ(after.st_mtim.tv_sec, was.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, was.st_mtim.tv_nsec);
}

TEST_F(LanguageGridTest, ABinaryOrMissingEnglishFileGivesAnEmptyGrid) {
  // The length constructor keeps all 12 bytes, including the bytes after the first NUL, which a
  // plain C string would cut off.
  data.dir.Write("English.in_", std::string("\0\x01\x02[words\x00=", 12));
  grid.Fill(data.dir.Path(), *settings->Lingua);
  EXPECT_EQ(grid.Grid->rowCount(), 0);
  Tos::DeleteFile(data.dir.File("English.in_"));
  grid.Fill(data.dir.Path(), *settings->Lingua);
  EXPECT_EQ(grid.Grid->rowCount(), 0);
}

// A cell change shows up in Phrase at once. Cancel must undo it in memory and leave the file
// untouched, while OK must write the changed line into language.ini. The table pointer taken the
// first time is reused after the refill.
TEST(LanguagePage, TheSetUpDialogKeepsTranslationEditsOnlyOnOk) {
  DialogData data("[settings]\nlocation=London\n");
  auto settings = data.Load();
  const std::string before = data.dir.Read("language.ini");
  TForm2 dialog;
  dialog.FillFromSettings(*settings);
  dialog.show();
  dialog.ChoosePage(TForm2::LanguagePage);
  QTableWidget* table = dialog.languageFrame->Grid;
  ASSERT_GT(table->rowCount(), 0);
  table->item(0, 1)->setText("cancelled");
  EXPECT_EQ(settings->Phrase(23), "cancelled");
  QTest::mouseClick(dialog.CancelButton, Qt::LeftButton);
  EXPECT_EQ(settings->Phrase(23), "am");
  EXPECT_EQ(data.dir.Read("language.ini"), before);

  dialog.FillFromSettings(*settings);
  dialog.show();
  dialog.ChoosePage(TForm2::LanguagePage);
  EXPECT_EQ(table->item(0, 1)->text(), "am");
  table->item(0, 1)->setText("kept");
  QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
  EXPECT_NE(data.dir.Read("language.ini").find("23=kept\n"), std::string::npos);
}

}  // namespace
