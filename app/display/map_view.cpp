/*
 * Wraps a Tzoomed view of the world pictures for the display. Open loads the data files and
 * installs the view's callbacks. Configure copies the settings and the chosen places into the
 * view. Connect fills the display cycle's View hooks, so that the cycle sizes, times, steps and
 * paints the view. When the view reports that it is drawn, its centre and zoom go back into the
 * settings and the display repaints. The callbacks capture the MapView itself, which is why the
 * destructor empties the display's hooks again.
 */
#include "map_view.h"

#include "app/display/display_cycle.h"
#include "app/display/layout.h"
#include "app/painters/place_labels.h"
#include "platform/os.h"
#include "platform/paths.h"
#include "settings/phrases.h"
#include "settings/settings.h"

namespace {

// A data file by its name, in whatever letter case it lies there.
std::string DataFile(const Tsettings& settings, const std::string& name) {
  return ExistingCaseOf(settings.DataDir + name);
}

}  // namespace

MapView::MapView(Tsettings& settings, bool interactive) : settings_(settings), interactive_(interactive) {}

MapView::~MapView() {
  // Emptying the hooks keeps the display from calling lambdas that capture this object after it is
  // gone.
  if (display_) display_->View = MapViewHooks{};
}

std::unique_ptr<MapView> MapView::Open(Tsettings& settings, bool interactive, bool debugMode) {
  const std::string world = DataFile(settings, "world.ncm");
  // Only a missing world picture, or a failure of SetWorldFile, ends Open without a view. The
  // results of the lights, line and zone files are not checked here.
  if (!Tos::FileThere(world)) return nullptr;
  std::unique_ptr<MapView> map(new MapView(settings, interactive));
  Tzoomed& view = map->view_;
  view.DebugMode = debugMode;
  view.Interactive = interactive;
  view.SetTime(settings.TimeZones->UtcNow);
  if (!view.SetWorldFile(world)) return nullptr;
  view.SetLightsFile(DataFile(settings, "night lights.ncm"));
  view.SetLineFile(DataFile(settings, "llinternal.dra"));
  view.SetZoneFile(settings.TimeZoneDraFile);

  const Ttimezone& zones = *settings.TimeZones;
  // The tint shows the zones' hours at the instant the display shows, so that it
  // agrees with the night and the strip when the hour dial is turned.
  view.OnZoneTime = [&zones](const std::string& id) {
    // Gives the hour as a fraction, so 14:30 becomes 14.5.
    const SystemTime local = zones.LocalAt(zones.UtcNow, zones.ZoneIndexOfId(id));
    return local.wHour + local.wMinute / 60.0;
  };
  // A raw pointer is captured because the unique_ptr is handed to the caller; the object it owns
  // stays where it is.
  MapView* self = map.get();
  view.OnDrawLabel = [self](Tplace& place, Picture& canvas, QPoint pixel) {
    // Labels are skipped until the first Configure has supplied a layout.
    if (!self->layout_) return;
    TTimeLocation location;
    location.Latitude = place.Latitude;
    location.Longitude = place.Longitude;
    location.Justify = place.Justify;
    location.ZoneIndex = place.ZoneIndex;
    location.ZoneId = place.ZoneId;
    // The minute in which the view will be on show.
    DrawPlaceLabel(canvas, pixel, place.Name, location, self->settings_.UtcHours + 1.0 / 60, true, *self->layout_,
                   self->settings_);
  };
  view.OnViewDrawn = [self] { self->ViewDrawn(); };
  return map;
}

void MapView::Configure(int mapWidth, int stripHeight, const Layout& layout) {
  layout_ = &layout;
  if (view_.Width() != mapWidth) view_.SetMapWidth(mapWidth);
  view_.Strip().SetStripHeight(stripHeight);
  view_.SetView(settings_.Zoom, settings_.ZoomLat, settings_.ZoomLong);
  view_.ZoneTintStrength = settings_.TimeZoneIntensity;
  view_.LightsStrength = settings_.Shadow;
  view_.WithLights = settings_.WithNightLights;
  view_.MoonlightStrength = settings_.Moonlight;
  view_.HintText = interactive_ ? settings_.Phrase(kPhraseZoomHint) : "";
  view_.SunName = settings_.Phrase(kPhraseSun);
  view_.MoonName = settings_.Phrase(kPhraseMoon);
  // Places are cleared and added again on each Configure, so repeated calls do not pile them up. A
  // place whose zone index lies outside the table gets an empty Ttz record.
  view_.ClearPlaces();
  const Ttimezone& zones = *settings_.TimeZones;
  const LocationList& places = zones.Locations;
  for (int i = 0; i < places.Count(); ++i) {
    const TTimeLocation& place = places.At(i);
    if (!place.Selected) continue;
    const bool known = place.ZoneIndex >= 0 && place.ZoneIndex < zones.ZoneCount();
    view_.AddPlace(places.Name(i), place, known ? zones.Zones[place.ZoneIndex].Record : Ttz{});
  }
}

void MapView::Connect(DisplayCycle& display) {
  display_ = &display;
  display.View.Configure = [this] {
    const Layout& l = display_->GetLayout();
    Configure(l.MapWidth(), l.StripHeight, l);
  };
  display.View.SetTime = [this](const SystemTime& utc) { view_.SetTime(utc); };
  display.View.RunStep = [this](int step) { view_.RunStep(step); };
  display.View.Paint = [this](Picture& screen, QPoint mapTopLeft) {
    // Until the view has finished its steps, Paint draws nothing and returns false.
    if (!view_.Finished()) return false;
    Canvas canvas(screen);
    view_.PaintView(canvas, mapTopLeft.x(), mapTopLeft.y());
    return true;
  };
}

void MapView::ViewDrawn() {
  // Storing the centre and zoom lets the next Configure, which passes them to SetView, keep what
  // was last looked at.
  settings_.ZoomLong = view_.CentreLongitude();
  settings_.ZoomLat = view_.CentreLatitude();
  settings_.Zoom = view_.ZoomPercent;
  if (display_) display_->Paint();
}
