// A plain window of another program for the screen-saver tests on a virtual
// display: it opens at the given size (default 400 x 300), filled with one grey,
// prints its X window id in decimal on a line of its own, and stays until it is
// ended.
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int width = argc > 1 ? std::atoi(argv[1]) : 400;
  const int height = argc > 2 ? std::atoi(argv[2]) : 300;
  QWidget window;
  window.setWindowTitle("saver host");
  window.setStyleSheet("background-color: #808080;");
  window.setGeometry(0, 0, width > 0 ? width : 400, height > 0 ? height : 300);
  window.show();
  std::printf("%llu\n", static_cast<unsigned long long>(window.winId()));
  std::fflush(stdout);
  return QApplication::exec();
}
