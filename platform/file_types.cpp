// The file-type table: a number for every file name, taken from its extension, by
// which the raster front, the vector loader and the main window choose a reader.
#include <cstring>
#include <map>
#include <string>

#include "os.h"
#include "os_file.h"
#include "text.h"

namespace {

const std::map<std::string, int>& TypeTable() {
  static const std::map<std::string, int> table = {
      {"dra", 1},   {"dr$", 1},   {"loc", 2},   {"bmp", 3},   {"tif", 4},   {"tiff", 4},  {"jpg", 5},
      {"jpeg", 5},  {"shp", 6},   {"dxf", 7},   {"mif", 8},   {"ntf", 9},   {"htm", 10},  {"ter", 11},
      {"rst", 12},  {"doq", 13},  {"ecw", 14},  {"ncm", 14},  {"dbf", 15},  {"mdb", 16},  {"emf", 18},
      {"rtf", 19},  {"txt", 20},  {"xls", 24},  {"zip", 25},  {"csv", 27},  {"pdf", 33},  {"dll", 35},
      {"exe", 47},  {"ini", 51},  {"gml", 73},  {"svg", 74},  {"img", 78},  {"xml", 85},  {"jp2", 100},
      {"kml", 125}, {"kmz", 126}, {"sid", 131}, {"html", 132},
  };
  return table;
}

constexpr int kDoqType = 13;
constexpr char kDoqMark[] = "BEGIN_USGS_DOQ_HEADER";

// The key of a name: a name without "." is its own key (so bare extensions can be
// looked up), web addresses count as "htm", anything else is its last extension.
std::string TypeKey(const std::string& name) {
  const auto dot = name.find_last_of('.');
  if (dot == std::string::npos) return ToLowerAscii(name);
  if (StartsWith(ToLowerAscii(name), "http")) return "htm";
  return ToLowerAscii(name.substr(dot + 1));
}

bool StartsWithDoqMark(const std::string& name) {
  const auto file = OsFile::OpenRead(name);
  if (!file) return false;
  char head[sizeof kDoqMark - 1];
  return file->Read(head, sizeof head) == sizeof head && std::memcmp(head, kDoqMark, sizeof head) == 0;
}

}  // namespace

int Tos::FileType(const std::string& name, int def) {
  const std::string key = TypeKey(name);
  if (key == "*") return 0;
  const auto found = TypeTable().find(key);
  const int type = found != TypeTable().end() ? found->second : def;
  if (type == 0 && name.find('.') != std::string::npos && StartsWithDoqMark(name)) return kDoqType;
  return type;
}
