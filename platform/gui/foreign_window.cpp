/*
 * Talks to an X window of another program over a private xcb connection, opened in the constructor
 * and closed in the destructor. Exists, Viewable and Size each send a request and wait for its
 * reply, so each answer reflects the window at the moment of the call. Adopt wraps the window once
 * in a QWindow from QWindow::fromWinId and reparents a widget's native window into it.
 * ParseWindowId turns the id text written by screen-saver programs into a non-zero 32-bit id.
 */
#include "foreign_window.h"

#include <cctype>
#include <cstdlib>
#include <memory>

#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

namespace {

// xcb hands replies and errors to the caller as malloc'ed blocks, so they are released with free.
struct FreeReply {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

}  // namespace

ForeignWindow::ForeignWindow(std::uint32_t id) : id_(id) {
  connection_ = xcb_connect(nullptr, nullptr);
  // xcb_connect returns an object even on failure; it is disconnected and set to null so that
  // every query reports the window as absent.
  if (xcb_connection_has_error(connection_)) {
    xcb_disconnect(connection_);
    connection_ = nullptr;
  }
}

ForeignWindow::~ForeignWindow() {
  // The stand-in goes without the windows put into it: their widgets own them.
  if (window_) {
    for (QWindow* child : window_->findChildren<QWindow*>(Qt::FindDirectChildrenOnly)) {
      child->hide();
      child->setParent(nullptr);
    }
    delete window_;
  }
  if (connection_) xcb_disconnect(connection_);
}

std::uint32_t ForeignWindow::RootWindow() {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  std::uint32_t root = 0;
  if (!xcb_connection_has_error(c)) {
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    if (screens.rem > 0) root = screens.data->root;
  }
  xcb_disconnect(c);
  return root;
}

bool ForeignWindow::Exists() const { return Size().has_value(); }

bool ForeignWindow::Viewable() const {
  if (!connection_ || id_ == 0) return false;
  xcb_generic_error_t* error = nullptr;
  Reply<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, id_), &error));
  // The error, if any, is owned and freed here; a missing window shows up as a null reply.
  Reply<xcb_generic_error_t> noWindow(error);
  return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

std::optional<QSize> ForeignWindow::Size() const {
  if (!connection_ || id_ == 0) return std::nullopt;
  xcb_generic_error_t* error = nullptr;
  Reply<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, id_), &error));
  Reply<xcb_generic_error_t> noWindow(error);  // taken here, so errors never pile up unread
  if (!geometry) return std::nullopt;
  return QSize(geometry->width, geometry->height);
}

bool ForeignWindow::Adopt(QWidget& widget) {
  const auto size = Size();
  if (!size) return false;
  if (!window_) window_ = QWindow::fromWinId(id_);
  if (!window_) return false;
  // A native window of its own, so that it can live inside the foreign one.
  widget.setAttribute(Qt::WA_NativeWindow);
  // Calling winId makes the native window now, so windowHandle is not null on the next line.
  widget.winId();
  widget.windowHandle()->setParent(window_);
  widget.setGeometry(QRect(QPoint(0, 0), *size));
  widget.show();
  return true;
}

std::optional<std::uint32_t> ParseWindowId(const std::string& text) {
  if (text.empty()) return std::nullopt;
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const std::string digits = hex ? text.substr(2) : text;
  // At most 8 hex or 10 decimal digits; "4294967296" passes this length check and is refused by
  // the range test below.
  if (digits.empty() || digits.size() > (hex ? 8u : 10u)) return std::nullopt;
  for (char c : digits)
    if (!(hex ? std::isxdigit(static_cast<unsigned char>(c)) : std::isdigit(static_cast<unsigned char>(c))))
      return std::nullopt;
  const unsigned long long value = std::strtoull(digits.c_str(), nullptr, hex ? 16 : 10);
  if (value == 0 || value > 0xFFFFFFFFull) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}
