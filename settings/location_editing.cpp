#include "location_editing.h"

#include "platform/os.h"
#include "platform/text.h"
#include "timezones.h"

namespace {
bool ParseTypedNumber(std::string text, double& value) {
  const auto comma = text.find(',');
  if (comma != std::string::npos) text[comma] = '.';
  return ParseDecimal(text, value);
}
}  // namespace

bool LocationEditing::Valid(int index) const { return index >= 0 && index < zones_.Locations.Count(); }

int LocationEditing::NewLocation() {
  // The zone listed first whose record exists.
  for (const auto& display : zones_.ZoneDisplayNames) {
    const auto& zone = zones_.ZoneIdList[display.IdPosition];
    if (zone.ZoneIndex < 0) continue;
    const int index = zones_.AddLocation("new", zones_.ZoneNameOfIndex(zone.ZoneIndex), 0, 0, zone.Id);
    zones_.Locations.At(index).Selected = true;
    home_ = "new";
    return index;
  }
  return -1;
}

bool LocationEditing::Delete(int index) {
  if (zones_.Locations.Count() <= 1 || !Valid(index)) return false;
  const int before = zones_.Locations.Count();
  zones_.DeleteLocation(index);
  home_ = zones_.Locations.Name(0);
  return zones_.Locations.Count() < before;
}

void LocationEditing::Rename(int index, const std::string& name) {
  if (!Valid(index)) return;
  zones_.Locations.Rename(index, name);
  home_ = name;
}

bool LocationEditing::SetLatitudeText(int index, const std::string& text) {
  double value;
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
  for (int i = 0; i < zones_.Locations.Count(); ++i) {
    if (i < static_cast<int>(names.size())) zones_.Locations.Rename(i, names[i]);
    if (i < static_cast<int>(selected.size())) zones_.Locations.At(i).Selected = selected[i];
  }
}

std::string CoordinateText(double value) { return Tos::FormatTrimmed(value, 5); }
