/*
 * Creates a uniquely named directory with mkdtemp and removes it recursively on destruction.
 * Write, Read and DirectorySnapshot all work on paths built from the stored path, which ends in
 * "/". ScopedEnv sets an environment variable and puts back, or unsets, the old value on
 * destruction.
 */
#include "temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <QDir>
#include <QDirIterator>

TempDir::TempDir() {
  std::string pattern = QDir::tempPath().toStdString() + "/lumivane-test-XXXXXX";
  // mkdtemp fills in the XXXXXX in place, so it needs the writable buffer of pattern.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern + "/";
}

TempDir::~TempDir() { QDir(QString::fromStdString(path_)).removeRecursively(); }

std::string TempDir::Write(const std::string& name, const std::string& bytes) const {
  const std::string path = path_ + name;
  // Creates the folders in the name first, so a name like "sub/x.ini" can be written.
  QDir().mkpath(QString::fromStdString(path.substr(0, path.find_last_of('/'))));
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

std::string TempDir::Read(const std::string& name) const { return ReadWholeFile(path_ + name); }

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::map<std::string, std::string> DirectorySnapshot(const std::string& path) {
  std::map<std::string, std::string> files;
  const QDir root(QString::fromStdString(path));
  // Recurses and includes hidden and system files, so a stray write anywhere shows up. Directories
  // themselves are not recorded, so an empty new folder would not.
  QDirIterator it(root.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    files[root.relativeFilePath(file).toStdString()] = ReadWholeFile(file.toStdString());
  }
  return files;
}

// Remembers whether the variable existed, so the destructor can unset it rather than leave it set
// to an empty string.
ScopedEnv::ScopedEnv(const char* name, const std::string& value) : name_(name) {
  const char* old = std::getenv(name);
  had_ = old != nullptr;
  if (had_) old_ = old;
  ::setenv(name, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv() {
  if (had_)
    ::setenv(name_.c_str(), old_.c_str(), 1);
  else
    ::unsetenv(name_.c_str());
}
