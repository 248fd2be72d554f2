#include "locations.h"

#include "platform/text.h"

int LocationList::IndexOf(const std::string& name) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (EqualsIgnoreCase(entries_[i].Name, name)) return static_cast<int>(i);
  return -1;
}

int LocationList::Add(const std::string& name, std::unique_ptr<TTimeLocation> location) {
  entries_.push_back({name, std::move(location)});
  return Count() - 1;
}

void LocationList::Remove(int i) { entries_.erase(entries_.begin() + i); }
