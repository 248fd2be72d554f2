/*
 * AboutLines gathers the about box's text: the OS name, the program path and its file date, the
 * home location and its coordinates from "settings.ini", that location's zone from
 * "locations.ini", then the lines ZoneLines makes from the zone facts. Tabout is a fixed-size
 * dialog whose read-only memo shows those lines. Refresh asks for the OS name and the computer's
 * zone at each call, so the text is current whenever it runs.
 */
#include "about_box.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/os.h"
#include "platform/profile_file.h"

std::vector<std::string> AboutLines(const std::string& dataDir, const std::string& productKey,
                                    const std::string& programPath, const std::string& osName, const ZoneFacts& zone) {
  const ProfileFile settings(dataDir + "settings.ini");
  // The saved location's name is also the section looked up in "locations.ini", so its zone line
  // depends on this value.
  const std::string location = settings.ReadString("settings", "location", "");
  const ProfileFile locations(dataDir + "locations.ini");
  std::vector<std::string> lines = {
      osName,
      "Program: " + programPath,
      "Dirctory: " + dataDir,
      "Version: " + productKey + "  " + Tos::FileDateText(programPath, 0),
      "Location: " + location + "  Lat: " + settings.ReadString("settings", "lat", "") +
          "  Long: " + settings.ReadString("settings", "long", ""),
      "Current time zone: " + locations.ReadString(location, "zone", ""),
      "",
      "Windows time zone information -------------------",
  };
  // The zone lines are moved out of the temporary vector and follow the heading line.
  for (std::string& line : ZoneLines(zone)) lines.push_back(std::move(line));
  return lines;
}

Tabout::Tabout(std::string dataDir, std::string productKey, std::string programPath, QWidget* parent)
    : QDialog(parent),
      TitleLabel(new QLabel("Lumivane 6: the program, its data and the computer's time zone", this)),
      Memo1(new QPlainTextEdit(this)),
      QuitButton(new QPushButton("Quit", this)),
      dataDir_(std::move(dataDir)),
      productKey_(std::move(productKey)),
      programPath_(std::move(programPath)) {
  // The dialog and its widgets are placed by fixed pixel geometry, with no layout, so any change
  // of size needs the rectangles below moved by hand.
  setWindowTitle("About Lumivane");
  setFixedSize(583, 375);
  TitleLabel->setGeometry(23, 12, 537, 22);
  QFont bold = TitleLabel->font();
  bold.setBold(true);
  TitleLabel->setFont(bold);
  Memo1->setGeometry(23, 40, 537, 285);
  Memo1->setReadOnly(true);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  QuitButton->setGeometry(485, 337, 75, 25);
  // "Quit" accepts the dialog; the box has nothing to keep or discard.
  connect(QuitButton, &QPushButton::clicked, this, &QDialog::accept);
}

void Tabout::Refresh() {
  QString text;
  for (const std::string& line : AboutLines(dataDir_, productKey_, programPath_, Tos::OsName(), ComputerZone()))
    text += QString::fromStdString(line) + "\n";
  // Every line gets a newline; this drops the last one so the memo doesn't end in an empty line.
  text.chop(1);
  Memo1->setPlainText(text);
}
