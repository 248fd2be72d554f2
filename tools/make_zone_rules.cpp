// Builds "timezone.bin" and "windows timezones.ini" from the system's time-zone
// database (the POSIX rule at the end of each TZif file, zone.tab, zone1970.tab,
// iso3166.tab and the links of tzdata.zi) and CLDR's windowsZones.xml (the
// Windows zone of each IANA zone and the Windows wording of its cities).
//
//   make-zone-rules --zoneinfo DIR --windows-zones FILE [--extra-ids FILE] --out DIR
//
// One record per Windows zone and distinct rule, named "(GMT+hh:mm) cities";
// one section per IANA zone identifier (those of zone.tab and zone1970.tab, the
// extra ones, UTC and the nautical zones), plus "ANT" for Antarctica.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <QFile>
#include <QXmlStreamReader>

#include "platform/os_file.h"
#include "platform/text.h"
#include "tools/zone_rule.h"

namespace {

struct Options {
  std::string zoneinfo = "/usr/share/zoneinfo";
  std::string windowsZones;
  std::string extraIds;
  std::string out;
};

std::vector<std::vector<std::string>> ReadTable(const std::string& path) {
  std::vector<std::vector<std::string>> rows;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    std::stringstream ss(line);
    std::string cell;
    while (std::getline(ss, cell, '\t')) cells.push_back(cell);
    rows.push_back(cells);
  }
  return rows;
}

// What windowsZones.xml says of the Windows zones.
struct WindowsZones {
  std::map<std::string, std::string> zoneOf;       // IANA identifier -> Windows zone
  std::map<std::string, std::string> citiesOf;     // Windows zone -> "Dublin, Edinburgh, ..."
  std::map<std::string, std::string> principalOf;  // Windows zone -> its IANA zone of territory 001
  std::map<std::string, std::set<std::string>> ofTerritory;  // country code -> Windows zones there
};

WindowsZones ReadWindowsZones(const std::string& path) {
  WindowsZones w;
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return w;
  QXmlStreamReader xml(&file);
  std::string lastComment;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isComment()) {
      lastComment = xml.text().toString().trimmed().toStdString();
    } else if (xml.isStartElement() && xml.name() == u"mapZone") {
      std::string windows = xml.attributes().value("other").toString().toStdString();
      std::string territory = xml.attributes().value("territory").toString().toStdString();
      std::stringstream ids(xml.attributes().value("type").toString().toStdString());
      std::string id;
      while (ids >> id) w.zoneOf.emplace(id, windows);
      if (territory != "001" && territory != "ZZ") w.ofTerritory[territory].insert(windows);
      if (territory == "001") {
        std::stringstream first(xml.attributes().value("type").toString().toStdString());
        first >> w.principalOf[windows];
        // The comment before each group reads "(UTC+hh:mm) cities".
        std::size_t close = lastComment.find(") ");
        if (StartsWith(lastComment, "(UTC") && close != std::string::npos)
          w.citiesOf[windows] = lastComment.substr(close + 2);
      }
    }
  }
  return w;
}

// "(GMT+hh:mm)", or "(GMT)" for Greenwich itself.
std::string GmtPrefix(int minutesEast) {
  if (minutesEast == 0) return "(GMT)";
  char text[32];
  int m = std::abs(minutesEast);
  std::snprintf(text, sizeof text, "(GMT%c%02d:%02d)", minutesEast < 0 ? '-' : '+', m / 60, m % 60);
  return text;
}

std::string CityOf(const std::string& id) {
  std::string city = id.substr(id.rfind('/') + 1);
  std::replace(city.begin(), city.end(), '_', ' ');
  return city;
}

// The nautical zones of the oceans, 15 degrees of longitude each.
std::vector<std::string> NauticalZoneIds() {
  std::vector<std::string> ids;
  for (int h = -12; h <= 12; ++h)
    ids.push_back(h == 0 ? "Etc/GMT" : "Etc/GMT" + std::string(h < 0 ? "-" : "+") + std::to_string(std::abs(h)));
  return ids;
}

// A name for the zone list of the set-up dialog: "Country - City".
std::string DisplayName(const std::string& id, const std::map<std::string, std::string>& countryOf) {
  if (id == "Etc/UTC") return "UTC - Coordinated Universal Time";
  if (StartsWith(id, "Etc/GMT")) {
    // The sign of these identifiers is the POSIX one: Etc/GMT+5 is five hours behind.
    int west = id.size() > 7 ? std::stoi(id.substr(7)) : 0;
    return "Nautical time - " + std::string(west == 0 ? "UTC" : GmtPrefix(-west * 60).substr(1, 9));
  }
  std::string city = CityOf(id);
  auto country = countryOf.find(id);
  std::string where = country != countryOf.end() ? country->second : id.substr(0, id.find('/'));
  std::size_t first = id.find('/'), last = id.rfind('/');
  if (first != last) {
    std::string middle = id.substr(first + 1, last - first - 1);
    std::replace(middle.begin(), middle.end(), '_', ' ');
    if (middle != where) city += " (" + middle + ")";
  }
  return where + " - " + city;
}

struct Record {
  std::string name;
  Ttz rule;
};

// Minutes east of Greenwich of standard time.
int StandardOffset(const Ttz& rule) { return -rule.Bias; }
std::u16string Utf16Of(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

struct Built {
  std::vector<Record> records;
  std::map<std::string, std::string> recordOfZone;  // IANA identifier -> record name
};

int Run(const Options& o) {
  const std::string dir = o.zoneinfo + "/";
  std::set<std::string> ids;
  std::map<std::string, std::string> countryOf;      // identifier -> country name
  std::map<std::string, std::string> countryCodeOf;  // identifier -> country code
  std::map<std::string, std::string> countryName;
  for (auto& row : ReadTable(dir + "iso3166.tab"))
    if (row.size() >= 2) countryName[row[0]] = row[1];
  for (auto& row : ReadTable(dir + "zone.tab")) {
    if (row.size() < 3) continue;
    ids.insert(row[2]);
    countryCodeOf[row[2]] = row[0];
    countryOf[row[2]] = countryName.count(row[0]) ? countryName[row[0]] : row[0];
  }
  for (auto& row : ReadTable(dir + "zone1970.tab"))
    if (row.size() >= 3) ids.insert(row[2]);
  if (!o.extraIds.empty()) {
    std::ifstream in(o.extraIds);
    std::string id;
    while (std::getline(in, id))
      if (!Trim(id).empty()) ids.insert(Trim(id));
  }
  for (auto& id : NauticalZoneIds()) ids.insert(id);
  ids.insert("Etc/UTC");

  // Links of the database: old name -> current name.
  std::map<std::string, std::string> linkTarget;
  {
    std::ifstream in(dir + "tzdata.zi");
    std::string line;
    while (std::getline(in, line)) {
      std::stringstream ss(line);
      std::string kind, target, name;
      if (ss >> kind >> target >> name && kind == "L") linkTarget[name] = target;
    }
  }
  auto canonical = [&](const std::string& id) {
    auto it = linkTarget.find(id);
    return it == linkTarget.end() ? id : it->second;
  };
  WindowsZones windows = ReadWindowsZones(o.windowsZones);
  std::map<std::string, std::string> windowsOfCanonical;
  for (auto& [id, w] : windows.zoneOf) windowsOfCanonical.emplace(canonical(id), w);
  auto windowsZoneOf = [&](const std::string& id) -> std::string {
    if (auto it = windows.zoneOf.find(id); it != windows.zoneOf.end()) return it->second;
    if (auto it = windowsOfCanonical.find(canonical(id)); it != windowsOfCanonical.end()) return it->second;
    // A zone CLDR knows under another name (as Africa/Asmara, listed as Africa/Asmera):
    // the Windows zone of its country, when the country has only one.
    if (auto code = countryCodeOf.find(id); code != countryCodeOf.end()) {
      auto there = windows.ofTerritory.find(code->second);
      if (there != windows.ofTerritory.end() && there->second.size() == 1) return *there->second.begin();
    }
    return {};
  };

  // Every zone's rule, grouped by Windows zone and distinct clock.
  struct Variant {
    Ttz rule;
    std::vector<std::string> zones;
  };
  std::map<std::string, std::vector<Variant>> groups;  // Windows zone (or "" + id) -> variants
  for (auto& id : ids) {
    std::string tz = PosixTzOfTzif(dir + id);
    Ttz rule;
    if (tz.empty() || !RuleFromPosixTz(tz, rule)) {
      std::fprintf(stderr, "make-zone-rules: %s: no usable rule (\"%s\"), left out\n", id.c_str(), tz.c_str());
      continue;
    }
    std::string w = windowsZoneOf(id);
    auto& variants = groups[w.empty() ? "/" + id : w];
    auto same = std::find_if(variants.begin(), variants.end(), [&](auto& v) { return SameClock(v.rule, rule); });
    if (same == variants.end()) variants.push_back({rule, {id}});
    else same->zones.push_back(id);
  }

  Built built;
  std::set<std::string> names;
  for (auto& [group, variants] : groups) {
    bool windowsNamed = group[0] != '/';
    std::string principal = windowsNamed ? canonical(windows.principalOf[group]) : "";
    for (auto& v : variants) {
      bool isPrincipal = std::any_of(v.zones.begin(), v.zones.end(), [&](auto& z) { return canonical(z) == principal; });
      std::string cities;
      if (windowsNamed && isPrincipal && windows.citiesOf.count(group)) {
        cities = windows.citiesOf[group];
        if (group == "GMT Standard Time") cities = "Greenwich Mean Time : " + cities;
      } else {
        std::vector<std::string> towns;
        for (auto& z : v.zones)
          if (!StartsWith(z, "Etc/")) towns.push_back(CityOf(z));
        if (towns.empty()) towns.push_back(windowsNamed ? group : CityOf(v.zones.front()));
        std::sort(towns.begin(), towns.end());
        if (towns.size() > 4) towns.resize(4);
        for (auto& t : towns) cities += (cities.empty() ? "" : ", ") + t;
      }
      std::string name = GmtPrefix(StandardOffset(v.rule)) + " " + cities;
      if (names.count(name)) name += " (" + v.zones.front() + ")";
      names.insert(name);
      Record r{name, v.rule};
      std::string standard = windowsNamed ? group : CityOf(v.zones.front()) + " Standard Time";
      r.rule.StandardName = Utf16Of(standard);
      std::string daylight = standard;
      if (auto at = daylight.find("Standard"); at != std::string::npos) daylight.replace(at, 8, "Daylight");
      else daylight += " Daylight";
      r.rule.DaylightName = Utf16Of(daylight);
      for (auto& z : v.zones) built.recordOfZone[z] = name;
      built.records.push_back(r);
    }
  }
  std::sort(built.records.begin(), built.records.end(), [](const Record& a, const Record& b) {
    if (StandardOffset(a.rule) != StandardOffset(b.rule)) return StandardOffset(a.rule) < StandardOffset(b.rule);
    return a.name < b.name;
  });

  std::string bin;
  for (auto& r : built.records) {
    const std::string name = Utf8ToCp1252(r.name);
    if (name.size() > 255) {  // the record's length byte cannot say more
      std::fprintf(stderr, "make-zone-rules: zone name longer than 255 bytes: %s\n", r.name.c_str());
      return 1;
    }
    bin += static_cast<char>(name.size());
    bin += name + r.rule.ToBytes();
  }
  std::map<std::string, std::string, bool (*)(const std::string&, const std::string&)> sections(
      [](const std::string& a, const std::string& b) { return CompareIgnoreCase(a, b) < 0; });
  for (auto& [zone, record] : built.recordOfZone) sections[zone] = record;
  sections["ANT"] = built.recordOfZone.at("Etc/UTC");
  std::string ini;
  for (auto& [zone, record] : sections) {
    std::string display = zone == "ANT" ? "Antarctica" : DisplayName(zone, countryOf);
    ini += "[" + zone + "]\r\nzone=" + record + "\r\nname=" + display + "\r\n\r\n";
  }
  for (const auto& [file, bytes] : {std::pair{o.out + "/timezone.bin", &bin}, {o.out + "/windows timezones.ini", &ini}}) {
    if (!ReplaceFileContents(file, *bytes)) {
      std::fprintf(stderr, "make-zone-rules: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  std::printf("%zu zone records, %zu zone identifiers\n", built.records.size(), sections.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string key = argv[i], value = argv[i + 1];
    if (key == "--zoneinfo") o.zoneinfo = value;
    else if (key == "--windows-zones") o.windowsZones = value;
    else if (key == "--extra-ids") o.extraIds = value;
    else if (key == "--out") o.out = value;
  }
  if (o.windowsZones.empty() || o.out.empty()) {
    std::fprintf(stderr, "usage: make-zone-rules [--zoneinfo DIR] --windows-zones FILE [--extra-ids FILE] --out DIR\n");
    return 2;
  }
  return Run(o);
}
