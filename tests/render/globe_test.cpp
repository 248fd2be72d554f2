// The small globe: rim haze, night mask, lights, and the pixels off the globe.
#include <gtest/gtest.h>

#include "render/globe.h"
#include "render/mix_colour.h"
#include "tests/render/render_fixture.h"

namespace {

const Colour kTexture = Colour::FromRgb(40, 120, 200);

Tglobe PlainGlobe(double viewLat, double viewLon) {
  Tglobe globe;
  globe.SetTexture(Picture(600, 300, kTexture));
  globe.ViewLatitude = viewLat;
  globe.ViewLongitude = viewLon;
  globe.Background = Colour::FromRgb(10, 20, 30);
  return globe;
}

TEST(MixColour, MovesEachChannelPartOfTheWay) {
  EXPECT_EQ(MixColour(kBlack, kWhite, 50), Colour::FromRgb(128, 128, 128));  // 127.5 to even
  EXPECT_EQ(MixColour(kTexture, kWhite, 0), kTexture);
  EXPECT_EQ(MixColour(kTexture, kBlack, 150), kBlack);  // limited to 100
  EXPECT_EQ(MixColour(kTexture, kBlack, -5), kTexture);
}

TEST(Tglobe, WithoutTheNightOnlyTheRimIsHazed) {
  Tglobe globe = PlainGlobe(51.5, 0);
  const Picture p = globe.RenderGlobe(201);
  ASSERT_EQ(p.Width(), 201);
  EXPECT_EQ(globe.GlobeSize, 201);
  EXPECT_EQ(globe.Progress, 100);
  EXPECT_EQ(p.Pixel(100, 100), kTexture);  // white shading: no haze
  EXPECT_EQ(p.Pixel(100, 60), kTexture);   // within half the radius
  EXPECT_EQ(p.Pixel(0, 0), globe.Background);
  EXPECT_EQ(p.Pixel(190, 190), globe.Background);
  // The shading falls linearly from half the radius to the rim: 99 of the radius's
  // 100 pixels out, the haze of light grey reaches about 59 percent.
  EXPECT_NEAR(p.Pixel(100, 1).Red(), 40 + (220 - 40) * 0.59, 4);
}

TEST(Tglobe, TheNightSideIsDarkenedByTheNightStrength) {
  for (double viewLon : {0.0, 180.0}) {
    Tglobe globe = PlainGlobe(0, viewLon);
    globe.SubSolarLatitude = 0;
    globe.SubSolarLongitude = 0;  // traced at 0.001
    globe.NightOn = true;
    globe.NightStrength = 70;
    globe.BuildNightMask();
    EXPECT_EQ(globe.NightMask().Pixel(300, 150), kWhite);
    EXPECT_EQ(globe.NightMask().Pixel(2, 150), kBlack);
    const Colour centre = globe.RenderGlobe(101).Pixel(50, 50);
    if (viewLon == 0)
      EXPECT_EQ(centre, kTexture);
    else
      EXPECT_EQ(centre, MixColour(kTexture, kBlack, 70));
  }
}

TEST(Tglobe, TheMaskHasASoftEdgeAndTheLightsShowByNightOnly) {
  Tglobe globe = PlainGlobe(0, 180);
  const Colour light = Colour::FromRgb(153, 120, 10);  // red 153: 60 percent
  globe.SetLights(Picture(600, 300, light));
  globe.SubSolarLatitude = 0;
  globe.SubSolarLongitude = 0;
  globe.NightOn = true;
  globe.NightStrength = 70;
  globe.BuildNightMask();
  // Grey steps across the terminator at 90 E (column 450).
  const Colour edge = globe.NightMask().Pixel(448, 150);
  EXPECT_GT(edge.Red(), 0);
  EXPECT_LT(edge.Red(), 255);
  // By night the mask holds the lights.
  EXPECT_EQ(globe.NightMask().Pixel(2, 150), light);
  Colour expected = MixColour(kTexture, kBlack, (100 - 60) * 70 / 100.0);
  expected = MixColour(expected, kWhite, 60);
  EXPECT_EQ(globe.RenderGlobe(101).Pixel(50, 50), expected);
  // By day the lights leave the texture alone.
  globe.ViewLongitude = 0;
  EXPECT_EQ(globe.RenderGlobe(101).Pixel(50, 50), kTexture);
}

TEST(Tglobe, AYellowBackgroundIsNotTakenForTheGlobe) {
  Tglobe globe = PlainGlobe(0, 0);
  globe.Background = kYellow;
  const Picture p = globe.RenderGlobe(80);
  EXPECT_EQ(p.Pixel(0, 0), kYellow);
  EXPECT_EQ(p.Pixel(40, 40), kTexture);
}

TEST(Tglobe, TinyOrTexturelessGlobesDrawOnlyTheBackground) {
  Tglobe none;
  none.Background = kYellow;
  EXPECT_EQ(none.RenderGlobe(10).Pixel(5, 5), kYellow);
  none.BuildNightMask();
  EXPECT_FALSE(none.LoadTexture("/no/such/texture.bmp"));
  Tglobe tiny = PlainGlobe(0, 0);
  EXPECT_EQ(tiny.RenderGlobe(1).Width(), 1);
  EXPECT_TRUE(tiny.RenderGlobe(0).IsEmpty());
  EXPECT_EQ(tiny.RenderGlobe(3).Pixel(1, 1), kTexture);
}

}  // namespace
