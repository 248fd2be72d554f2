// The four shading layers of the flat map, checked pixel by pixel against the
// blend rule: a = Round(percent × 255 / 100) / 255 per blend.
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "astro/angles.h"
#include "render/map_shader.h"
#include "tests/render/render_fixture.h"

namespace {

// 2024-03-02 12:00 UT: the Sun over 6.9 S 3.0 E, the Moon over 23.2 S 105.7 W, so
// that day, moonlit night and dark night all have room on the map.
const SystemTime kInstant{2024, 3, 6, 2, 12, 0, 0, 0};

// Great-circle distance in degrees by the spherical law of cosines; the clamp keeps the cosine
// within acos's domain when rounding pushes it just past ±1, as for equal or opposite points.
double Distance(double lat1, double lon1, double lat2, double lon2) {
  const double a = lat1 * kDegToRad, b = lat2 * kDegToRad, d = (lon2 - lon1) * kDegToRad;
  return std::acos(std::clamp(std::sin(a) * std::sin(b) + std::cos(a) * std::cos(b) * std::cos(d), -1.0, 1.0)) *
         kRadToDeg;
}

// NearAnEdge marks pixels within 2 degrees of either terminator, where the tests make no check.
enum class Sky { Day, MoonlitNight, DarkNight, NearAnEdge };

// Where a pixel of the 720 × 360 map lies, by the distances to the sub-points.
struct SkyMap {
  explicit SkyMap(const SystemTime& utc) {
    Tobserver observer;
    Tsun sun(observer);
    SubPointAt(observer, sun, utc, false, sunLat, sunLon);
    SubPointAt(observer, sun, utc, true, moonLat, moonLon);
  }
  Sky At(int x, int y) const {
    // Pixel centres at 2 pixels per degree: x 0 is longitude −179.75, and y 0 is latitude 89.75.
    const double lon = (x + 0.5) / 2 - 180, lat = 90 - (y + 0.5) / 2;
    const double sun = Distance(lat, lon, sunLat, sunLon), moon = Distance(lat, lon, moonLat, moonLon);
    if (std::fabs(sun - 90) < 2 || std::fabs(moon - 90) < 2) return Sky::NearAnEdge;
    // Within 90 degrees of the Sun it is day whatever the Moon does; otherwise the Moon's distance
    // splits the night.
    if (sun < 90) return Sky::Day;
    return moon < 90 ? Sky::MoonlitNight : Sky::DarkNight;
  }
  // Sub-points in degrees, filled by SubPointAt for the Sun and then, with its flag set, for the
  // Moon.
  double sunLat, sunLon, moonLat, moonLon;
};

// The largest channel difference of a pixel from the real-valued expectation.
double Off(Colour actual, Colour base, double factor) {
  // Darkening towards black with weight a leaves each channel at base × (1 − a / 255), which is
  // the factor passed here.
  return std::max({std::fabs(actual.Red() - base.Red() * factor), std::fabs(actual.Green() - base.Green() * factor),
                   std::fabs(actual.Blue() - base.Blue() * factor)});
}

// Runs the four layers in ascending order, the same order the tests that call them one by one use.
void ShadeAll(MapShader& shader) {
  for (int layer = 0; layer <= 3; ++layer) shader.ShadeLayer(layer);
}

TEST(MapShader, DayKeepsTheBaseAndTheNightIsDarkenedOnceOrTwice) {
  RenderData data("shadow=30\nmoonlight=30\nwith night lights=0\n");
  const auto settings = SettingsAt(data.dir.Path(), kInstant);
  MapShader shader(*settings);
  ASSERT_TRUE(shader.Load(data.dir.Path()));
  ShadeAll(shader);
  const SkyMap sky(kInstant);
  const Picture& base = shader.BaseMap();
  const Picture& map = shader.Map();
  // The expected weights fit 30 × (100 − 30) / 100 = 21 percent, 54 of 255, for the moonlit night,
  // and a further 30 × 30 / 100 = 9 percent, 23 of 255, where the Moon is down.
  const double once = 1 - 54.0 / 255, twice = once * (1 - 23.0 / 255);
  int counts[3] = {0, 0, 0};
  for (int y = 0; y < 360; ++y) {
    for (int x = 0; x < 720; ++x) {
      const Colour b = base.Pixel(x, y), m = map.Pixel(x, y);
      switch (sky.At(x, y)) {
        case Sky::Day:
          ++counts[0];
          ASSERT_EQ(m, b) << x << "," << y;
          break;
        case Sky::MoonlitNight:
          ++counts[1];
          ASSERT_LE(Off(m, b, once), 1.0) << x << "," << y;
          break;
        case Sky::DarkNight:
          ++counts[2];
          // Two rounded blends allow up to two levels of error instead of one.
          ASSERT_LE(Off(m, b, twice), 2.0) << x << "," << y;
          break;
        case Sky::NearAnEdge:
          break;
      }
    }
  }
  // Each of day, moonlit night and dark night covers over 10 000 of the 259 200 pixels, so
  // kInstant really exercises all three.
  for (int n : counts) EXPECT_GT(n, 10000);
  // The symbols' places of the last shading.
  EXPECT_NEAR(shader.SunLatitude(), sky.sunLat, 1e-9);
  EXPECT_NEAR(shader.SunLongitude(), sky.sunLon, 1e-9);
  // The pixels are those of a 720 × 360 equirectangular picture, not a Mercator one.
  EXPECT_EQ(shader.SunPixel(), LatLonToPixel(sky.sunLat, sky.sunLon, 720, 360, false));
  EXPECT_EQ(shader.MoonPixel(), LatLonToPixel(sky.moonLat, sky.moonLon, 720, 360, false));
}

TEST(MapShader, WithoutMoonlightTheWholeNightIsDarkenedOnceByTheShadow) {
  RenderData data("shadow=30\nmoonlight=0\nwith night lights=0\n");
  const auto settings = SettingsAt(data.dir.Path(), kInstant);
  MapShader shader(*settings);
  ASSERT_TRUE(shader.Load(data.dir.Path()));
  shader.ShadeLayer(0);
  shader.ShadeLayer(1);
  const Picture afterOne = shader.Night();
  shader.ShadeLayer(2);
  // With moonlight 0 the night picture is the same after layer 2 as after layer 1.
  EXPECT_EQ(shader.Night().Image(), afterOne.Image());  // layer 2 skipped
  shader.ShadeLayer(3);
  const SkyMap sky(kInstant);
  const double once = 1 - 76.0 / 255;  // 30 percent: a = Round(76.5) = 76
  for (int y = 0; y < 360; y += 3)
    for (int x = 0; x < 720; x += 3) {
      const Sky s = sky.At(x, y);
      if (s == Sky::MoonlitNight || s == Sky::DarkNight) {
        ASSERT_LE(Off(shader.Map().Pixel(x, y), shader.BaseMap().Pixel(x, y), once), 1.0) << x << "," << y;
      }
    }
}

TEST(MapShader, NoShadowLeavesTheNightLikeTheDayAndNoTintLeavesAnExactCopy) {
  RenderData data("shadow=0\nmoonlight=30\ntime zone intensity=0\n");
  const auto settings = SettingsAt(data.dir.Path(), kInstant);
  MapShader shader(*settings);
  ASSERT_TRUE(shader.Load(data.dir.Path()));
  shader.ShadeLayer(0);
  // With shadow 0 and time zone intensity 0, no layer changes the base picture.
  EXPECT_EQ(shader.Map().Image(), shader.BaseMap().Image());
  for (int layer = 1; layer <= 3; ++layer) shader.ShadeLayer(layer);
  EXPECT_EQ(shader.Map().Image(), shader.BaseMap().Image());
}

TEST(MapShader, NightLightsShowThroughTheNight) {
  RenderData data("shadow=30\nmoonlight=30\nwith night lights=1\n");
  const auto settings = SettingsAt(data.dir.Path(), kInstant);
  MapShader shader(*settings);
  ASSERT_TRUE(shader.Load(data.dir.Path()));
  ShadeAll(shader);
  const SkyMap sky(kInstant);
  // One blend of the lights at 21 percent (a = 54) where the Moon is up.
  int checked = 0;
  for (int y = 0; y < 360; y += 5)
    for (int x = 0; x < 720; x += 5) {
      if (sky.At(x, y) != Sky::MoonlitNight) continue;
      const Colour b = shader.BaseMap().Pixel(x, y), l = shader.Lights().Pixel(x, y), m = shader.Map().Pixel(x, y);
      // Only the green channel is checked: the base blended towards the lights with weight 54.
      ASSERT_NEAR(m.Green(), b.Green() * (1 - 54.0 / 255) + l.Green() * 54.0 / 255, 1.0) << x << "," << y;
      ++checked;
    }
  // Sampling every fifth pixel must still find over 100 moonlit pixels.
  EXPECT_GT(checked, 100);
}

TEST(MapShader, MissingOrOddSizedLightsStillDarkenTheNight) {
  // Without the lights picture the night is darkened towards black, as with the
  // lights turned off.
  RenderData data("shadow=30\nmoonlight=0\nwith night lights=1\n", false);
  const auto settings = SettingsAt(data.dir.Path(), kInstant);
  MapShader shader(*settings);
  ASSERT_TRUE(shader.Load(data.dir.Path()));
  // Load still succeeds without lllights.bmp, and the lights picture is left empty.
  EXPECT_TRUE(shader.Lights().IsEmpty());
  ShadeAll(shader);
  const SkyMap sky(kInstant);
  const Picture& base = shader.BaseMap();
  for (int y = 0; y < 360; y += 4)
    for (int x = 0; x < 720; x += 4)
      if (sky.At(x, y) == Sky::DarkNight) {
        // The dark night is darkened once at 30 percent, 76 of 255.
        ASSERT_LE(Off(shader.Map().Pixel(x, y), base.Pixel(x, y), 1 - 76.0 / 255), 1.0);
      }

  // Lights of another size are fitted to the base picture.
  PatternPicture(300, 150).SaveBmp(data.dir.File("lllights.bmp"));
  // Loading again on the same shader picks up the new 300 × 150 lights and resizes them to the
  // base picture.
  ASSERT_TRUE(shader.Load(data.dir.Path()));
  EXPECT_EQ(shader.Lights().Rect(), shader.BaseMap().Rect());
}

TEST(MapShader, WithoutABasePictureTheLayersDoNothing) {
  TempDir dir;
  const auto settings = SettingsAt(dir.Path(), kInstant);
  MapShader shader(*settings);
  EXPECT_FALSE(shader.Load(dir.Path()));
  // Without llworld.iig, Load fails and the error names the missing file; the layers and
  // PrepareGlobe then produce empty pictures.
  EXPECT_NE(shader.Error().find(dir.File("llworld.iig")), std::string::npos) << shader.Error();
  ShadeAll(shader);
  EXPECT_TRUE(shader.Map().IsEmpty());
  EXPECT_TRUE(shader.PrepareGlobe(100).IsEmpty());
}

}  // namespace
