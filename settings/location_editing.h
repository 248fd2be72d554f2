#pragma once
// The changes the set-up dialog makes to the list of locations, on the list in
// memory. The home location's name (the settings' LocationName) follows them.
#include <string>
#include <vector>

class Ttimezone;

class LocationEditing {
 public:
  LocationEditing(Ttimezone& zones, std::string& homeLocationName) : zones_(zones), home_(homeLocationName) {}

  // Adds "new" at 0, 0 in the zone whose display name comes first (of those whose
  // record exists), selected, and makes it the home location; its index, or -1
  // when there is no zone to use or a location is called "new" already (then with
  // a message).
  int NewLocation();
  // Deletes the location (not a protected one, never the last one); the first
  // location becomes the home location. False when nothing was deleted.
  bool Delete(int index);
  // Renames the location and makes it the home location; a name the locations file
  // cannot hold, or another location's name but for letter case, is refused with a
  // message (false).
  bool Rename(int index, const std::string& name);
  // A latitude or longitude typed as text ("12,5" reads as 12.5); a text that is
  // not wholly a number, or lies out of range, leaves the value as it was.
  bool SetLatitudeText(int index, const std::string& text);
  bool SetLongitudeText(int index, const std::string& text);
  // The zone of a display name of the zone list; false when the name is unknown.
  bool SetZone(int index, const std::string& displayName);
  void SetJustify(int index, int code);
  void SelectAll();
  void DeselectAll();  // protected locations stay selected
  // On confirmation: the names shown become the entries' names, in list order, and
  // each location's selection that of its line. A name refused as by Rename keeps
  // the old one, with a message.
  void Confirm(const std::vector<std::string>& names, const std::vector<bool>& selected);

 private:
  bool Valid(int index) const;
  Ttimezone& zones_;
  std::string& home_;
};

// The text of a coordinate as the dialog's boxes hold it: at most five decimals,
// no trailing zeros, the locale's decimal separator.
std::string CoordinateText(double value);
