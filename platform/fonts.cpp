/*
 * Answers whether a typeface is installed. A test list, when set, takes precedence and is compared
 * ignoring case. Otherwise a source function set by the caller answers. Without either, only Arial
 * counts.
 */
#include "fonts.h"

#include "text.h"

namespace {
std::optional<std::vector<std::string>> gTestFamilies;
std::function<bool(const std::string&)> gSource;
}  // namespace

namespace Fonts {

bool Installed(const std::string& family) {
  if (gTestFamilies) {
    for (const auto& f : *gTestFamilies)
      if (EqualsIgnoreCase(f, family)) return true;
    return false;
  }
  if (gSource) return gSource(family);
  return EqualsIgnoreCase(family, "Arial");
}

void SetSource(std::function<bool(const std::string&)> installed) { gSource = std::move(installed); }
void SetInstalledForTest(std::optional<std::vector<std::string>> families) { gTestFamilies = std::move(families); }

}  // namespace Fonts
