/*
 * Turns the program's arguments and the screen-saver window variable into a CommandLine.
 * ClassifyRunMode picks the mode from the upper-cased first argument, and ParseCommandLine fills
 * the fields, then forces the Saver mode whenever a foreign window is named or a named one cannot
 * be parsed.
 */
#include "command_line.h"

#include <cctype>

#include "platform/gui/foreign_window.h"
#include "platform/text.h"

RunMode ClassifyRunMode(const std::string& first) {
  // A letter matches after a leading "/" or "-" or as the first character itself, so "/P", "-P"
  // and "PREVIEW" all give Preview.
  auto matches = [&](char letter) {
    return (first.size() >= 2 && (first[0] == '/' || first[0] == '-') && first[1] == letter) ||
           (!first.empty() && first[0] == letter);
  };
  RunMode mode = RunMode::Saver;
  if (first.empty() || matches('X')) mode = RunMode::Normal;
  if (matches('A')) mode = RunMode::ChangePassword;
  if (matches('B')) mode = RunMode::About;
  if (matches('P')) mode = RunMode::Preview;
  if (matches('C')) mode = RunMode::Configure;
  return mode;
}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments, const std::string& saverWindowVariable) {
  CommandLine line;
  if (!arguments.empty()) line.First = arguments[0];
  if (arguments.size() > 1) line.Second = arguments[1];
  line.Mode = ClassifyRunMode(ToUpperAscii(line.First));
  line.DisplayArgument = line.First == "display";
  const std::string second = Trim(line.Second);
  // At most 18 digits keeps the value below the long long limit, so std::stoll cannot overflow
  // here.
  bool decimal = !second.empty() && second.size() <= 18;
  for (char c : second) decimal = decimal && std::isdigit(static_cast<unsigned char>(c));
  if (decimal) line.WindowHandle = std::stoll(second);

  // The screen-saver programs start their modules with "-root" and name the
  // window that stands for the root in the variable.
  const auto variableWindow = ParseWindowId(Trim(saverWindowVariable));
  if (line.First == "-root" && variableWindow) {
    line.SaverWindow = variableWindow;
  } else if (line.First == "-root") {
    line.SaverRoot = true;
  } else if (line.First == "-window-id") {
    line.SaverWindow = ParseWindowId(second);
    line.BadSaverWindow = !line.SaverWindow;
  } else if (line.First.empty() && !saverWindowVariable.empty()) {
    line.SaverWindow = variableWindow;
    line.BadSaverWindow = !line.SaverWindow;
  }
  // With no arguments but the variable set, the mode was Normal until this line turns it into
  // Saver.
  if (line.InForeignWindow() || line.BadSaverWindow) line.Mode = RunMode::Saver;
  return line;
}

bool IsScreenSaverFile(const std::string& programPath) { return EndsWithIgnoreCase(programPath, ".scr"); }
