#pragma once
// Whether a typeface is installed (fontconfig, through Qt). Tests may fix the list.
#include <optional>
#include <string>
#include <vector>

namespace Fonts {
bool Installed(const std::string& family);
void SetInstalledForTest(std::optional<std::vector<std::string>> families);
}  // namespace Fonts
