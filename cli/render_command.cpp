// lumivane-cli render: the day/night map or the small globe of a data directory at
// an instant, shaded as the display shades it, written as a picture file.
//
// The settings are those of DIR's "Settings.ini" (the defaults without one), each
// --set overriding one key by its name in that file. DIR is only read: the
// pictures the program would save beside the data ("day.bmp", "year 600.bmp") go
// to a scratch folder. With "year.bin" in DIR the map is the seasonal picture of
// the home location's local date, in latitude/longitude mode whatever the settings
// say, as in the program.
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include <QTemporaryDir>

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
#include "settings/settings.h"
#include "settings/settings_keys.h"

namespace {

constexpr int kLargestGlobe = 4096;

// A whole number in [1, kLargestGlobe].
int GlobeSizeOf(const std::string& text) {
  double size = 0;
  if (!ParseDecimal(text, size) || size != static_cast<int>(size) || size < 1 || size > kLargestGlobe)
    throw UsageError("--globe needs a size in pixels from 1 to " + std::to_string(kLargestGlobe) + ", not \"" +
                     text + "\"");
  return static_cast<int>(size);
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
                           {"--size", 1}, {"--set", 1}},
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
  if (options.Has("--size")) {
    if (mapOnly) throw UsageError("--size does not go with --map-only, which draws the map at its own size");
    throw UsageError("--size: the whole display is not available yet");
  }
  if (!mapOnly && !globe) throw UsageError("the whole display is not available yet; give --map-only or --globe N");
  const int globeSize = globe ? GlobeSizeOf(options.Text("--globe")) : 0;
  const SystemTime utc = options.Time("--utc");
  const std::string dir = WithTrailingSlash(options.Text("--data"));
  if (!DirectoryExists(dir)) throw std::runtime_error("no data directory \"" + dir + "\"");

  Clock::SetFake(ToUnixMs(utc));
  Tsettings settings(dir);
  settings.SetReadOnly(true);
  ApplyOverrides(settings, options.Has("--set") ? options.Values("--set") : std::vector<std::string>{});
  settings.SeasonalImages = Tos::FileThere(dir + "year.bin");
  if (settings.SeasonalImages && !settings.LatLongMode) ApplySettingText(settings, "lat/long mode", "1");

  const QTemporaryDir scratch;
  if (!scratch.isValid()) throw std::runtime_error("cannot make a scratch folder in the temporary folder");
  MapShader shader(settings);
  if (!shader.Load(scratch.path().toStdString())) throw std::runtime_error(shader.Error());
  for (int layer = 0; layer <= 3; ++layer) shader.ShadeLayer(layer);

  const Picture picture = mapOnly ? shader.Map() : shader.PrepareGlobe(globeSize);
  if (picture.IsEmpty()) throw std::runtime_error("cannot read the globe picture \"" + dir + "world 600.bmp\"");
  if (!SavePicture(picture, out, type)) throw std::runtime_error("cannot write \"" + out + "\"");
  return 0;
}
