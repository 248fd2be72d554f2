#include "astro/sun.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/julian_day.h"
#include "platform/rounding.h"

namespace {

// The Sun's orbit at the epoch 1980 January 0.0.
constexpr double kEpochJd = 2444238.5;
constexpr double kSunLongitudeAtEpoch = 278.83354 * kDegToRad;  // eg
constexpr double kPerigeeLongitude = 282.596403 * kDegToRad;    // wg
constexpr double kEccentricity = 0.016718;
constexpr double kEccentricitySquared = 0.000279491524;
constexpr double kAstronomicalUnitMetres = 1.495985e8 * 1000;
constexpr double kSunDiameterAtOneUnit = 0.533128;  // degrees

// The altitude of the Sun's centre at sunrise and sunset (refraction and half the disc).
constexpr double kRiseSetAltitude = -0.71;

// Julian centuries from 1900 January 0.5 to the Julian Day of 1 January 0h.
double CenturiesAtYearStart(double jdYearStart) { return (jdYearStart - 2415020) / 36525; }

}  // namespace

Tsun::Tsun(Tobserver& observer) : observer_(observer) { observer_.OnChange = [this] { Invalidate(); }; }

Tsun::~Tsun() { observer_.OnChange = nullptr; }

void Tsun::Invalidate() {
  sunValid_ = false;
  moonValid_ = false;
}

double Tsun::DaysSinceEpoch() { return observer_.GetJulianDay() - kEpochJd; }

double Tsun::MeanAnomaly() {
  const double d = DaysSinceEpoch();
  const double m = d * kTwoPi / 365.2422 + kSunLongitudeAtEpoch - kPerigeeLongitude;
  return m - kTwoPi * std::floor(m / kTwoPi);
}

double Tsun::SunEclipticLongitude() {
  const double m = MeanAnomaly();
  // Kepler's equation by Newton's method; it converges in a few steps at this eccentricity.
  double e = m;
  for (;;) {
    const double d = e - kEccentricity * std::sin(e) - m;
    if (std::fabs(d) <= 1e-7) break;
    e -= d / (1 - kEccentricity * std::cos(e));
  }
  trueAnomaly_ =
      2 * FullCircleAtan(std::sqrt((1 + kEccentricity) / (1 - kEccentricity)) * std::tan(e / 2), 1);
  return Norm2pi(trueAnomaly_ + kPerigeeLongitude);
}

double Tsun::Obliquity() {
  if (observer_.Year != obliquityYear_) {
    const double t = CenturiesAtYearStart(observer_.GetJulianDay() - observer_.GetDayCount());
    const double degrees = 23.452294 - (46.845 * t + 0.0059 * t * t - 0.00181 * t * t * t) / 3600;
    obliquity_ = degrees * kDegToRad;
    obliquityYear_ = observer_.Year;
  }
  return obliquity_;
}

void Tsun::EclipticToEquatorial(double lambda, double beta, double& alpha, double& delta) {
  const double eps = Obliquity();
  alpha = Norm2pi(FullCircleAtan(std::sin(lambda) * std::cos(eps) - std::tan(beta) * std::sin(eps), std::cos(lambda)));
  delta = ClampedAsin(std::sin(beta) * std::cos(eps) + std::cos(beta) * std::sin(eps) * std::sin(lambda));
}

double Tsun::SiderealTime() {
  // The handbook's conversion from UT to sidereal time counts the whole days since
  // 1 January and adds 1.002738 x UT, so it holds only for UT within one day. An
  // instant with UT outside 0..24 (the rise-and-set scans run on the observer's
  // clock, the Moon search runs on for days) is first moved onto its own calendar
  // day, with the day count and the year's terms taken for that day.
  double ut = observer_.UtHours;
  int day = observer_.Day, month = observer_.Month, year = observer_.Year;
  NormaliseHours(ut, day, month, year);
  const double jdYearStart = JulianDay(1, 1, year, 0);
  const double dayCount = JulianDay(day, month, year, ut) - jdYearStart;
  const double t = CenturiesAtYearStart(jdYearStart);
  const double r = 6.6460656 + 2400.051262 * t + 0.00002581 * t * t;
  const double b = 24 - r + 24.0 * (year - 1900);
  return Norm24(0.0657098 * static_cast<double>(Trunc(dayCount)) - b + observer_.LongitudeRad * 12 / kPi +
                1.002738 * ut);
}

void Tsun::EquatorialToHorizontal(double lst, double alpha, double delta, double& altitude, double& azimuth) const {
  const double h = Norm24(lst - alpha * 12 / kPi) * 15 * kDegToRad;
  const double phi = observer_.LatitudeRad;
  altitude = ClampedAsin(std::sin(delta) * std::sin(phi) + std::cos(delta) * std::cos(phi) * std::cos(h));
  azimuth = ClampedAcos((std::sin(delta) - std::sin(phi) * std::sin(altitude)) / (std::cos(phi) * std::cos(altitude)));
  if (std::sin(h) > 0) azimuth = kTwoPi - azimuth;
}

void Tsun::ComputeSun() {
  const double lambda = SunEclipticLongitude();
  EclipticToEquatorial(lambda, 0, sunRa_, sunDec_);
  double altitude, azimuth;
  EquatorialToHorizontal(SiderealTime(), sunRa_, sunDec_, altitude, azimuth);
  sunAltitude_ = altitude * kRadToDeg;
  sunAzimuth_ = azimuth * kRadToDeg;
  const double rho = (1 - kEccentricitySquared) / (1 + kEccentricity * std::cos(trueAnomaly_));
  sunDistance_ = rho * kAstronomicalUnitMetres;
  sunDiameter_ = kSunDiameterAtOneUnit / rho;
  sunValid_ = true;
}

double Tsun::SunAltitude() {
  if (!sunValid_) ComputeSun();
  return sunAltitude_;
}

double Tsun::SunAzimuth() {
  if (!sunValid_) ComputeSun();
  return sunAzimuth_;
}

double Tsun::SunDistance() {
  if (!sunValid_) ComputeSun();
  return sunDistance_;
}

double Tsun::SunDiameter() {
  if (!sunValid_) ComputeSun();
  return sunDiameter_;
}

double Tsun::SunRightAscension() {
  if (!sunValid_) ComputeSun();
  return sunRa_ * kRadToDeg;
}

double Tsun::SunDeclination() {
  if (!sunValid_) ComputeSun();
  return sunDec_ * kRadToDeg;
}

// Sets the observer's clock to from, from + step, ... seconds and stops at the first
// time at which the Sun has risen to the threshold (rising) or sunk to it, or at
// `until`. Returns the time of the stopping step. latestAzimuth carries the azimuth
// of the latest evaluation from one scan to the next; savedAzimuth receives the
// azimuth of the evaluation before the stopping one.
long Tsun::ScanClock(long from, long step, long until, bool rising, double& latestAzimuth, double& savedAzimuth) {
  for (long t = from;; t += step) {
    savedAzimuth = latestAzimuth;
    observer_.SetLocalTime(t / 3600.0);
    const double altitude = SunAltitude();
    latestAzimuth = SunAzimuth();
    const bool crossed = rising ? altitude >= kRiseSetAltitude : altitude <= kRiseSetAltitude;
    if (crossed || t >= until) return t;
  }
}

void Tsun::SunRiseSet(double& riseHours, double& setHours, double& riseAzimuth, double& setAzimuth) {
  const double savedUt = observer_.UtHours;
  double latestAzimuth = 0;

  // Rise: hourly from the clock's midnight for up to thirty days, then by minutes
  // through the hour before the first hour with the Sun up.
  long k = ScanClock(0, 3600, 30L * 86400, true, latestAzimuth, riseAzimuth) / 3600;
  long t = ScanClock((k - 1) * 3600, 60, k * 3600, true, latestAzimuth, riseAzimuth);
  riseHours = (t - 1) / 3600.0;

  // Set: hourly from noon to the next midnight, then by minutes the same way.
  k = ScanClock(43200, 3600, 86400, false, latestAzimuth, setAzimuth) / 3600;
  t = ScanClock((k - 1) * 3600, 60, k * 3600, false, latestAzimuth, setAzimuth);
  setHours = (t - 1) / 3600.0;

  observer_.SetUniversalTime(savedUt);
}

void SubPoint(double altitudeDeg, double azimuthDeg, double& latRad, double& lonRad) {
  const double a = altitudeDeg * kDegToRad;
  const double z = azimuthDeg * kDegToRad;
  latRad = ClampedAsin(std::cos(a) * std::cos(z));
  lonRad = ClampedAsin(std::cos(a) * std::sin(z) / std::cos(latRad));
  // A body below the horizon stands over the far side of the Earth.
  if (a < 0) lonRad = lonRad >= 0 ? kPi - lonRad : -kPi - lonRad;
}
