#pragma once
// The hour dial: a drum of degree ticks seen from the front, dragged sideways to
// look at the world at another hour. Its value is an angle, 15 degrees to the
// hour, in five-minute steps; 0:00 is real time and the offset is never negative
// (dragging back from 0:00 gives 23:55, almost a day ahead). A double click
// returns it to 0:00.
//
// The face is drawn at twice the control's size and reduced by area averaging.
#include <functional>
#include <string>

#include <QWidget>

#include "platform/gui/picture.h"

class ThourHdial : public QWidget {
 public:
  explicit ThourHdial(QWidget* parent = nullptr);

  // Sets the offset: rounded to five minutes, brought into [0, 24) hours, held
  // inside the limits when there are any; then the face is drawn again.
  void SetHours(double hours);
  double Hours() const { return value_ / 15; }
  double Value() const { return value_; }  // degrees, 0 <= value < 360
  // Limits in degrees; none when they are equal (the default).
  void SetLimits(double lower, double upper);
  // The dark colour scheme, for a dark background.
  void SetDarkScheme(bool dark);
  bool Dragging() const { return dragging_; }

  // The face as drawn (twice the control's size), for tests and the picture's record.
  const Picture& Face() const { return face_; }
  // The offset as the face shows it: hours, ":" and two digits of minutes.
  static std::string OffsetText(double degrees);

  // Told after every change: each drag step, the end of a drag, a double click.
  std::function<void(ThourHdial&)> OnChange;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void Redraw();
  void Notify();

  double value_ = 0;
  double lower_ = 0, upper_ = 0;
  bool dragging_ = false;
  int lastX_ = 0;
  bool dark_ = false;
  Picture face_;   // twice the control's size
  Picture shown_;  // the face reduced to the control's size
};
