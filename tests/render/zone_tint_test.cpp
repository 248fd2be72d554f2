// The time-zone tint of the flat map, through the shading's first layer.
#include <gtest/gtest.h>

#include "mapdata/dra_writer.h"
#include "platform/gui/canvas.h"
#include "render/map_shader.h"
#include "render/zone_tint.h"
#include "tests/render/render_fixture.h"
#include "tests/settings/zone_fixture.h"

namespace {

// Builds a zone record whose single chain is the rectangle closed by repeating its south-west
// corner as the fifth point.
DraRecord Area(const std::string& id, double west, double south, double east, double north) {
  DraRecord r;
  r.type = 2;
  r.identifier = id;
  r.chains = {{{west, south}, {east, south}, {east, north}, {west, north}, {west, south}}};
  return r;
}

// One case per remainder: 0 mod 4 = 0, 13 mod 4 = 1, 22 mod 4 = 2, 7 mod 4 = 3.
TEST(ZoneTint, HourModFourGivesLightBlueRedYellowGreen) {
  EXPECT_EQ(ZoneTint::ColourOfHour(0), Colour::FromRgb(220, 240, 255));
  EXPECT_EQ(ZoneTint::ColourOfHour(13), Colour::FromRgb(255, 0, 0));
  EXPECT_EQ(ZoneTint::ColourOfHour(22), Colour::FromRgb(255, 255, 0));
  EXPECT_EQ(ZoneTint::ColourOfHour(7), Colour::FromRgb(0, 255, 0));
}

TEST(ZoneTint, EachZoneShowsItsLocalHourAtTheIntensityHalvedAndAntarcticaNone) {
  RenderData data("time zone intensity=60\nshadow=0\n");
  ZoneFixture zones(data.dir.Path());
  DraWriter areas;
  areas.Add(Area("Europe/London", -10, 40, 10, 60));
  areas.Add(Area("Asia/Kolkata", 70, 10, 90, 30));
  areas.Add(Area("Mars/Olympus", -120, 10, -100, 30));  // unknown: UTC
  areas.Add(Area("ANT", -60, -85, 60, -70));
  ASSERT_TRUE(areas.Save(data.dir.File("timezone.dra")));
  // The fifth field is the hour, so this is 12:00 UT; London shows hour 12 and Kolkata, 5.5 hours
  // ahead, shows 17:30, which counts as hour 17.
  const SystemTime noon{2024, 1, 1, 15, 12, 0, 0, 0};
  const auto settings = SettingsAt(data.dir.Path(), noon);
  MapShader shader(*settings);
  ASSERT_TRUE(shader.Load(data.dir.Path()));
  shader.ShadeLayer(0);
  // The tint keeps 30 percent: the base is laid over it at 70 (a = Round(178.5)).
  auto tinted = [&](Colour tint, QPoint at) {
    const Colour b = shader.BaseMap().Pixel(at.x(), at.y());
    return Colour::FromRgb(BlendChannel(tint.Red(), b.Red(), 178), BlendChannel(tint.Green(), b.Green(), 178),
                           BlendChannel(tint.Blue(), b.Blue(), 178));
  };
  auto pixel = [&](double lat, double lon) {
    // The cast truncates the fractional map position to the pixel that contains it.
    const QPointF p = shader.MapPixel(lat, lon);
    return QPoint(static_cast<int>(p.x()), static_cast<int>(p.y()));
  };
  // The pole point lies inside the square named ANT; the sea point at 0 N 30 W lies in none of the
  // four squares.
  const QPoint london = pixel(50, 0), kolkata = pixel(20, 80), nowhere = pixel(20, -110), pole = pixel(-80, 0),
               sea = pixel(0, -30);
  EXPECT_EQ(shader.Map().Pixel(london.x(), london.y()), tinted(ZoneTint::ColourOfHour(12), london));
  EXPECT_EQ(shader.Map().Pixel(kolkata.x(), kolkata.y()), tinted(ZoneTint::ColourOfHour(17), kolkata));  // 17:30
  EXPECT_EQ(shader.Map().Pixel(nowhere.x(), nowhere.y()), tinted(ZoneTint::ColourOfHour(12), nowhere));
  // Antarctica and the places without a zone are the base laid over themselves.
  EXPECT_EQ(shader.Map().Pixel(pole.x(), pole.y()), shader.BaseMap().Pixel(pole.x(), pole.y()));
  EXPECT_EQ(shader.Map().Pixel(sea.x(), sea.y()), shader.BaseMap().Pixel(sea.x(), sea.y()));
}

// The settings ask for full intensity, yet with no timezone.dra in the data folder the shaded
// first layer must equal the base map pixel for pixel.
TEST(ZoneTint, WithoutAZoneFileNothingIsTinted) {
  ZoneTint none("/no/such/timezone.dra");
  EXPECT_TRUE(none.Empty());
  RenderData data("time zone intensity=100\n");
  const auto settings = SettingsAt(data.dir.Path(), SystemTime{2024, 1, 1, 15, 12, 0, 0, 0});
  MapShader shader(*settings);
  ASSERT_TRUE(shader.Load(data.dir.Path()));
  shader.ShadeLayer(0);
  EXPECT_EQ(shader.Map().Image(), shader.BaseMap().Image());
}

}  // namespace
