#pragma once
// The degrees-minutes-seconds box: a small modal window in which a latitude or a
// longitude is typed as whole degrees, minutes and seconds, with a box for south
// or west. Its labels are phrases of the dictionary.
#include <optional>

#include <QDialog>

#include "settings/degrees_box.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Tlingua;

class TDegMinSecWindow : public QDialog {
  Q_OBJECT
 public:
  // For a latitude the sign box reads "South", for a longitude "West".
  TDegMinSecWindow(const Tlingua& phrases, bool latitude, QWidget* parent = nullptr);

  // Shows the angle in the boxes.
  void SetValue(double angle);
  // The angle the boxes hold; the one given to SetValue when a box holds no integer.
  double Value() const;
  // Shows the window modally: the angle entered on "OK", nothing on "Cancel".
  std::optional<double> Execute(double angle);

  QLabel *DegreesLabel, *MinutesLabel, *SecondsLabel;
  QLineEdit *DegreesEdit, *MinutesEdit, *SecondsEdit;
  QCheckBox* NegativeBox;
  QPushButton *OkButton, *CancelButton;

 private:
  TDegMinSec box_;
};
