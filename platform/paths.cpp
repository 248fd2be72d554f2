/*
 * Splits slash-separated names into directory, file name and extension at their last '/' or '.',
 * and finds an existing directory entry whose spelling differs from a given name only in letter
 * case.
 */
#include "paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include "text.h"

std::string ExistingCaseOf(const std::string& path) {
  struct stat st;
  if (path.empty() || ::stat(path.c_str(), &st) == 0) return path;
  const std::string dir = DirectoryOf(path);
  const std::string name = FileNameOf(path);
  if (name.empty()) return path;
  // Only the last component is matched; DirectoryOf keeps the trailing slash, so dir + d_name
  // joins them, and a name with no directory part is looked up in the working directory. The first
  // case-insensitive match in directory order wins.
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return path;
  std::string found;
  while (dirent* e = ::readdir(d)) {
    if (EqualsIgnoreCase(e->d_name, name)) {
      found = dir + e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found.empty() ? path : found;
}

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FileNameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ExtensionOf(const std::string& path) {
  const std::string name = FileNameOf(path);
  const auto dot = name.find_last_of('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string WithTrailingSlash(const std::string& dir) {
  // Extra trailing slashes are dropped but a lone slash is kept: "a//" gives "a/", "/" stays "/"
  // and "" becomes "/".
  std::string d = dir;
  while (d.size() > 1 && d.back() == '/') d.pop_back();
  if (d.empty() || d.back() != '/') d += '/';
  return d;
}

bool DirectoryExists(const std::string& dir) {
  struct stat st;
  return !dir.empty() && ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
