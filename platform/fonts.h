#pragma once
// Whether a typeface is installed. The desktop's font list is read by the GUI
// library (UseDesktopServices); without it only "Arial" counts as installed.
// Tests may fix the list.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Fonts {
bool Installed(const std::string& family);
void SetSource(std::function<bool(const std::string& family)> installed);
void SetInstalledForTest(std::optional<std::vector<std::string>> families);
}  // namespace Fonts
