#include "os_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>

#include "paths.h"

std::unique_ptr<OsFile> OsFile::OpenRead(const std::string& name) {
  const int fd = ::open(ExistingCaseOf(name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st;
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<OsFile>(new OsFile(fd));
}

std::unique_ptr<OsFile> OsFile::OpenWrite(const std::string& name) {
  const std::string path = ExistingCaseOf(name);
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0 && errno == EACCES) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && ::chmod(path.c_str(), st.st_mode | S_IWUSR) == 0)
      fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  }
  if (fd < 0) return nullptr;
  return std::unique_ptr<OsFile>(new OsFile(fd));
}

OsFile::~OsFile() { ::close(fd_); }

std::size_t OsFile::Read(void* buffer, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::read(fd_, static_cast<char*>(buffer) + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

bool OsFile::Write(const void* buffer, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(fd_, static_cast<const char*>(buffer) + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool OsFile::Seek(std::int64_t offset) { return ::lseek(fd_, offset, SEEK_SET) == offset; }

std::int64_t OsFile::Position() const { return ::lseek(fd_, 0, SEEK_CUR); }

std::int64_t OsFile::Size() const {
  struct stat st;
  return ::fstat(fd_, &st) == 0 ? static_cast<std::int64_t>(st.st_size) : 0;
}

bool ReplaceFileContents(const std::string& name, const std::string& data) {
  const std::string target = ExistingCaseOf(name);
  struct stat st;
  const bool existed = ::stat(target.c_str(), &st) == 0;
  const std::string temp = target + ".lumivane-new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (out && out.write(data.data(), static_cast<std::streamsize>(data.size())) && out.flush()) {
      out.close();
      if (existed) ::chmod(temp.c_str(), st.st_mode & 07777);
      if (std::rename(temp.c_str(), target.c_str()) == 0) return true;
    }
    std::remove(temp.c_str());
  }
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  return out && out.write(data.data(), static_cast<std::streamsize>(data.size())) && out.flush();
}
