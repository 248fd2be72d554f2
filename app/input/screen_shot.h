#pragma once
// The screen shot of the key "P": the window's picture as "Lumivane screen
// shot.jpg" (baseline JPEG, quality 75) in the data directory, replacing the one
// before, and then the system report "Lumivane system data.txt" beside it.
#include <string>

#include "platform/gui/picture.h"

inline constexpr const char* kScreenShotFile = "Lumivane screen shot.jpg";
inline constexpr const char* kSystemReportFile = "Lumivane system data.txt";

// Writes both files; "" when both were written, else what went wrong, for the
// user. A file that cannot be written (a folder the user may not write, a full
// disk) keeps its old contents whole.
std::string SaveScreenShot(const Picture& window, const std::string& dataDir);
