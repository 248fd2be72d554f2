/*
 * Checks Tortho, an orthographic view of the globe on a disc. SetCentre takes the centre
 * longitude, latitude and disc radius. Forward maps a latitude and longitude to disc coordinates,
 * and Inverse and InverseChecked map disc coordinates back. Bearing gives the initial great-circle
 * course between two places, and RingPoint and RimPoint give points on circles about the centre.
 * Results are checked against the direct formulas of spherical trigonometry and by round trips
 * between the two directions.
 */
#include "astro/ortho.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

// Degrees to radians, pi / 180.
constexpr double kDeg = 0.017453292519943295;

TEST(Tortho, SetCentreWrapsTheLongitude) {
  Tortho ortho;
  // Longitude comes first; 190 wraps to 190 - 360 = -170.
  ortho.SetCentre(190, 10, 5);
  EXPECT_DOUBLE_EQ(ortho.OrthoCentreLon, -170);
  EXPECT_DOUBLE_EQ(ortho.OrthoCentreLat, 10);
  EXPECT_DOUBLE_EQ(ortho.DiscRadius, 5);
  ortho.SetCentre(-200, 0, 1);
  EXPECT_DOUBLE_EQ(ortho.OrthoCentreLon, 160);
  // 180 is kept, not turned into -180.
  ortho.SetCentre(180, 0, 1);
  EXPECT_DOUBLE_EQ(ortho.OrthoCentreLon, 180);
}

TEST(Tortho, BearingsAreInitialGreatCircleCourses) {
  Tortho ortho;
  EXPECT_NEAR(ortho.Bearing(0, 0, 0, 90), 90, 1e-9);
  EXPECT_NEAR(ortho.Bearing(0, 0, 45, 0), 0, 1e-9);
  EXPECT_NEAR(std::fabs(ortho.Bearing(10, 0, -20, 0)), 180, 1e-9);
  EXPECT_NEAR(ortho.Bearing(0, 10, 0, -10), -90, 1e-9);
  // A latitude beyond ±90 at either end gives 0.
  EXPECT_EQ(ortho.Bearing(95, 0, 0, 0), 0);
  EXPECT_EQ(ortho.Bearing(0, 0, -91, 0), 0);
  // Towards Mecca (24.4 N, 39.5 E) from London, from the same latitude at Greenwich,
  // from Cape Town, and from Mecca itself.
  EXPECT_NEAR(ortho.Bearing(51.5, 0, 24.4, 39.5), 116.8, 0.05);
  EXPECT_NEAR(ortho.Bearing(24.4, 0, 24.4, 39.5), 81.6, 0.05);
  EXPECT_NEAR(ortho.Bearing(-33.9, 18.4, 24.4, 39.5), 21.9, 0.05);
  // A place to itself gives 90.
  EXPECT_EQ(ortho.Bearing(24.4, 39.5, 24.4, 39.5), 90);
  // Longitudes outside -180..180.
  EXPECT_NEAR(ortho.Bearing(51.5, 360, 24.4, 39.5 - 360), 116.8, 0.05);
  // The bearing leaves the projection centred on the start.
  EXPECT_DOUBLE_EQ(ortho.OrthoCentreLat, 51.5);
  // The start longitude of 360 is kept as 0.
  EXPECT_DOUBLE_EQ(ortho.OrthoCentreLon, 0);
  // The radius reads 100 after the Bearing calls.
  EXPECT_DOUBLE_EQ(ortho.DiscRadius, 100);
}

// Against the forward-azimuth formula, for targets near and on the far hemisphere.
TEST(Tortho, BearingsAgreeWithTheForwardAzimuthFormula) {
  const double pairs[][4] = {{51.5, -0.1, -33.9, 151.2}, {40.7, -74.0, 35.7, 139.7}, {-33.9, 18.4, 61.2, -149.9},
                             {0, 170, 10, -170},         {-80, 0, 80, 90},           {10, 20, -10, -160}};
  Tortho ortho;
  for (const auto& p : pairs) {
    const double lat1 = p[0] * kDeg, lat2 = p[2] * kDeg, dlon = (p[3] - p[1]) * kDeg;
    // The atan2 form gives -180..180, with west negative as in the -90 case above.
    const double expected = std::atan2(std::sin(dlon) * std::cos(lat2),
                                       std::cos(lat1) * std::sin(lat2) - std::sin(lat1) * std::cos(lat2) * std::cos(dlon)) /
                            kDeg;
    EXPECT_NEAR(ortho.Bearing(p[0], p[1], p[2], p[3]), expected, 1e-9) << p[0] << "," << p[1] << " to " << p[2] << "," << p[3];
  }
}

TEST(Tortho, ForwardAndInverseMeetOnTheNearSide) {
  const double centres[][2] = {{0, 0}, {51.5, -0.1}, {-60, 170}, {90, 0}, {-33.9, -179}};
  for (const auto& c : centres) {
    Tortho ortho;
    ortho.SetCentre(c[1], c[0], 150);
    double latitude, longitude, x, y;
    ortho.Inverse(0, 0, latitude, longitude);
    EXPECT_NEAR(latitude, c[0], 1e-9);
    // At a pole the longitude of the centre point has no single value, so only latitude is
    // compared.
    if (std::fabs(c[0]) < 90) {
      EXPECT_NEAR(longitude, c[1], 1e-9);
    }
    ASSERT_TRUE(ortho.Forward(c[0], c[1], x, y));
    EXPECT_NEAR(x, 0, 1e-9);
    EXPECT_NEAR(y, 0, 1e-9);
    for (double px : {-100.0, -30.0, 0.0, 45.0, 120.0}) {
      for (double py : {-90.0, 0.0, 20.0, 100.0}) {
        // Only points well inside the disc of radius 150 are tried, since near the rim the inverse
        // loses precision.
        if (px * px + py * py >= 149.0 * 149.0) continue;
        ortho.Inverse(px, py, latitude, longitude);
        EXPECT_GE(longitude, -180);
        EXPECT_LE(longitude, 180);
        ASSERT_TRUE(ortho.Forward(latitude, longitude, x, y));
        // The inverse takes arcsines of values near 1 at some points: a few millionths.
        EXPECT_NEAR(x, px, 1e-5) << c[0] << "," << c[1] << " " << px << "," << py;
        EXPECT_NEAR(y, py, 1e-5) << c[0] << "," << c[1] << " " << px << "," << py;
      }
    }
  }
}

TEST(Tortho, FarSideGoesToTheRimAndBadLatitudesFail) {
  Tortho ortho;
  ortho.SetCentre(0, 0, 10);
  double x, y;
  ASSERT_TRUE(ortho.Forward(20, 150, x, y));  // behind the globe, up and to the east
  // A point behind the globe lands on the rim, at the disc radius of 10.
  EXPECT_NEAR(std::hypot(x, y), 10, 1e-9);
  EXPECT_GT(x, 0);
  EXPECT_GT(y, 0);
  EXPECT_FALSE(ortho.Forward(95, 0, x, y));
  EXPECT_FALSE(ortho.Forward(-90.5, 0, x, y));
}

TEST(Tortho, InverseCheckedRefusesPointsOutsideTheDisc) {
  Tortho ortho;
  ortho.SetCentre(30, 40, 100);
  double latitude = 1, longitude = 1;
  // (80, 70) lies about 106.3 from the centre, outside the radius of 100, and the outputs are set
  // to 0.
  EXPECT_FALSE(ortho.InverseChecked(80, 70, latitude, longitude));
  EXPECT_EQ(latitude, 0);
  EXPECT_EQ(longitude, 0);
  EXPECT_TRUE(ortho.InverseChecked(0, 0, latitude, longitude));
  EXPECT_NEAR(latitude, 40, 1e-9);
  EXPECT_NEAR(longitude, 30, 1e-9);
  // Along the x axis at the full radius lies the point 90 degrees east of the centre: on the
  // equator at 30 + 90 = 120.
  EXPECT_TRUE(ortho.InverseChecked(100, 0, latitude, longitude));  // on the rim: the eastern limb
  EXPECT_NEAR(latitude, 0, 1e-9);
  EXPECT_NEAR(longitude, 120, 1e-9);
}

// A ring point is the point at angular distance arcsin f in the direction of bearing
// j; compare with the direct formula of spherical trigonometry.
TEST(Tortho, RingAndRimPointsLieOnCirclesAboutTheCentre) {
  const double centres[][2] = {{-23.0, 0.84}, {40, -100}, {5, 179}};
  for (const auto& c : centres) {
    Tortho ortho;
    ortho.SetCentre(c[1], c[0], 1);
    for (double f : {0.3, 0.8, 1.0}) {
      for (double j = 0; j < 360; j += 37) {
        double latitude, longitude;
        // At f = 1 the ring is the rim itself, so RimPoint is used.
        if (f == 1.0)
          ortho.RimPoint(j, latitude, longitude);
        else
          ortho.RingPoint(f, j, latitude, longitude);
        // On a disc of radius 1, a point at distance f from the centre is arcsin f from it on the
        // sphere.
        const double r = std::asin(f), lat0 = c[0] * kDeg, b = j * kDeg;
        const double lat = std::asin(std::sin(lat0) * std::cos(r) + std::cos(lat0) * std::sin(r) * std::cos(b));
        const double lon = c[1] * kDeg + std::atan2(std::sin(b) * std::sin(r) * std::cos(lat0),
                                                    std::cos(r) - std::sin(lat0) * std::sin(lat));
        EXPECT_NEAR(latitude, lat / kDeg, 1e-6) << f << " " << j;
        // Longitudes are compared modulo 360, since either may be wrapped.
        EXPECT_NEAR(std::remainder(longitude - lon / kDeg, 360.0), 0, 1e-6) << f << " " << j;
      }
    }
  }
}

}  // namespace
