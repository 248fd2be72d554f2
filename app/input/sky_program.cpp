/*
 * Finds the sky program in the environment or the data directory and builds its arguments from the
 * home location. It then starts the program detached, unless a window of that program already
 * exists.
 */
#include "sky_program.h"

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "platform/messages.h"
#include "platform/os.h"
#include "platform/paths.h"
#include "platform/processes.h"
#include "settings/settings.h"

namespace {

std::string Fixed3(double value) {
  char text[64];
  // For example, 51.4779 becomes "51.478".
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

}  // namespace

SkyProgram SkyProgramFor(const Tsettings& settings) {
  SkyProgram sky;
  const char* chosen = std::getenv("LUMIVANE_SKY_PROGRAM");
  // An empty environment value counts as unset.
  const std::string program = chosen && *chosen ? chosen : ExistingCaseOf(settings.DataDir + "nocturne");
  // Only an executable file counts; otherwise the returned Program stays empty.
  if (::access(program.c_str(), X_OK) != 0) return sky;
  sky.Program = program;
  sky.Arguments = {Fixed3(settings.Latitude), Fixed3(settings.Longitude), settings.LocationName};
  return sky;
}

bool StartSkyProgram(const Tsettings& settings, bool debugMode) {
  const SkyProgram sky = SkyProgramFor(settings);
  if (sky.Program.empty()) return false;
  // A window of the program means it already runs. That counts as success, and nothing is started.
  if (Tos::WindowOfProgram(FileNameOf(sky.Program)) != 0) {
    if (debugMode) ShowMessage("b1");
    return true;
  }
  if (debugMode) {
    std::string line = "\"" + sky.Program + "\"";
    for (const std::string& a : sky.Arguments) line += " \"" + a + "\"";
    ShowMessage(line);
  }
  return StartDetached(sky.Program, sky.Arguments);
}
