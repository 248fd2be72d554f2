#pragma once
// The about box: how the program is installed (its file, its data directory, the
// home location last saved) and the time zone the computer is in.
#include <string>
#include <vector>

#include <QDialog>

#include "system_report.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The program's product name and the name of its registry key.
inline constexpr char kProductKey[] = "Lumivane 6";

// The about box's lines. The home location and its zone are read from the files
// "settings.ini" and "locations.ini" of the data directory (what was last saved);
// a missing file gives empty values.
std::vector<std::string> AboutLines(const std::string& dataDir, const std::string& productKey,
                                    const std::string& programPath, const std::string& osName, const ZoneFacts& zone);

class Tabout : public QDialog {
  Q_OBJECT
 public:
  Tabout(std::string dataDir, std::string productKey, std::string programPath, QWidget* parent = nullptr);

  // Rebuilds the text from this computer; called before each showing.
  void Refresh();

  QLabel* TitleLabel;
  QPlainTextEdit* Memo1;
  QPushButton* QuitButton;

 private:
  std::string dataDir_, productKey_, programPath_;
};
