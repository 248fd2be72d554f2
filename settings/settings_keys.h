#pragma once
// The keys of section "settings" of "Settings.ini": for each one the member it
// fills, its default, its range and whether Save writes it. Loading, saving, the
// set-up dialog's clamps and the command line's overrides all go through this one
// table, in its order (the order in which Save writes the keys; a default that
// depends on another key comes after it).
#include <string>
#include <variant>
#include <vector>

#include "platform/colour.h"

class Tsettings;

// "wall clock" fills two members: WallClock (a value above 0) and WallClockLocked
// (the value 2, which Save then leaves in the file as it is).
struct WallClockSetting {};

using SettingMember = std::variant<int Tsettings::*, double Tsettings::*, bool Tsettings::*, std::string Tsettings::*,
                                   Colour Tsettings::*, WallClockSetting>;
using SettingValue = std::variant<int, double, bool, std::string>;

struct SettingKey {
  const char* Key;        // as written in the file
  SettingMember Member;
  SettingValue Default;   // used unless DefaultOf gives one
  // A default that depends on the screen, the fonts or a key read before.
  SettingValue (*DefaultOf)(const Tsettings&) = nullptr;
  double Min = 0, Max = 0;  // the range of the value; no range when equal
  bool Saved = true;        // written by Save
};

const std::vector<SettingKey>& SettingKeys();
// The row of a key (letter case ignored); nullptr for a key the table lacks.
const SettingKey* FindSettingKey(const std::string& key);

// A value brought into the key's range.
int ClampToRange(const SettingKey& key, int value);
double ClampToRange(const SettingKey& key, double value);

// Sets one setting from a text as the settings file would hold it (a number, 0 or
// 1, a colour as red + 256 green + 65536 blue, a name) and brings the settings
// that depend on it up to date. False, with nothing changed, for a key the table
// lacks or a value that does not parse.
bool ApplySettingText(Tsettings& settings, const std::string& key, const std::string& value);

// SeasonalImages := the data directory holds "year.bin". The seasonal pictures
// are in latitude/longitude, so with them "lat/long mode" is set through the
// table (ApplySettingText) and the world picture names follow it.
void DetectSeasonalImages(Tsettings& settings);
