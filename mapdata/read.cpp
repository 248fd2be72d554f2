/*
 * Reads a file through one block buffer. ReadBytes copies from the block in memory, and
 * LoadBlockOf reloads it only when the position moves into another block-aligned stretch. Reads
 * past the end, or from a negative position, yield zeros and still advance the position.
 */
#include "read.h"

#include <algorithm>
#include <cstring>

bool Tread::Open(const std::string& fileName) {
  Close();
  file_ = OsFile::OpenRead(fileName);
  if (!file_) return false;
  size_ = file_->Size();
  block_.assign(static_cast<std::size_t>(std::min(kBlockSize, size_)), 0);
  return true;
}

void Tread::Close() {
  file_.reset();
  size_ = 0;
  position_ = 0;
  block_.clear();
  blockStart_ = -1;
  blockLength_ = 0;
}

void Tread::LoadBlockOf(std::int64_t position) {
  const auto blockSize = static_cast<std::int64_t>(block_.size());
  // Blocks start at multiples of the block size: position 450000 lies in the block from 400000.
  const std::int64_t start = position / blockSize * blockSize;
  if (start == blockStart_) return;
  blockStart_ = start;
  blockLength_ = 0;
  if (file_->Seek(start)) blockLength_ = static_cast<std::int64_t>(file_->Read(block_.data(), block_.size()));
}

bool Tread::ReadBytes(void* buffer, std::size_t count) {
  auto* out = static_cast<std::uint8_t*>(buffer);
  const bool complete = position_ >= 0 && size_ - position_ >= static_cast<std::int64_t>(count);
  std::size_t done = 0;
  while (done < count && position_ >= 0 && position_ < size_) {
    LoadBlockOf(position_);
    const std::int64_t at = position_ - blockStart_;
    if (at >= blockLength_) break;  // the file shrank under us
    const auto n = static_cast<std::size_t>(std::min<std::int64_t>(blockLength_ - at, count - done));
    std::memcpy(out + done, block_.data() + at, n);
    done += n;
    position_ += static_cast<std::int64_t>(n);
  }
  // With size 10, position 8 and count 4, this copies 2 bytes and zeroes 2. It leaves position 12
  // and returns false.
  std::memset(out + done, 0, count - done);
  position_ += static_cast<std::int64_t>(count - done);
  return complete;
}
