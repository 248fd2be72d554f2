#include "os_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <vector>

#include "paths.h"

std::unique_ptr<OsFile> OsFile::OpenRead(const std::string& name) {
  // Opened without waiting, so that a named pipe does not hold the program up
  // before it is refused; a plain file then reads as usual.
  const int fd = ::open(ExistingCaseOf(name).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return nullptr;
  struct stat st;
  const int flags = ::fcntl(fd, F_GETFL);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<OsFile>(new OsFile(fd));
}

bool IsPlainFile(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(ExistingCaseOf(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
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

namespace {

// The file a name stands for: symbolic links followed, also to a file that does not
// exist yet.
std::string FileBehindLinks(std::string path) {
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer);
    if (n <= 0 || n == sizeof buffer) break;
    const std::string target(buffer, static_cast<size_t>(n));
    path = target[0] == '/' ? target : DirectoryOf(path) + target;
  }
  return path;
}

// A new, empty file in the folder of `path`, under a hidden name that no other
// writer (thread or process) uses at the same time; -1 when the folder refuses it.
int CreateFileBeside(const std::string& path, std::string& name) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = DirectoryOf(path) + ".lumivane-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAll(int fd, const char* bytes, size_t count) {
  while (count > 0) {
    const ssize_t n = ::write(fd, bytes, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    count -= static_cast<size_t>(n);
  }
  return true;
}

// Moves the new file to the target's name unless a file of that name exists.
bool PlaceWithoutReplacing(const std::string& temp, const std::string& target) {
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) return false;
  // A filesystem without that rename: a hard link never replaces either.
  if (::link(temp.c_str(), target.c_str()) == 0) {
    ::unlink(temp.c_str());
    return true;
  }
  if (errno == EEXIST) return false;
  struct stat st;
  return ::lstat(target.c_str(), &st) != 0 && ::rename(temp.c_str(), target.c_str()) == 0;
}

// Flushes and closes the new file and puts it in place of the target; whatever
// fails, the new file goes and the target stays as it was.
bool FinishNewFile(int fd, const std::string& temp, const std::string& target, bool replace, bool written) {
  bool ok = written && ::fdatasync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = replace ? ::rename(temp.c_str(), target.c_str()) == 0 : PlaceWithoutReplacing(temp, target);
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

// Keeps the owner of a file that another user (root) rewrites; only root can.
void KeepOwner(int fd, const struct stat& old) {
  if (::geteuid() == 0 && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
    // The file then belongs to root, which can still read and write it.
  }
}

}  // namespace

bool ReplaceFileContents(const std::string& name, const std::string& data) {
  const std::string target = FileBehindLinks(ExistingCaseOf(name));
  struct stat old;
  const bool existed = ::stat(target.c_str(), &old) == 0;
  if (existed && !S_ISREG(old.st_mode)) return false;
  std::string temp;
  const int fd = CreateFileBeside(target, temp);
  if (fd < 0) return false;
  bool written = WriteAll(fd, data.data(), data.size());
  if (written && existed) {
    written = ::fchmod(fd, old.st_mode & 07777) == 0;
    KeepOwner(fd, old);
  }
  return FinishNewFile(fd, temp, target, true, written);
}

bool PlaceFileCopy(const std::string& from, const std::string& to, bool replace) {
  const int in = ::open(ExistingCaseOf(from).c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  struct stat source;
  if (::fstat(in, &source) != 0 || !S_ISREG(source.st_mode)) {
    ::close(in);
    return false;
  }
  const std::string target = FileBehindLinks(replace ? ExistingCaseOf(to) : to);
  std::string temp;
  const int fd = CreateFileBeside(target, temp);
  if (fd < 0) {
    ::close(in);
    return false;
  }
  bool written = ::fchmod(fd, (source.st_mode & 0777) | S_IRUSR | S_IWUSR) == 0;
  std::vector<char> buffer(1 << 16);
  while (written) {
    const ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) break;
    written = n > 0 && WriteAll(fd, buffer.data(), static_cast<size_t>(n));
  }
  ::close(in);
  return FinishNewFile(fd, temp, target, replace, written);
}
