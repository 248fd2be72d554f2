/*
 * Edits the location list of a Ttimezone held by reference, and keeps the caller's home-location
 * name, also held by reference, in step with new, renamed and deleted locations. Each per-index
 * edit checks the index first and does nothing, or returns false, when it is out of range. Names
 * are checked with LocationNameProblem, and a refused name is reported with ShowMessage rather
 * than thrown.
 */
#include "location_editing.h"

#include <unordered_map>

#include "platform/messages.h"
#include "platform/os.h"
#include "platform/text.h"
#include "timezones.h"

namespace {
const char* const kNewName = "new";

bool ParseTypedNumber(std::string text, double& value) {
  const auto comma = text.find(',');
  // Only the first comma becomes a point, so "12,5" parses as 12.5.
  if (comma != std::string::npos) text[comma] = '.';
  return ParseDecimal(text, value);
}
}  // namespace

bool LocationEditing::Valid(int index) const { return index >= 0 && index < zones_.Locations.Count(); }

// The name check runs only once a usable zone is found, so with no zone record the result is -1
// without a message.
int LocationEditing::NewLocation() {
  // The zone listed first whose record exists.
  for (const auto& display : zones_.ZoneDisplayNames) {
    const auto& zone = zones_.ZoneIdList[display.IdPosition];
    if (zone.ZoneIndex < 0) continue;
    // Any location already called "new", in any letter case, blocks the addition.
    const std::string problem = LocationNameProblem(zones_.Locations, kNewName);
    if (!problem.empty()) {
      ShowMessage(problem + " Give that one another name first.");
      return -1;
    }
    const int index = zones_.AddLocation(kNewName, zones_.ZoneNameOfIndex(zone.ZoneIndex), 0, 0, zone.Id);
    zones_.Locations.At(index).Selected = true;
    home_ = kNewName;
    return index;
  }
  return -1;
}

bool LocationEditing::Delete(int index) {
  // The result compares counts, so a location DeleteLocation keeps gives false; the home name
  // still moves to the first location in that case.
  if (zones_.Locations.Count() <= 1 || !Valid(index)) return false;
  const int before = zones_.Locations.Count();
  zones_.DeleteLocation(index);
  home_ = zones_.Locations.Name(0);
  return zones_.Locations.Count() < before;
}

bool LocationEditing::Rename(int index, const std::string& name) {
  if (!Valid(index)) return false;
  // Passing the index lets a location change only the letter case of its own name.
  const std::string problem = LocationNameProblem(zones_.Locations, name, index);
  if (!problem.empty()) {
    ShowMessage(problem);
    return false;
  }
  zones_.Locations.Rename(index, name);
  home_ = name;
  return true;
}

bool LocationEditing::SetLatitudeText(int index, const std::string& text) {
  double value;
  // The range is inclusive, and a failed parse or range check leaves the stored latitude
  // untouched.
  if (!Valid(index) || !ParseTypedNumber(text, value) || value < -90 || value > 90) return false;
  zones_.Locations.At(index).Latitude = value;
  return true;
}

bool LocationEditing::SetLongitudeText(int index, const std::string& text) {
  double value;
  if (!Valid(index) || !ParseTypedNumber(text, value) || value < -180 || value > 180) return false;
  zones_.Locations.At(index).Longitude = value;
  return true;
}

bool LocationEditing::SetZone(int index, const std::string& displayName) {
  std::string id;
  int zoneIndex = -1;
  if (!Valid(index) || !zones_.ZoneOfDisplayName(displayName, id, zoneIndex)) return false;
  // The id and the index are written together so the two stay consistent.
  zones_.Locations.At(index).ZoneId = id;
  zones_.Locations.At(index).ZoneIndex = zoneIndex;
  return true;
}

void LocationEditing::SetJustify(int index, int code) {
  if (Valid(index)) zones_.Locations.At(index).Justify = code;
}

void LocationEditing::SelectAll() {
  for (int i = 0; i < zones_.Locations.Count(); ++i) zones_.Locations.At(i).Selected = true;
}

void LocationEditing::DeselectAll() {
  for (int i = 0; i < zones_.Locations.Count(); ++i)
    if (!zones_.Locations.At(i).Protected) zones_.Locations.At(i).Selected = false;
}

void LocationEditing::Confirm(const std::vector<std::string>& names, const std::vector<bool>& selected) {
  LocationList& list = zones_.Locations;
  const int count = list.Count();
  // The new names, except those the file cannot hold.
  std::vector<std::string> chosen(count);
  std::vector<std::string> problems(count);
  for (int i = 0; i < count; ++i) {
    // Lines missing from `names` keep the location's current name.
    chosen[i] = i < static_cast<int>(names.size()) ? names[i] : list.Name(i);
    // Only changed names are checked, so an unchanged name passes even if the file could not hold
    // it.
    if (chosen[i] != list.Name(i) && !FitsLocationsFile(chosen[i])) {
      problems[i] = LocationNameProblem(list, chosen[i], i);
      chosen[i] = list.Name(i);
    }
  }
  // A new name that another location's name equals but for letter case goes back
  // to the old one, round after round until no two names meet.
  std::vector<std::string> folded(count);
  std::unordered_map<std::string, int> uses;
  // `uses` counts the case-folded chosen names; a count of 2 or more means a clash.
  for (int i = 0; i < count; ++i) ++uses[folded[i] = FoldedCase(chosen[i])];
  for (bool changed = true; changed;) {
    changed = false;
    for (int i = 0; i < count; ++i) {
      // Only a changed name can give way, because reverting an unchanged name would alter nothing.
      if (chosen[i] == list.Name(i) || uses[folded[i]] < 2) continue;
      for (int j = 0; j < count; ++j) {
        if (j != i && folded[j] == folded[i]) {
          problems[i] = "A location cannot be called \"" + chosen[i] + "\": there is already a location called \"" +
                        chosen[j] + "\".";
          break;
        }
      }
      // Reverting can bring back an old name that now clashes, hence the repeated rounds. For
      // example, with A, B, C renamed to b, x, x, the first round reverts the second to B, which
      // then meets b, so the next round reverts the first to A. Each name reverts at most once, so
      // the loop ends.
      --uses[folded[i]];
      chosen[i] = list.Name(i);
      ++uses[folded[i] = FoldedCase(chosen[i])];
      changed = true;
    }
  }
  for (int i = 0; i < count; ++i) {
    if (!problems[i].empty()) ShowMessage(problems[i]);
    // Every entry is renamed, including those kept under their old name, and selection is applied
    // only where `selected` has a line.
    list.Rename(i, chosen[i]);
    if (i < static_cast<int>(selected.size())) list.At(i).Selected = selected[i];
  }
}

std::string CoordinateText(double value) { return Tos::FormatTrimmed(value, 5); }
