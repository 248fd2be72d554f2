#pragma once
// The phrase dictionary: every text the display composes is a numbered phrase of
// the section "words"; a phrase that is missing shows as its number.
#include <memory>
#include <string>

#include "tini.h"

class Tlingua {
 public:
  Tlingua() = default;
  // Frees the store, which saves itself when it was changed (never when read-only).
  ~Tlingua();

  void LoadFile(const std::string& path);
  std::string Phrase(int number) const;
  // Changes a phrase in memory; nothing happens when read-only.
  void SetPhrase(int number, const std::string& text);
  // The file the dictionary was loaded from ("" before LoadFile).
  std::string Path() const { return ini_ ? ini_->Path() : std::string(); }
  // Writes the changed phrases to the file (never when read-only); throws
  // std::runtime_error when the file cannot be written.
  void Save();
  // Forgets the changed phrases and reads the file again.
  void DiscardChanges();

  bool ReadOnly = false;
  const Tini* Store() const { return ini_.get(); }

 private:
  std::unique_ptr<Tini> ini_;
};
