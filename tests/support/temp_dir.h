#pragma once
// A fresh directory under the system's temporary folder, removed with its
// contents when the object goes. Path() ends in "/".
#include <map>
#include <string>

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + name; }
  // Writes the bytes to a file of the directory and returns its full name.
  std::string Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;

 private:
  std::string path_;
};

// Reads a whole file ("" when it cannot be read).
std::string ReadWholeFile(const std::string& path);
// Every file under a directory (relative name and bytes), to show that something
// left the directory exactly as it was.
std::map<std::string, std::string> DirectorySnapshot(const std::string& path);
// The environment variable while the object lives, then its old value.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value);
  ~ScopedEnv();

 private:
  std::string name_;
  std::string old_;
  bool had_;
};
