/*
 * Splits an .iig file into its INI text and JPEG, and writes one. Load checks the little-endian
 * length against the file size, reads both parts, writes the INI text to iniFileName_ for ini_ to
 * read, then decodes the JPEG. Each failure goes through Fail, which empties the picture and
 * records the reason.
 */
#include "ini_image.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>

#include <QDir>

#include "platform/gui/jpeg.h"
#include "platform/os.h"
#include "platform/os_file.h"
#include "platform/paths.h"
#include "platform/little_endian.h"

namespace {

// The system temporary path gets a trailing slash so that "image.ini" can be appended directly.
std::string TemporaryDirectory() {
  if (const Tos* os = Tos::Instance()) return os->TempDir;
  return WithTrailingSlash(QDir::tempPath().toStdString());
}

// Replaces the file with the bytes. The old file is removed and the new one made
// afresh (never through a link someone else left there, never readable by others).
bool ReplaceFile(const std::string& fileName, const std::string& bytes) {
  ::unlink(fileName.c_str());
  const int fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // write may store fewer bytes than asked, so the loop resumes at done. An error or a zero-byte
    // write stops it; the short count then makes the result false, and the partial file stays.
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return ::close(fd) == 0 && done == bytes.size();
}

}  // namespace

TiniImage::TiniImage() : TiniImage(TemporaryDirectory() + "image.ini") {}

TiniImage::TiniImage(std::string iniFileName) : iniFileName_(std::move(iniFileName)), ini_("") {}

bool TiniImage::Fail(const std::string& error) {
  picture_ = Picture();
  error_ = error;
  return false;
}

bool TiniImage::Load(const std::string& fileName) {
  error_.clear();
  const auto file = OsFile::OpenRead(fileName);
  if (!file) return Fail("cannot open " + fileName);
  const std::int64_t size = file->Size();
  std::uint8_t head[4] = {};
  if (size < 4 || file->Read(head, 4) != 4) return Fail(fileName + " is too short to be a picture");
  const std::int32_t iniLength = ReadInt32Le(head);
  // A 1000-byte file with N 200 holds 200 bytes of INI text and a 796-byte JPEG; any N of 997 or
  // more fails here.
  if (iniLength < 0 || iniLength > size - 4)
    return Fail(fileName + ": its INI text of " + std::to_string(iniLength) + " bytes does not fit in the file");

  std::string iniText(static_cast<std::size_t>(iniLength), '\0');
  std::string jpeg(static_cast<std::size_t>(size - 4 - iniLength), '\0');
  if (file->Read(iniText.data(), iniText.size()) != iniText.size() || file->Read(jpeg.data(), jpeg.size()) != jpeg.size())
    return Fail("cannot read " + fileName);
  // When the INI text cannot be written, ini_ is opened on no file name, so Ini() reads as empty.
  ini_ = ProfileFile(ReplaceFile(iniFileName_, iniText) ? iniFileName_ : "");

  std::string decodeError;
  if (!DecodeJpeg(jpeg, picture_, &decodeError)) return Fail(fileName + ": " + decodeError);
  return true;
}

bool WriteIniImage(const std::string& fileName, const std::string& iniText, const Picture& picture, int quality) {
  const std::string jpeg = EncodeJpeg(picture, quality);
  if (jpeg.empty()) return false;
  std::string bytes;
  AppendLe(bytes, iniText.size(), 4);
  return ReplaceFileContents(fileName, bytes + iniText + jpeg);
}
