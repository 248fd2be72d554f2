#pragma once
// A buffered byte reader over one file: the file is read in blocks of up to
// 200000 bytes, and seeking within the block in memory costs nothing.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/os_file.h"

class Tread {
 public:
  static constexpr std::int64_t kBlockSize = 200000;

  Tread() = default;
  // Closes any open file first; false (and closed) when the file cannot be opened.
  bool Open(const std::string& fileName);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }

  std::int64_t Size() const { return size_; }
  std::int64_t Position() const { return position_; }
  void Seek(std::int64_t position) { position_ = position; }

  // Reads `count` bytes from the position, which advances by `count`; bytes past
  // the end of the file read as 0. True when the file held all of them.
  bool ReadBytes(void* buffer, std::size_t count);

 private:
  // Makes the block that holds `position` the one in memory.
  void LoadBlockOf(std::int64_t position);

  std::unique_ptr<OsFile> file_;
  std::int64_t size_ = 0;
  std::int64_t position_ = 0;
  std::vector<std::uint8_t> block_;  // min(block size, file size) bytes
  std::int64_t blockStart_ = -1;     // file offset of the block in memory; −1 when none
  std::int64_t blockLength_ = 0;     // bytes of the block that the file holds
};
