#include "fuzz_support.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>

const std::string& ScratchDir() {
  static const std::string dir = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/lumivane-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data()) || ::chdir(pattern.c_str()) != 0) std::abort();
    return pattern + "/";
  }();
  return dir;
}

std::vector<std::string> InputParts(const std::uint8_t* data, std::size_t size, std::size_t count) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> parts;
  std::size_t at = 0;
  while (parts.size() + 1 < count) {
    const std::size_t end = input.find(kPartSeparator, at);
    if (end == std::string_view::npos) break;
    parts.emplace_back(input.substr(at, end - at));
    at = end + kPartSeparator.size();
  }
  parts.emplace_back(at <= input.size() ? input.substr(at) : std::string_view());
  parts.resize(count);
  return parts;
}

std::string WriteScratchFile(const std::string& name, std::string_view bytes) {
  const std::string path = ScratchDir() + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) std::abort();
  return path;
}

// --- the guard ---
// These definitions take the place of the C library's for the whole process (the
// Qt library's calls included).

extern "C" int socket(int, int, int) {
  std::fputs("fuzz target: a reader opened a socket\n", stderr);
  std::abort();
}

extern "C" int mkdir(const char* path, mode_t mode) {
  // Only absolute names inside the scratch folder, without "..", are made; Qt
  // hands over absolute, cleaned names, and a relative name is taken from the
  // working directory, which is the scratch folder.
  const std::string full = *path == '/' ? std::string(path) : ScratchDir() + path;
  if (full.compare(0, ScratchDir().size(), ScratchDir()) != 0 || full.find("/..") != std::string::npos) {
    errno = EACCES;
    return -1;
  }
  return ::mkdirat(AT_FDCWD, full.c_str(), mode);
}
