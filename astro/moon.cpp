// The Moon's part of Tsun: the handbook's low-precision lunar theory (epoch 1980
// January 0.0) with its parallax correction, the phase, and the search for the
// next moonrise or moonset.
#include <cmath>

#include "astro/angles.h"
#include "astro/julian_day.h"
#include "astro/sun.h"

namespace {

constexpr double kMeanLongitudeAtEpoch = 64.975464 * kDegToRad;  // l0
constexpr double kPerigeeAtEpoch = 349.383063 * kDegToRad;       // P0
constexpr double kNodeAtEpoch = 151.950429 * kDegToRad;          // N0
constexpr double kInclination = 5.145396 * kDegToRad;            // i
constexpr double kDiameterAtMeanDistance = 0.5181 * kDegToRad;   // theta0
constexpr double kParallaxAtMeanDistance = 0.9507 * kDegToRad;   // pi0
constexpr double kEccentricity = 0.0549;
constexpr double kMeanDistanceKm = 384401;
constexpr double kEarthRadiusKm = 6378.16;
constexpr double kEarthRadiusMetres = 6378140;
constexpr double kPolarAxisRatio = 0.996647;

// NextRiseSet gives up after this many steps in one pass; a real place sees the
// Moon rise and set within about two weeks.
constexpr int kMaxSearchSteps = 40 * 24;

}  // namespace

void Tsun::ComputeMoon() {
  const double d = DaysSinceEpoch();
  const double ms = MeanAnomaly();
  const double lambdaS = SunEclipticLongitude();

  const double l = Norm2pi(13.1763966 * kDegToRad * d + kMeanLongitudeAtEpoch);
  const double mm = Norm2pi(l - 0.1114041 * kDegToRad * d - kPerigeeAtEpoch);
  const double n = Norm2pi(kNodeAtEpoch - 0.0529539 * kDegToRad * d);
  const double evection = 1.2739 * kDegToRad * std::sin(2 * (l - lambdaS) - mm);
  const double annual = 0.1858 * kDegToRad * std::sin(ms);
  const double a3 = 0.37 * kDegToRad * std::sin(ms);
  const double m1 = mm + evection - annual - a3;
  const double centre = 6.2886 * kDegToRad * std::sin(m1);
  const double a4 = 0.214 * kDegToRad * std::sin(2 * m1);
  const double l1 = l + evection + centre - annual + a4;
  const double variation = 0.6583 * kDegToRad * std::sin(2 * (l1 - lambdaS));
  const double l2 = l1 + variation;
  const double n1 = n - 0.16 * kDegToRad * std::sin(ms);

  moonLongitude_ = FullCircleAtan(std::sin(l2 - n1) * std::cos(kInclination), std::cos(l2 - n1)) + n1;
  moonLatitude_ = ClampedAsin(std::sin(l2 - n1) * std::sin(kInclination));

  moonIllumination_ = (1 - std::cos(l2 - lambdaS)) * 50;
  moonWaxing_ = Norm2pi(l2 - lambdaS) < kPi;

  const double orbitFactor = 1 + kEccentricity * std::cos(m1 + centre);
  const double rho = (1 - kEccentricity * kEccentricity) / orbitFactor;
  moonDiameter_ = kDiameterAtMeanDistance / rho * kRadToDeg;
  penumbraRadius_ = kParallaxAtMeanDistance / rho * kRadToDeg + 0.27;

  double alpha, delta;
  EclipticToEquatorial(moonLongitude_, moonLatitude_, alpha, delta);
  const double lst = SiderealTime();
  const double h = Norm24(lst - alpha * 12 / kPi) * kPi / 12;

  // The observer's place in the Earth's equatorial plane and along its axis, in
  // Earth radii, on the flattened Earth.
  const double phi = observer_.LatitudeRad;
  const double height = observer_.HeightMetres / kEarthRadiusMetres;
  const double u = std::atan(kPolarAxisRatio * std::tan(phi));
  const double rhoSinPhi = kPolarAxisRatio * std::sin(u) + height * std::sin(phi);
  const double rhoCosPhi = std::cos(u) + height * std::cos(phi);

  // Parallax: the Moon seen from the observer rather than from the Earth's centre.
  const double r = kMeanDistanceKm * (1 - kEccentricity * kEccentricity) / orbitFactor / kEarthRadiusKm;
  const double shift = FullCircleAtan(rhoCosPhi * std::sin(h), r * std::cos(delta) - rhoCosPhi * std::cos(h));
  const double hTopo = Norm2pi(h + shift);
  const double alphaTopo = alpha - shift;
  const double deltaTopo = HalfCircleAtan(std::cos(hTopo) * (r * std::sin(delta) - rhoSinPhi),
                                          r * std::cos(delta) * std::cos(h) - rhoCosPhi);

  double altitude, azimuth;
  EquatorialToHorizontal(lst, alphaTopo, deltaTopo, altitude, azimuth);
  moonAltitude_ = altitude * kRadToDeg;
  moonAzimuth_ = azimuth * kRadToDeg;
  moonValid_ = true;
}

double Tsun::MoonAltitude() {
  if (!moonValid_) ComputeMoon();
  return moonAltitude_;
}

double Tsun::MoonAzimuth() {
  if (!moonValid_) ComputeMoon();
  return moonAzimuth_;
}

double Tsun::MoonIllumination() {
  if (!moonValid_) ComputeMoon();
  return moonIllumination_;
}

bool Tsun::MoonWaxing() {
  if (!moonValid_) ComputeMoon();
  return moonWaxing_;
}

double Tsun::MoonDiameter() {
  if (!moonValid_) ComputeMoon();
  return moonDiameter_;
}

double Tsun::EarthPenumbraRadius() {
  if (!moonValid_) ComputeMoon();
  return penumbraRadius_;
}

double Tsun::MoonEclipticLongitude() {
  if (!moonValid_) ComputeMoon();
  return Norm2pi(moonLongitude_) * kRadToDeg;
}

double Tsun::MoonEclipticLatitude() {
  if (!moonValid_) ComputeMoon();
  return moonLatitude_ * kRadToDeg;
}

double Tsun::SunMoonSeparation() {
  const double sunAlt = SunAltitude() * kDegToRad, sunAz = SunAzimuth() * kDegToRad;
  const double moonAlt = MoonAltitude() * kDegToRad, moonAz = MoonAzimuth() * kDegToRad;
  // Unit vectors (east, north, up) towards both bodies; the angle between them by
  // the law of cosines on the triangle observer, Sun point, Moon point.
  const double dx = std::cos(sunAlt) * std::sin(sunAz) - std::cos(moonAlt) * std::sin(moonAz);
  const double dy = std::cos(sunAlt) * std::cos(sunAz) - std::cos(moonAlt) * std::cos(moonAz);
  const double dz = std::sin(sunAlt) - std::sin(moonAlt);
  const double chordSquared = dx * dx + dy * dy + dz * dz;
  return ClampedAcos((2 - chordSquared) / 2) * kRadToDeg;
}

bool Tsun::NextRiseSet(bool forward, bool& isRise, double& utHours, int& day, int& month, int& year) {
  const double savedUt = observer_.UtHours;
  bool up = MoonAltitude() > 0;
  // Forwards the next event of a Moon that is up is its setting; backwards, its rising.
  isRise = forward ? !up : up;
  // Hourly until the Moon's state changes, back in 6-minute steps until it changes
  // back, then forward in 36-second steps until it changes again.
  for (double step = forward ? 1.0 : -1.0; std::fabs(step) >= 0.0016667; step /= -10, up = !up) {
    int steps = 0;
    do {
      if (++steps > kMaxSearchSteps) {
        observer_.SetUniversalTime(savedUt);
        return false;
      }
      observer_.SetUniversalTime(observer_.UtHours + step);
    } while ((MoonAltitude() > 0) == up);
  }
  utHours = observer_.UtHours;
  day = observer_.Day;
  month = observer_.Month;
  year = observer_.Year;
  NormaliseHours(utHours, day, month, year);
  observer_.SetUniversalTime(savedUt);
  return true;
}
