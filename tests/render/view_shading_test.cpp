// The zoomed view's shading steps on small views: which pixels a circle's blend
// reaches, the twilight rings, and the night picture.
#include <vector>

#include <gtest/gtest.h>

#include "astro/angles.h"
#include "platform/gui/canvas.h"
#include "platform/rounding.h"
#include "render/view_shading.h"

namespace {

// The whole world at one degree per pixel: 360 × 180.
const ViewWindow kWorld{90, -180, 1.0};

// Lays white over black beyond the circle and tells where the blend reached.
Picture Blended(double radiusFactor, double lat, double lon, const ViewWindow& view = kWorld, int width = 360,
                int height = 180) {
  Picture destination(width, height, kBlack);
  const Picture source(width, height, kWhite);
  BodyCircle(destination, -100, source, radiusFactor, view, lat * kDegToRad, lon * kDegToRad);
  return destination;
}

bool Reached(const Picture& p, const ViewWindow& view, double lat, double lon) {
  const QPoint at = view.GeoToView(lat, lon);
  return p.Pixel(at.x(), at.y()) == kWhite;
}

TEST(TwilightRings, TenRingsAtZoomHundredAndTwentyAtTwoHundred) {
  std::vector<int> percents;
  for (const TwilightRing& r : TwilightRingsFor(100)) percents.push_back(r.percent);
  EXPECT_EQ(percents, (std::vector<int>{1, 2, 3, 6, 9, 11, 14, 17, 18, 20}));
  percents.clear();
  for (const TwilightRing& r : TwilightRingsFor(200)) percents.push_back(r.percent);
  EXPECT_EQ(percents, (std::vector<int>{1, 1, 1, 1, 1, 2, 2, 3, 4, 5, 5, 6, 7, 7, 8, 9, 9, 10, 10, 10}));
  const auto rings = TwilightRingsFor(200);
  EXPECT_DOUBLE_EQ(rings.front().radiusFactor, 0.9975 + 0.005 / 20);
  EXPECT_DOUBLE_EQ(rings.back().radiusFactor, 1.0025);
  // The first ring 86.2 degrees from the sub-solar point, the last 94.05.
  EXPECT_NEAR(std::asin(rings.front().radiusFactor) * kRadToDeg, 86.2, 0.05);
  EXPECT_NEAR(180 - std::asin(2 - rings.back().radiusFactor) * kRadToDeg, 94.05, 0.01);
}

TEST(BodyCircle, ACircleAboutNoPoleTakesTheViewsCornersAndBlendsOutsideIt) {
  // 30 degrees about 0 N 0 E.
  const Picture p = Blended(0.5, 0, 0);
  EXPECT_FALSE(Reached(p, kWorld, 0, 0));
  EXPECT_FALSE(Reached(p, kWorld, 25, 5));
  EXPECT_TRUE(Reached(p, kWorld, 0, 40));
  for (const QPoint corner : {QPoint(0, 0), QPoint(359, 0), QPoint(0, 179), QPoint(359, 179)})
    EXPECT_EQ(p.Pixel(corner.x(), corner.y()), kWhite);
}

TEST(BodyCircle, ACircleAcrossTheDateLineStaysACircle) {
  // 30 degrees about 0 N 170 E: the cap reaches 160 W.
  const Picture p = Blended(0.5, 0, 170);
  for (double lon : {145.0, 170.0, 179.0, -179.5, -165.0}) EXPECT_FALSE(Reached(p, kWorld, 0, lon)) << lon;
  for (double lon : {130.0, -150.0, 0.0}) EXPECT_TRUE(Reached(p, kWorld, 0, lon)) << lon;
  EXPECT_TRUE(Reached(p, kWorld, 60, 170));
}

TEST(BodyCircle, BeyondNinetyDegreesTheBlendFillsTheCapAboutTheAntipode) {
  // f = 1.5: 150 degrees from 0 N 0 E, the cap of 30 degrees about 0 N 180 E.
  Picture p = Blended(1.5, 0, 0);
  EXPECT_TRUE(Reached(p, kWorld, 0, 179));
  EXPECT_TRUE(Reached(p, kWorld, 0, -160));
  EXPECT_FALSE(Reached(p, kWorld, 0, 0));
  EXPECT_FALSE(Reached(p, kWorld, 0, 140));
  EXPECT_FALSE(Reached(p, kWorld, 60, 180));
  // Far from the equator the antipode's cap holds a pole.
  p = Blended(1.5, 70, 0);  // the cap about 70 S 180 E holds the south pole
  EXPECT_TRUE(Reached(p, kWorld, -89, 0));
  EXPECT_TRUE(Reached(p, kWorld, -70, 179));
  EXPECT_FALSE(Reached(p, kWorld, 0, 0));
  EXPECT_FALSE(Reached(p, kWorld, 89, 90));
}

TEST(BodyCircle, AViewPastTheDateLineIsBlendedOncePerPixel) {
  // A view from 30 E eastwards past 180 to 320 E (that is 40 W): 290 × 90 pixels of
  // one degree.
  const ViewWindow view{45, 30, 1.0};
  const int w = 290, h = 90;
  Picture destination(w, h, kBlack);
  const Picture source(w, h, kWhite);
  // 60 degrees about 0 N 0 E: everything farther, at 50 percent (a = 128).
  BodyCircle(destination, -50, source, std::sin(60 * kDegToRad), view, 0, 0);
  const Colour half = Colour::FromRgb(128, 128, 128);
  auto at = [&](double lat, double lon) {
    const QPoint p = view.GeoToView(lat, lon);
    return destination.Pixel(p.x(), p.y());
  };
  EXPECT_EQ(at(0, 40), kBlack);         // inside the circle
  EXPECT_EQ(at(0, 100), half);          // east of it
  EXPECT_EQ(at(0, 190), half);          // past 180: 170 W
  EXPECT_EQ(at(0, 320 - 1), kBlack);    // 41 W, inside the circle again
  EXPECT_EQ(at(0, 290), half);          // 70 W
}

TEST(MakeNightImage, DarkensTowardsTheLightsOrBlackAndGivesTheMoonlitSkyItsDayBack) {
  const Picture day(360, 180, Colour::FromRgb(200, 100, 50));
  const Picture lights(360, 180, Colour::FromRgb(0, 0, 250));
  Picture night;
  // The Moon over 0 N 90 E.
  const double moonLat = 0, moonLon = 90 * kDegToRad;
  MakeNightImage(day, lights, night, 40, 0, true, kWorld, moonLat, moonLon);
  EXPECT_EQ(night.Pixel(10, 10), Colour::FromRgb(BlendChannel(200, 0, 102), BlendChannel(100, 0, 102),
                                                 BlendChannel(50, 250, 102)));  // 40 percent: 102
  MakeNightImage(day, lights, night, 40, 0, false, kWorld, moonLat, moonLon);
  EXPECT_EQ(night.Pixel(10, 10), Colour::FromRgb(BlendChannel(200, 0, 102), BlendChannel(100, 0, 102),
                                                 BlendChannel(50, 0, 102)));
  MakeNightImage(day, Picture(), night, 40, 0, true, kWorld, moonLat, moonLon);
  EXPECT_EQ(night.Pixel(10, 10).Red(), BlendChannel(200, 0, 102));  // no lights picture: black
  // Moonlight 25 percent (a = 64) of the day laid back where the Moon is up.
  MakeNightImage(day, lights, night, 40, 25, false, kWorld, moonLat, moonLon);
  const QPoint underMoon = kWorld.GeoToView(0, 90), moonDown = kWorld.GeoToView(0, -90);
  const int dark = BlendChannel(200, 0, 102);
  EXPECT_EQ(night.Pixel(underMoon.x(), underMoon.y()).Red(), BlendChannel(dark, 200, 64));
  EXPECT_EQ(night.Pixel(moonDown.x(), moonDown.y()).Red(), dark);
}

TEST(TwilightRings, TheDeepNightReceivesEveryRing) {
  Picture day(360, 180, kWhite);
  const Picture night(360, 180, kBlack);
  // The Sun over 0 N 0 E at zoom 100.
  TwilightRings(day, night, 100, kWorld, 0, 0);
  auto red = [&](double lon) {
    const QPoint p = kWorld.GeoToView(0, lon);
    return day.Pixel(p.x(), p.y()).Red();
  };
  EXPECT_EQ(red(0), 255);  // full day
  EXPECT_EQ(red(80), 255);
  // Every ring darkens a little more across the band; about a third of the white
  // is left in the deep night.
  EXPECT_LT(red(92), 255);
  EXPECT_GT(red(92), red(100));
  // The ten blends combined exactly: the day keeps Π (1 − a_i).
  double dayLeft = 1;
  for (const TwilightRing& r : TwilightRingsFor(100)) dayLeft *= 1 - BlendAlpha(r.percent) / 255.0;
  EXPECT_EQ(red(150), RoundToInt(255 * dayLeft));
  EXPECT_NEAR(dayLeft, 0.34, 0.02);
}

TEST(TwilightRings, ACloseViewKeepsItsNight) {
  // At zoom 3200 the band is 320 rings of 1 percent (a = 3 / 255). Blended in 8-bit
  // steps, a channel within 42 of the night's would never move; combined exactly the
  // deep night is the night picture's.
  Picture day(360, 180, Colour::FromRgb(100, 100, 100));
  const Picture night(360, 180, Colour::FromRgb(60, 60, 60));
  TwilightRings(day, night, 3200, kWorld, 0, 0);
  auto red = [&](double lon) {
    const QPoint p = kWorld.GeoToView(0, lon);
    return day.Pixel(p.x(), p.y()).Red();
  };
  EXPECT_EQ(red(80), 100);
  EXPECT_EQ(red(150), 61);  // 60 + 40 × (252 / 255)^320 = 60.9
  // Across the band the night deepens step by step.
  for (double lon = 85.5; lon < 95; lon += 1) EXPECT_GE(red(lon), red(lon + 1)) << lon;
  EXPECT_GT(red(88.5), red(92.5));
}

}  // namespace
