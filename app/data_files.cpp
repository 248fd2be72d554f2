/*
 * Locates the data directory and fills it with working copies of the shipped default files.
 * FindDataDirectory tries the registry first, then the seed file beside the program, then falls
 * back to the program's folder. Each Seed function copies a shipped file to its working name only
 * when the working file is absent, so repeated calls leave existing files as they are.
 */
#include "data_files.h"

#include "platform/os.h"
#include "platform/paths.h"
#include "platform/profile_file.h"
#include "platform/registry.h"

namespace {
// A folder holds the data files when the settings, or their shipped seed, are there.
// The installed screen-saver copy's folder holds none.
bool HoldsDataFiles(const std::string& dir) {
  return Tos::FileThere(dir + "settings.ini") || Tos::FileThere(dir + "settings.in_");
}
}  // namespace

std::string FindDataDirectory(RegistryKey& key, const std::string& exeDir) {
  // A stored value wins over the seed file; WithTrailingSlash is applied again so a value without
  // the slash still joins with file names.
  if (key.ValueExists("data directory")) return WithTrailingSlash(key.ReadString("data directory"));
  const ProfileFile seed(exeDir + "Lumivane 6.ini");
  const std::string named = seed.ReadString("settings", "data directory", "");
  if (!named.empty()) {
    // Once stored, later runs take the registry branch and no longer read the seed file.
    key.WriteString("data directory", WithTrailingSlash(named));
    return WithTrailingSlash(named);
  }
  // The program's folder is returned whether or not it holds settings, but it is recorded only
  // when it does.
  RecordProgramDataDirectory(key, exeDir);
  return WithTrailingSlash(exeDir);
}

void RecordProgramDataDirectory(RegistryKey& key, const std::string& exeDir) {
  if (HoldsDataFiles(exeDir)) key.WriteString("data directory", WithTrailingSlash(exeDir));
}

std::optional<std::string> SeedSettingsFile(const std::string& dataDir, const std::string& exeDir) {
  // A failed copy is not acted on here; the existence checks that follow decide the result.
  if (!Tos::FileThere(dataDir + "settings.ini")) Tos::CopyFile(dataDir + "settings.in_", dataDir + "settings.ini");
  if (Tos::FileThere(dataDir + "settings.ini")) return dataDir;
  if (Tos::FileThere(exeDir + "settings.ini")) return exeDir;
  return std::nullopt;
}

std::string MissingSettingsMessage(const std::string& exeDir) { return "\"" + exeDir + "settings.ini\" is missing"; }

void SeedLocationsFile(const std::string& dataDir, bool packagePresent) {
  const std::string locations = dataDir + "locations.ini";
  if (Tos::FileThere(locations)) return;
  // Without a package the custom list is ignored even when present, and the plain list is copied
  // instead.
  if (Tos::FileThere(dataDir + "custom locations.in_") && packagePresent) {
    // The home becomes the first location of the copy; a failed copy (reported by
    // the copy) or a list without locations leaves the settings' own home.
    if (!Tos::CopyFile(dataDir + "custom locations.in_", locations)) return;
    const ProfileFile list(locations);
    const auto sections = list.SectionNames();
    if (sections.empty()) return;
    const std::string& first = sections.front();
    ProfileFile settings(dataDir + "Settings.ini");
    try {
      // Each missing key defaults to "0", so a first section without "lat" puts the home on
      // latitude 0.
      settings.WriteString("settings", "lat", list.ReadString(first, "lat", "0"));
      settings.WriteString("settings", "long", list.ReadString(first, "long", "0"));
      settings.WriteString("settings", "location", first);
    } catch (const ProfileWriteError&) {
      // The settings keep their own home location.
    }
  } else if (Tos::FileThere(dataDir + "locations.in_")) {
    Tos::CopyFile(dataDir + "locations.in_", locations);
  }
}

void SeedLanguageFiles(const std::string& dataDir) {
  // "English.in_" is made only while absent, so it keeps the "English.ini" content of the run that
  // first created it.
  if (!Tos::FileThere(dataDir + "English.in_")) Tos::CopyFile(dataDir + "English.ini", dataDir + "English.in_");
  if (!Tos::FileThere(dataDir + "language.ini")) Tos::CopyFile(dataDir + "English.ini", dataDir + "language.ini");
}

void SeedNewsFile(const std::string& dataDir) {
  if (!Tos::FileThere(dataDir + "rss.xml")) Tos::CopyFile(dataDir + "rss.x__", dataDir + "rss.xml");
}
