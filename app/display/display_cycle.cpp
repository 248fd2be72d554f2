#include "display_cycle.h"

#include <exception>
#include <utility>

#include "app/display/map_placement.h"
#include "app/painters/compass.h"
#include "app/painters/date_strip.h"
#include "app/painters/info_frame.h"
#include "app/painters/moon_picture.h"
#include "app/painters/place_labels.h"
#include "app/painters/sun_moon_symbols.h"
#include "app/painters/text_style.h"
#include "app/painters/wide_lines.h"
#include "app/painters/zone_dials.h"
#include "settings/settings.h"

namespace {

// Runs one piece of a stage; an error in it is swallowed, so the next one runs.
template <class Work>
void Guarded(Work&& work) {
  try {
    work();
  } catch (...) {
  }
}

// A picture of the size, kept as it is when it has that size already.
void SizePicture(Picture& picture, int width, int height) {
  if (picture.Width() != width || picture.Height() != height) picture = Picture(width, height);
}

}  // namespace

DisplayCycle::DisplayCycle(Tsettings& settings, DisplayHost& host, std::string pictureDir)
    : settings_(settings), host_(host), pictureDir_(std::move(pictureDir)), shader_(settings) {}

DisplayCycle::~DisplayCycle() = default;

void DisplayCycle::ComputeLayout(const LayoutRequest& request) {
  LayoutRequest r = request;
  // The strip's height is fixed by the first layout.
  if (stripHeight_ > 0) r.StripHeight = stripHeight_;
  layout_ = ::ComputeLayout(r);
  stripHeight_ = layout_.StripHeight;
  SizePicture(bm_, layout_.Width(), layout_.Height());
  // With the map view the flat map never reaches the screen: no copy of it at
  // screen size is kept (stage 56 makes one if the view goes).
  if (HighRes()) bm0_ = Picture();
  else SizePicture(bm0_, layout_.MapWidth(), layout_.MapHeight());
  if (layout_.OtherMonitor) {
    if (!saverbm_) saverbm_.emplace();
    SizePicture(*saverbm_, layout_.OtherMonitor->width(), layout_.OtherMonitor->height());
  } else {
    saverbm_.reset();
  }
}

void DisplayCycle::ApplySettings(const LayoutRequest& request) {
  host_.StopTimer();
  settings_.UpdateSky();
  brightness_ = BrightnessOf(settings_.Colour);
  ComputeLayout(request);
  // Without a base map (Error() says why) the shading draws nothing and every
  // other stage still draws.
  shader_.Load(pictureDir_, !HighRes());
  fullMoon_ = LoadMoonPicture(settings_.DataDir);

  screenbm_ = Picture(layout_.Width(), layout_.Height(), settings_.Colour);
  bm_.Fill(settings_.Colour);
  stripbm_ = Picture(layout_.MapWidth(), layout_.StripHeight);
  frameComplete_ = false;
  blankColour_.reset();
  prepared_ = true;
  if (View.Configure) Guarded(View.Configure);
  RunFrame();
}

void DisplayCycle::Rebuild() {
  host_.StopTimer();
  settings_.Tick();
  RunFrame();
}

void DisplayCycle::RunFrame() {
  for (int second = 1; second <= 59; ++second) RunStage(second);
  RunStage(0);
}

void DisplayCycle::Tick() {
  settings_.Tick();
  RunStage(settings_.UtcSecond);
}

void DisplayCycle::RunStage(int second) {
  if (second < 0 || second > 59 || !prepared_) return;
  // Seconds missed within this minute run first, in order; never those of the
  // minute before.
  if (lastStage_ + 1 < second) {
    const bool timerWasRunning = host_.TimerRunning();
    if (timerWasRunning) host_.StopTimer();
    for (int missed = lastStage_ + 1; missed < second; ++missed) RunStage(missed);
    if (timerWasRunning) host_.StartTimer();
  }
  if (StageStarted) StageStarted(second);
  if (host_.TimerRunning() && second != 0) Guarded([&] { DrawClockEverySecond(); });
  if (HighRes()) {
    if (second == 1 && View.SetTime) Guarded([&] { View.SetTime(settings_.TimeZones->UtcNow); });
    if (second >= 2 && second <= 29) Guarded([&] { View.RunStep(second - 12); });
  }
  Guarded([&] { StageWork(second); });
  lastStage_ = second == 59 ? kNoStage : second;
}

void DisplayCycle::DrawClockEverySecond() {
  const QRect changed = DrawLiveClock(screenbm_, bm_, layout_, settings_, NewsOn, clockMemory_);
  host_.Repaint(changed);
  if (!HighRes() && PictureLooksLost()) host_.PictureLost();
}

void DisplayCycle::StageWork(int s) {
  const bool flatMap = !HighRes();
  Picture* saver = saverbm_ ? &*saverbm_ : nullptr;
  Picture& mapbm = shader_.Map();
  switch (s) {
    case 0: {
      screenbm_ = bm_;
      DrawLiveClock(screenbm_, bm_, layout_, settings_, NewsOn, clockMemory_);
      if (layout_.IsWide()) DrawWideDateLine(screenbm_, layout_, settings_);
      if (!flatMap) Guarded([&] { View.RunStep(10); });
      Paint();
      host_.PictureShown();
      break;
    }
    case 1:
      bm_.Fill(settings_.Colour);
      if (!layout_.IsWide()) {
        DrawInfoFrame(bm_, layout_, settings_, fullMoon_, saver);
        if (NewsOn) host_.PlaceNewsPanel(layout_.PanelRect.translated(layout_.ImageOrigin()));
      }
      break;
    case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9:
      // The map view shades its own pictures: the flat map, never shown then, is
      // left unshaded, and only the Sun's place is followed for the globe.
      if (flatMap) shader_.ShadeLayer(s - 2);
      else if (s == 5) shader_.FollowSun();
      break;
    case 10:
      if (flatMap && !mapbm.IsEmpty())
        DrawSunMoonSymbols(mapbm, layout_, settings_, shader_.SunPixel(), shader_.MoonPixel());
      break;
    case 30:
      globe_ = shader_.PrepareGlobe(CompassGlobeSize(layout_));
      break;
    case 31:
      if (layout_.ShowsCompass()) DrawCompass(bm_, layout_, settings_, globe_);
      break;
    case 53:
      if (flatMap && !mapbm.IsEmpty()) {
        LabelMap labels;
        labels.Extent = shader_.Extent();
        labels.FrameComplete = frameComplete_;
        // The minute in which this picture will be on show.
        DrawPlaceLabels(mapbm, layout_, settings_, labels, settings_.UtcHours + 1.0 / 60);
      }
      break;
    case 54:
      DrawWideNameLines(bm_, layout_, settings_);
      break;
    case 55:
      if (flatMap) {
        SizePicture(stripbm_, layout_.MapWidth(), layout_.StripHeight);
        DrawDateStrip(stripbm_, layout_, settings_, shader_.SunPixel().x(), shader_.BaseMap().Width());
      }
      break;
    case 56:
      if (flatMap) {
        SizePicture(bm0_, layout_.MapWidth(), layout_.MapHeight());
        ReduceMapToScreen(mapbm, bm0_);
      }
      break;
    case 57:
      if (layout_.IsWide()) DrawSmallMoon(bm_, layout_, settings_, fullMoon_, saver);
      break;
    case 58:
      if (flatMap) DrawZoneDials(bm0_, layout_, settings_);
      break;
    case 59:
      if (flatMap) PlaceMap(bm_, bm0_, stripbm_, layout_, settings_);
      // The first frame after new settings is complete now, map view or not.
      frameComplete_ = true;
      break;
    default:
      break;
  }
}

bool DisplayCycle::Paint() {
  if (screenbm_.IsEmpty()) return false;
  if (HighRes() && View.Paint && !View.Paint(screenbm_, layout_.MapRect.topLeft())) return false;
  host_.Repaint(screenbm_.Rect());
  return true;
}

bool DisplayCycle::PictureLooksLost() {
  // Six points along one row of the picture on show. On a picture too small to
  // hold them all there is nothing to test.
  constexpr int kPoints = 6;
  const QPoint first(50, 200), step(50, 0);
  if (!screenbm_.Rect().contains(first + (kPoints - 1) * step)) return false;
  const Colour colour = screenbm_.Pixel(first.x(), first.y());
  for (int i = 1; i < kPoints; ++i) {
    const QPoint p = first + i * step;
    if (screenbm_.Pixel(p.x(), p.y()) != colour) return false;
  }
  if (blankColour_ == colour) return false;
  blankColour_ = colour;
  return true;
}

bool DisplayCycle::ReleasePicture(const std::string& name) {
  if (name == "bm") bm_ = Picture();
  else if (name == "screenbm") screenbm_ = Picture();
  else if (name == "bm0") bm0_ = Picture();
  else if (name == "stripbm") stripbm_ = Picture();
  else if (name == "saverbm") saverbm_.reset();
  else return shader_.ReleasePicture(name);
  return true;
}
