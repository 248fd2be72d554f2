// The night polygon: which pixels of a whole-world picture it selects, for
// sub-points on the equator, in the tropics and next to 180 degrees, on
// equirectangular and Mercator pictures.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "astro/angles.h"
#include "render/shadow.h"

namespace {

constexpr int kW = 720, kH = 360;

// The great-circle distance in degrees.
double Distance(double lat1, double lon1, double lat2, double lon2) {
  const double a = lat1 * kDegToRad, b = lat2 * kDegToRad, d = (lon2 - lon1) * kDegToRad;
  return std::acos(std::clamp(std::sin(a) * std::sin(b) + std::cos(a) * std::cos(b) * std::cos(d), -1.0, 1.0)) *
         kRadToDeg;
}

PixelOfPlace Equirectangular(int w, int h) {
  return [=](double lat, double lon) { return LatLonToPixel(lat, lon, w, h, false); };
}

bool Selects(const QPainterPath& path, int x, int y) { return path.contains(QPointF(x + 0.5, y + 0.5)); }

// Every pixel of the picture more than `margin` degrees from the terminator is
// selected exactly when it lies more than 90 degrees from the sub-point.
void ExpectNightSide(double lat0, double lon0, double margin = 1.5) {
  const QPainterPath path =
      FarSidePath(TraceFarSide(lat0, lon0, 90, Equirectangular(kW, kH)), QRect(0, 0, kW, kH));
  int wrong = 0, checked = 0;
  for (int y = 0; y < kH; y += 4) {
    for (int x = 0; x < kW; x += 4) {
      const double lon = (x + 0.5) * 360.0 / kW - 180, lat = 90 - (y + 0.5) * 180.0 / kH;
      const double d = Distance(lat, lon, lat0, lon0);
      if (std::fabs(d - 90) < margin) continue;
      ++checked;
      if (Selects(path, x, y) != (d > 90)) ++wrong;
    }
  }
  EXPECT_GT(checked, 12000);
  EXPECT_EQ(wrong, 0) << "sub-point " << lat0 << ", " << lon0;
}

TEST(LatLonToPixel, EquirectangularCountsRowsUpFromTheBottomEdge) {
  EXPECT_EQ(LatLonToPixel(0, 0, 1600, 800, false), QPoint(800, 400));
  EXPECT_EQ(LatLonToPixel(90, -180, 1600, 800, false), QPoint(0, 0));
  EXPECT_EQ(LatLonToPixel(-90, 180, 1600, 800, false), QPoint(1600, 800));
  EXPECT_EQ(LatLonToPixel(23.4, -90, 1600, 800, false), QPoint(400, 296));
  // A picture taller than 2:1 keeps W / 360 pixels per degree from its bottom edge.
  EXPECT_EQ(LatLonToPixel(90, 0, 1600, 900, false), QPoint(800, 100));
  EXPECT_EQ(LatLonToPixel(-90, 0, 1600, 900, false), QPoint(800, 900));
}

TEST(LatLonToPixel, MercatorLimitsLatitudesToSeventyDegrees) {
  // The program's Mercator pictures: 1600 × 880, the equator on the middle row.
  EXPECT_EQ(LatLonToPixel(0, 0, 1600, 880, true), QPoint(800, 440));
  EXPECT_EQ(LatLonToPixel(0, -180, 1600, 880, true).x(), 0);
  EXPECT_EQ(LatLonToPixel(0, 180, 1600, 880, true).x(), 1600);
  const int north = LatLonToPixel(70, 0, 1600, 880, true).y();
  const int south = LatLonToPixel(-70, 0, 1600, 880, true).y();
  EXPECT_EQ(north, 0);
  EXPECT_EQ(south, 880);
  for (double lat : {70.5, 80.0, 89.9, 90.0}) {
    EXPECT_EQ(LatLonToPixel(lat, 10, 1600, 880, true).y(), north) << lat;
    EXPECT_EQ(LatLonToPixel(-lat, 10, 1600, 880, true).y(), south) << lat;
  }
  // The ellipsoid's northing at 45 degrees: 5 591 295.9 m, at 25 046.9 m per pixel.
  EXPECT_EQ(LatLonToPixel(45, 0, 1600, 880, true).y(), 440 - 223);
}

TEST(NightPolygon, SelectsTheSideMoreThanNinetyDegreesFromTheSubPoint) {
  const struct {
    double lat, lon;
  } subPoints[] = {
      {23.4, 0},     {-23.4, 0},   {23.4, -120}, {-23.4, 135},  // solstices
      {23.4, 179.7}, {23.4, -179.7}, {-12, 179.2}, {-12, -179.2},  // next to 180 degrees
      {0, 0},        {0, 100},     {0, -100},    {0, 180},     {0, -90},  // equinoxes
      {0.0001, 45},  {-0.0001, -135},  {0.5, 170}, {89, 10}, {-89.5, -60},
  };
  for (const auto& s : subPoints) ExpectNightSide(s.lat, s.lon);
}

TEST(NightPolygon, AtAnEquinoxTheCornersCloseTheRegionAroundTheDayLoop) {
  // The circle runs through both poles and crosses 180 degrees nowhere: the outline
  // is the loop around the day side, and the picture's corners make the night the
  // region outside it.
  const FarSide side = TraceFarSide(0, 0, 90, Equirectangular(kW, kH));
  EXPECT_TRUE(side.outside);
  EXPECT_EQ(side.outline.size(), 361u);
  const QPainterPath path = FarSidePath(side, QRect(0, 0, kW, kH));
  for (const QPoint corner : {QPoint(0, 0), QPoint(kW - 1, 0), QPoint(0, kH - 1), QPoint(kW - 1, kH - 1)})
    EXPECT_TRUE(Selects(path, corner.x(), corner.y())) << corner.x() << "," << corner.y();
  EXPECT_FALSE(Selects(path, kW / 2, kH / 2));
  EXPECT_FALSE(Selects(path, kW / 2, 2));  // the day reaches the pole rows
  EXPECT_FALSE(Selects(path, kW / 2, kH - 3));
  // Away from longitude 0 the same loop, cut at 180 degrees, still has the night
  // outside it: with the Sun over 100 E the night is centred on 80 W.
  const QPainterPath east = FarSidePath(TraceFarSide(0, 100, 90, Equirectangular(kW, kH)), QRect(0, 0, kW, kH));
  const QPoint midnight = LatLonToPixel(0, -80, kW, kH, false), noon = LatLonToPixel(0, 100, kW, kH, false);
  EXPECT_TRUE(Selects(east, midnight.x(), midnight.y()));
  EXPECT_TRUE(Selects(east, midnight.x(), 5));
  EXPECT_FALSE(Selects(east, noon.x(), noon.y()));
  EXPECT_FALSE(Selects(east, noon.x(), kH - 5));
}

TEST(NightPolygon, InNorthernSummerTheSouthPoleIsInside) {
  const FarSide side = TraceFarSide(23.4, 0, 90, Equirectangular(kW, kH));
  EXPECT_FALSE(side.outside);
  EXPECT_EQ(side.outline.size(), 365u);  // one crossing of 180 degrees: four points more
  const QPainterPath path = FarSidePath(side, QRect(0, 0, kW, kH));
  for (int x = 0; x < kW; x += 7) {
    EXPECT_TRUE(Selects(path, x, kH - 1)) << x;  // the southern polar region
    EXPECT_FALSE(Selects(path, x, 0)) << x;      // the midnight Sun
  }
}

TEST(NightPolygon, CrossingsOfTheDateLineGoToTheFarPoleAndBackInEitherDirection) {
  // Looks in the outline for the four inserted points: an edge, the far pole's row
  // at that edge and at the other edge, and the other edge.
  auto crossings = [](const FarSide& side, int poleRow) {
    int eastward = 0, westward = 0;
    const auto& o = side.outline;
    for (size_t i = 0; i + 3 < o.size(); ++i) {
      if (o[i + 1].y() != poleRow || o[i + 2].y() != poleRow) continue;
      if (o[i].x() == kW && o[i + 1].x() == kW && o[i + 2].x() == 0 && o[i + 3].x() == 0) ++eastward;
      if (o[i].x() == 0 && o[i + 1].x() == 0 && o[i + 2].x() == kW && o[i + 3].x() == kW) ++westward;
    }
    return std::pair(eastward, westward);
  };
  // The trace runs clockwise round the sub-point, so it meets 180 degrees going west
  // when the Sun is north of the equator and going east when it is south; either
  // way the outline goes along the edge to the far pole and comes back at the other.
  for (double lon0 : {100.0, -100.0, 0.0}) {
    EXPECT_EQ(crossings(TraceFarSide(23.4, lon0, 90, Equirectangular(kW, kH)), kH), std::pair(0, 1)) << lon0;
    EXPECT_EQ(crossings(TraceFarSide(-23.4, lon0, 90, Equirectangular(kW, kH)), 0), std::pair(1, 0)) << lon0;
  }
  ExpectNightSide(23.4, 100);
  ExpectNightSide(23.4, -100);
  ExpectNightSide(-23.4, 100);
  ExpectNightSide(-23.4, -100);
}

TEST(NightPolygon, OnAMercatorPictureThePolesLieOnTheRowsOfSeventyDegrees) {
  const int w = 1600, h = 880;
  const PixelOfPlace mercator = [=](double lat, double lon) { return LatLonToPixel(lat, lon, w, h, true); };
  const int row70n = LatLonToPixel(70, 0, w, h, true).y(), row70s = LatLonToPixel(-70, 0, w, h, true).y();
  for (double lat0 : {23.4, -23.4}) {
    const FarSide side = TraceFarSide(lat0, 30, 90, mercator);
    int onPoleRow = 0;
    for (const QPoint& p : side.outline) {
      EXPECT_GE(p.y(), row70n);
      EXPECT_LE(p.y(), row70s);
      if (p.y() == (lat0 > 0 ? row70s : row70n)) ++onPoleRow;
    }
    EXPECT_GE(onPoleRow, 2) << lat0;  // the two inserted pole corners at least
    const QPainterPath path = FarSidePath(side, QRect(0, 0, w, h));
    EXPECT_TRUE(Selects(path, w / 2, lat0 > 0 ? h - 1 : 0));
    EXPECT_FALSE(Selects(path, w / 2, lat0 > 0 ? 0 : h - 1));
  }
}

TEST(Tshadow, StoresTheSubPointsAndIgnoresTheSeconds) {
  Tshadow shadow;
  // Northern solstice 2024: 20 June 20:51 UT, the Sun over 23.44 N, 132.3 W.
  const SystemTime solstice{2024, 6, 4, 20, 20, 51, 0, 0};
  shadow.DrawNightPolygon(1600, 800, solstice, false);
  EXPECT_NEAR(shadow.SunLatitude, 23.44, 0.05);
  EXPECT_NEAR(shadow.SunLongitude, -132.3, 0.2);
  EXPECT_EQ(shadow.SunPixel, LatLonToPixel(shadow.SunLatitude, shadow.SunLongitude, 1600, 800, false));
  const double lat = shadow.SunLatitude, lon = shadow.SunLongitude;
  SystemTime later = solstice;
  later.wSecond = 59;
  later.wMilliseconds = 999;
  const QPainterPath a = shadow.DrawNightPolygon(1600, 800, later, false);
  EXPECT_EQ(shadow.SunLatitude, lat);
  EXPECT_EQ(shadow.SunLongitude, lon);
  // The Moon's call leaves the Sun's values and stores the Moon's pixel.
  shadow.DrawNightPolygon(1600, 800, solstice, true);
  EXPECT_EQ(shadow.SunLatitude, lat);
  EXPECT_NE(shadow.MoonPixel, QPoint());
  shadow.MercatorMode = true;
  shadow.DrawNightPolygon(1600, 880, solstice, false);
  EXPECT_EQ(shadow.SunPixel, LatLonToPixel(lat, lon, 1600, 880, true));
  EXPECT_FALSE(a.isEmpty());
}

}  // namespace
