#pragma once
// The news page of the set-up dialog: whether the news feed is shown, its address,
// and whether and how often it updates by itself. The set-up dialog reads and
// writes the controls directly.
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class TrssDialog : public QWidget {
 public:
  explicit TrssDialog(QWidget* parent = nullptr);

  // Puts the number into the interval list's text and refreshes the enabled states.
  void SetInterval(int minutes);
  // The interval list's text as a number of minutes; 5 when it is not a whole
  // number of at least 1.
  int Interval() const;

  QLabel* Label4;       // the broadband advice
  QLabel* Label5;       // not shown in wide screen format
  QCheckBox* CheckBox1;  // "with rss"
  QLabel* Label1;
  QLineEdit* Edit1;      // "rss"
  QCheckBox* CheckBox2;  // "with rss update"
  QLabel* Label2;
  QComboBox* ComboBox1;  // "rss update interval"
  QLabel* Label3;

 private:
  // The interval controls are enabled exactly when updating by itself is on.
  void UpdateEnabled();
};
