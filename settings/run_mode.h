#pragma once
// How the program was started: set once at entry from the command line.
#include <cstdint>

enum class RunMode : std::uint8_t {
  ChangePassword = 0,  // change the screen-saver password, then end
  Preview = 1,         // draw the preview into a given window, then end
  Configure = 2,       // show the set-up dialog alone, then end
  Saver = 3,           // full-screen screen-saver run
  Normal = 4,          // ordinary run (also wall clock and "display")
  About = 5,           // show the about box, then end
};
