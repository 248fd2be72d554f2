// Fuzz target: any bytes read as a phrase dictionary, a phrase changed, the
// dictionary saved (in the scratch folder) and read again: every phrase reads back
// as it was.
#include <cstdlib>
#include <map>
#include <utility>

#include "fuzz_support.h"
#include "platform/text.h"
#include "settings/lingua.h"

namespace {

using Values = std::map<std::pair<std::string, std::string>, std::string>;
Values FirstValues(const Tini& ini) {
  Values values;
  std::size_t sections = 0;
  for (const std::string& section : ini.SectionNames()) {
    if (++sections > 20) break;
    std::size_t keys = 0;
    for (const std::string& key : ini.Keys(section)) {
      if (++keys > 20) break;
      values.emplace(std::make_pair(section, key), ini.ReadValue(section, key, ""));
    }
  }
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = WriteScratchFile("dictionary.ini", {reinterpret_cast<const char*>(data), size});
  Values before;
  {
    Tlingua lingua;
    lingua.LoadFile(path);
    for (int number = 0; number < 40; ++number) lingua.Phrase(number);
    before = FirstValues(*lingua.Store());
    lingua.SetPhrase(1000000, "fuzz phrase");
  }  // saves
  Tini reread(path);
  if (reread.ReadValue("words", "1000000", "") != "fuzz phrase") std::abort();
  for (const auto& [at, value] : before)
    if (!(EqualsIgnoreCase(at.first, "words") && EqualsIgnoreCase(at.second, "1000000")) &&
        reread.ReadValue(at.first, at.second, "\x01missing") != value)
      std::abort();
  return 0;
}
