// lumivane-cli dra FILE [--window W S E N]: the records of a DRA vector file as
// JSON, walked as the map view walks them (with the window when one is given).
#include <cstdio>

#include "arguments.h"
#include "commands.h"
#include "json_writer.h"
#include "mapdata/old_dra.h"

int RunDra(const std::vector<std::string>& args) {
  const Arguments arguments(args, {{"--window", 4}});
  if (arguments.Plain().size() != 1) throw UsageError("needs exactly one DRA file");
  double window[4] = {0, 0, 0, 0};
  if (arguments.Has("--window"))
    for (int i = 0; i < 4; ++i) window[i] = Arguments::ParseNumber("--window", arguments.Values("--window")[i]);

  shapeRec record;
  ToldDra dra(arguments.Plain()[0], record);
  if (!dra.IsOpen()) {
    std::fprintf(stderr, "lumivane-cli dra: cannot open %s\n", arguments.Plain()[0].c_str());
    return 1;
  }
  JsonWriter json;
  json.BeginObject().BeginArray("extent").Number(dra.West()).Number(dra.South()).Number(dra.East()).Number(dra.North());
  json.EndArray().BeginArray("records");
  while (dra.Next(window[0], window[1], window[2], window[3])) {
    json.BeginObject().Integer("index", record.index).Integer("type", record.type);
    json.BeginArray("box").Number(record.west).Number(record.south).Number(record.east).Number(record.north).EndArray();
    json.String("id", dra.Identifier()).String("caption", dra.Caption()).Integer("number", dra.Number());
    json.BeginArray("chains");
    for (const auto& chain : record.chains) json.Integer(static_cast<long long>(chain.size()));
    json.EndArray().EndObject();
  }
  json.EndArray().EndObject();
  std::printf("%s\n", json.Text().c_str());
  return 0;
}
