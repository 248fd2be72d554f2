#pragma once
// The per-user registry: one INI file, $XDG_CONFIG_HOME/Tessory/registry.ini
// (default ~/.config), with one section per key path such as
// "Software\Tessory\Lumivane 6". Every call reads the file afresh, so values
// written by another run of the program are seen; writes never throw.
#include <string>

std::string RegistryFilePath();

class RegistryKey {
 public:
  explicit RegistryKey(std::string keyPath) : path_(std::move(keyPath)) {}
  const std::string& KeyPath() const { return path_; }

  bool ValueExists(const std::string& name) const;
  std::string ReadString(const std::string& name, const std::string& def = "") const;
  int ReadInteger(const std::string& name, int def = 0) const;
  bool WriteString(const std::string& name, const std::string& value);
  bool WriteInteger(const std::string& name, int value);
  bool DeleteValue(const std::string& name);

 private:
  std::string path_;
};
