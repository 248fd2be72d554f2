/*
 * Feeds the core library's screen, font and message sources from Qt. UseDesktopServices installs
 * three callbacks, which query QGuiApplication's screens, the font database and a modal
 * QMessageBox. Without a QGuiApplication it installs nothing.
 */
#include "desktop_services.h"

#include <cstdio>

#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include "platform/fonts.h"
#include "platform/messages.h"
#include "platform/screens.h"

namespace {

ScreenInfo ScreensOfDesktop() {
  ScreenInfo info;
  QScreen* primary = QGuiApplication::primaryScreen();
  // Without a primary screen the info stays default, with no monitors listed.
  if (!primary) return info;
  info.Primary = primary->geometry();
  info.PixelsPerInch = primary->logicalDotsPerInch();
  // The primary screen is pushed first, so Monitors[0] is the primary whenever the list is not
  // empty.
  info.Monitors.push_back(info.Primary);
  for (QScreen* s : QGuiApplication::screens())
    if (s != primary) info.Monitors.push_back(s->geometry());
  return info;
}

bool FontOfDesktop(const std::string& family) {
  const QString wanted = QString::fromStdString(family);
  // Family names are compared case-insensitively, so "arial" finds "Arial".
  for (const QString& f : QFontDatabase::families())
    if (f.compare(wanted, Qt::CaseInsensitive) == 0) return true;
  return false;
}

void ShowMessageOnDesktop(const std::string& text, const std::string& caption) {
  // A QGuiApplication alone cannot show widgets, so without a QApplication the message goes to
  // standard error, prefixed by its caption.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    return;
  }
  QMessageBox box(QMessageBox::Question, QString::fromStdString(caption), QString::fromStdString(text),
                  QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

}  // namespace

void UseDesktopServices() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  Screens::SetSource(ScreensOfDesktop);
  Fonts::SetSource(FontOfDesktop);
  SetMessagePresenter(ShowMessageOnDesktop);
}
