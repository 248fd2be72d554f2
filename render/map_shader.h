#pragma once
// The shading of the flat map and the small globe, without a window: it owns the
// base picture ("mapbmraw0"), the night-lights picture ("lightsbm"), the shaded map
// ("mapbm"), the night version being built ("nnightbm"), the night shader, the
// zone areas of the tint and the globe. The display cycle only schedules its
// steps: ShadeLayer 0..3 in that order once a minute, then the globe.
//
// It reads the settings at each step (Shadow, Moonlight, WithNightLights,
// TimeZoneIntensity, UtcTime; for the globe Latitude, Longitude and Colour), so
// changed strengths show at the next minute; a changed projection, brightness,
// date or picture needs Load again.
#include <memory>
#include <string>

#include <QPoint>
#include <QPointF>

#include "platform/gui/picture.h"
#include "render/globe.h"
#include "render/shadow.h"
#include "render/zone_tint.h"

class Tsettings;

// The edges of the base picture in map units: degrees in latitude/longitude mode,
// Mercator metres otherwise (latitudes ±70 at longitudes ±180); and the map units
// of one pixel of the base picture.
struct MapExtent {
  double West = -180, South = -90, East = 180, North = 90;
  double UnitsPerPixel = 1;
};
// The extent of a base picture `rawMapWidth` pixels wide in the settings' projection.
MapExtent MapExtentOf(const Tsettings& settings, int rawMapWidth);

class MapShader {
 public:
  // The settings must outlive the shader.
  explicit MapShader(const Tsettings& settings);
  ~MapShader();
  MapShader(const MapShader&) = delete;
  MapShader& operator=(const MapShader&) = delete;

  // Loads the base picture (LoadBaseMap; the seasonal build writes "day.bmp" and
  // "year 600.bmp" into `outputDir`) and the night lights (fitted to the base
  // picture's size; none when missing); the map and its night version are made
  // by the layers, empty until then. The zone areas are read when the tint is
  // first drawn. False when there is no base picture: Error() names the file, and
  // the layers and the globe then do nothing.
  // `withLights` false leaves the lights out: a display whose map is drawn by the
  // map view shades no flat map.
  bool Load(const std::string& outputDir, bool withLights = true);
  const std::string& Error() const { return error_; }

  // One step of the flat-map shading, 0..3 in this order; other numbers do nothing.
  // 0: the base picture into the map, with the time-zone tint; 1: the night
  // version, darkened; 2: where the Moon is down, darkened again; 3: the night
  // version copied into the map where the Sun is down.
  void ShadeLayer(int layer);

  // Only the sub-solar point of this minute, for the globe, where the flat map is
  // not shaded.
  void FollowSun();

  // The small globe over the home place, size × size pixels, for the sub-solar
  // point of the last shading; an empty picture when there is no globe texture
  // ("year 600.bmp" of the seasonal build, else "world 600.bmp").
  Picture PrepareGlobe(int size);

  const Picture& BaseMap() const { return mapbmraw0_; }  // "mapbmraw0"
  const Picture& Lights() const { return lightsbm_; }    // "lightsbm"; empty without lights
  const Picture& Map() const { return mapbm_; }          // "mapbm"
  // The display draws the Sun, the Moon and the place labels onto the shaded map
  // before reducing it to the screen.
  Picture& Map() { return mapbm_; }
  const Picture& Night() const { return nnightbm_; }     // "nnightbm", from layer 1 to layer 3

  // From the last shading: the pixels of the sub-solar and sub-lunar points on the
  // map, and the sub-solar point in degrees.
  QPoint SunPixel() const { return shadow_.SunPixel; }
  QPoint MoonPixel() const { return shadow_.MoonPixel; }
  double SunLatitude() const { return shadow_.SunLatitude; }
  double SunLongitude() const { return shadow_.SunLongitude; }

  // The map's extent and map units per pixel of the base picture, for the painters.
  const MapExtent& Extent() const { return extent_; }
  double UnitsPerPixel() const { return extent_.UnitsPerPixel; }
  // The pixel of a place on the map (GeoToImage with UnitsPerPixel from the
  // extent's south-west corner, rows counted from the bottom), unrounded.
  QPointF MapPixel(double latitude, double longitude) const;

  // Frees one of its pictures by its name ("mapbmraw0", "mapbm", "nnightbm",
  // "lightsbm") as the program shuts down; false for any other name.
  bool ReleasePicture(const std::string& name);

 private:
  const ZoneTint& Zones();

  const Tsettings& settings_;
  Picture mapbmraw0_, lightsbm_, mapbm_, nnightbm_;
  Picture thumbnail_;  // the seasonal picture for the globe
  Tshadow shadow_;
  std::unique_ptr<ZoneTint> zones_;
  bool zonesProjected_ = false;
  std::unique_ptr<Tglobe> globe_;
  MapExtent extent_;
  std::string error_;
};
