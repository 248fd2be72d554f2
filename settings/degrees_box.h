#pragma once
// What the degrees-minutes-seconds box does, without the window: an angle shown as
// whole degrees, minutes and seconds with a sign box, and read back.
#include <string>

class TDegMinSec {
 public:
  void SetValue(double angle);
  // The angle the boxes hold; the value given to SetValue when a box does not hold
  // an integer.
  double Value() const;
  // The window title: the three box labels joined by " - ".
  static std::string Title(const std::string& degrees, const std::string& minutes, const std::string& seconds);

  std::string Degrees, Minutes, Seconds;  // the three boxes
  bool Negative = false;                  // the sign box (south or west)

 private:
  double given_ = 0;
};
