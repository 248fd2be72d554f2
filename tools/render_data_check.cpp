// Draws the shipped data over each other, to look at whether they line up: a
// window of the high-resolution world picture ("world.ncm", through the picture
// decoder), the zones of "timezone.dra" tinted by their local hour at an instant
// (the flat map's colours: hour mod 4 gives light blue, red, yellow, green;
// Antarctica untinted), the lines of "llinternal.dra", and the principal city of
// every zone of zone1970.tab as a red dot.
//
//   render-data-check --data DIR --utc YYYY-MM-DDTHH:MM:SS --out FILE.png
//                     [--window WEST SOUTH EAST NORTH] [--width PIXELS] [--zone1970 FILE]
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QPainterPath>

#include "mapdata/raster/bitmap_file.h"
#include "mapdata/old_dra.h"
#include "platform/gui/canvas.h"
#include "platform/system_time.h"
#include "settings/timezones.h"
#include "tools/zone1970.h"

namespace {

struct Options {
  std::string data, utc, out, zone1970 = "/usr/share/zoneinfo/zone1970.tab";
  double west = -180, south = -90, east = 180, north = 90;
  int width = 1600;
};

Colour TintOfHour(int hour) {
  static const Colour tints[4] = {Colour::FromRgb(220, 240, 255), Colour::FromRgb(255, 0, 0),
                                  Colour::FromRgb(255, 255, 0), Colour::FromRgb(0, 255, 0)};
  return tints[hour % 4];
}

int Run(const Options& o) {
  SystemTime utc;
  if (!ParseIsoTime(o.utc.c_str(), utc)) {
    std::fprintf(stderr, "render-data-check: not a time: %s\n", o.utc.c_str());
    return 2;
  }
  const double degreesPerPixel = (o.east - o.west) / o.width;
  const int height = static_cast<int>(std::lround((o.north - o.south) / degreesPerPixel));
  auto toPixel = [&](const Txy& p) {
    return QPointF((p.x - o.west) / degreesPerPixel, (o.north - p.y) / degreesPerPixel);
  };

  // The world picture's window.
  Picture base(o.width, height);
  Canvas baseCanvas(base);
  TbitmapFile world;
  world.Open(o.data + "world.ncm");
  if (world.Width == 0) {
    std::fprintf(stderr, "render-data-check: world.ncm does not open (is ncsecw.so beside the program?)\n");
    return 1;
  }
  const EdgeRect source{static_cast<int>(std::lround((o.west - world.West) / world.PixelSizeX)),
                        static_cast<int>(std::lround((world.North - o.north) / world.PixelSizeX)),
                        static_cast<int>(std::lround((o.east - world.West) / world.PixelSizeX)),
                        static_cast<int>(std::lround((world.North - o.south) / world.PixelSizeX))};
  world.Draw(baseCanvas, source, EdgeRect{0, 0, o.width, height});

  // The zones, tinted, then the picture laid over them at half strength.
  Ttimezone zones(o.data + "timezone.bin", o.data + "windows timezones.ini");
  Picture tinted = base;
  Canvas tint(tinted);
  shapeRec shape;
  ToldDra zoneAreas(o.data + "timezone.dra", shape);
  int records = 0, unknown = 0;
  while (zoneAreas.Next(o.west, o.south, o.east, o.north)) {
    ++records;
    const std::string& id = zoneAreas.Identifier();
    const int zone = zones.ZoneIndexOfId(id);
    if (zone < 0) ++unknown;
    if (zone < 0 || id == "ANT") continue;
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const Txyvalues& chain : shape.chains) {
      if (chain.empty()) continue;
      path.moveTo(toPixel(chain[0]));
      for (std::size_t i = 1; i < chain.size(); ++i) path.lineTo(toPixel(chain[i]));
      path.closeSubpath();
    }
    tint.SetClipPath(path);
    tint.FillRect(tinted.Rect(), TintOfHour(zones.LocalAt(utc, zone).wHour));
    tint.ClearClip();
  }
  tint.Blend(base, base.Rect(), tinted.Rect(), 50);

  // The reference lines and the principal cities.
  ToldDra lines(o.data + "llinternal.dra", shape);
  const Pen linePen{Colour::FromRgb(220, 220, 220), 1, false};
  while (lines.Next(o.west, o.south, o.east, o.north))
    for (const Txyvalues& chain : shape.chains) {
      std::vector<QPoint> points;
      for (const Txy& p : chain) points.push_back(toPixel(p).toPoint());
      if (points.size() >= 2) tint.Polyline(points, linePen);
    }
  for (const PrincipalCity& city : ReadZone1970(o.zone1970))
    tint.Disc(toPixel(Txy{city.longitude, city.latitude}).toPoint(), 2, Colour::FromRgb(255, 0, 0));

  if (!tinted.Image().save(QString::fromStdString(o.out))) {
    std::fprintf(stderr, "render-data-check: cannot write %s\n", o.out.c_str());
    return 1;
  }
  std::printf("%d zone records drawn, %d with an unknown identifier\n", records, unknown);
  return unknown == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Drawing needs Qt's graphical application, which runs without a display here.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string key = argv[i];
    auto next = [&]() { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
    if (key == "--data") o.data = next();
    else if (key == "--utc") o.utc = next();
    else if (key == "--out") o.out = next();
    else if (key == "--zone1970") o.zone1970 = next();
    else if (key == "--width") o.width = std::stoi(next());
    else if (key == "--window") {
      o.west = std::stod(next()), o.south = std::stod(next());
      o.east = std::stod(next()), o.north = std::stod(next());
    }
  }
  if (o.data.empty() || o.utc.empty() || o.out.empty() || o.width < 1 || o.east <= o.west || o.north <= o.south) {
    std::fprintf(stderr,
                 "usage: render-data-check --data DIR --utc YYYY-MM-DDTHH:MM:SS --out FILE.png "
                 "[--window W S E N] [--width PIXELS] [--zone1970 FILE]\n");
    return 2;
  }
  if (o.data.back() != '/') o.data += '/';
  return Run(o);
}
