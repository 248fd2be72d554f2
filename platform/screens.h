#pragma once
// What the program needs to know of the screens, in one place so tests can set it.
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
// The screens of the running display (a 1920 x 1080 screen when there is no
// display), or what a test set.
ScreenInfo Current();
void SetForTest(std::optional<ScreenInfo> info);
}  // namespace Screens
