#pragma once
// The display cycle: the machinery that keeps the composed picture current. It
// owns the pictures of the display ("bm", the next picture; "screenbm", the one on
// show; "bm0", the map at screen size; "stripbm", the date strip; "saverbm", the
// second monitor's), the shading of the flat map (MapShader, which holds
// "mapbmraw0", "mapbm", "nnightbm" and "lightsbm"), the layout and what the
// painters keep between drawings, and it runs the work of each second of the
// minute: seconds 1 to 59 build the next picture, second 0 shows it, and the live
// clock is drawn every second.
//
// It has no window: the main window gives it a DisplayHost (its timer, its
// repainting, its news panel) and shows Screen(); lumivane-cli render uses it with
// the plain host, which has no timer, to write a whole frame.
#include <functional>
#include <optional>
#include <string>

#include <QPoint>
#include <QRect>

#include "app/display/layout.h"
#include "app/painters/live_clock.h"
#include "platform/colour.h"
#include "platform/gui/picture.h"
#include "platform/system_time.h"
#include "render/map_shader.h"

class Tsettings;

// What the cycle asks of the window that shows it. The defaults are those of a run
// without a window: no timer, nothing to repaint.
class DisplayHost {
 public:
  virtual ~DisplayHost() = default;
  // The display timer: the live clock is drawn every second only while it runs,
  // and a run of several stages stops it first, so that no tick comes between.
  virtual bool TimerRunning() const { return false; }
  virtual void StopTimer() {}
  virtual void StartTimer() {}
  // This rectangle of the picture on show (picture coordinates) has changed.
  virtual void Repaint(const QRect& /*changed*/) {}
  // Stage 1 of the narrow layout with the news panel on: the panel's rectangle in
  // window coordinates, for the page view over it.
  virtual void PlaceNewsPanel(const QRect& /*bounds*/) {}
  // Second 0 has put a new picture on show: what lies under the pointer may have
  // changed.
  virtual void PictureShown() {}
  // The blank-display test found the picture on show lost (all its test points one
  // colour): the window takes the hour dial's offset and rebuilds.
  virtual void PictureLost() {}
};

// The high-resolution map view that takes the flat map's place when the large
// world pictures are there. While RunStep is unset the cycle draws the flat map.
struct MapViewHooks {
  std::function<void()> Configure;                     // after the layout, before a whole frame
  std::function<void(const SystemTime& utc)> SetTime;  // second 1
  std::function<void(int step)> RunStep;               // seconds 2..29: step s − 12; second 0: step 10
  // Draws the current view into the picture on show at the map's top-left corner;
  // false while the view is not ready (then nothing is painted).
  std::function<bool(Picture& screen, QPoint mapTopLeft)> Paint;
};

class DisplayCycle {
 public:
  static constexpr int kNoStage = -1;  // LastStage after second 59

  // `pictureDir` is where the seasonal day picture is saved ("day.bmp"): the data
  // directory in the program. The settings and the host outlive the cycle.
  DisplayCycle(Tsettings& settings, DisplayHost& host, std::string pictureDir);
  ~DisplayCycle();
  DisplayCycle(const DisplayCycle&) = delete;
  DisplayCycle& operator=(const DisplayCycle&) = delete;

  // The layout for the window's size; "bm" and "bm0" take its sizes (content lost),
  // "saverbm" the other monitor's size in a screen-saver run over two monitors.
  void ComputeLayout(const LayoutRequest& request);
  // The settings into the display: the sky facts, the layout, the base map (the
  // seasonal picture of today when there is one) and the pictures' sizes, then a
  // whole frame. Stops the timer; the window starts it again.
  void ApplySettings(const LayoutRequest& request);
  // The clock read, then a whole frame. Stops the timer; the window starts it again.
  void Rebuild();
  // Every stage of a minute, 1 to 59 and then 0, each in its own guard.
  void RunFrame();
  // The clock read and the stage of its second: the work of one timer tick.
  void Tick();
  // The work of second s (0..59). Seconds missed since the last stage of this
  // minute run first, with the timer stopped. An error in a stage is swallowed.
  void RunStage(int second);
  // The picture on show, with the view drawn into it when there is one, repainted
  // whole. False (nothing painted) before the first frame or while the view is not
  // ready.
  bool Paint();

  // Frees one picture by its name ("bm", "screenbm", "bm0", "stripbm", "saverbm",
  // or one of the shading's) as the program shuts down; false for another name.
  bool ReleasePicture(const std::string& name);

  // --- state ---
  const Layout& GetLayout() const { return layout_; }
  int LastStage() const { return lastStage_; }
  // False only while the first frame after ApplySettings is being built.
  bool FrameComplete() const { return frameComplete_; }
  // The mean of the background's red, green and blue (0..255).
  int Brightness() const { return brightness_; }
  bool Prepared() const { return prepared_; }  // ApplySettings has run
  bool HighRes() const { return static_cast<bool>(View.RunStep); }

  const Picture& Screen() const { return screenbm_; }  // "screenbm", the picture on show
  const Picture& Next() const { return bm_; }          // "bm", the next picture
  const Picture& ScreenMap() const { return bm0_; }    // "bm0"
  const Picture& Strip() const { return stripbm_; }    // "stripbm"
  const Picture& Globe() const { return globe_; }      // the compass's globe of stage 30
  const std::optional<Picture>& SaverPicture() const { return saverbm_; }  // "saverbm"
  const MapShader& Shader() const { return shader_; }
  // Why there is no base map ("" when there is one).
  const std::string& MapError() const { return shader_.Error(); }

  // The news panel covers the panel rectangle of the narrow layout.
  bool NewsOn = false;
  MapViewHooks View;
  // Told of every stage about to run, for a record of the work of a tick.
  std::function<void(int second)> StageStarted;

 private:
  void StageWork(int second);
  void DrawClockEverySecond();
  // The blank-display test on the picture on show.
  bool PictureLooksLost();

  Tsettings& settings_;
  DisplayHost& host_;
  std::string pictureDir_;
  MapShader shader_;
  Layout layout_;
  Picture bm_, screenbm_, bm0_, stripbm_, globe_;
  std::optional<Picture> saverbm_;
  Picture fullMoon_;  // "moon.bmp"; empty when missing
  LiveClockMemory clockMemory_;
  int stripHeight_ = 0;  // fixed by the first layout
  int lastStage_ = 0;
  bool frameComplete_ = false;
  bool prepared_ = false;
  int brightness_ = 0;
  // The colour the test points showed when the blank test last fired: a rebuilt
  // picture that shows it again is the picture itself, not a lost one.
  std::optional<Colour> blankColour_;
};
