#pragma once
// The ".iig" world pictures: a 32-bit length N, N bytes of INI text, then a JPEG
// file. Reading one extracts the INI text to "image.ini" in the temporary directory
// and decodes the picture.
#include <string>

#include "platform/gui/picture.h"
#include "platform/profile_file.h"

class TiniImage {
 public:
  // The INI text goes to "image.ini" in the temporary directory.
  TiniImage();
  explicit TiniImage(std::string iniFileName);

  // Reads an ".iig" file. False when the file cannot be read, its N is negative or
  // larger than the rest of the file, or its JPEG does not decode: the picture is
  // then empty and Error() says why. The INI text is extracted whenever N fits.
  bool Load(const std::string& fileName);

  const Picture& Image() const { return picture_; }
  int Width() const { return picture_.Width(); }
  int Height() const { return picture_.Height(); }
  // The extracted INI text (empty when it could not be written).
  const ProfileFile& Ini() const { return ini_; }
  const std::string& Error() const { return error_; }

 private:
  bool Fail(const std::string& error);

  std::string iniFileName_;
  Picture picture_;
  ProfileFile ini_;
  std::string error_;
};

// Writes an ".iig" file of the INI text and the picture as a JPEG of the quality;
// false when the picture is empty or the file cannot be written.
bool WriteIniImage(const std::string& fileName, const std::string& iniText, const Picture& picture, int quality = 90);
