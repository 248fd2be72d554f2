#include "tini.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <QDir>

#include "platform/os_file.h"
#include "platform/paths.h"
#include "platform/text.h"

// Parses the whole file once, with no reference back to it: a section is appended at each "["
// line, and each entry is appended to the key and value vectors of the latest section at the same
// index. The constructor never sets the modified mark.
Tini::Tini(std::string path) : path_(std::move(path)) {
  std::ifstream in(ExistingCaseOf(path_), std::ios::binary);
  if (!in) {
    const std::string dir = DirectoryOf(path_);
    // When the file cannot be opened, the store stays empty and the file's directory is created
    // when the path names one, so that a later save has somewhere to write.
    if (!dir.empty()) QDir().mkpath(QString::fromStdString(dir));
    return;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string all = TextFromFileBytes(ss.str());
  std::istringstream lines(all);
  std::string raw;
  while (std::getline(lines, raw)) {
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == ';' || line[0] == '!') continue;
    if (line[0] == '[') {
      // The name is the line after "[" with its last character dropped, whatever that character
      // is: "[Oslo]" gives "Oslo". A repeated section name makes a second Section, which Find
      // never reaches.
      sections_.push_back({std::string(WithoutLastCharacter(std::string_view(line).substr(1))), {}, {}});
      continue;
    }
    const auto eq = line.find('=');
    // Testing sections_ before the split keeps back() off an empty vector, so "x=1" above the
    // first section is dropped.
    if (eq == std::string::npos || sections_.empty()) continue;
    // The line is split at the first "=": "a=b=c" gives the key "a" and the value "b=c". Duplicate
    // keys are kept, and the front-to-back scans return the first of them.
    sections_.back().keys.push_back(line.substr(0, eq));
    sections_.back().values.push_back(line.substr(eq + 1));
  }
}

// A destructor that let the exception escape would end the program, so a failed save is swallowed
// here.
Tini::~Tini() {
  try {
    SaveIfModified();
  } catch (const std::exception&) {
    // A dictionary that cannot be written keeps the file as it was.
  }
}

const Tini::Section* Tini::Find(const std::string& name) const {
  for (const auto& s : sections_)
    if (EqualsIgnoreCase(s.name, name)) return &s;
  return nullptr;
}

Tini::Section* Tini::Find(const std::string& name) {
  // The const search returns a pointer into sections_ of this non-const object, so casting the
  // constness away is sound.
  return const_cast<Section*>(static_cast<const Tini*>(this)->Find(name));
}

std::string Tini::ReadValue(const std::string& section, const std::string& key, const std::string& def) const {
  const Section* s = Find(section);
  if (!s) return def;
  for (size_t i = 0; i < s->keys.size(); ++i)
    if (EqualsIgnoreCase(s->keys[i], key)) return s->values[i];
  return def;
}

// An unknown section is appended at the end, so it is saved after the sections that were read. The
// mark is set even when the new value equals the old one.
void Tini::WriteValue(const std::string& section, const std::string& key, const std::string& value) {
  Section* s = Find(section);
  if (!s) {
    sections_.push_back({section, {}, {}});
    s = &sections_.back();
  }
  modified_ = true;
  for (size_t i = 0; i < s->keys.size(); ++i) {
    if (EqualsIgnoreCase(s->keys[i], key)) {
      s->values[i] = value;
      return;
    }
  }
  s->keys.push_back(key);
  s->values.push_back(value);
}

void Tini::SaveIfModified() {
  if (!modified_) return;
  // A store with no sections writes nothing, but the mark is still cleared, so the file is left as
  // it was.
  if (!sections_.empty()) {
    std::string text;
    for (const auto& s : sections_) {
      text += "[" + s.name + "]\n";
      for (size_t i = 0; i < s.keys.size(); ++i) text += s.keys[i] + "=" + s.values[i] + "\n";
      text += "\n";
    }
    // A failure keeps the mark, so a later save tries again.
    if (!ReplaceFileContents(path_, text)) throw std::runtime_error("cannot write " + path_);
  }
  modified_ = false;
}

std::vector<std::string> Tini::SectionNames() const {
  std::vector<std::string> names;
  for (const auto& s : sections_) names.push_back(s.name);
  return names;
}

std::vector<std::string> Tini::Keys(const std::string& section) const {
  const Section* s = Find(section);
  return s ? s->keys : std::vector<std::string>{};
}
