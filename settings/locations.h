#pragma once
// Named places with their zones: the user's list of locations and the spot
// locations. A list maps names (looked up without regard to case) to locations and
// owns them.
#include <memory>
#include <string>
#include <vector>

struct TTimeLocation {
  double Longitude = 0;  // degrees east
  double Latitude = 0;   // degrees north
  int Justify = 0;       // label placement code
  bool Selected = false;
  bool Protected = false;
  int ZoneIndex = -1;    // index into the zone table; -1 means UTC
  std::string ZoneId;    // section name of "windows timezones.ini"
  std::vector<std::string> Comments;  // spot locations only
};

class LocationList {
 public:
  struct Entry {
    std::string Name;
    std::unique_ptr<TTimeLocation> Location;
  };

  int Count() const { return static_cast<int>(entries_.size()); }
  const std::string& Name(int i) const { return entries_.at(i).Name; }
  void Rename(int i, const std::string& name) { entries_.at(i).Name = name; }
  TTimeLocation& At(int i) { return *entries_.at(i).Location; }
  const TTimeLocation& At(int i) const { return *entries_.at(i).Location; }
  // The index of the first location of that name (without regard to case), or -1.
  int IndexOf(const std::string& name) const;
  int Add(const std::string& name, std::unique_ptr<TTimeLocation> location);
  void Remove(int i);
  void Clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
};

// Whether a section of a locations file can carry the name exactly: not empty, no
// "]" (it would end the section's name), no line breaks or other control
// characters, no blank at either end (the reader trims them).
bool FitsLocationsFile(const std::string& name);

// Why a location of the list cannot be called `name`: the locations file cannot
// hold it, or another location has that name but for letter case (the file would
// merge the two). "" when it can. `renamed` is the index of the location being
// renamed, which may change the case of its own name.
std::string LocationNameProblem(const LocationList& list, const std::string& name, int renamed = -1);
