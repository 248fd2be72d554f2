#pragma once
// While the object lives, no file of this process grows beyond `bytes`, as if the
// disk were full: a write past the limit fails instead of ending the process. It
// holds for root too, unlike a folder without write permission.
#include <sys/resource.h>

#include <csignal>

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  struct rlimit previous_;
  struct sigaction previousAction_;
};
