/*
 * Wraps one Tini store. Phrases are read from and written to its "words" section, keyed by their
 * number as text. Writing and saving are skipped when ReadOnly is set, and discarding reloads the
 * store from its own path.
 */
#include "lingua.h"

Tlingua::~Tlingua() = default;

void Tlingua::LoadFile(const std::string& path) {
  ini_.reset();
  ini_ = std::make_unique<Tini>(path);
}

std::string Tlingua::Phrase(int number) const {
  const std::string key = std::to_string(number);
  return ini_ ? ini_->ReadValue("words", key, key) : key;
}

void Tlingua::SetPhrase(int number, const std::string& text) {
  if (ini_ && !ReadOnly) ini_->WriteValue("words", std::to_string(number), text);
}

void Tlingua::Save() {
  if (ini_ && !ReadOnly) ini_->SaveIfModified();
}

void Tlingua::DiscardChanges() {
  if (!ini_) return;
  // The path is copied before LoadFile replaces the store it is read from.
  const std::string path = ini_->Path();
  ini_->DiscardChanges();
  LoadFile(path);
}
