// lumivane-cli render: the whole display, the day/night map or the small globe of
// a data directory at an instant, written as a picture file.
//
// --size WxH draws what the window of that client size shows: the composed picture
// after a whole frame (the stages of one minute and second 0, with the live clock),
// made by the same display cycle as the window. The picture has the screen
// format's shape inside WxH. With the news panel on, its rectangle is left as the
// window's picture has it: the page view covers it there. With a "world.ncm" that
// opens, the map is the zoomed view, as in the window.
//
// The settings are those of DIR's "Settings.ini" (the defaults without one), each
// --set overriding one key by its name in that file. DIR is only read: the
// pictures the program would save beside the data ("day.bmp", "year 600.bmp") go
// to a scratch folder. With "year.bin" in DIR the map is the seasonal picture of
// the home location's local date, in latitude/longitude mode whatever the settings
// say, as in the program.
//
// With "world.ncm" in DIR (a picture that opens), --map-only draws what the window
// shows there: the zoomed view with its date strip above, --width pixels wide
// (1920 by default), at the settings' "zoom", "zoom lat" and "zoom long", with the
// arrows and the hint of an ordinary run. A "world.ncm" that does not open leaves
// the flat map, as in the program.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QTemporaryDir>

#include "app/display/display_cycle.h"
#include "app/display/map_view.h"
#include "arguments.h"
#include "commands.h"
#include "platform/clock.h"
#include "platform/gui/picture.h"
#include "platform/gui/png.h"
#include "platform/os.h"
#include "platform/os_file.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "render/map_shader.h"
#include "render/zoomed.h"
#include "settings/settings.h"
#include "settings/settings_keys.h"

namespace {

constexpr int kLargestGlobe = 4096;
constexpr int kLargestSide = 8192;
constexpr int kViewWidth = 1920;
constexpr int kLargestView = 8192;

// A whole number in [1, kLargestGlobe].
int GlobeSizeOf(const std::string& text) {
  double size = 0;
  if (!ParseDecimal(text, size) || size != static_cast<int>(size) || size < 1 || size > kLargestGlobe)
    throw UsageError("--globe needs a size in pixels from 1 to " + std::to_string(kLargestGlobe) + ", not \"" +
                     text + "\"");
  return static_cast<int>(size);
}

// "WxH" with whole numbers in [1, kLargestSide].
QSize SizeOf(const std::string& text) {
  const auto x = text.find_first_of("xX");
  double w = 0, h = 0;
  const bool parsed = x != std::string::npos && ParseDecimal(text.substr(0, x), w) &&
                      ParseDecimal(text.substr(x + 1), h);
  auto whole = [](double v) { return v == static_cast<int>(v) && v >= 1 && v <= kLargestSide; };
  if (!parsed || !whole(w) || !whole(h))
    throw UsageError("--size needs WIDTHxHEIGHT in pixels, each from 1 to " + std::to_string(kLargestSide) +
                     ", not \"" + text + "\"");
  return QSize(static_cast<int>(w), static_cast<int>(h));
}

// Text needs Qt's fonts, which need a GUI application: an offscreen one unless
// another platform is asked for. Its notes about the desktop (no runtime folder,
// for one) are no concern of a command.
std::unique_ptr<QGuiApplication> TextApplication() {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
  });
  static int argc = 1;
  static char name[] = "lumivane-cli";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

// The window's picture after a whole frame, for a window of that client size.
Picture WholeDisplay(Tsettings& settings, const std::string& scratch, QSize size) {
  DisplayHost noWindow;
  DisplayCycle display(settings, noWindow, scratch);
  // The window's view of the large world pictures, when they are there.
  const auto map = MapView::Open(settings, !settings.WallClock, false);
  if (map) map->Connect(display);
  display.NewsOn = settings.WithRss && Tos::FileThere(settings.DataDir + "rss.xml");
  LayoutRequest request;
  request.ClientRect = QRect(QPoint(0, 0), size);
  request.ScreenFormat = settings.ScreenFormat;
  request.WallClock = settings.WallClock;
  display.ApplySettings(request);
  // The window shows the picture without its map in that case; say why.
  if (!display.MapError().empty())
    std::fprintf(stderr, "lumivane-cli render: %s; the picture has no map\n", display.MapError().c_str());
  return display.Screen();
}

void ApplyOverrides(Tsettings& settings, const std::vector<std::string>& overrides) {
  for (const std::string& item : overrides) {
    const auto equals = item.find('=');
    if (equals == std::string::npos) throw UsageError("--set needs key=value, not \"" + item + "\"");
    const std::string key = item.substr(0, equals), value = item.substr(equals + 1);
    if (!FindSettingKey(key)) throw UsageError("--set: no setting \"" + key + "\"");
    if (!ApplySettingText(settings, key, value))
      throw UsageError("--set: \"" + value + "\" is no value for \"" + key + "\"");
  }
}

// A view width: a whole even number in [2, kLargestView].
int ViewWidthOf(const std::string& text) {
  double width = 0;
  if (!ParseDecimal(text, width) || width != static_cast<int>(width) || width < 2 || width > kLargestView ||
      static_cast<int>(width) % 2 != 0)
    throw UsageError("--width needs an even number of pixels from 2 to " + std::to_string(kLargestView) + ", not \"" +
                     text + "\"");
  return static_cast<int>(width);
}

// The zoomed view as the window of an ordinary run shows it: the strip, the view
// below; an empty picture when "world.ncm" does not open. The labels take the
// sizes of a wide window as wide as the view.
Picture ZoomedView(Tsettings& settings, int width) {
  settings.UpdateSky();
  const auto map = MapView::Open(settings, true, false);
  if (!map) return Picture();
  LayoutRequest request;
  request.ClientRect = QRect(0, 0, width, width * 9 / 16);
  request.ScreenFormat = 0;
  const Layout layout = ComputeLayout(request);
  // The window's strip height, Scale(24), for a screen as wide as the view.
  map->Configure(width, std::max(1, width * 24 / 1280), layout);
  Tzoomed& view = map->View();
  view.SetTime(settings.TimeZones->UtcNow);
  view.RunAllSteps();
  Picture shown(width, view.Strip().GetStripHeight() + view.Height());
  Canvas canvas(shown);
  view.PaintView(canvas, 0, 0);
  return shown;
}

// PNG or 24-bit BMP by the file's extension, replacing the file as a whole.
bool SavePicture(const Picture& picture, const std::string& fileName, const std::string& type) {
  if (type == "bmp") return picture.SaveBmp(fileName);
  const std::string bytes = EncodePng(picture);
  return !bytes.empty() && ReplaceFileContents(fileName, bytes);
}

}  // namespace

int RunRender(const std::vector<std::string>& args) {
  const Arguments options(args,
                          {{"--data", 1}, {"--utc", 1}, {"--out", 1}, {"--map-only", 0}, {"--globe", 1},
                           {"--size", 1}, {"--set", 1}, {"--width", 1}},
                          {"--set"});
  options.NoPlainArguments();
  const std::string out = options.Text("--out");
  const std::string type = ToLowerAscii(ExtensionOf(out));
  if (type != "png" && type != "bmp")
    throw UsageError("the picture is written as PNG or BMP: FILE must end in \".png\" or \".bmp\", not \"" + out +
                     "\"");
  const bool mapOnly = options.Has("--map-only");
  const bool globe = options.Has("--globe");
  if (mapOnly && globe) throw UsageError("--map-only and --globe draw different pictures; give one of them");
  const bool whole = options.Has("--size");
  if (whole && mapOnly) throw UsageError("--size does not go with --map-only, which draws the map at its own size");
  if (whole && globe) throw UsageError("--size and --globe draw different pictures; give one of them");
  if (!mapOnly && !globe && !whole) throw UsageError("give --size WxH (the whole display), --map-only or --globe N");
  const QSize size = whole ? SizeOf(options.Text("--size")) : QSize();
  if (options.Has("--width") && !mapOnly) throw UsageError("--width is the width of the zoomed view: give --map-only");
  const int viewWidth = options.Has("--width") ? ViewWidthOf(options.Text("--width")) : kViewWidth;
  const int globeSize = globe ? GlobeSizeOf(options.Text("--globe")) : 0;
  const SystemTime utc = options.Time("--utc");
  const std::string dir = WithTrailingSlash(options.Text("--data"));
  if (!DirectoryExists(dir)) throw std::runtime_error("no data directory \"" + dir + "\"");

  Clock::SetFake(ToUnixMs(utc));
  Tsettings settings(dir);
  settings.SetReadOnly(true);
  ApplyOverrides(settings, options.Has("--set") ? options.Values("--set") : std::vector<std::string>{});
  DetectSeasonalImages(settings);

  if (mapOnly && Tos::FileThere(dir + "world.ncm")) {
    const auto application = TextApplication();
    const Picture view = ZoomedView(settings, viewWidth);
    if (!view.IsEmpty()) {
      if (!SavePicture(view, out, type)) throw std::runtime_error("cannot write \"" + out + "\"");
      return 0;
    }
  }

  const QTemporaryDir scratch;
  if (!scratch.isValid()) throw std::runtime_error("cannot make a scratch folder in the temporary folder");
  if (whole) {
    const auto application = TextApplication();
    const Picture picture = WholeDisplay(settings, scratch.path().toStdString(), size);
    if (!SavePicture(picture, out, type)) throw std::runtime_error("cannot write \"" + out + "\"");
    return 0;
  }
  MapShader shader(settings);
  if (!shader.Load(scratch.path().toStdString())) throw std::runtime_error(shader.Error());
  for (int layer = 0; layer <= 3; ++layer) shader.ShadeLayer(layer);

  const Picture picture = mapOnly ? shader.Map() : shader.PrepareGlobe(globeSize);
  if (picture.IsEmpty()) throw std::runtime_error("cannot read the globe picture \"" + dir + "world 600.bmp\"");
  if (!SavePicture(picture, out, type)) throw std::runtime_error("cannot write \"" + out + "\"");
  return 0;
}
