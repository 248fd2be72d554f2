// Fuzz target: any bytes read as a profile file, then changed and saved as one
// (on a copy in the scratch folder). A written value reads back, and a change to
// one key leaves the values of the other keys as they were.
#include <cstdlib>
#include <map>
#include <utility>

#include "fuzz_support.h"
#include "platform/profile_file.h"
#include "platform/text.h"

namespace {

// Every section's keys and values (the first section and key of duplicates win);
// only the first few, so that the target's own checks stay cheap on big inputs.
using Values = std::map<std::pair<std::string, std::string>, std::string>;
Values FirstValues(const ProfileFile& ini) {
  Values values;
  std::size_t sections = 0;
  for (const std::string& section : ini.SectionNames()) {
    if (++sections > 20) break;
    std::size_t keys = 0;
    for (const std::string& key : ini.KeysOf(section)) {
      if (++keys > 20) break;
      values.emplace(std::make_pair(section, key), ini.ReadString(section, key, ""));
      int integer;
      ini.ReadInteger(section, key, 0);
      ParseProfileInteger(values[{section, key}], integer);
      ini.ReadFloat(section, key, 0);
      ini.ReadBool(section, key, false);
    }
  }
  return values;
}

// The values of `before` still read the same, but for the key "fuzz key" of the
// section written to and the section "fuzz section", which the target changes.
void ExpectUnchanged(const ProfileFile& ini, const Values& before, const std::string& changedSection) {
  const auto same = [](const std::string& a, const std::string& b) { return ToLowerAscii(Trim(a)) == ToLowerAscii(Trim(b)); };
  for (const auto& [at, value] : before) {
    if ((same(at.first, changedSection) && same(at.second, "fuzz key")) || same(at.first, "fuzz section")) continue;
    if (ini.ReadString(at.first, at.second, "\x01missing") != value) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = WriteScratchFile("profile.ini", {reinterpret_cast<const char*>(data), size});
  ProfileFile ini(path);
  const Values before = FirstValues(ini);
  const std::vector<std::string> sections = ini.SectionNames();
  const std::string section = sections.empty() ? "fuzz" : sections.front();

  ini.SetDeferredWrites(true);
  try {
    ini.WriteString(section, "fuzz key", "fuzz value");
  } catch (const ProfileWriteError&) {
    // A section name read from a damaged file may hold a carriage return, which
    // could not be read back as written: the write is refused and the file stays.
    if (section.find_first_of("\r\n]") == std::string::npos) std::abort();
    ExpectUnchanged(ProfileFile(path), before, "");
    return 0;
  }
  ini.WriteFloat("fuzz section", "real", -12.5);
  ini.SetDeferredWrites(false);
  ProfileFile reread(path);
  if (reread.ReadString(section, "fuzz key", "") != "fuzz value" || reread.ReadFloat("fuzz section", "real", 0) != -12.5)
    std::abort();
  ExpectUnchanged(reread, before, section);

  reread.DeleteKey(section, "fuzz key");
  reread.EraseSection("fuzz section");
  ExpectUnchanged(ProfileFile(path), before, section);
  return 0;
}
