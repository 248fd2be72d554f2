#pragma once
// An open file with plain positioned reads and writes; closed when destroyed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class OsFile {
 public:
  // Read-only; nullptr when the file cannot be opened.
  static std::unique_ptr<OsFile> OpenRead(const std::string& name);
  // Read and write at position 0; a missing file is created, and a file that exists
  // but refuses writing has its write permission restored and is tried again.
  static std::unique_ptr<OsFile> OpenWrite(const std::string& name);
  ~OsFile();
  OsFile(const OsFile&) = delete;
  OsFile& operator=(const OsFile&) = delete;

  std::size_t Read(void* buffer, std::size_t count);
  bool Write(const void* buffer, std::size_t count);
  bool Seek(std::int64_t offsetFromStart);
  std::int64_t Position() const;
  std::int64_t Size() const;  // the position is kept

 private:
  explicit OsFile(int fd) : fd_(fd) {}
  int fd_;
};

// Replaces a file's contents as a whole: written beside it and renamed over it, so
// a failure never leaves half a file (where the directory refuses new files the
// file is rewritten in place). False when it cannot be written.
bool ReplaceFileContents(const std::string& path, const std::string& data);
