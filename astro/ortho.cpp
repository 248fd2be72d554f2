#include "astro/ortho.h"

#include <cmath>

#include "astro/angles.h"

namespace {

double LongitudeInRange(double longitude) {
  if (longitude < -180) return longitude + 360;
  if (longitude > 180) return longitude - 360;
  return longitude;
}

}  // namespace

void Tortho::SetCentre(double longitude, double latitude, double radius) {
  OrthoCentreLon = LongitudeInRange(longitude);
  OrthoCentreLat = latitude;
  DiscRadius = radius;
}

bool Tortho::Forward(double latitude, double longitude, double& x, double& y) const {
  x = y = 0;
  if (latitude < -90 || latitude > 90) return false;
  const double r = DiscRadius;
  const double lat = latitude * kDegToRad;
  const double dlon = (longitude - OrthoCentreLon) * kDegToRad;
  const double lat0 = OrthoCentreLat * kDegToRad;
  // The place as a unit vector (towards the centre's meridian on the equator, east,
  // north), turned about the east-west axis until the centre lies on the equator.
  // Written as a rotation rather than through angles, the centre itself lands exactly
  // on (0, 0), so that a bearing to the start point takes the zero-denominator rule.
  const double towards = std::cos(lat) * std::cos(dlon);
  const double east = std::cos(lat) * std::sin(dlon);
  const double north = std::sin(lat);
  const double turnedTowards = towards * std::cos(lat0) + north * std::sin(lat0);
  const double turnedNorth = north * std::cos(lat0) - towards * std::sin(lat0);
  x = r * east;
  y = r * turnedNorth;
  if (turnedTowards < 0) {
    // The far side: the point goes to the rim in the same direction.
    const double b = FullCircleAtan(x, y);
    x = r * std::sin(b);
    y = r * std::cos(b);
  }
  return true;
}

void Tortho::Inverse(double x, double y, double& latitude, double& longitude) const {
  const double r = DiscRadius;
  // d: the radius of the circle of the plane point's x within the turned sphere.
  const double d = r * std::sin(ClampedAcos(x / r));
  double g = d == 0 ? 0 : ClampedAsin(y / d) + OrthoCentreLat * kDegToRad;
  if (g > kPi) g -= kTwoPi;
  if (g <= -kPi) g += kTwoPi;
  const double lat = ClampedAsin(d * std::sin(g) / r);
  double dlon = ClampedAsin(x / (r * std::cos(lat))) * kRadToDeg;
  if (std::fabs(g) > kPi / 2) dlon = dlon > 0 ? 180 - dlon : -180 - dlon;
  latitude = lat * kRadToDeg;
  longitude = LongitudeInRange(dlon + OrthoCentreLon);
}

bool Tortho::InverseChecked(double x, double y, double& latitude, double& longitude) const {
  if (x * x + y * y > DiscRadius * DiscRadius) {
    latitude = longitude = 0;
    return false;
  }
  Inverse(x, y, latitude, longitude);
  return true;
}

double Tortho::Bearing(double fromLatitude, double fromLongitude, double toLatitude, double toLongitude) {
  if (fromLatitude < -90 || fromLatitude > 90 || toLatitude < -90 || toLatitude > 90) return 0;
  SetCentre(fromLongitude, fromLatitude, 100);
  double x, y;
  Forward(toLatitude, toLongitude, x, y);
  return FullCircleAtan(x, y) * kRadToDeg;
}

void Tortho::RimPoint(double j, double& latitude, double& longitude) const { RingPoint(1, j, latitude, longitude); }

void Tortho::RingPoint(double f, double j, double& latitude, double& longitude) const {
  const double b = j * kDegToRad;
  Inverse(f * std::sin(b) * DiscRadius, f * std::cos(b) * DiscRadius, latitude, longitude);
}
