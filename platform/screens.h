#pragma once
// What the program needs to know of the screens, in one place so tests can set it.
// The desktop's own screens are read by the GUI library (UseDesktopServices); a
// program without a display sees one 1920 x 1080 screen.
#include <functional>
#include <optional>
#include <vector>

#include <QRect>

struct ScreenInfo {
  QRect Primary;                 // the primary monitor
  std::vector<QRect> Monitors;   // every monitor, the primary first
  double PixelsPerInch = 96;

  int MonitorCount() const { return static_cast<int>(Monitors.size()); }
  QRect VirtualDesktop() const;  // the rectangle around all monitors
};

namespace Screens {
// The screens a test set, else those of the installed source, else one
// 1920 x 1080 screen.
ScreenInfo Current();
void SetSource(std::function<ScreenInfo()> source);
void SetForTest(std::optional<ScreenInfo> info);
}  // namespace Screens
