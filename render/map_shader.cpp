/*
 * Builds the flat map in layers from the base picture and keeps the pictures between steps. Load
 * reads the base and the lights; then ShadeLayer is called with 0 to 3 in order, and each layer
 * uses what the previous one left. Layer 0 makes mapbm_ with the time-zone tint, 1 makes a
 * darkened night copy nnightbm_, 2 darkens that copy further inside a second polygon, and 3 copies
 * the night copy into mapbm_ over the night side and drops it. The zone tint and the globe are
 * built lazily and reset by Load.
 */
#include "render/map_shader.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/canvas.h"
#include "platform/rounding.h"
#include "render/base_map.h"
#include "settings/settings.h"

MapExtent MapExtentOf(const Tsettings& settings, int rawMapWidth) {
  MapExtent e;
  if (!settings.LatLongMode) {
    // Outside LatLongMode the extent runs from latitude -70 to 70 and from longitude -180 to 180
    // at one unit per pixel; in LatLongMode the MapExtent defaults stand.
    settings.GeoToImage(1, 0, 0, -70, -180, e.West, e.South);
    settings.GeoToImage(1, 0, 0, 70, 180, e.East, e.North);
  }
  // No picture yet counts as one pixel: the units stay finite.
  e.UnitsPerPixel = (e.East - e.West) / std::max(1, rawMapWidth);
  return e;
}

MapShader::MapShader(const Tsettings& settings) : settings_(settings) {}

MapShader::~MapShader() = default;

bool MapShader::Load(const std::string& outputDir, bool withLights) {
  ::BaseMap base = LoadBaseMap(settings_, outputDir);
  mapbmraw0_ = base.picture;
  thumbnail_ = base.thumbnail;
  error_ = base.error;
  globe_.reset();  // its texture may have changed
  shadow_.MercatorMode = !settings_.LatLongMode;
  const int w = mapbmraw0_.Width(), h = mapbmraw0_.Height();
  mapbm_ = nnightbm_ = Picture();  // made by the layers

  // The lights fit the base picture whatever their own size.
  lightsbm_ = Picture();
  Picture lights;
  if (withLights && !mapbmraw0_.IsEmpty() && lights.Load(settings_.NightLightsFile)) {
    // Lights of the same size as the base are used as they are; others are smoothly stretched to
    // the base's width and height.
    if (lights.Rect() == mapbmraw0_.Rect()) {
      lightsbm_ = lights;
    } else {
      lightsbm_ = Picture(w, h);
      Canvas(lightsbm_).SmoothStretch(lights, lights.Rect(), lightsbm_.Rect());
    }
  }

  extent_ = MapExtentOf(settings_, w);

  // The zones must be projected again for the new extent before their next use.
  zonesProjected_ = false;
  return !mapbmraw0_.IsEmpty();
}

const ZoneTint& MapShader::Zones() {
  // Read when the tint is first wanted, and projected once per base picture.
  if (!zones_) zones_ = std::make_unique<ZoneTint>(settings_.TimeZoneDraFile);
  if (!zonesProjected_) {
    zones_->Project([this](double lat, double lon) {
      const QPointF p = MapPixel(lat, lon);
      return QPointF(RoundToInt(p.x()), RoundToInt(p.y()));
    });
    zonesProjected_ = true;
  }
  return *zones_;
}

QPointF MapShader::MapPixel(double latitude, double longitude) const {
  double x, y;
  settings_.GeoToImage(extent_.UnitsPerPixel, extent_.South, extent_.West, latitude, longitude, x, y);
  // Image y counts up from the south edge, so it is flipped into picture rows counted from the
  // top.
  return QPointF(x, mapbmraw0_.Height() - y);
}

void MapShader::ShadeLayer(int layer) {
  if (mapbmraw0_.IsEmpty()) return;
  const Picture& base = mapbmraw0_;
  const bool withLights = settings_.WithNightLights && !lightsbm_.IsEmpty();
  const double shadow = settings_.Shadow;
  const double moonlight = settings_.Moonlight;
  // Darkens the night picture by `percent`: towards the lights, or black.
  auto darken = [&](Canvas& night, double percent) {
    if (withLights)
      night.Blend(lightsbm_, lightsbm_.Rect(), nnightbm_.Rect(), percent);
    else
      night.BlendColour(nnightbm_.Rect(), RoundToInt(percent), kBlack);
  };
  // The layers depend on their order: 1 copies mapbm_ from 0, and 2 and 3 use nnightbm_ from 1.
  // After 3 the night copy is gone, so 1 must run again before 2 or 3.
  switch (layer) {
    case 0: {
      mapbm_ = base;
      const int tint = settings_.TimeZoneIntensity;
      if (tint >= 1 && !Zones().Empty()) {
        Zones().DrawZoneTint(mapbm_, *settings_.TimeZones, settings_.UtcTime);
        // Blending the untinted base back over at 100 − tint / 2 keeps only part of the tint:
        // TimeZoneIntensity 40 blends the base in at 80.
        Canvas(mapbm_).Blend(base, base.Rect(), mapbm_.Rect(), 100 - tint / 2.0);
      }
      break;
    }
    case 1: {
      nnightbm_ = mapbm_;
      Canvas night(nnightbm_);
      // With Shadow 60 and Moonlight 25, the whole copy is darkened by 45.
      darken(night, (1 - moonlight / 100) * shadow);
      break;
    }
    case 2: {
      // Runs only with a Moonlight of at least 1. The extra darkening is shadow × moonlight / 100,
      // which is 15 for the values above, applied inside the polygon that DrawNightPolygon gives
      // with true.
      if (settings_.Moonlight < 1) break;
      Canvas night(nnightbm_);
      night.SetClipPath(shadow_.DrawNightPolygon(nnightbm_.Width(), nnightbm_.Height(), settings_.UtcTime, true));
      darken(night, shadow * moonlight / 100);
      night.ClearClip();
      break;
    }
    case 3: {
      Canvas map(mapbm_);
      map.SetClipPath(shadow_.DrawNightPolygon(mapbm_.Width(), mapbm_.Height(), settings_.UtcTime, false));
      // The copy is clipped to the night polygon, so only the night side of mapbm_ takes the
      // darkened copy and the day side keeps layer 0's picture.
      map.Copy(nnightbm_, nnightbm_.Rect(), QPoint(0, 0));
      map.ClearClip();
      // The night version is made afresh each minute: it is not kept between.
      nnightbm_ = Picture();
      break;
    }
    default:
      break;
  }
}

void MapShader::FollowSun() {
  // The polygon itself is discarded; only the state the call leaves in shadow_ matters. max(1,
  // ...) keeps the size positive before any base picture is loaded.
  shadow_.DrawNightPolygon(std::max(1, mapbmraw0_.Width()), std::max(1, mapbmraw0_.Height()), settings_.UtcTime, false);
}

Picture MapShader::PrepareGlobe(int size) {
  if (!globe_) {
    globe_ = std::make_unique<Tglobe>();
    // Created once per Load. The seasonal thumbnail serves as the texture when there is one,
    // otherwise "world 600.bmp"; the lights always come from "night lights.bmp".
    if (settings_.SeasonalImages && !thumbnail_.IsEmpty())
      globe_->SetTexture(thumbnail_);
    else
      globe_->LoadTexture(settings_.DataDir + "world 600.bmp");
    globe_->LoadLights(settings_.DataDir + "night lights.bmp");
  }
  if (!globe_->HasTexture()) return Picture();
  globe_->ViewLatitude = settings_.Latitude;
  globe_->ViewLongitude = settings_.Longitude;
  globe_->SubSolarLatitude = shadow_.SunLatitude;
  globe_->SubSolarLongitude = shadow_.SunLongitude;
  globe_->NightOn = true;
  globe_->Background = settings_.Colour;
  globe_->SizePercent = 100;
  globe_->NightStrength = 70;
  globe_->BuildNightMask();
  return globe_->RenderGlobe(size);
}

bool MapShader::ReleasePicture(const std::string& name) {
  // Only these four names release a picture; any other name returns false and changes nothing.
  Picture* picture = name == "mapbmraw0" ? &mapbmraw0_
                     : name == "mapbm"   ? &mapbm_
                     : name == "nnightbm" ? &nnightbm_
                     : name == "lightsbm" ? &lightsbm_
                                          : nullptr;
  if (!picture) return false;
  *picture = Picture();
  return true;
}
