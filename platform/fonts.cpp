#include "fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include "text.h"

namespace {
std::optional<std::vector<std::string>> gTestFamilies;
}

namespace Fonts {

bool Installed(const std::string& family) {
  if (gTestFamilies) {
    for (const auto& f : *gTestFamilies)
      if (EqualsIgnoreCase(f, family)) return true;
    return false;
  }
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
  for (const QString& f : QFontDatabase::families())
    if (f.compare(QString::fromStdString(family), Qt::CaseInsensitive) == 0) return true;
  return false;
}

void SetInstalledForTest(std::optional<std::vector<std::string>> families) { gTestFamilies = std::move(families); }

}  // namespace Fonts
