#pragma once
// The Sun and the Moon seen by one observer, by the low-precision methods of the
// pocket-calculator astronomy handbooks with their orbital elements of the epoch
// 1980 January 0.0: a few hundredths of a degree for the Sun, a few tenths for the
// Moon. Each result is computed on first read and kept until the observer changes.
// Angles are in degrees: altitude -90..90, azimuth 0..360 from north through east.
#include "astro/observer.h"

class Tsun {
 public:
  // Binds to the observer, which must outlive this object, and installs Invalidate
  // as its OnChange (one Tsun per observer).
  explicit Tsun(Tobserver& observer);
  // Removes the binding; the observer itself stays.
  ~Tsun();
  Tsun(const Tsun&) = delete;
  Tsun& operator=(const Tsun&) = delete;

  // Marks the Sun's and the Moon's results stale.
  void Invalidate();

  double SunAltitude();
  double SunAzimuth();
  double SunDistance();  // metres
  double SunDiameter();  // apparent diameter
  double SunRightAscension();
  double SunDeclination();
  // Local sidereal time in hours, [0, 24).
  double SiderealTime();

  // Sunrise and sunset (the Sun's centre at -0.71 degrees) in hours of the observer's
  // clock for the observer's date, found by hourly then minute steps from the clock's
  // midnight (rise) and noon (set); each time is one second before the first minute
  // past the crossing, each azimuth that of the step before it. Where the Sun never
  // sets the rise is -1 h 1 s and the set 24 h - 1 s; where it never rises the rise
  // lies days ahead (searched up to thirty days) and the set at 11 h - 1 s. The
  // observer's UT is restored afterwards.
  void SunRiseSet(double& riseHours, double& setHours, double& riseAzimuth, double& setAzimuth);

  // The Moon, topocentric (corrected for the observer's place on the Earth).
  double MoonAltitude();
  double MoonAzimuth();
  double MoonIllumination();  // percent of the disc lit
  bool MoonWaxing();          // from new moon (included) until full moon
  double MoonDiameter();      // apparent diameter
  double EarthPenumbraRadius();
  // Geocentric ecliptic longitude (0..360) and latitude.
  double MoonEclipticLongitude();
  double MoonEclipticLatitude();

  // The angle between the directions of the Sun and the Moon.
  double SunMoonSeparation();

  // The next moonrise or moonset after the observer's instant (before it when
  // forward is false): whether it is a rise, its UT in [0, 24) and its date. The
  // Moon counts as up when its centre is above the horizon; the time found lies
  // within 36 seconds past the event. The observer's UT is restored afterwards.
  // False when no event comes within forty days (which never happens for a real
  // place on the Earth).
  bool NextRiseSet(bool forward, bool& isRise, double& utHours, int& day, int& month, int& year);

 private:
  // Days since the epoch 1980 January 0.0 UT, the time argument of both orbits.
  double DaysSinceEpoch();
  double MeanAnomaly();
  double SunEclipticLongitude();
  double Obliquity();
  void EclipticToEquatorial(double lambda, double beta, double& alpha, double& delta);
  // Altitude and azimuth in radians of a direction with right ascension alpha and
  // declination delta, at local sidereal time lst (hours).
  void EquatorialToHorizontal(double lst, double alpha, double delta, double& altitude, double& azimuth) const;
  void ComputeSun();
  void ComputeMoon();
  // One stepping scan of the clock for SunRiseSet (see sun.cpp).
  long ScanClock(long from, long step, long until, bool rising, double& latestAzimuth, double& savedAzimuth);

  Tobserver& observer_;

  bool sunValid_ = false;
  bool moonValid_ = false;

  double trueAnomaly_ = 0;  // radians
  double sunRa_ = 0;        // radians
  double sunDec_ = 0;       // radians
  double sunAltitude_ = 0;
  double sunAzimuth_ = 0;
  double sunDistance_ = 0;
  double sunDiameter_ = 0;

  double obliquity_ = 0;  // radians, for obliquityYear_
  int obliquityYear_ = 0;

  double moonLongitude_ = 0;  // radians, not range-reduced
  double moonLatitude_ = 0;   // radians
  double moonIllumination_ = 0;
  bool moonWaxing_ = false;
  double moonDiameter_ = 0;
  double penumbraRadius_ = 0;
  double moonAltitude_ = 0;
  double moonAzimuth_ = 0;
};

// The point of the Earth below a body, from its altitude and azimuth (degrees) as
// seen from latitude 0, longitude 0; latitude and longitude in radians.
void SubPoint(double altitudeDeg, double azimuthDeg, double& latRad, double& lonRad);
