#pragma once
// Test helpers for what the program does on the desktop: a recorder of what it
// hands to the desktop's opener, and a click on a link of a page view.
#include <vector>

#include <QObject>
#include <QString>
#include <QUrl>

class QTextBrowser;

// While it lives, whatever the program hands to QDesktopServices (web, mail and
// file addresses, and the schemes a hostile page might try) is recorded here
// instead of starting a program.
class DesktopRecorder : public QObject {
  Q_OBJECT
 public:
  DesktopRecorder();
  ~DesktopRecorder() override;

  std::vector<QUrl> Opened;

 public slots:
  void Open(const QUrl& url);
};

// Clicks, as a user would (a press and a release of the left button), the first
// link of the view whose text contains `text`. False when there is no such link.
bool ClickLink(QTextBrowser& browser, const QString& text);
