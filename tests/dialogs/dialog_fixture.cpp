/*
 * Builds a temporary data directory for the dialog tests and provides two helpers for driving Qt
 * dialogs. The DialogData constructor first replaces the installed fonts and the screen list with
 * fixed test values, then writes every data file. The destructor clears both replacements.
 * OnNextModal polls for a modal window so a test can work that window while the call that opened
 * it is still blocked. TypeText sends a string to a widget one character at a time.
 */
#include "dialog_fixture.h"

#include "platform/fonts.h"
#include "platform/gui/picture.h"
#include "platform/screens.h"
#include "tests/settings/zone_fixture.h"

const char* const kLocationsText =
    "[London]\nzone=(GMT) Greenwich Mean Time : Dublin, Edinburgh, Lisbon, London\nzone id=Europe/London\n"
    "selected=yes\njustify=12\nlong=-0.12\nlat=51.5\n\n"
    "[Delhi]\nzone=(GMT+05:30) Chennai, Kolkata, Mumbai, New Delhi\nzone id=Asia/Kolkata\nselected=no\njustify=2\n"
    "long=77.2\nlat=28.6\n\n"
    "[Sydney]\nzone=(GMT+10:00) Canberra, Melbourne, Sydney\nzone id=Australia/Sydney\nselected=yes\njustify=100\n"
    "long=151.21\nlat=-33.87\nprotected=yes\n";

const char* const kEnglishText =
    "[words]\n23=am\n24=pm\n27=Degrees\n28=Minutes\n29=Seconds\n50=Left\n51=Centred\n52=Right\n53=Left, above\n"
    "54=Centred, above\n55=Right, above\n57=OK\n58=Cancel\n137=N\n140=W\n204=South\n206=West\n250=Left, half above\n"
    "251=Centred, half above\n252=Right, half above\n253=One line\n";

// configHome points XDG_CONFIG_HOME at a folder inside the temporary directory. This works only
// because dir is declared before configHome, so dir is built first.
DialogData::DialogData(const std::string& settingsText) : configHome("XDG_CONFIG_HOME", dir.File("config")) {
  Fonts::SetInstalledForTest(std::vector<std::string>{"Arial", "DejaVu Sans"});
  ScreenInfo screens;
  screens.Primary = QRect(0, 0, 1280, 1024);
  screens.Monitors = {screens.Primary};
  Screens::SetForTest(screens);
  ZoneFixture zones(dir.Path());
  dir.Write("locations.ini", kLocationsText);
  dir.Write("Settings.ini", settingsText);
  dir.Write("English.ini", kEnglishText);
  // The grid reads its English column from English.in_, the pristine copy, while language.ini is
  // the dictionary that gets edited. Both start from the same text, so every translation begins
  // equal to its English phrase.
  dir.Write("English.in_", kEnglishText);
  dir.Write("language.ini", kEnglishText);
  dir.Write("about.htm", "<html><body><h2>About the clock</h2><p>A world daylight clock.</p></body></html>");
  dir.Write("master locations.ini",
            "[abid]\nname=Abidjan\n-\nzone=(GMT) Monrovia, Reykjavik\nzone id=Atlantic/Reykjavik\n-\n-\nlong=-4.03\n"
            "lat=5.32\n-\n"
            "[akla]\nname=Auckland\n-\nzone=(GMT+13:00) Nuku'alofa\nzone id=Pacific/Tongatapu\n-\n-\nlong=174.76\n"
            "lat=-36.85\n-\n");
  WriteMinimap();
}

DialogData::~DialogData() {
  Fonts::SetInstalledForTest(std::nullopt);
  Screens::SetForTest(std::nullopt);
}

std::unique_ptr<Tsettings> DialogData::Load() const { return std::make_unique<Tsettings>(dir.Path()); }

void DialogData::WriteMinimap() const {
  Picture map(180, 90);
  for (int x = 0; x < 180; ++x)
    for (int y = 0; y < 90; ++y) map.SetPixel(x, y, Colour::FromRgb(x, 255 - x, 128));
  map.SaveBmp(dir.File("minimap.bmp"));
}

#include <QApplication>
#include <QTimer>
#include <QWidget>

QTimer* OnNextModal(std::function<void(QWidget*)> act) {
  // Parenting the timer to qApp means a timer that never finds a window is still freed along with
  // the application.
  auto* poll = new QTimer(qApp);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, act = std::move(act)] {
    QWidget* window = QApplication::activeModalWidget();
    // A tick that comes before the dialog is visible does nothing, and the next try follows 10 ms
    // later.
    if (!window || !window->isVisible()) return;
    // The timer is stopped before act runs. Act may start a nested event loop, and a still-running
    // timer would then fire again and run act a second time. deleteLater is used because the timer
    // is inside its own slot here.
    poll->stop();
    poll->deleteLater();
    act(window);
  });
  poll->start(10);
  return poll;
}

#include <QKeyEvent>
#include <QTest>

void TypeText(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    // Characters below 128 fit the char overload of QTest::keyClick. Any other character, such as
    // ü, is sent as a raw key press and release that carry the character as their text, which a
    // line edit inserts.
    if (c.unicode() < 128) {
      QTest::keyClick(widget, c.toLatin1());
    } else {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(widget, &press);
      QApplication::sendEvent(widget, &release);
    }
  }
}
