#pragma once
// What the "Choose locations" window does, without the window: it copies places
// from the master database into a working copy of the user's locations file,
// removes places from it, and on confirmation rewrites the locations file from it.
// The master database has ten lines per place: "[key]", "xxxx=display name", -,
// "zone=record name", "zone id=identifier", -, -, "long=…", "lat=…", -.
#include <string>
#include <vector>

class TLocList {
 public:
  // The working copy is normally "temp.ini" in the temporary folder.
  TLocList(std::string locationsFile, std::string masterFile, std::string workingCopy);
  ~TLocList();  // the working copy goes
  TLocList(const TLocList&) = delete;
  TLocList& operator=(const TLocList&) = delete;

  // Reads the database and makes the working copy from the locations file.
  void Open();
  // The database's section headers in file order, and its count of places.
  const std::vector<std::string>& DatabaseEntries() const { return headers_; }
  int DatabaseCount() const { return static_cast<int>(lines_.size() / 10); }
  std::string DatabaseLabel(const std::string& caption) const;
  // The places of the working copy, sorted, and the label above them.
  std::vector<std::string> ChosenNames() const;
  std::string CountLabel() const;

  // Copies database record `record` into the working copy (a place of the same
  // name is updated key by key); false when the record's lines are missing or its
  // name is one the locations file cannot hold (FitsLocationsFile).
  bool Copy(int record);
  // Removes places from the working copy; false, with all of them kept, when the
  // working copy cannot be written.
  bool Remove(const std::vector<std::string>& names);
  // Rewrites the locations file from the working copy, places in sorted order.
  void Confirm();

 private:
  std::string locationsFile_, masterFile_, workingCopy_;
  std::vector<std::string> lines_;
  std::vector<std::string> headers_;
};
