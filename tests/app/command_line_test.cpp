/*
 * Table-driven checks of ParseCommandLine: the run mode taken from the first argument, the display
 * flag and the window number, the X screen-saver window switches together with the variable text
 * passed as the second argument, and IsScreenSaverFile's test on file names. Each row's failure
 * message names its arguments, so a failing row can be found in the table.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

// Case does not matter, and one leading "/" or "-" is skipped before the letter is read, so "//C"
// and "-" are not Configure; an unknown letter such as "x" gives Normal.
TEST(CommandLine, ClassifiesTheFirstArgument) {
  struct Case {
    std::vector<std::string> args;
    RunMode mode;
  } cases[] = {
      {{}, RunMode::Normal},
      {{""}, RunMode::Normal},
      {{"/S"}, RunMode::Saver},
      {{"/s"}, RunMode::Saver},
      {{"-s"}, RunMode::Saver},
      {{"/C:123"}, RunMode::Configure},
      {{"/c"}, RunMode::Configure},
      {{"C"}, RunMode::Configure},
      {{"-P", "456"}, RunMode::Preview},
      {{"/p", "456"}, RunMode::Preview},
      {{"/A", "12"}, RunMode::ChangePassword},
      {{"/B"}, RunMode::About},
      {{"x"}, RunMode::Normal},
      {{"X"}, RunMode::Normal},
      {{"/x"}, RunMode::Normal},
      {{"display"}, RunMode::Saver},
      {{"Display"}, RunMode::Saver},
      {{"Cheese"}, RunMode::Configure},  // the first letter alone counts
      {{"//C"}, RunMode::Saver},
      {{"-"}, RunMode::Saver},
  };
  for (const auto& c : cases) {
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.Mode, c.mode) << (c.args.empty() ? "(none)" : c.args[0]);
  }
}

TEST(CommandLine, DisplayArgumentAndWindowNumber) {
  // DisplayArgument needs the exact lowercase "display", even though "Display" also selects Saver
  // in the table above.
  EXPECT_TRUE(ParseCommandLine({"display"}).DisplayArgument);
  EXPECT_FALSE(ParseCommandLine({"Display"}).DisplayArgument);
  EXPECT_EQ(ParseCommandLine({"-P", "456"}).WindowHandle, 456);
  // The window number must be plain decimal digits: "4x6", "-5" and a missing number all give no
  // value.
  EXPECT_FALSE(ParseCommandLine({"-P", "4x6"}).WindowHandle.has_value());
  EXPECT_FALSE(ParseCommandLine({"-P", "-5"}).WindowHandle.has_value());
  EXPECT_FALSE(ParseCommandLine({"-P"}).WindowHandle.has_value());
}

// The switches of the X screen-saver programs: the window to draw into.
TEST(CommandLine, ScreenSaverModuleWindows) {
  struct Case {
    std::vector<std::string> arguments;
    std::string variable;
    bool root;
    std::optional<std::uint32_t> window;
    bool bad;
    RunMode mode;
  };
  // "-window-id" takes decimal, or hexadecimal with "0x" or "0X". Zero, "0x" without digits, text,
  // a missing value and 99999999999 (beyond 4294967295, the largest unsigned 32-bit value) set
  // BadSaverWindow with no window, and the mode stays Saver. The variable alone also selects
  // Saver, and blanks around its number are allowed.
  const Case cases[] = {
      {{"-root"}, "", true, std::nullopt, false, RunMode::Saver},
      {{"-window-id", "12345"}, "", false, 12345u, false, RunMode::Saver},
      {{"-window-id", "0x2a00007"}, "", false, 0x2a00007u, false, RunMode::Saver},
      {{"-window-id", "0X1F"}, "", false, 0x1Fu, false, RunMode::Saver},
      {{"-window-id"}, "", false, std::nullopt, true, RunMode::Saver},
      {{"-window-id", "window"}, "", false, std::nullopt, true, RunMode::Saver},
      {{"-window-id", "0"}, "", false, std::nullopt, true, RunMode::Saver},
      {{"-window-id", "99999999999"}, "", false, std::nullopt, true, RunMode::Saver},
      {{"-window-id", "0x"}, "", false, std::nullopt, true, RunMode::Saver},
      {{}, "0x400001", false, 0x400001u, false, RunMode::Saver},
      {{}, " 77 ", false, 77u, false, RunMode::Saver},
      {{}, "garbage", false, std::nullopt, true, RunMode::Saver},
      // Another run named on the command line wins over the variable.
      {{"/c"}, "0x400001", false, std::nullopt, false, RunMode::Configure},
      // "-root" with the variable: the window that stands for the root.
      {{"-root"}, "0x400001", false, 0x400001u, false, RunMode::Saver},
      {{"-root"}, "garbage", true, std::nullopt, false, RunMode::Saver},
      {{}, "", false, std::nullopt, false, RunMode::Normal},
  };
  for (const Case& c : cases) {
    const CommandLine line = ParseCommandLine(c.arguments, c.variable);
    const std::string what = (c.arguments.empty() ? std::string() : c.arguments[0]) + " / " + c.variable;
    EXPECT_EQ(line.SaverRoot, c.root) << what;
    EXPECT_EQ(line.SaverWindow, c.window) << what;
    EXPECT_EQ(line.BadSaverWindow, c.bad) << what;
    EXPECT_EQ(line.Mode, c.mode) << what;
    // InForeignWindow holds exactly when the root or a window was found.
    EXPECT_EQ(line.InForeignWindow(), c.root || c.window.has_value()) << what;
  }
}

// Only a name ending in ".scr", in any letter case, counts; ".scr.bak" does not.
TEST(CommandLine, OnlyAScreenSaverFileRunsAsOne) {
  EXPECT_TRUE(IsScreenSaverFile("/home/u/.local/share/Tessory/screensavers/Lumivane 6.scr"));
  EXPECT_TRUE(IsScreenSaverFile("/x/LUMIVANE 6.SCR"));
  EXPECT_FALSE(IsScreenSaverFile("/opt/lumivane/lumivane6"));
  EXPECT_FALSE(IsScreenSaverFile("/x/lumivane6.scr.bak"));
}

}  // namespace
