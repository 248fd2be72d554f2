#pragma once
// "Choose locations": the window in which places are copied from the master
// database into the user's locations file and removed from it. The work is done on
// a private working copy; the locations file is rewritten only on "OK".
#include <memory>
#include <string>

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QTemporaryDir;
class TLocList;

class TLocListWindow : public QDialog {
  Q_OBJECT
 public:
  TLocListWindow(const std::string& locationsFile, const std::string& masterFile, QWidget* parent = nullptr);
  ~TLocListWindow() override;

  // Shows the window modally; true when the user confirmed and the locations file
  // was rewritten (a failed write is shown with ShowMessage).
  bool Run();
  // Fills the lists from the database and the locations file (Run does it first).
  void Open();
  // On "OK": rewrites the locations file; false (with a message) when it failed.
  bool Confirm();

  QLabel* ChosenLabel;      // "<n> locations selected"
  QListWidget* ChosenList;  // the places of the working copy, sorted
  QLabel* DatabaseLabel;    // "Locations database  (<n> locations)"
  QListWidget* DatabaseList;
  QPushButton *CopyButton, *RemoveButton, *OkButton, *CancelButton;

 private:
  void RefreshChosen();

  std::unique_ptr<QTemporaryDir> workDir_;  // holds the working copy "temp.ini"
  std::unique_ptr<TLocList> picker_;
};
