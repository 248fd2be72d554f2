#pragma once
// The screen saver inside the windows of the desktop's screen-saver programs: the
// preview ("/P ID": "preview.bmp" stretched over the window the settings of the
// desktop show, until that window goes away), and the module of the X screen-saver
// programs ("-root", "-window-id ID", XSCREENSAVER_WINDOW: the live display inside
// their window, which ends on a key or a click as a screen-saver run does).
#include <cstdint>
#include <memory>
#include <string>

#include <QObject>

class ForeignWindow;
class QTimer;
class QWidget;

// Returns the process's exit status: 2, with a message, when the id names no
// window or the window never comes on show.
int RunPreview(const std::string& dataDir, std::uint32_t windowId);

// The window of a screen-saver run put into another program's window: sized to
// it, following its size, and closed when it goes away. A key other than "P" or
// a click of the left button anywhere in the program ends the run: nothing asks
// for a password here, so leaving is always allowed.
class SaverInWindow : public QObject {
 public:
  SaverInWindow(QWidget& window, std::uint32_t windowId);
  ~SaverInWindow() override;

  // False when there is no such window.
  bool Attach();
  std::uint32_t WindowId() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Watch();
  void End();

  QWidget& window_;
  std::unique_ptr<ForeignWindow> target_;
  QTimer* watch_ = nullptr;
  bool ending_ = false;
};

// Whether an input event ends a screen-saver run: any key but "P" (the screen
// shot), or a press of the left mouse button. Moving the mouse does not.
bool EndsScreenSaver(const class QEvent& event);
