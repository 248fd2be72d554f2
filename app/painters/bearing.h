#pragma once
// Points on a dial face, by their direction as on a compass.
#include <cmath>

#include <QPoint>
#include <QPointF>

#include "platform/rounding.h"

// The pixel at `radius` from `centre` in the direction `degrees` clockwise from
// the top (north, twelve o'clock).
inline QPoint AtBearing(QPointF centre, double radius, double degrees) {
  const double a = degrees * M_PI / 180;
  return {RoundToInt(centre.x() + radius * std::sin(a)), RoundToInt(centre.y() - radius * std::cos(a))};
}
