// lumivane-cli: the clock's computations and data checks without a window.
//   lumivane-cli <command> [options]
// Each command prints its answer on standard output; a bad command line prints one
// line on standard error and exits with status 2.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "arguments.h"
#include "commands.h"

namespace {

struct Command {
  const char* name;
  int (*run)(const std::vector<std::string>& args);
  const char* usage;
};

// One line per subcommand: its name, its function (commands.h) and its usage.
const std::vector<Command> kCommands = {
    {"clock", RunClock, "clock --data DIR --utc YYYY-MM-DDTHH:MM:SS"},
    {"dra", RunDra, "dra FILE [--window W S E N]"},
    {"news", RunNews, "news --url URL --dir DIR"},
    {"render", RunRender,
     "render --data DIR --utc YYYY-MM-DDTHH:MM:SS --out FILE.png|FILE.bmp (--map-only | --globe N) "
     "[--set KEY=VALUE]..."},
    {"sky", RunSky, "sky --lat DEG --lon DEG --utc YYYY-MM-DDTHH:MM:SS [--zone HOURS]"},
    {"zone", RunZone, "zone --data DIR (--id ZONEID | --record \"NAME\") --utc YYYY-MM-DDTHH:MM:SS"},
};

int Usage(FILE* to) {
  std::fprintf(to, "usage: lumivane-cli <command> [options]\ncommands:\n");
  for (const auto& c : kCommands) std::fprintf(to, "  lumivane-cli %s\n", c.usage);
  return to == stdout ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage(stderr);
  const std::string name = argv[1];
  if (name == "help" || name == "--help" || name == "-h") return Usage(stdout);
  const std::vector<std::string> args(argv + 2, argv + argc);
  for (const auto& c : kCommands) {
    if (name != c.name) continue;
    try {
      return c.run(args);
    } catch (const UsageError& e) {
      std::fprintf(stderr, "lumivane-cli %s: %s\n", c.name, e.what());
      return 2;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "lumivane-cli %s: %s\n", c.name, e.what());
      return 1;
    }
  }
  std::fprintf(stderr, "lumivane-cli: unknown command \"%s\"\n", name.c_str());
  return 2;
}
