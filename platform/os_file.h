#pragma once
// An open file with plain positioned reads and writes; closed when destroyed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class OsFile {
 public:
  // Read-only; nullptr when the file cannot be opened or is no plain file (a
  // folder, a named pipe, a device), whose reading could block or never end.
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

// Whether the name (in whatever letter case it exists, links followed) is a plain
// file: not a folder, a named pipe or a device.
bool IsPlainFile(const std::string& path);

// Replaces a file's contents as a whole: the bytes are written to a new file beside
// it, flushed to the disk and renamed over it, so the old file stays whole until the
// new one is complete. A name that is a symbolic link is written through: the file
// it points to is replaced and the link stays. False, with the old file untouched
// and nothing left behind, when the new file cannot be made or written (a folder
// the user may not write, a full disk) or the name is not a plain file.
bool ReplaceFileContents(const std::string& path, const std::string& data);

// Copies a file's bytes and permissions (made readable and writable by the owner)
// to `to` through a new file beside it, so `to` is never seen half-written. With
// `replace` an existing `to` is replaced (a link written through); without it an
// existing `to` is left alone and the copy fails. False when nothing was copied.
bool PlaceFileCopy(const std::string& from, const std::string& to, bool replace);
