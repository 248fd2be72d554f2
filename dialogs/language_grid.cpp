/*
 * Tlanguage shows a two-column grid: English phrases from "English.in_", and their translations
 * from a Tlingua given to Fill. numbers_ maps each row to its phrase number and is the link
 * between grid rows and dictionary keys. filling_ is set while the code writes cells itself, so
 * OnCellChanged passes only user edits to the dictionary through SetPhrase. Commit and Revert save
 * or drop those edits, Export copies the saved dictionary file, and Import replaces that file and
 * reloads it. Until Fill is called dictionary_ is null and every action returns without doing
 * anything.
 */
#include "language_grid.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <stdexcept>

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/messages.h"
#include "platform/os.h"
#include "platform/os_file.h"
#include "platform/paths.h"
#include "settings/lingua.h"
#include "settings/tini.h"

namespace {

const char* const kFilter = "Lumivane Language file (*.lng)";
// A dictionary is some kilobytes; a file far larger is not one.
constexpr std::int64_t kMaxDictionaryBytes = 8 * 1024 * 1024;

// The whole key must be a decimal int: "27" gives 27, while "27a", "", " 27" or a number too big
// for int are rejected.
bool PhraseNumber(const std::string& key, int& number) {
  const char* end = key.data() + key.size();
  const auto [rest, error] = std::from_chars(key.data(), end, number);
  return error == std::errc() && rest == end;
}

// Returns "" on cancel or when nothing was chosen; a name typed without a suffix gets ".lng".
std::string AskFileName(QWidget* parent, const std::string& directory, bool save) {
  QFileDialog box(parent, save ? "Export" : "Import", QString::fromStdString(directory), kFilter);
  box.setDefaultSuffix("lng");
  box.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  box.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // An existing file is never replaced, so there is nothing to confirm.
  box.setOption(QFileDialog::DontConfirmOverwrite);
  if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) return {};
  return box.selectedFiles().front().toStdString();
}

// The file's bytes when it reads as a dictionary: text, not too large, with phrases.
bool ReadDictionaryFile(const std::string& path, std::string& bytes) {
  // Rejected in turn: a file that can't be opened, one over 8 MiB, a short read, any NUL byte, or
  // no keys in "words". That last check parses the file again from disk, not from bytes.
  const auto file = OsFile::OpenRead(path);
  if (!file || file->Size() > kMaxDictionaryBytes) return false;
  // The cast is safe because the size was just capped at kMaxDictionaryBytes.
  bytes.resize(static_cast<size_t>(file->Size()));
  if (file->Read(bytes.data(), bytes.size()) != bytes.size()) return false;
  if (bytes.find('\0') != std::string::npos) return false;
  return !Tini(ExistingCaseOf(path)).Keys("words").empty();
}

}  // namespace

Tlanguage::Tlanguage(QWidget* parent)
    : QWidget(parent),
      Grid(new QTableWidget(0, 2, this)),
      ImportButton(new QPushButton("Import", this)),
      ExportButton(new QPushButton("Export", this)) {
  Grid->setHorizontalHeaderLabels({"English phrase", "Translated phrase"});
  Grid->setColumnWidth(0, 200);
  Grid->setColumnWidth(1, 400);
  Grid->horizontalHeader()->setStretchLastSection(true);
  Grid->verticalHeader()->hide();
  Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 6);
  Grid->setSelectionMode(QAbstractItemView::SingleSelection);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ImportButton);
  buttons->addWidget(ExportButton);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 0);
  layout->addWidget(Grid);
  layout->addLayout(buttons);

  ChooseExportFile = [this](const std::string& directory) { return AskFileName(this, directory, true); };
  ChooseImportFile = [this](const std::string& directory) { return AskFileName(this, directory, false); };
  connect(Grid, &QTableWidget::cellChanged, this, &Tlanguage::OnCellChanged);
  connect(ExportButton, &QPushButton::clicked, this, [this] {
    const std::string target = ChooseExportFile(dataDir_);
    if (!target.empty()) Export(target);
  });
  connect(ImportButton, &QPushButton::clicked, this, [this] {
    const std::string source = ChooseImportFile(dataDir_);
    if (!source.empty()) Import(source);
  });
}

// Calling Fill again rebuilds numbers_ and all rows. Without "English.in_" the grid has no rows.
void Tlanguage::Fill(const std::string& dataDir, Tlingua& dictionary) {
  dataDir_ = dataDir;
  dictionary_ = &dictionary;
  numbers_.clear();
  std::vector<std::string> english;
  if (Tos::FileThere(dataDir_ + "English.in_")) {
    const Tini pristine(ExistingCaseOf(dataDir_ + "English.in_"));
    std::set<int> seen;
    for (const std::string& key : pristine.Keys("words")) {
      int number;
      // Keys that aren't numbers and repeated numbers are skipped, the first one kept, so english
      // and numbers_ stay parallel and each number has one row.
      if (!PhraseNumber(key, number) || !seen.insert(number).second) continue;
      numbers_.push_back(number);
      english.push_back(pristine.ReadValue("words", key, ""));
    }
  }
  const bool editable = !dictionary.ReadOnly;
  // setItem emits cellChanged, so writes made here must not count as user edits.
  filling_ = true;
  Grid->setRowCount(static_cast<int>(numbers_.size()));
  for (int row = 0; row < Grid->rowCount(); ++row) {
    auto* item = new QTableWidgetItem(QString::fromStdString(english[row]));
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    // Column 0 is only selectable and enabled, never editable, and the window colour marks it as
    // such.
    item->setBackground(palette().window());  // the English column is not edited here
    Grid->setItem(row, 0, item);
  }
  filling_ = false;
  FillTranslations();
  // Edit triggers and Import are set from ReadOnly after filling; Export stays available for a
  // read-only dictionary.
  Grid->setEditTriggers(editable ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
  ImportButton->setEnabled(editable);
}

// Each row's column 1 is rebuilt from the dictionary's store under the row's phrase number; with
// no dictionary or no store the cells are empty.
void Tlanguage::FillTranslations() {
  filling_ = true;
  const Tini* store = dictionary_ ? dictionary_->Store() : nullptr;
  for (int row = 0; row < Grid->rowCount(); ++row) {
    const std::string key = std::to_string(numbers_[row]);
    Grid->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(store ? store->ReadValue("words", key, "") : "")));
  }
  filling_ = false;
}

void Tlanguage::OnCellChanged(int row, int column) {
  // Only user edits of column 1 in a mapped row reach the dictionary, written under that row's
  // phrase number.
  if (filling_ || !dictionary_ || column != 1 || row < 0 || row >= static_cast<int>(numbers_.size())) return;
  dictionary_->SetPhrase(numbers_[row], Grid->item(row, column)->text().toStdString());
}

std::string Tlanguage::DictionaryFile() const {
  // When the dictionary has no path, "language.ini" in the data directory is used, both as the
  // save target and as the file Export and Import use.
  return dictionary_ && !dictionary_->Path().empty() ? dictionary_->Path() : dataDir_ + "language.ini";
}

void Tlanguage::Commit() {
  if (!dictionary_) return;
  try {
    dictionary_->Save();
  } catch (const std::runtime_error&) {
    ShowMessage("Cannot write " + DictionaryFile() + "; the translation was not saved.");
  }
}

void Tlanguage::Revert() {
  if (!dictionary_) return;
  dictionary_->DiscardChanges();
  FillTranslations();
}

// The existence check comes before Commit, so refusing a name saves nothing. Commit comes before
// the copy, so pending edits reach the file first and a dictionary never saved may exist only
// after it.
bool Tlanguage::Export(const std::string& target) {
  if (!dictionary_) return false;
  if (Tos::FileThere(target)) {
    ShowMessage(target + " already exists. Choose another name to export to.");
    return false;
  }
  Commit();
  if (!Tos::FileThere(DictionaryFile())) {
    ShowMessage("There is no translation to export yet.");
    return false;
  }
  // The result is whether the copy succeeded.
  return Tos::CopyFile(DictionaryFile(), target);
}

bool Tlanguage::Import(const std::string& source) {
  if (!dictionary_ || dictionary_->ReadOnly) return false;
  std::string bytes;
  if (!ReadDictionaryFile(source, bytes)) {
    ShowMessage(source + " is not a Lumivane language file; the translation was not changed.");
    return false;
  }
  // Edits made before the import are dropped, then the file is replaced as a whole,
  // so a failed write leaves the old dictionary in place.
  const std::string file = DictionaryFile();
  // Edits are dropped first; otherwise they could be saved over the imported file later.
  dictionary_->DiscardChanges();
  if (!ReplaceFileContents(file, bytes)) {
    ShowMessage("Cannot write " + file + "; the translation was not changed.");
    // The grid is refilled even on failure, since the discarded edits must leave the cells too.
    FillTranslations();
    return false;
  }
  // Reloading makes the in-memory dictionary match the bytes just written.
  dictionary_->LoadFile(file);
  FillTranslations();
  return true;
}
