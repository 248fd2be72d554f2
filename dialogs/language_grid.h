#pragma once
// The "Language" page of the set-up dialog: every phrase of the English dictionary
// beside its translation in the active dictionary, which the user edits in place,
// and the import and export of whole dictionary files ("*.lng"). The English
// column comes from the pristine copy "English.in_" and is not edited here.
#include <functional>
#include <string>
#include <vector>

#include <QWidget>

class QPushButton;
class QTableWidget;
class Tlingua;

class Tlanguage : public QWidget {
 public:
  explicit Tlanguage(QWidget* parent = nullptr);

  // Fills the grid from "English.in_" of the data directory and the dictionary
  // (not owned; it must outlive the frame's use of it). A read-only dictionary
  // (a screen-saver run) is shown but cannot be edited or replaced.
  void Fill(const std::string& dataDir, Tlingua& dictionary);
  // Writes the edits to the dictionary file (the set-up dialog's "OK"), or forgets
  // them and reads the file again ("Cancel").
  void Commit();
  void Revert();

  // What "Export" and "Import" do once a file is chosen. Export never replaces an
  // existing file; Import refuses a file that is not a dictionary, and otherwise
  // makes the dictionary file an exact copy of it. Problems are shown with
  // ShowMessage; false when nothing was done.
  bool Export(const std::string& target);
  bool Import(const std::string& source);

  // The file boxes of the two buttons ("" when cancelled); tests replace them.
  std::function<std::string(const std::string& directory)> ChooseExportFile;
  std::function<std::string(const std::string& directory)> ChooseImportFile;

  QTableWidget* Grid;  // "English phrase" | "Translated phrase"
  QPushButton* ImportButton;
  QPushButton* ExportButton;
  // The phrase number of each row, in the order of the English file.
  const std::vector<int>& Numbers() const { return numbers_; }

 private:
  void FillTranslations();
  void OnCellChanged(int row, int column);
  std::string DictionaryFile() const;

  std::string dataDir_;
  Tlingua* dictionary_ = nullptr;
  std::vector<int> numbers_;
  bool filling_ = false;
};
