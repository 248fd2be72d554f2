#include "location_picker.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/os.h"
#include "platform/os_file.h"
#include "platform/paths.h"
#include "platform/profile_file.h"
#include "platform/text.h"
#include "locations.h"

TLocList::TLocList(std::string locationsFile, std::string masterFile, std::string workingCopy)
    : locationsFile_(std::move(locationsFile)), masterFile_(std::move(masterFile)),
      workingCopy_(std::move(workingCopy)) {}

TLocList::~TLocList() { Tos::DeleteFile(workingCopy_); }

void TLocList::Open() {
  lines_.clear();
  headers_.clear();
  std::ifstream in(ExistingCaseOf(masterFile_), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::istringstream text(TextFromFileBytes(ss.str()));
  std::string line;
  while (std::getline(text, line)) {
    // A trailing carriage return is dropped so CRLF files give the same lines and headers.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The header keeps the text after "[", less its last character.
    if (!line.empty() && line[0] == '[') headers_.emplace_back(WithoutLastCharacter(std::string_view(line).substr(1)));
    lines_.push_back(std::move(line));
  }
  Tos::DeleteFile(workingCopy_);
  Tos::CopyFile(locationsFile_, workingCopy_);
}

std::string TLocList::DatabaseLabel(const std::string& caption) const {
  return caption + "  (" + std::to_string(DatabaseCount()) + " locations)";
}

std::vector<std::string> TLocList::ChosenNames() const {
  std::vector<std::string> names = ProfileFile(workingCopy_).SectionNames();
  std::stable_sort(names.begin(), names.end(), NameOrder());
  return names;
}

std::string TLocList::CountLabel() const { return std::to_string(ChosenNames().size()) + " locations selected"; }

bool TLocList::Copy(int record) {
  const size_t first = static_cast<size_t>(record) * 10;
  if (record < 0 || first + 8 >= lines_.size()) return false;
  auto from = [&](size_t line, size_t column) {
    // The column skips the key and "=": 5 for "zone=" and "long=", 8 for "zone id=", and 4 for
    // "lat=". A shorter line yields "".
    const std::string& text = lines_[first + line];
    return text.size() > column ? text.substr(column) : std::string();
  };
  // A name the locations file cannot carry (a "]", a line break) would come back
  // as another place: such a record is not copied.
  const std::string name = Trim(from(1, 5));
  if (!FitsLocationsFile(name)) return false;
  ProfileFile copy(workingCopy_);
  copy.SetDeferredWrites(true);
  try {
    copy.WriteString(name, "zone", from(3, 5));
    copy.WriteString(name, "zone id", from(4, 8));
    copy.WriteString(name, "selected", "yes");
    copy.WriteString(name, "justify", "12");
    copy.WriteString(name, "long", from(7, 5));
    copy.WriteString(name, "lat", from(8, 4));
    // One flush writes every key; a ProfileWriteError turns into false.
    copy.Flush();
  } catch (const ProfileWriteError&) {
    return false;
  }
  return true;
}

bool TLocList::Remove(const std::vector<std::string>& names) {
  ProfileFile copy(workingCopy_);
  copy.SetDeferredWrites(true);
  for (const auto& name : names) copy.EraseSection(name);
  try {
    copy.Flush();
  } catch (const ProfileWriteError&) {
    return false;  // the places stay in the working copy
  }
  return true;
}

void TLocList::Confirm() {
  const ProfileFile copy(workingCopy_);
  std::string text;
  // Each section is rebuilt key by key from the working copy and followed by a blank line.
  for (const std::string& name : ChosenNames()) {
    text += "[" + name + "]\n";
    for (const std::string& key : copy.KeysOf(name)) text += key + "=" + copy.ReadString(name, key, "") + "\n";
    text += "\n";
  }
  // Failing to replace the file throws, and the working copy is kept.
  if (!ReplaceFileContents(locationsFile_, text)) throw std::runtime_error("cannot write " + locationsFile_);
}
