#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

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
  EXPECT_TRUE(ParseCommandLine({"display"}).DisplayArgument);
  EXPECT_FALSE(ParseCommandLine({"Display"}).DisplayArgument);
  EXPECT_EQ(ParseCommandLine({"-P", "456"}).WindowHandle, 456);
  EXPECT_FALSE(ParseCommandLine({"-P", "4x6"}).WindowHandle.has_value());
  EXPECT_FALSE(ParseCommandLine({"-P", "-5"}).WindowHandle.has_value());
  EXPECT_FALSE(ParseCommandLine({"-P"}).WindowHandle.has_value());
}

TEST(CommandLine, OnlyAScreenSaverFileRunsAsOne) {
  EXPECT_TRUE(IsScreenSaverFile("/home/u/.local/share/Tessory/screensavers/Lumivane 6.scr"));
  EXPECT_TRUE(IsScreenSaverFile("/x/LUMIVANE 6.SCR"));
  EXPECT_FALSE(IsScreenSaverFile("/opt/lumivane/lumivane6"));
  EXPECT_FALSE(IsScreenSaverFile("/x/lumivane6.scr.bak"));
}

}  // namespace
