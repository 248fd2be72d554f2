/*
 * Replaces the desktop URL opener with a recorder, and simulates a left click on a link of a
 * QTextBrowser. While a DesktopRecorder lives, every URL whose scheme is in kSchemes reaches Open,
 * which appends it to Opened. The destructor unregisters the same schemes. ClickLink walks the
 * document's fragments to the first anchor whose text contains the given text, then sends a press
 * and a release to the viewport.
 */
#include "desktop_recorder.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextBrowser>

namespace {
const char* const kSchemes[] = {"http", "https", "mailto", "file", "javascript", "smb", "data", "ftp", "sftp"};
}

DesktopRecorder::DesktopRecorder() {
  for (const char* scheme : kSchemes) QDesktopServices::setUrlHandler(scheme, this, "Open");
}

DesktopRecorder::~DesktopRecorder() {
  for (const char* scheme : kSchemes) QDesktopServices::unsetUrlHandler(scheme);
}

void DesktopRecorder::Open(const QUrl& url) { Opened.push_back(url); }

bool ClickLink(QTextBrowser& browser, const QString& text) {
  for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.charFormat().isAnchor() || !fragment.text().contains(text)) continue;
      QTextCursor cursor(browser.document());
      // The fragment's middle character, so the click lands inside the anchor rather than on its
      // boundary.
      cursor.setPosition(fragment.position() + fragment.length() / 2);
      const QPoint at = browser.cursorRect(cursor).center();
      QWidget* viewport = browser.viewport();
      const QPointF global = viewport->mapToGlobal(QPointF(at));
      QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
      QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton,
                          Qt::NoModifier);
      QApplication::sendEvent(viewport, &press);
      QApplication::sendEvent(viewport, &release);
      return true;
    }
  }
  return false;
}
