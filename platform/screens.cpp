#include "screens.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
std::optional<ScreenInfo> gTestScreens;
}

QRect ScreenInfo::VirtualDesktop() const {
  QRect all = Primary;
  for (const QRect& m : Monitors) all = all.united(m);
  return all;
}

namespace Screens {

ScreenInfo Current() {
  if (gTestScreens) return *gTestScreens;
  ScreenInfo info;
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) && QGuiApplication::primaryScreen()) {
    QScreen* primary = QGuiApplication::primaryScreen();
    info.Primary = primary->geometry();
    info.PixelsPerInch = primary->logicalDotsPerInch();
    info.Monitors.push_back(info.Primary);
    for (QScreen* s : QGuiApplication::screens())
      if (s != primary) info.Monitors.push_back(s->geometry());
  } else {
    info.Primary = QRect(0, 0, 1920, 1080);
    info.Monitors.push_back(info.Primary);
  }
  return info;
}

void SetForTest(std::optional<ScreenInfo> info) { gTestScreens = std::move(info); }

}  // namespace Screens
