#pragma once
// A small in-memory initialisation-file store with the dictionary file's own rules:
// lines are trimmed of blanks and control characters; empty lines and lines that
// start with ";" or "!" are ignored; "[" starts a section named by the line without
// its first and last characters; any other line with "=" is an entry whose key and
// value are the texts before and after the first "=", kept exactly (blanks around
// "=" belong to them). Entries before the first section are ignored. Lookups ignore
// case and the first of duplicates wins. Saving writes each section as "[name]", its
// "key=value" lines and an empty line; a store without sections writes nothing.
#include <string>
#include <vector>

class Tini {
 public:
  // Reads the file; a missing file gives an empty store (its directory is created).
  explicit Tini(std::string path);
  // Saves when modified.
  ~Tini();
  Tini(const Tini&) = delete;
  Tini& operator=(const Tini&) = delete;

  const std::string& Path() const { return path_; }
  bool Modified() const { return modified_; }

  std::string ReadValue(const std::string& section, const std::string& key, const std::string& def) const;
  void WriteValue(const std::string& section, const std::string& key, const std::string& value);
  // Writes the store to its path when it was modified, then clears the mark. Throws
  // std::runtime_error when the file cannot be written.
  void SaveIfModified();
  // Forgets the changes made since the file was read or saved: they are not saved.
  void DiscardChanges() { modified_ = false; }

  std::vector<std::string> SectionNames() const;
  // The keys of a section in file order (empty when there is no such section).
  std::vector<std::string> Keys(const std::string& section) const;

 private:
  struct Section {
    std::string name;
    std::vector<std::string> keys;
    std::vector<std::string> values;
  };
  const Section* Find(const std::string& name) const;
  Section* Find(const std::string& name);

  std::string path_;
  bool modified_ = false;
  std::vector<Section> sections_;
};
