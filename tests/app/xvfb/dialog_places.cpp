// Where the controls of the set-up dialog lie, for the tests that drive the
// running program with xdotool: the dialog is filled from the settings of the
// given data directory and shown on the display the tests use (so the fonts and
// sizes are those of the program's own dialog), and the points to click are
// printed relative to the dialog's top-left corner as "NAME X Y" lines. Given a
// window size, the middle of the "i" button of the main window of that size is
// printed too ("button1 X Y", in the window's coordinates).
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "app/display/layout.h"
#include "dialogs/setup_dialog.h"
#include "platform/gui/desktop_services.h"
#include "platform/os.h"
#include "settings/settings.h"

namespace {

void Print(const char* name, const QWidget& dialog, const QWidget& control, QPoint inside) {
  const QPoint at = control.mapTo(&dialog, inside);
  std::printf("%s %d %d\n", name, at.x(), at.y());
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  UseDesktopServices();  // the screens, as the program sees them
  if (argc < 2) {
    std::fprintf(stderr, "usage: dialog_places DATA_DIR/ [WIDTH HEIGHT]\n");
    return 2;
  }
  const std::string dataDir = argv[1];
  Tsettings settings(dataDir);
  // As the program fills it: seasonal pictures hide the choice of projection.
  settings.SeasonalImages = Tos::FileThere(dataDir + "year.bin");
  if (settings.SeasonalImages) settings.LatLongMode = true;
  TForm2 dialog;
  dialog.FillFromSettings(settings);
  dialog.ChoosePage(0);
  dialog.show();
  QApplication::processEvents();
  // A click near a scroll bar's right end moves it one page up.
  auto nearRightEnd = [](const QWidget& bar) { return QPoint(bar.width() - bar.height() - 4, bar.height() / 2); };
  auto middle = [](const QWidget& control) { return control.rect().center(); };
  Print("shadow", dialog, *dialog.ShadowBar, nearRightEnd(*dialog.ShadowBar));
  Print("fontsize", dialog, *dialog.FontSizeBar, nearRightEnd(*dialog.FontSizeBar));
  Print("latitude", dialog, *dialog.LatitudeEdit, middle(*dialog.LatitudeEdit));
  Print("ok", dialog, *dialog.OkButton, middle(*dialog.OkButton));
  Print("cancel", dialog, *dialog.CancelButton, middle(*dialog.CancelButton));
  std::printf("size %d %d\n", dialog.width(), dialog.height());
  if (argc >= 4) {
    LayoutRequest request;
    request.ClientRect = QRect(0, 0, std::atoi(argv[2]), std::atoi(argv[3]));
    request.Monitors = {request.ClientRect};
    request.ScreenFormat = settings.ScreenFormat;
    const QPoint button = ComputeLayout(request).Button1Rect().center();
    std::printf("button1 %d %d\n", button.x(), button.y());
  }
  return 0;
}
