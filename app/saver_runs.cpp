#include "saver_runs.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include "platform/gui/foreign_window.h"
#include "platform/os.h"

namespace {

// How long the preview waits for its window to come on show, and how often the
// windows are asked whether they are still there.
constexpr auto kPreviewShowWait = std::chrono::seconds(5);
constexpr int kPreviewPollMs = 10;
constexpr int kSaverPollMs = 250;

class StretchedPicture : public QWidget {
 public:
  explicit StretchedPicture(QImage picture) : picture_(std::move(picture)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), picture_);
  }

 private:
  QImage picture_;
};

}  // namespace

int RunPreview(const std::string& dataDir, std::uint32_t windowId) {
  ForeignWindow target(windowId);
  if (!target.Exists()) {
    std::fprintf(stderr, "lumivane6: there is no window %u to draw the preview into\n", windowId);
    return 2;
  }
  const auto giveUp = std::chrono::steady_clock::now() + kPreviewShowWait;
  while (!target.Viewable()) {
    if (!target.Exists() || std::chrono::steady_clock::now() > giveUp) {
      std::fprintf(stderr, "lumivane6: the window %u for the preview did not come on show\n", windowId);
      return 2;
    }
    QApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(kPreviewPollMs));
  }
  // Without the picture the window stays as its owner drew it.
  std::unique_ptr<StretchedPicture> picture;
  const std::string file = dataDir + "preview.bmp";
  QImage image;
  if (Tos::FileThere(file) && image.load(QString::fromStdString(file)) && !image.isNull()) {
    picture = std::make_unique<StretchedPicture>(image);
    target.Adopt(*picture);
  }
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!target.Viewable()) {
      // Not quit(): that first asks every window to close, and a window inside
      // one that has gone cannot be asked.
      QApplication::exit(0);
      return;
    }
    const auto size = target.Size();
    if (picture && size && picture->size() != *size) picture->resize(*size);
  });
  poll.start(kPreviewPollMs);
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::exec();
  return 0;
}

bool EndsScreenSaver(const QEvent& event) {
  if (event.type() == QEvent::KeyPress) return static_cast<const QKeyEvent&>(event).key() != Qt::Key_P;
  if (event.type() == QEvent::MouseButtonPress)
    return static_cast<const QMouseEvent&>(event).button() == Qt::LeftButton;
  return false;
}

SaverInWindow::SaverInWindow(QWidget& window, std::uint32_t windowId)
    : window_(window), target_(std::make_unique<ForeignWindow>(windowId)) {}

SaverInWindow::~SaverInWindow() {
  if (qApp) qApp->removeEventFilter(this);
}

std::uint32_t SaverInWindow::WindowId() const { return target_->Id(); }

bool SaverInWindow::Attach() {
  if (!target_->Adopt(window_)) return false;
  qApp->installEventFilter(this);
  watch_ = new QTimer(this);
  connect(watch_, &QTimer::timeout, this, &SaverInWindow::Watch);
  watch_->start(kSaverPollMs);
  return true;
}

void SaverInWindow::Watch() {
  const auto size = target_->Size();
  if (!size) {
    End();
    return;
  }
  if (window_.size() != *size) window_.resize(*size);
}

bool SaverInWindow::eventFilter(QObject* watched, QEvent* event) {
  // Keys and clicks in a dialog of the run (the set-up) belong to the dialog.
  if (!ending_ && !QApplication::activeModalWidget() && EndsScreenSaver(*event)) {
    End();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

void SaverInWindow::End() {
  if (ending_) return;
  ending_ = true;
  if (watch_) watch_->stop();
  // Closed after this event: the window shuts down in its own order.
  QTimer::singleShot(0, &window_, [this] {
    window_.close();
    QApplication::quit();
  });
}
