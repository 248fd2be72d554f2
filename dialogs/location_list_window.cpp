/*
 * TLocListWindow is the Qt front of a TLocList held in picker_, which does all reading and writing
 * of the locations file, the master database and a working copy. Open fills the database list and
 * the chosen list from picker_. "Copy" and "Remove" change only the working copy, and each is
 * followed by RefreshChosen. "OK" goes through Confirm, which has picker_ rewrite the locations
 * file, and the dialog closes only when that succeeds. The working copy sits in a QTemporaryDir
 * owned by the window and removed with it, or next to the locations file when that folder can't be
 * made.
 */
#include "location_list_window.h"

#include <stdexcept>

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "button_row.h"
#include "platform/messages.h"
#include "settings/location_picker.h"

namespace {
const char* const kDatabaseCaption = "Locations database";

// Reserving first avoids regrowing the list for a large database.
QStringList ToQStrings(const std::vector<std::string>& texts) {
  QStringList list;
  list.reserve(static_cast<int>(texts.size()));
  for (const auto& t : texts) list << QString::fromStdString(t);
  return list;
}
}  // namespace

TLocListWindow::TLocListWindow(const std::string& locationsFile, const std::string& masterFile, QWidget* parent)
    : QDialog(parent),
      ChosenLabel(new QLabel(this)),
      ChosenList(new QListWidget(this)),
      DatabaseLabel(new QLabel(kDatabaseCaption, this)),
      DatabaseList(new QListWidget(this)),
      CopyButton(new QPushButton("<< Copy <<", this)),
      RemoveButton(new QPushButton("Remove", this)),
      OkButton(new QPushButton("OK", this)),
      CancelButton(new QPushButton("Cancel", this)),
      // A folder of its own, so no other program or user can touch the working copy.
      workDir_(std::make_unique<QTemporaryDir>()) {
  setWindowTitle("Choose locations");
  resize(640, 480);
  // Several chosen places can be removed at once, but Copy takes a single database record.
  ChosenList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ChosenList->setSortingEnabled(false);
  DatabaseList->setSelectionMode(QAbstractItemView::SingleSelection);
  DatabaseList->setUniformItemSizes(true);
  // Both buttons stay disabled until their list has a selection; the handlers below enable them.
  CopyButton->setEnabled(false);
  RemoveButton->setEnabled(false);

  auto* middle = new QVBoxLayout;
  middle->addStretch();
  middle->addWidget(CopyButton);
  middle->addWidget(RemoveButton);
  middle->addStretch();
  auto* grid = new QGridLayout;
  grid->addWidget(ChosenLabel, 0, 0);
  grid->addWidget(DatabaseLabel, 0, 2);
  grid->addWidget(ChosenList, 1, 0);
  grid->addLayout(middle, 1, 1);
  grid->addWidget(DatabaseList, 1, 2);
  LayOutAboveButtons(*this, grid, OkButton, CancelButton);

  const std::string workingCopy =
      workDir_->isValid() ? workDir_->filePath("temp.ini").toStdString() : locationsFile + ".picking";
  // Constructing picker_ reads nothing yet; Open loads the lists.
  picker_ = std::make_unique<TLocList>(locationsFile, masterFile, workingCopy);

  connect(DatabaseList, &QListWidget::itemSelectionChanged, this,
          [this] { CopyButton->setEnabled(!DatabaseList->selectedItems().isEmpty()); });
  connect(ChosenList, &QListWidget::itemSelectionChanged, this,
          [this] { RemoveButton->setEnabled(!ChosenList->selectedItems().isEmpty()); });
  connect(CopyButton, &QPushButton::clicked, this, [this] {
    // The row is an index into DatabaseEntries, since the list was filled in that order and isn't
    // sorted. -1 means no current row and copies nothing.
    const int record = DatabaseList->currentRow();
    if (record >= 0 && !picker_->Copy(record)) ShowMessage("This place of the database is incomplete; it was not copied.");
    // The chosen list is refreshed even after a refused copy, then the selection is cleared so the
    // button can't repeat the copy.
    RefreshChosen();
    DatabaseList->clearSelection();
    CopyButton->setEnabled(false);
  });
  connect(RemoveButton, &QPushButton::clicked, this, [this] {
    std::vector<std::string> names;
    // Places are removed by their displayed names, so the list texts must match the names picker_
    // uses.
    for (const QListWidgetItem* item : ChosenList->selectedItems()) names.push_back(item->text().toStdString());
    picker_->Remove(names);
    RefreshChosen();
    RemoveButton->setEnabled(false);
  });
  connect(OkButton, &QPushButton::clicked, this, [this] {
    // On a failed write the dialog stays open with the user's picks in the working copy.
    if (Confirm()) accept();
  });
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here, where TLocList and QTemporaryDir are complete types, as unique_ptr needs to
// destroy them.
TLocListWindow::~TLocListWindow() = default;

// The database is read again on each call, and its label shows the record count picker_ supplies.
void TLocListWindow::Open() {
  picker_->Open();
  DatabaseList->clear();
  DatabaseList->addItems(ToQStrings(picker_->DatabaseEntries()));
  DatabaseLabel->setText(QString::fromStdString(picker_->DatabaseLabel(kDatabaseCaption)));
  RefreshChosen();
}

void TLocListWindow::RefreshChosen() {
  ChosenList->clear();
  ChosenList->addItems(ToQStrings(picker_->ChosenNames()));
  ChosenLabel->setText(QString::fromStdString(picker_->CountLabel()));
}

// Only runtime_error is turned into a message and false; other exceptions reach the caller.
bool TLocListWindow::Confirm() {
  try {
    picker_->Confirm();
    return true;
  } catch (const std::runtime_error& e) {
    ShowMessage(std::string("The locations were not changed: ") + e.what());
    return false;
  }
}

// Open runs before each showing, so the lists always start from the files as they are now.
bool TLocListWindow::Run() {
  Open();
  return exec() == QDialog::Accepted;
}
