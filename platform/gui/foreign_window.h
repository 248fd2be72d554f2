#pragma once
// A window of another program on the X display, by its id: whether it is there
// and on show, its size, and a Qt window standing for it that our widgets can be
// put into (the screen-saver preview and the screen-saver module draw into
// windows the desktop's screen-saver programs give them).
#include <cstdint>
#include <optional>
#include <string>

#include <QSize>

class QWidget;
class QWindow;

class ForeignWindow {
 public:
  // Its own connection to the display named by DISPLAY; a window that does not
  // exist (or no X display) gives a ForeignWindow that is not there.
  explicit ForeignWindow(std::uint32_t id);
  ~ForeignWindow();
  ForeignWindow(const ForeignWindow&) = delete;
  ForeignWindow& operator=(const ForeignWindow&) = delete;

  // The root window of the display's first screen; 0 without an X display.
  static std::uint32_t RootWindow();

  std::uint32_t Id() const { return id_; }
  // Asks the display afresh each time.
  bool Exists() const;
  bool Viewable() const;
  std::optional<QSize> Size() const;

  // Makes `widget` a child of this window covering it; false when the window is
  // not there. The widget is shown.
  bool Adopt(QWidget& widget);

 private:
  std::uint32_t id_;
  struct xcb_connection_t* connection_ = nullptr;
  QWindow* window_ = nullptr;  // the stand-in, made by Adopt; owned here
};

// A window id as the screen-saver programs write it: decimal, or hexadecimal
// with "0x"; none for anything else, zero included.
std::optional<std::uint32_t> ParseWindowId(const std::string& text);
