#pragma once
// A file in memory with a path, so the readers under test can open the fuzzer's
// input by name without touching the disk.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

class MemoryFile {
 public:
  MemoryFile() : fd_(::memfd_create("fuzz-input", MFD_CLOEXEC)) {
    if (fd_ < 0) std::abort();
  }
  ~MemoryFile() { ::close(fd_); }
  // The file's path; opening it opens the memory file.
  std::string Path() const { return "/proc/self/fd/" + std::to_string(fd_); }
  void Replace(const std::uint8_t* data, std::size_t size) {
    if (::ftruncate(fd_, 0) != 0 || ::pwrite(fd_, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
  }
  void Replace(std::string_view bytes) { Replace(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()); }

 private:
  int fd_;
};
