#pragma once
// The zoomable map view, used when the large world pictures ("world.ncm" and
// "night lights.ncm") are there: a window on the world in the equirectangular
// projection, W × W/2 pixels, whose size in degrees follows the zoom. Only the
// visible part of the pictures is decoded, at the size it is shown. Over it go a
// graticule and the border lines, the time zones tinted by their local hour, the
// night with a soft twilight band, the Sun and the Moon, small clocks along the
// bottom when the whole world is shown, arrows to move the view, the place labels
// (drawn by the owner through a notification) and, above the view, the date strip.
//
// The work is cut into numbered steps that the display cycle runs one a second,
// steps -10 to 14 (RunStep); a click or a zoom runs them all at once (RunAllSteps).
// Each step runs inside its own guard: an error abandons that step, is shown as the
// step's number, and the later steps still run.
//
// Lifecycle: SetMapWidth, the Set...File calls, SetView and SetTime, then the steps;
// the view counts as finished after the first Finish (step 14), and only then does
// PaintView draw anything.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QPoint>

#include "astro/observer.h"
#include "astro/sun.h"
#include "mapdata/old_dra.h"
#include "mapdata/raster/bitmap_file.h"
#include "platform/colour.h"
#include "platform/gui/canvas.h"
#include "platform/gui/picture.h"
#include "platform/system_time.h"
#include "render/strip.h"
#include "settings/locations.h"
#include "settings/timezones.h"

// A labelled location of the view: the location's data and where its label went.
struct Tplace {
  std::string Name;
  double Latitude = 0;
  double Longitude = 0;
  int Justify = 0;
  int ZoneIndex = -1;
  std::string ZoneId;
  Ttz ZoneRules;
  Picture* LabelCanvas = nullptr;  // the picture the label is drawn on
  int LabelX = 0, LabelY = 0;  // pixel of the label last asked for
  int HitX = 0, HitY = 0;      // pixel the pointer finds the place at
};

class Tzoomed {
 public:
  // What the pointer is over (HitTest).
  enum Hover { kNothing = 0, kBottomArrow = 1, kTopArrow = 2, kRightArrow = 3, kLeftArrow = 4, kPlace = 5 };
  static constexpr int kFirstStep = -10;
  static constexpr int kLastStep = 14;
  // Beyond this zoom (percent) the view does not zoom further in: one view pixel is
  // then about a third of a kilometre at 1920 pixels across.
  static constexpr double kLargestZoom = 12800;

  Tzoomed();
  ~Tzoomed();
  Tzoomed(const Tzoomed&) = delete;
  Tzoomed& operator=(const Tzoomed&) = delete;

  // --- set-up ---
  // Sizes every picture to W × W/2 and the strip to W wide.
  void SetMapWidth(int width);
  // The world picture by day; false (and a view without it) when it does not open
  // or does not decode. The owner then shows the flat map instead.
  bool SetWorldFile(const std::string& fileName);
  // The night lights; without them the night is the day darkened. False when the
  // picture does not open or does not decode.
  bool SetLightsFile(const std::string& fileName);
  // The border lines and the zone areas (DRA); a missing file gives none.
  void SetLineFile(const std::string& fileName);
  void SetZoneFile(const std::string& fileName);

  // The view: the zoom in percent (100 shows the whole world across; at least 100,
  // at most kLargestZoom) and the centre in degrees. At zoom 100 the latitude is
  // ignored; a view that would reach past a pole is pushed back. The view may reach
  // past 180 degrees east or west: the world then continues on that side.
  void SetView(double zoomPercent, double centreLatitude, double centreLongitude);
  // The instant the view shows (UTC, to the minute): the strip's time and the points
  // below the Sun and the Moon.
  void SetTime(const SystemTime& utc);

  // --- places ---
  int AddPlace(const std::string& name, double latitude, double longitude);
  // A location of the locations list, with its zone's rules.
  int AddPlace(const std::string& name, const TTimeLocation& location, const Ttz& zoneRules);
  void ClearPlaces() { places_.clear(); }
  int PlaceCount() const { return static_cast<int>(places_.size()); }
  Tplace* PlaceByIndex(int index);  // null when out of range
  // The first place whose hit point lies within 4 pixels in x and in y, or -1.
  int PlaceAt(int x, int y) const;

  // --- the view's geometry ---
  QPoint GeoToView(double latitude, double longitude) const;
  void ViewToGeo(int x, int y, double& latitude, double& longitude) const;
  // The pixel where the view shows the point (a view past 180 degrees shows the
  // world's other end too); none when the view does not show it.
  std::optional<QPoint> VisiblePoint(double latitude, double longitude) const;
  double CentreLongitude() const { return (ViewWest + ViewEast) / 2; }
  double CentreLatitude() const { return (ViewSouth + ViewNorth) / 2; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // --- drawing ---
  void RunStep(int step);
  void RunAllSteps();  // -10 .. 14 in order, with the busy pointer shown
  // The finished picture: the composed view with the corner texts. Step 14 does it;
  // an owner that changes a corner text may call it again.
  void Finish();
  bool Finished() const { return finished_; }
  // The strip at (x, y) and the view below it; nothing before the first Finish.
  void PaintView(Canvas& canvas, int x, int y) const;
  const Picture& ViewShown() const { return viewShown_; }
  Tstrip& Strip() { return strip_; }
  const Tstrip& Strip() const { return strip_; }

  // --- pointer (only when Interactive) ---
  // What lies under the view pixel: an arrow, a place (whose label is then drawn
  // again on the shown view, until the next Finish) or nothing.
  int HitTest(int x, int y);
  int HoveredState() const { return hovered_; }
  int HoveredPlace() const { return hoveredPlace_; }
  // An arrow moves the view a quarter of its size that way; a click on a place does
  // nothing; anywhere else the view zooms in twice, centred on the clicked point.
  // Then every step runs.
  void Click(int x, int y);
  // Moves the view a quarter of its size the way the arrow points (kBottomArrow
  // .. kLeftArrow), as a click on that arrow does, then every step runs. A view
  // that already touches a pole does not move past it.
  void Move(int arrow);
  // Zooms by the factor about the point (0.5 zooms out), then every step runs.
  void ZoomAt(double latitude, double longitude, double factor);
  // The zone identifier under a view pixel ("" where there is none).
  std::string ZoneIdAt(int x, int y) const;

  // The tint of a zone: its local hour (from the zone-time notification) mod 4 gives
  // red, yellow, green, silver; red without the notification.
  Colour ZoneColour(const std::string& zoneId);

  // --- state the owner sets ---
  int ZoneTintStrength = 20;   // percent
  int LightsStrength = 40;     // percent: how dark the night is
  int MoonlightStrength = 25;  // percent of the night the Moon takes away
  bool WithLights = true;
  bool Interactive = false;    // arrows and the pointer are active
  bool DebugMode = false;      // failures to read the pictures and files are shown (set it first)
  std::string SunName = "Sun";
  std::string MoonName = "Moon";
  // The corner texts of the finished picture; empty ones are not drawn.
  std::string HintText;      // bottom left, black
  std::string TopLeftText;   // in TextColour
  std::string TopRightText;  // in TextColour, right-aligned
  Colour TextColour = Colour::FromRgb(220, 220, 220);

  // --- notifications ---
  // Zone time wanted: the local time of the zone, hours + minutes / 60.
  std::function<double(const std::string& zoneId)> OnZoneTime;
  // Draw a label: the place's label on the picture, at the pixel.
  std::function<void(Tplace& place, Picture& canvas, QPoint pixel)> OnDrawLabel;
  // The view has been drawn and finished: the owner stores the view and repaints.
  std::function<void()> OnViewDrawn;

  // --- the view (read-only for the owner) ---
  double ViewWest = -180, ViewSouth = -90, ViewEast = 180, ViewNorth = 90;
  double DegreesPerPixel = 0;
  double ZoomPercent = 100;
  // The points below the Sun and the Moon, radians.
  double SunLatitude = 0, SunLongitude = 0, MoonLatitude = 0, MoonLongitude = 0;
  double UniversalTime() const { return observer_.UtHours; }

 private:
  void Step(int step);
  void DrawPictures();
  void DrawGraticule();
  void DrawLines();
  void DrawZones();
  void ChooseDay();
  void DrawSymbols();
  void DrawMeridianClocks();
  void DrawMeridianClock(double longitude);
  void DrawArrows();
  void DrawPlaces();
  // Opens a picture and checks that it decodes; false (and the picture closed) when not.
  bool OpenPicture(TbitmapFile& picture, const std::string& fileName);
  // Decodes the part of the picture between the edges (degrees) into the whole target.
  bool DrawWindow(TbitmapFile& picture, Picture& target, double west, double north, double east, double south);
  // The view's arrow or place under a pixel, without drawing anything.
  int StateAt(int x, int y, int* place) const;
  // Walks the records of a DRA reader within the view, once for each world (the
  // view's, and the one to the west or east where the view reaches past 180): the
  // function gets each record's chains as pixel outlines.
  void WalkView(ToldDra& reader, const shapeRec& record,
                const std::function<void(const std::vector<std::vector<QPoint>>&)>& draw);
  // Shows a failure to read the data, once, when DebugMode is on.
  void Report(const std::string& text);

  Tobserver observer_;
  Tsun sun_;
  Tstrip strip_;
  TbitmapFile world_;
  TbitmapFile lights_;
  bool worldOpen_ = false;
  bool lightsOpen_ = false;
  shapeRec lineRecord_;
  shapeRec zoneRecord_;
  std::unique_ptr<ToldDra> lineReader_;
  std::unique_ptr<ToldDra> zoneReader_;
  std::vector<std::string> zoneNames_;  // sorted, each once
  std::map<std::string, Colour> zoneColours_;  // of the current zone step
  std::vector<Tplace> places_;

  int width_ = 0, height_ = 0;
  // Each picture exists only while the steps need it; the composed view keeps the
  // only copy of the day picture from step 7 on.
  Picture viewBase_, viewLights_, viewTint_, viewNight_, viewOut_, viewFinal_, viewShown_, zoneIds_;
  Picture* viewDay_ = &viewBase_;
  bool finished_ = false;
  int hovered_ = kNothing;
  int hoveredPlace_ = -1;
  std::set<std::string> reported_;
};
