#pragma once
// The zoomable view of the large world pictures as the display shows it: made
// when the data directory's "world.ncm" opens, set up from the settings whenever
// they are applied, and hooked into the display cycle, whose flat map it then
// replaces. The program's window and lumivane-cli render both use it, so that
// the command draws the view exactly as the window does.
//
// Its notifications: the finished view is kept in the settings ("zoom",
// "zoom lat", "zoom long") and painted; a zone's local hour is that of the
// display's instant; place labels are drawn as on the flat map.
#include <memory>
#include <string>

#include "render/zoomed.h"

class DisplayCycle;
struct Layout;
class Tsettings;

class MapView {
 public:
  // The view of "world.ncm" in the settings' data directory with the night
  // lights, border lines and zone shapes beside it; none when that picture is not
  // there or does not open, and the flat map is drawn instead. Damaged night
  // lights give a night without lights, a missing zone file a view without tint.
  // `interactive`: arrows and the pointer work (an ordinary run without the wall
  // clock). `debugMode`: failures to read the files are shown.
  static std::unique_ptr<MapView> Open(Tsettings& settings, bool interactive, bool debugMode);

  // Unhooks the view from the display, which draws the flat map again.
  ~MapView();
  MapView(const MapView&) = delete;
  MapView& operator=(const MapView&) = delete;

  // The settings into the view: its width and strip height, the view of "zoom",
  // "zoom lat" and "zoom long", the strengths, the texts and the chosen places.
  // `layout` sizes the place labels' text.
  void Configure(int mapWidth, int stripHeight, const Layout& layout);
  // The display draws the view from now on: configured with each new layout,
  // timed at second 1, its steps at seconds 2 to 29, painted at the map's place;
  // a view drawn at once (a click, a zoom) is painted at once.
  void Connect(DisplayCycle& display);

  Tzoomed& View() { return view_; }
  const Tzoomed& View() const { return view_; }

 private:
  MapView(Tsettings& settings, bool interactive);
  void ViewDrawn();

  Tsettings& settings_;
  bool interactive_;
  Tzoomed view_;
  const Layout* layout_ = nullptr;  // of the last Configure
  DisplayCycle* display_ = nullptr;
};
