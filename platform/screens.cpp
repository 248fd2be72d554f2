/*
 * Answers screen queries from a test override, else an installed source, else one fixed screen;
 * both are file-level globals.
 */
#include "screens.h"

namespace {
std::optional<ScreenInfo> gTestScreens;
std::function<ScreenInfo()> gSource;
}  // namespace

QRect ScreenInfo::VirtualDesktop() const {
  QRect all = Primary;
  // With no monitors listed the result is just Primary.
  for (const QRect& m : Monitors) all = all.united(m);
  return all;
}

namespace Screens {

ScreenInfo Current() {
  if (gTestScreens) return *gTestScreens;
  if (gSource) {
    ScreenInfo info = gSource();
    // A source that reports no monitors is ignored.
    if (!info.Monitors.empty()) return info;
  }
  ScreenInfo info;
  info.Primary = QRect(0, 0, 1920, 1080);
  info.Monitors.push_back(info.Primary);
  return info;
}

void SetSource(std::function<ScreenInfo()> source) { gSource = std::move(source); }
void SetForTest(std::optional<ScreenInfo> info) { gTestScreens = std::move(info); }

}  // namespace Screens
