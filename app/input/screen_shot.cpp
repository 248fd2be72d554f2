/*
 * Writes the JPEG screen shot and then the system report, and gathers one message line for each
 * file that fails.
 */
#include "screen_shot.h"

#include "dialogs/system_report.h"
#include "platform/gui/jpeg.h"
#include "platform/os_file.h"

std::string SaveScreenShot(const Picture& window, const std::string& dataDir) {
  std::string problem;
  const std::string shot = dataDir + kScreenShotFile;
  const std::string bytes = EncodeJpeg(window, 75);
  if (bytes.empty())
    problem = "The screen shot could not be made.";
  else if (!ReplaceFileContents(shot, bytes))
    problem = "The screen shot could not be written to \"" + shot + "\".";
  const std::string report = dataDir + kSystemReportFile;
  // The report is written even when the shot failed, so both problems can appear, one per line.
  if (!TsystemData().WriteReport(report)) {
    if (!problem.empty()) problem += "\n";
    problem += "The system report could not be written to \"" + report + "\".";
  }
  return problem;
}
