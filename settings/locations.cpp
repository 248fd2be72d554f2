/*
 * Implements LocationList over a vector of named entries, plus the two name checks used before a
 * name goes into a locations file. FitsLocationsFile answers yes or no, while LocationNameProblem
 * returns the first reason as a message, in a fixed order of checks.
 */
#include "locations.h"

#include "platform/text.h"

int LocationList::IndexOf(const std::string& name) const {
  // Linear search, so among names equal but for case the lowest index wins.
  for (size_t i = 0; i < entries_.size(); ++i)
    if (EqualsIgnoreCase(entries_[i].Name, name)) return static_cast<int>(i);
  return -1;
}

int LocationList::Add(const std::string& name, std::unique_ptr<TTimeLocation> location) {
  // Add appends without checking for an existing name, so the new index is Count() - 1.
  entries_.push_back({name, std::move(location)});
  return Count() - 1;
}

void LocationList::Remove(int i) { entries_.erase(entries_.begin() + i); }

bool FitsLocationsFile(const std::string& name) {
  if (name.empty() || Trim(name) != name || !IsValidUtf8(name)) return false;
  for (const char c : name)
    if (c == ']' || static_cast<unsigned char>(c) < 32 || c == 127) return false;
  return true;
}

std::string LocationNameProblem(const LocationList& list, const std::string& name, int renamed) {
  const std::string quoted = "\"" + name + "\"";
  if (Trim(name).empty()) return "A location cannot have an empty name.";
  if (name.find(']') != std::string::npos) return "A location cannot be called " + quoted + ": a name cannot hold \"]\".";
  if (Trim(name) != name)
    return "A location cannot be called " + quoted + ": a name cannot begin or end with a blank.";
  if (!IsValidUtf8(name)) return "A location cannot be called " + quoted + ": the name is not valid text.";
  // The earlier checks have already caught emptiness, "]", outer blanks and bad UTF-8, so this
  // message only needs to cover control characters.
  if (!FitsLocationsFile(name))
    return "A location cannot be called " + quoted + ": a name cannot hold line breaks, tabs or other control characters.";
  // The location at `renamed` is skipped, so only the others can clash.
  for (int i = 0; i < list.Count(); ++i)
    if (i != renamed && EqualsFoldingCase(list.Name(i), name))
      return "A location cannot be called " + quoted + ": there is already a location called \"" + list.Name(i) +
             "\".";
  return {};
}
