#pragma once
// Finding the data directory and seeding the data files the display needs from
// the shipped defaults. Seeding copies never overwrite a file.
#include <optional>
#include <string>

class RegistryKey;

// The registry value "data directory" when it exists; otherwise the key "data
// directory" of section "settings" of the seed file "Lumivane 6.ini" next to the
// program (default: the program's directory), which is then stored in the
// registry (the program's directory only as RecordProgramDataDirectory stores it).
// Always ends in "/".
std::string FindDataDirectory(RegistryKey& key, const std::string& exeDir);

// Records the program's folder as the data directory of later runs, when it holds
// the data files ("settings.ini" or "settings.in_"): a copy of the program in a
// folder of its own, such as the installed screen saver, leaves the record alone.
void RecordProgramDataDirectory(RegistryKey& key, const std::string& exeDir);

// Makes sure "settings.ini" exists, copying "settings.in_" when needed. Returns the
// data directory to use: the given one, or the program's directory when only that
// one holds "settings.ini"; nothing when neither does (the caller shows the fatal
// message and ends).
std::optional<std::string> SeedSettingsFile(const std::string& dataDir, const std::string& exeDir);

// The fatal message when "settings.ini" is found nowhere.
std::string MissingSettingsMessage(const std::string& exeDir);

// Makes sure "locations.ini" exists: from "custom locations.in_" when a package is
// present (the first location of that file then becomes the home location in
// "Settings.ini"), otherwise from "locations.in_".
void SeedLocationsFile(const std::string& dataDir, bool packagePresent);

// Makes sure the dictionaries exist: "English.in_", a pristine copy of the shipped
// "English.ini", and "language.ini", the one the user edits.
void SeedLanguageFiles(const std::string& dataDir);

// Makes sure "rss.xml" exists, copying the shipped "rss.x__".
void SeedNewsFile(const std::string& dataDir);
