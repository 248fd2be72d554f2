#pragma once
// The subcommands of lumivane-cli, one file each. Each takes the arguments after
// its name, prints its answer and returns the exit status; a bad command line
// throws UsageError.
#include <string>
#include <vector>

// sky --lat DEG --lon DEG --utc YYYY-MM-DDTHH:MM:SS [--zone HOURS]: the Sun and the
// Moon for a place and instant, as one JSON object.
int RunSky(const std::vector<std::string>& args);

// zone --data DIR (--id ZONEID | --record "NAME") --utc YYYY-MM-DDTHH:MM:SS: the
// local time of a zone from the zone files in DIR.
int RunZone(const std::vector<std::string>& args);

// clock --data DIR --utc YYYY-MM-DDTHH:MM:SS: the clock texts and sky facts of the
// home location the settings in DIR name.
int RunClock(const std::vector<std::string>& args);

// news --url URL --dir DIR: downloads the feed and rebuilds the news pages.
int RunNews(const std::vector<std::string>& args);

// dra FILE [--window W S E N]: the records of a DRA vector file, walked as the map
// view walks them, as one JSON object.
int RunDra(const std::vector<std::string>& args);

// render --data DIR --utc YYYY-MM-DDTHH:MM:SS --out FILE (--map-only | --globe N)
// [--set key=value]...: the shaded flat map at its own size, or the globe over the
// home place N × N pixels, as PNG or BMP (by FILE's extension).
int RunRender(const std::vector<std::string>& args);
