#pragma once
// The offer, at the start of an ordinary run, to make the program the desktop's
// screen saver.
#include <string>

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class Tsettings;

class TsaverForm : public QDialog {
  Q_OBJECT
 public:
  // Works out the saver file and whether it is already the saver in use.
  explicit TsaverForm(QWidget* parent = nullptr);

  // "Yes": records the saver file as the saver in use (the two registry values, and
  // nothing else); a registry that cannot be written is reported.
  void Button1Click();

  std::string SaverPath;
  bool AlreadyInstalled = false;

  QLabel* Label1;
  QCheckBox* CheckBox1;  // "Do not ask this again"
  QPushButton* Button1;  // "Yes"
  QPushButton* Button2;  // "No"
};

// The offer at start-up: when the settings' "special" is 1 and the user has not
// asked not to be asked, shows the form unless the program already is the saver,
// and keeps the answer to "Do not ask this again" in DontAsk (saved at exit).
void OfferScreenSaver(Tsettings& settings);
