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
  void SetPhrase(int number, const std::string& text);

  bool ReadOnly = false;
  const Tini* Store() const { return ini_.get(); }

 private:
  std::unique_ptr<Tini> ini_;
};
