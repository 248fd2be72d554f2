#include "render/shadow.h"

#include <cmath>

#include <QPolygon>

#include "astro/angles.h"
#include "platform/rounding.h"

namespace {

// A sample this close to a pole (degrees) has no longitude of its own.
constexpr double kAtPole = 1e-6;

double Wrapped(double longitude) {
  if (longitude > 180) return longitude - 360;
  if (longitude < -180) return longitude + 360;
  return longitude;
}

// WGS 84.
constexpr double kSemiMajorAxis = 6378137.0;
constexpr double kFlattening = 1 / 298.257223563;
const double kEccentricity = std::sqrt(2 * kFlattening - kFlattening * kFlattening);
constexpr double kMercatorLimit = 70;

double MercatorNorthing(double latitudeDeg) {
  const double phi = latitudeDeg * kDegToRad;
  const double es = kEccentricity * std::sin(phi);
  return kSemiMajorAxis *
         std::log(std::tan(kPi / 4 + phi / 2) * std::pow((1 - es) / (1 + es), kEccentricity / 2));
}

}  // namespace

QPoint LatLonToPixel(double latitude, double longitude, int width, int height, bool mercator) {
  if (!mercator) {
    const double scale = width / 360.0;
    return QPoint(RoundToInt((longitude + 180) * scale), height - RoundToInt((latitude + 90) * scale));
  }
  if (latitude > kMercatorLimit) latitude = kMercatorLimit;
  if (latitude < -kMercatorLimit) latitude = -kMercatorLimit;
  const double west = -kSemiMajorAxis * kPi;
  const double metresPerPixel = 2 * kSemiMajorAxis * kPi / width;
  const double top = metresPerPixel * height / 2;
  const double easting = kSemiMajorAxis * longitude * kDegToRad;
  return QPoint(RoundToInt((easting - west) / metresPerPixel),
                RoundToInt((top - MercatorNorthing(latitude)) / metresPerPixel));
}

FarSide TraceFarSide(double latitude, double longitude, double distance, const PixelOfPlace& pixelOf) {
  // Beyond 90 degrees the circle is traced about the antipode; the far side is then
  // the cap inside it.
  const bool aboutAntipode = distance > 90;
  const double centreLat = aboutAntipode ? -latitude : latitude;
  const double centreLon = Wrapped(aboutAntipode ? longitude + 180 : longitude);
  const double ring = std::sin((aboutAntipode ? 180 - distance : distance) * kDegToRad);
  Tortho projection;
  projection.SetCentre(centreLon, centreLat, 1);
  // The far side holds the pole away from the given centre.
  const double pole = latitude > 0 ? -90 : 90;

  FarSide side;
  side.outline.reserve(361 + 8);
  int crossings = 0;
  double prevLat = 0, prevLon = 0;
  for (int j = 0; j <= 360; ++j) {
    double lat, lon;
    projection.RingPoint(ring, j, lat, lon);
    // A circle through a pole: next to the pole the circle's inside lies towards the
    // centre's meridian, so the pole sample takes that longitude.
    if (std::fabs(lat) > 90 - kAtPole) lon = centreLon;
    if (j > 0 && std::fabs(lon - prevLon) > 180) {
      // The short way from the previous sample crosses 180 degrees: the outline
      // goes along that edge of the world to the far pole and comes back at the
      // other edge.
      ++crossings;
      const bool eastward = prevLon > lon;
      const double span = 360 - std::fabs(lon - prevLon);
      const double part = (eastward ? 180 - prevLon : prevLon + 180) / span;
      const double crossLat = prevLat + (lat - prevLat) * part;
      const double from = eastward ? 180 : -180;
      side.outline.push_back(pixelOf(crossLat, from));
      side.outline.push_back(pixelOf(pole, from));
      side.outline.push_back(pixelOf(pole, -from));
      side.outline.push_back(pixelOf(crossLat, -from));
    }
    side.outline.push_back(pixelOf(lat, lon));
    prevLat = lat;
    prevLon = lon;
  }
  // An even number of crossings: the circle encloses no pole, and the outline
  // (perhaps cut in two at 180 degrees) is the cap about the traced centre.
  side.outside = crossings % 2 == 0 && !aboutAntipode;
  return side;
}

QPainterPath FarSidePath(const FarSide& side, const QRect& picture, int worldWidth) {
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  const QPolygon outline(QList<QPoint>(side.outline.begin(), side.outline.end()));
  const int shifts = worldWidth > 0 ? 1 : 0;
  for (int k = -shifts; k <= shifts; ++k) {
    path.addPolygon(QPolygonF(outline.translated(k * worldWidth, 0)));
    path.closeSubpath();
  }
  if (side.outside) path.addRect(QRectF(picture));
  return path;
}

void SubPointAt(Tobserver& observer, Tsun& sun, const SystemTime& utc, bool moon, double& latitude,
                double& longitude) {
  observer.SetUniversalTime(utc.wHour + utc.wMinute / 60.0);
  observer.SetDay(utc.wDay);
  observer.SetMonth(utc.wMonth);
  observer.SetYear(utc.wYear);
  double latRad, lonRad;
  if (moon)
    SubPoint(sun.MoonAltitude(), sun.MoonAzimuth(), latRad, lonRad);
  else
    SubPoint(sun.SunAltitude(), sun.SunAzimuth(), latRad, lonRad);
  latitude = latRad * kRadToDeg;
  longitude = lonRad * kRadToDeg;
}

Tshadow::Tshadow() : sun_(observer_) {
  observer_.SetLatitude(0);
  observer_.SetLongitude(0);
}

QPainterPath Tshadow::DrawNightPolygon(int width, int height, const SystemTime& utc, bool moon) {
  double lat, lon;
  SubPointAt(observer_, sun_, utc, moon, lat, lon);
  if (moon) {
    MoonPixel = LatLonToPixel(lat, lon, width, height);
  } else {
    SunPixel = LatLonToPixel(lat, lon, width, height);
    SunLatitude = lat;
    SunLongitude = lon;
  }
  const FarSide night =
      TraceFarSide(lat, lon, 90, [&](double la, double lo) { return LatLonToPixel(la, lo, width, height); });
  return FarSidePath(night, QRect(0, 0, width, height));
}
