// Runs the built lumivane-cli "render" on data directories made by the test.
#include <cmath>
#include <map>
#include <string>

#include <QDir>
#include <QStringList>
#include <gtest/gtest.h>

#include "astro/angles.h"
#include "mapdata/raster/ini_image.h"
#include "render/shadow.h"
#include "tests/cli/cli_run.h"
#include "tests/render/render_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The instant every Render call passes with --utc.
const char* const kInstant = "2024-03-02T12:00:00";

// Every file of the directory with its bytes.
std::map<std::string, std::string> Contents(const TempDir& dir) {
  // Hidden files are listed too, so a before-and-after comparison also catches any dot file a
  // render writes.
  std::map<std::string, std::string> files;
  for (const QString& name : QDir(Q(dir.Path())).entryList(QDir::Files | QDir::Hidden))
    files[name.toStdString()] = dir.Read(name.toStdString());
  return files;
}

CliRun Render(const TempDir& data, const QStringList& more) {
  return RunCli(QStringList{"render", "--data", Q(data.Path()), "--utc", kInstant} + more);
}

// An error must be exactly one line on stderr with nothing on stdout; when naming is given, that
// text must also appear in the message.
void ExpectOneLineError(const CliRun& run, int status, const std::string& naming = "") {
  EXPECT_EQ(run.status, status) << run.err.toStdString();
  EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
  EXPECT_TRUE(run.out.isEmpty());
  if (!naming.empty()) {
    EXPECT_TRUE(run.err.contains(Q(naming).toUtf8())) << run.err.toStdString();
  }
}

// The refusals cover an unknown or missing extension, a whole-display render, --size with
// --map-only, a globe size of 100 with --map-only, a globe size of 0 or 12.5, and --set values
// that lack "=", name an unknown setting or are not numbers.
TEST(RenderCommand, RefusesBadCommandLinesWithStatusTwo) {
  RenderData data("");
  TempDir out;
  const QString png = Q(out.File("map.png"));
  const QStringList bad[] = {
      {"--out", Q(out.File("map.jpg")), "--map-only"},
      {"--out", Q(out.File("map")), "--map-only"},
      {"--out", png},                                      // the whole display: not yet
      {"--out", png, "--size", "1280x720"},                // not yet
      {"--out", png, "--map-only", "--size", "1280x720"},  // the map has its own size
      {"--out", png, "--map-only", "--globe", "100"},
      {"--out", png, "--globe", "0"},
      {"--out", png, "--globe", "12.5"},
      {"--out", png, "--map-only", "--set", "shadow"},
      {"--out", png, "--map-only", "--set", "darkness=3"},
      {"--out", png, "--map-only", "--set", "shadow=dark"},
  };
  for (const QStringList& args : bad) {
    const CliRun run = Render(data.dir, args);
    ExpectOneLineError(run, 2);
    // A refused command line must not leave even a partial picture behind.
    EXPECT_FALSE(QFile::exists(png)) << args.join(' ').toStdString();
  }
  // Whole-display requests get their own message instead of a generic refusal.
  EXPECT_TRUE(Render(data.dir, {"--out", png}).err.contains("not available yet"));
  EXPECT_TRUE(Render(data.dir, {"--out", png, "--size", "1280x720"}).err.contains("not available yet"));
}

TEST(RenderCommand, MissingOrUnreadableDataIsAOneLineMessageNamingIt) {
  TempDir dir;
  const QString png = Q(dir.File("map.png"));
  // A data folder that does not exist is status 1, and the message names its path.
  ExpectOneLineError(RunCli({"render", "--data", Q(dir.File("nowhere")), "--utc", kInstant, "--out", png, "--map-only"}),
                     1, dir.File("nowhere"));
  // No world picture, then an empty one.
  ExpectOneLineError(Render(dir, {"--out", png, "--map-only"}), 1, dir.File("llworld.iig"));
  dir.Write("llworld.iig", "");
  ExpectOneLineError(Render(dir, {"--out", png, "--map-only"}), 1, dir.File("llworld.iig"));
  // A globe without its picture.
  RenderData data("");
  // The globe needs "world 600.bmp" in the data folder; without it the run fails and writes no
  // picture.
  ExpectOneLineError(Render(data.dir, {"--out", png, "--globe", "50"}), 1, "world 600.bmp");
  EXPECT_FALSE(QFile::exists(png));
}

TEST(RenderCommand, WritesThePngOrBmpOfTheShadedMapAndLeavesTheDataAlone) {
  RenderData data("shadow=30\nmoonlight=30\n");
  PatternPicture(600, 300).SaveBmp(data.dir.File("world 600.bmp"));
  // A byte snapshot of the data folder, compared at the end to prove rendering writes nothing into
  // it.
  const auto before = Contents(data.dir);
  TempDir out;
  // The format follows the extension whatever its letter case, so "MAP.BMP" is written as a BMP.
  for (const char* name : {"map.png", "MAP.BMP"}) {
    const CliRun run =
        Render(data.dir, {"--out", Q(out.File(name)), "--map-only", "--set", "with night lights=0"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty());
    Picture picture;
    ASSERT_TRUE(picture.Load(out.File(name)));
    EXPECT_EQ(picture.Width(), 720);
    EXPECT_EQ(picture.Height(), 360);
  }
  Picture png, bmp;
  png.Load(out.File("map.png"));
  bmp.Load(out.File("MAP.BMP"));
  // PNG and BMP must hold the same pixels, so the format changes only how the picture is stored.
  EXPECT_EQ(png.Image(), bmp.Image());
  const CliRun globe = Render(data.dir, {"--out", Q(out.File("globe.png")), "--globe", "64"});
  ASSERT_EQ(globe.status, 0) << globe.err.toStdString();
  Picture g;
  ASSERT_TRUE(g.Load(out.File("globe.png")));
  EXPECT_EQ(g.Width(), 64);
  EXPECT_EQ(g.Height(), 64);
  EXPECT_EQ(Contents(data.dir), before);
}

TEST(RenderCommand, TheDayKeepsTheBaseAndTheNightFollowsTheBlendRule) {
  RenderData data("");
  TempDir out;
  const CliRun run = Render(data.dir, {"--out", Q(out.File("map.png")), "--map-only", "--set", "shadow=30", "--set",
                                       "moonlight=30", "--set", "with night lights=0"});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  Picture map;
  ASSERT_TRUE(map.Load(out.File("map.png")));
  TiniImage base;
  ASSERT_TRUE(base.Load(data.dir.File("llworld.iig")));
  Tobserver observer;
  Tsun sun(observer);
  double sunLat, sunLon, moonLat, moonLon;
  const SystemTime t{2024, 3, 6, 2, 12, 0, 0, 0};
  // The sub-solar and sub-lunar points are worked out here independently of the program, for the
  // same instant it renders.
  SubPointAt(observer, sun, t, false, sunLat, sunLon);
  SubPointAt(observer, sun, t, true, moonLat, moonLon);
  // The great-circle angle in degrees between two points; the clamp keeps rounding from pushing
  // the cosine past 1 or -1, which would make acos return NaN.
  auto distance = [](double lat1, double lon1, double lat2, double lon2) {
    const double a = lat1 * kDegToRad, b = lat2 * kDegToRad, d = (lon2 - lon1) * kDegToRad;
    return std::acos(std::clamp(std::sin(a) * std::sin(b) + std::cos(a) * std::cos(b) * std::cos(d), -1.0, 1.0)) *
           kRadToDeg;
  };
  int seen[3] = {0, 0, 0};
  // Every second pixel is sampled, at half a degree per pixel: x 0, y 0 maps to longitude -179.75,
  // latitude 89.75.
  for (int y = 0; y < 360; y += 2) {
    for (int x = 0; x < 720; x += 2) {
      const double lon = (x + 0.5) / 2 - 180, lat = 90 - (y + 0.5) / 2;
      const double s = distance(lat, lon, sunLat, sunLon), m = distance(lat, lon, moonLat, moonLon);
      // Pixels within 2 degrees of either the Sun's or the Moon's 90-degree line are skipped, so
      // only pixels clearly on one side are compared.
      if (std::fabs(s - 90) < 2 || std::fabs(m - 90) < 2) continue;
      const Colour b = base.Image().Pixel(x, y), got = map.Pixel(x, y);
      // Kind 0 is sunlit, kind 1 is night under the Moon, and kind 2 is night with neither.
      const int kind = s < 90 ? 0 : m < 90 ? 1 : 2;
      // For a base red of 200, kind 1 expects 200 × 201/255 ≈ 157.6 and kind 2 expects that times
      // 232/255 ≈ 143.4.
      const double factor = kind == 0 ? 1 : kind == 1 ? 1 - 54.0 / 255 : (1 - 54.0 / 255) * (1 - 23.0 / 255);
      const double off = std::max({std::fabs(got.Red() - b.Red() * factor), std::fabs(got.Green() - b.Green() * factor),
                                   std::fabs(got.Blue() - b.Blue() * factor)});
      // The allowed error equals the kind, so day pixels must match the base exactly and each
      // night blend may add one step of rounding.
      ASSERT_LE(off, kind) << x << "," << y;  // exact by day, one step per blend by night
      ++seen[kind];
    }
  }
  // Each kind must turn up more than 2000 times, so no branch of the check passes only because it
  // was never sampled.
  for (int n : seen) EXPECT_GT(n, 2000);
}

TEST(RenderCommand, FolderNamesWithMarksAndAccentsAndAFolderThatRefusesThePicture) {
  TempDir top;
  // Both folder names contain "#", "]" and non-ASCII bytes, to check that such paths survive being
  // passed to and used by the program.
  const std::string data = top.File("Karten #1 ]\xC3\xA4/"), out = top.File("Bilder #2 ]\xC3\xB6/");
  ASSERT_TRUE(QDir().mkpath(Q(data)) && QDir().mkpath(Q(out)));
  WriteIniImage(data + "llworld.iig", "", PatternPicture(360, 180));
  const CliRun run = RunCli({"render", "--data", Q(data), "--utc", kInstant, "--out", Q(out + "Karte #1.png"), "--map-only"});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  Picture picture;
  EXPECT_TRUE(picture.Load(out + "Karte #1.png"));
  // An output folder that does not exist is status 1, and the message names the full output path.
  ExpectOneLineError(
      RunCli({"render", "--data", Q(data), "--utc", kInstant, "--out", Q(out + "no such folder/map.png"), "--map-only"}),
      1, out + "no such folder/map.png");
}

TEST(RenderCommand, OddDataStillGiveAPicture) {
  TempDir out;
  const QString png = Q(out.File("map.png"));
  // A base picture that is not 2:1, with no lights picture.
  TempDir odd;
  WriteIniImage(odd.File("llworld.iig"), "", PatternPicture(700, 300));
  CliRun run = Render(odd, {"--out", png, "--map-only"});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  Picture picture;
  ASSERT_TRUE(picture.Load(out.File("map.png")));
  // The map takes the base picture's own 700 by 300 size even though it is not 2:1.
  EXPECT_EQ(picture.Width(), 700);
  EXPECT_EQ(picture.Height(), 300);
  // A "year.bin" cut short: the seasonal picture, black where the file ends, and
  // nothing written beside it.
  TempDir seasonal;
  // The year file is a little longer than one 1600 by 800 picture of three bytes per pixel, but
  // shorter than two.
  WriteYearFile(seasonal.File("year.bin"), 1600LL * 800 * 3 * 2 + 100);
  const auto before = Contents(seasonal);
  run = Render(seasonal, {"--out", png, "--map-only"});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  ASSERT_TRUE(picture.Load(out.File("map.png")));
  EXPECT_EQ(picture.Width(), 1600);
  EXPECT_EQ(picture.Height(), 800);
  // Reading the short file must not repair or add anything in the data folder.
  EXPECT_EQ(Contents(seasonal), before);
  // The seasonal picture also textures the globe.
  run = Render(seasonal, {"--out", png, "--globe", "40"});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
}

}  // namespace
