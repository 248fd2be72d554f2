/*
 * Keeps registry-style values as keys of one INI file, with the key path as the section name; each
 * call builds a fresh ProfileFile, so every read and write rereads the whole file.
 */
#include "registry.h"

#include <cstdlib>

#include <QDir>

#include "profile_file.h"

std::string RegistryFilePath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string base;
  // An empty XDG_CONFIG_HOME counts as unset; without HOME the base is /tmp/.config.
  if (config && *config) {
    base = config;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home ? home : "/tmp") + "/.config";
  }
  return base + "/Tessory/registry.ini";
}

namespace {
bool MakeRegistryDirectory() {
  const std::string path = RegistryFilePath();
  return QDir().mkpath(QString::fromStdString(path.substr(0, path.find_last_of('/'))));
}
}  // namespace

bool RegistryKey::ValueExists(const std::string& name) const {
  return ProfileFile(RegistryFilePath()).ValueExists(path_, name);
}

std::string RegistryKey::ReadString(const std::string& name, const std::string& def) const {
  return ProfileFile(RegistryFilePath()).ReadString(path_, name, def);
}

int RegistryKey::ReadInteger(const std::string& name, int def) const {
  return ProfileFile(RegistryFilePath()).ReadInteger(path_, name, def);
}

bool RegistryKey::WriteString(const std::string& name, const std::string& value) {
  try {
    // The result is not checked: if the folder could not be made, the write itself throws and
    // false is returned.
    MakeRegistryDirectory();
    ProfileFile(RegistryFilePath()).WriteString(path_, name, value);
    return true;
  } catch (const ProfileWriteError&) {
    return false;
  }
}

bool RegistryKey::WriteInteger(const std::string& name, int value) { return WriteString(name, std::to_string(value)); }

bool RegistryKey::DeleteValue(const std::string& name) {
  try {
    // A value that is not there is no error, and the call returns true.
    ProfileFile(RegistryFilePath()).DeleteKey(path_, name);
    return true;
  } catch (const ProfileWriteError&) {
    return false;
  }
}
