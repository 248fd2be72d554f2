#pragma once
// A settings store over a small data directory of its own, at a fixed instant,
// and layouts of given window sizes: what the painters' tests draw from.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/display/layout.h"
#include "platform/gui/picture.h"
#include "settings/settings.h"
#include "tests/settings/zone_fixture.h"
#include "tests/support/temp_dir.h"

class PainterTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The settings of a home in London at a UTC instant ("2024-01-10T03:00:00"),
  // with more lines of "Settings.ini" when given. `locations` replaces the
  // locations file's text.
  std::unique_ptr<Tsettings> SettingsAt(const char* utc, const std::string& lines = "",
                                        const std::string& locations = "");
  // Moves the fixed clock and brings the settings' clock up to date.
  static void MoveClock(Tsettings& settings, const char* utc);

  static Layout LayoutOf(int width, int height, int format);

  TempDir dir;
  ZoneFixture zones{dir.Path()};
};

// A stand-in for "moon.bmp": 350 × 350, a grey disc of radius 172 on black.
Picture PlainFullMoon();
// Pixels of the picture of exactly that colour.
int CountOf(const Picture& picture, Colour colour, const QRect& area);
