/*
 * Opens a picture file and works out its pixel size and georeference. Open first resets everything
 * through Close, then sends ECW-type files (kEcwType, kJp2Type) to a Tecw, which supplies the
 * size, extent and pixel size itself, and sends other readable types to a Picture, whose extent
 * comes from ReadWorldFile. Draw paints through whichever of the two Open created; the ECW path
 * goes through its painter's DrawWindow.
 */
#include "bitmap_file.h"

#include <fstream>
#include <vector>

#include "platform/os.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace {

constexpr int kBmpType = 3, kTiffType = 4, kJpegType = 5, kEcwType = 14, kJp2Type = 100;

bool IsEcwType(int type) { return type == kEcwType || type == kJp2Type; }

// Types the map library reads with readers of its own that the program never uses.
bool HasNoReader(int type) { return type == 12 || type == 78 || type == 13 || type == 131; }

// World-file extensions of a picture type, in the order they are tried.
std::vector<std::string> WorldFileExtensions(int type) {
  switch (type) {
    case kTiffType: return {"tfw"};
    case kJpegType: return {"jgw", "jpw"};
    default: return {"bpw", "bmw"};
  }
}

double NumberOf(const std::string& line) {
  double value = 0;
  return ParseDecimal(line, value) ? value : 0.0;
}

// The world file's numbers: line 1 the pixel size, lines 5 and 6 the x and y of the
// top-left corner; lines that are missing or not numbers read as 0.
struct WorldFile {
  double pixelSize = 0, west = 0, north = 0;
};

bool ReadWorldFileOf(const std::string& fileName, WorldFile& out) {
  std::ifstream in(ExistingCaseOf(fileName), std::ios::binary);
  if (!in) return false;
  std::vector<std::string> lines;
  // Reads at most six lines; a shorter file is padded with empty lines, which NumberOf turns into
  // 0.
  for (std::string line; lines.size() < 6 && std::getline(in, line);) lines.push_back(line);
  lines.resize(6);
  out.pixelSize = NumberOf(lines[0]);
  out.west = NumberOf(lines[4]);
  out.north = NumberOf(lines[5]);
  return true;
}

}  // namespace

void TbitmapFile::Open(const std::string& fileName) {
  Close();
  FileName = fileName;
  FileType = Tos::FileType(fileName);
  if (IsEcwType(FileType)) {
    ecw_ = std::make_unique<Tecw>();
    ecw_->Open(fileName);
    Width = ecw_->Width();
    Height = ecw_->Height();
    BitsPerPixel = ecw_->BitsPerPixel();
    West = ecw_->West();
    South = ecw_->South();
    East = ecw_->East();
    North = ecw_->North();
    PixelSizeX = PixelSizeY = ecw_->PixelSize();
    GeoSource = ecw_->IsOpen() ? kFromPicture : kNoGeoreference;
    return;
  }
  // These types keep the zeros that Close left, and so does a picture that fails to load.
  if (HasNoReader(FileType)) return;
  picture_ = std::make_unique<Picture>();
  if (!picture_->Load(fileName)) return;
  Width = picture_->Width();
  Height = picture_->Height();
  BitsPerPixel = 24;
  ReadWorldFile();
}

void TbitmapFile::ReadWorldFile() {
  West = 0;
  South = 0;
  // Without a world file the extent is the pixel grid itself: west 0, south 0, east Width, north
  // Height, one unit per pixel.
  East = Width;
  North = Height;
  PixelSizeX = PixelSizeY = 1.0;
  GeoSource = kNoGeoreference;
  const auto dot = FileName.find_last_of('.');
  // The stem keeps the dot, so "map.tif" looks for "map.tfw"; a name without a dot gets one
  // appended.
  const std::string stem = dot == std::string::npos ? FileName + "." : FileName.substr(0, dot + 1);
  for (const std::string& extension : WorldFileExtensions(FileType)) {
    WorldFile world;
    // The first extension whose file exists and opens is used and the rest are not tried.
    if (!Tos::FileThere(stem + extension) || !ReadWorldFileOf(stem + extension, world)) continue;
    // A pixel size that is missing, zero or negative falls back to 1.
    const double pixelSize = world.pixelSize > 0 ? world.pixelSize : 1.0;
    PixelSizeX = PixelSizeY = pixelSize;
    West = world.west;
    North = world.north;
    // Example: width 1000, pixel size 0.01 and west 5 give east 15; north 50 and height 500 give
    // south 45. The one pixel size serves both axes.
    East = Width * pixelSize + West;
    South = North - Height * pixelSize;
    GeoSource = kWorldFile;
    return;
  }
}

void TbitmapFile::Close() {
  ecw_.reset();
  picture_.reset();
  FileName.clear();
  FileType = 0;
  Width = Height = BitsPerPixel = 0;
  West = South = East = North = 0;
  PixelSizeX = PixelSizeY = 0;
  GeoSource = kNoGeoreference;
}

bool TbitmapFile::Draw(Canvas& target, const EdgeRect& source, const EdgeRect& dest) {
  if (ecw_) {
    // The destination's size is set on the decoder before the painter asks its reader for the
    // window.
    ecw_->WantedWidth = dest.right - dest.left;
    ecw_->WantedHeight = dest.bottom - dest.top;
    return ecw_->Painter().DrawWindow(target, source, dest);
  }
  if (!picture_ || picture_->IsEmpty()) return false;
  const QRect from(source.left, source.top, source.right - source.left, source.bottom - source.top);
  const QRect to(dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top);
  // An empty source or destination draws nothing and returns false.
  if (from.isEmpty() || to.isEmpty()) return false;
  target.SmoothStretch(*picture_, from, to);
  return true;
}
