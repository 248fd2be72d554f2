#pragma once
// The C interface of the picture decoder library "ncsecw.so", which the program
// loads at run time from its own directory to draw its large world pictures.
//
//   NCScbmOpenFileView(name, &view, refresh): 0 and a view on the picture file,
//     anything else when it cannot be opened (refresh is unused: pass null).
//   NCScbmGetViewFileInfo(view, &info): points `info` at the view's
//     EcwFileInfo, which lives as long as the view.
//   NCScbmSetFileView(view, band count, band list, left, top, right, bottom,
//     width, height): 0 when the window (inclusive pixel edges in the whole
//     picture) is set; the next `height` line reads then deliver it resampled to
//     width × height, which may not exceed the window's own size.
//   NCScbmReadViewLineBGR(view, line): fills `line` with the next line of the
//     window, top line first, 3 bytes per pixel: blue, green, red.
//   NCScbmCloseFileView(view): closes the view.
#include <cstddef>
#include <cstdint>

extern "C" {

enum EcwCellUnit : std::int32_t {
  kEcwCellUnitInvalid = 0,
  kEcwCellUnitMetres = 1,
  kEcwCellUnitDegrees = 2,
  kEcwCellUnitFeet = 3,
};

struct EcwFileInfo {
  std::uint32_t width;   // pixels
  std::uint32_t height;  // pixels
  std::int16_t bands;
  std::int32_t cellUnit;   // EcwCellUnit
  double cellSizeX;        // map units per pixel
  double cellSizeY;        // map units per pixel; negative when rows run southwards
  double originX;          // map x of the picture's top-left corner
  double originY;          // map y of the picture's top-left corner
};

using NcsOpenFileView = int (*)(const char* fileName, void** view, void* refresh);
using NcsGetViewFileInfo = int (*)(void* view, EcwFileInfo** info);
using NcsSetFileView = int (*)(void* view, int bandCount, const std::uint32_t* bandList, int left, int top,
                               int right, int bottom, int width, int height);
using NcsReadViewLineBGR = int (*)(void* view, std::uint8_t* line);
using NcsCloseFileView = int (*)(void* view);

}  // extern "C"

static_assert(offsetof(EcwFileInfo, bands) == 8 && offsetof(EcwFileInfo, cellUnit) == 12 &&
                  offsetof(EcwFileInfo, cellSizeX) == 16 && offsetof(EcwFileInfo, cellSizeY) == 24 &&
                  offsetof(EcwFileInfo, originX) == 32 && offsetof(EcwFileInfo, originY) == 40,
              "the file-information record has a fixed layout");
