// Writes the starting corpus of every fuzz target, one folder per target, mostly
// with the program's own writers (DRA files, ".iig" pictures, profile files, the
// dictionary, the zone table, locations files, the news pages) and, for the feed and
// the pages, ones with a long tag, many attributes and a long link that the readers
// must take in their stride.
//   fuzz_seeds <corpus folder> <the program's data folder>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz_support.h"
#include "mapdata/dra_writer.h"
#include "mapdata/raster/ini_image.h"
#include "net/rss.h"
#include "platform/little_endian.h"
#include "platform/profile_file.h"
#include "settings/tini.h"
#include "settings/timezones.h"

namespace {

// Set by main with a trailing "/" before any seed writer runs, so every path below is built by
// plain concatenation.
std::string corpus, dataDir;

// mkdir's result is not checked, so an existing folder is reused; a folder that cannot be made
// shows up only when a later write fails.
std::string Folder(const std::string& target) {
  const std::string folder = corpus + target + "/";
  ::mkdir(folder.c_str(), 0755);
  return folder;
}

// A missing file reads as an empty string, so a seed copied from an absent data file is written
// empty.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool Write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  // Success is judged by the flush, so a caller's && chain stops at the first file that could not
  // be written.
  return static_cast<bool>(out.flush());
}

bool DraSeeds() {
  const std::string dra = Folder("dra_fuzz");
  int type = 0;
  // One file per record type, in this order, named seed0 to seed6.
  for (int recordType : {3, 1, 2, 4, 5, 12, 7}) {
    DraWriter writer;
    DraRecord r;
    r.type = recordType;
    // Type 2 gets number 1000 and every other type gets 5.
    r.number = recordType == 2 ? 1000 : 5;
    r.caption = "caption";
    r.identifier = "ID";
    r.textHeight = 1.5;
    r.rotation = 12.5;
    r.justification = 3;
    r.labelX = 1;
    r.labelY = 2;
    // The chains include one that is empty.
    r.chains = {{{0, 0}, {5.5, 0}, {5.5, 5.5}}, {{-3, -3}, {-4, -4}}, {}};
    writer.Add(r);
    // The same record is added a second time with a box, so each file holds the record both
    // without and with one.
    r.box = DraBox{-20, -20, 20, 20};
    writer.Add(r);
    if (!writer.Save(dra + "seed" + std::to_string(type++) + ".dra")) return false;
  }
  return true;
}

bool IigSeeds() {
  const std::string iig = Folder("iig_fuzz");
  // A 24 by 12 picture in one colour, with the right half of row 5 in another.
  Picture picture(24, 12, Colour::FromRgb(200, 40, 40));
  for (int x = 12; x < 24; ++x) picture.SetPixel(x, 5, Colour::FromRgb(0, 0, 255));
  // Written once with empty header text and once with an [image] section.
  return WriteIniImage(iig + "seed0.iig", "", picture, 75) &&
         WriteIniImage(iig + "seed1.iig", "[image]\nprojection=latlong\n", picture, 95);
}

bool ProfileSeeds() {
  const std::string folder = Folder("profile_fuzz");
  {
    ProfileFile ini(folder + "seed0.ini");
    // Writes are deferred and then switched back on before the block's end closes the file.
    ini.SetDeferredWrites(true);
    ini.WriteString("settings", "location", "Carradale");
    ini.WriteFloat("settings", "long", -5.47);
    ini.WriteInteger("settings", "shadow", 30);
    ini.WriteInteger("settings", "colour", -1);
    ini.WriteBool("settings", "with seconds", true);
    ini.WriteString("other", "quoted", "\"a, b\"");
    ini.SetDeferredWrites(false);
  }
  // A hand-written profile with CRLF lines, a comment, mixed-case section names, two hex spellings
  // and an exponent.
  return Write(folder + "seed1.ini", "; comment\r\n[A]\r\nx = 0x10\r\n\r\n[b]\r\ny=$ff\r\nz=1.5E-3\r\n") &&
         Write(folder + "seed2.ini", ReadFile(dataDir + "settings.in_"));
}

bool DictionarySeeds() {
  const std::string folder = Folder("dictionary_fuzz");
  {
    // Values include one padded with blanks and holding an "=", and a section other than "words".
    Tini ini(folder + "seed0.ini");
    ini.WriteValue("words", "1", "Sun");
    ini.WriteValue("words", "2", " Moon = Luna ");
    ini.WriteValue("other", "key", "value");
  }
  return Write(folder + "seed1.ini", ReadFile(dataDir + "English.ini"));
}

// With daylight set, both change dates get a month, day and hour and the daylight bias is -60;
// otherwise the change fields are not set here.
Ttz Record(std::int32_t bias, bool daylight) {
  Ttz r;
  r.Bias = bias;
  r.StandardName = u"Standard";
  r.DaylightName = u"Daylight";
  if (daylight) {
    r.StandardDate.wMonth = 10;
    r.StandardDate.wDay = 5;
    r.StandardDate.wHour = 2;
    r.DaylightDate.wMonth = 3;
    r.DaylightDate.wDay = 5;
    r.DaylightDate.wHour = 1;
    r.DaylightBias = -60;
  }
  return r;
}

bool TimezoneSeeds() {
  const std::string folder = Folder("timezone_fuzz");
  std::string records;
  // Each record is stored as a one-byte name length, the name, then the record's bytes; the three
  // names fit in a byte.
  for (const auto& [name, record] : {std::make_pair(std::string("(GMT) London"), Record(0, true)),
                                     std::make_pair(std::string("(GMT+05:30) India"), Record(-330, false)),
                                     std::make_pair(std::string("(GMT-03:00) Brasilia"), Record(180, true))}) {
    records += static_cast<char>(name.size());
    records += name;
    records += record.ToBytes();
  }
  {
    ProfileFile ids(folder + "ids.ini");
    ids.SetDeferredWrites(true);
    ids.WriteString("Europe/London", "zone", "(GMT) London");
    ids.WriteString("Europe/London", "name", "London");
    ids.WriteString("Asia/Kolkata", "zone", "(GMT+05:30) India");
    ids.WriteString("Asia/Kolkata", "name", "India");
    // This id points to a zone name that none of the records carry.
    ids.WriteString("Nowhere/Lost", "zone", "(GMT+99:00) none");
    ids.SetDeferredWrites(false);
  }
  const std::string ids = ReadFile(folder + "ids.ini");
  // Only the text read back is kept, and the .ini is removed so it does not stay in the corpus
  // folder.
  std::remove((folder + "ids.ini").c_str());
  const std::string separator(kPartSeparator);
  // Records and ids travel as one input, split by kPartSeparator; seed1 joins the program's own
  // zone table and id file in the same shape.
  return Write(folder + "seed0", records + separator + ids) &&
         Write(folder + "seed1", ReadFile(dataDir + "timezone.bin") + separator +
                                     ReadFile(dataDir + "windows timezones.ini"));
}

bool LocationSeeds() {
  const std::string folder = Folder("locations_fuzz");
  // 18 is the byte length of the zone name that follows it.
  const std::string records = static_cast<char>(18) + std::string("(GMT-10:00) Hawaii") + Record(600, false).ToBytes();
  Write(folder + "zones.bin", records);
  // The zone file is only needed to build the Ttimezone, and it is removed once loaded.
  Ttimezone zones(folder + "zones.bin", "");
  std::remove((folder + "zones.bin").c_str());
  zones.AddLocation("Honolulu", "(GMT-10:00) Hawaii", 21.3069, -157.8583, "Pacific/Honolulu");
  // A name with quotes, a comma and "#", made protected, so the saved file has to carry all three.
  zones.AddLocation("Hilo, \"Big Island\" #1", "(GMT-10:00) Hawaii", 19.7, -155.1, "Pacific/Honolulu");
  zones.Locations.At(1).Protected = true;
  zones.SaveLocations(folder + "seed0.ini");
  // The first places of the master database: ten lines each.
  std::istringstream master(ReadFile(dataDir + "master locations.ini"));
  std::string line, head;
  // At most 60 lines, fewer if the database is shorter.
  for (int i = 0; i < 60 && std::getline(master, line); ++i) head += line + "\n";
  return Write(folder + "seed1.ini", ReadFile(dataDir + "locations.in_")) &&
         Write(folder + "seed2.ini", ReadFile(dataDir + "spot locations.ini")) && Write(folder + "seed3.ini", head);
}

bool NetworkSeeds() {
  const std::string folder = Folder("network_fuzz");
  ProfileFile ini(folder + "seed0.ini");
  ini.SetDeferredWrites(true);
  // Server entries are comma-separated fields: one quoted field holds a comma, and one entry has a
  // single field.
  ini.WriteString("network", "user", "ops");
  ini.WriteInteger("network", "poll interval", 4);
  ini.WriteInteger("network", "time out", 3);
  ini.WriteInteger("network", "max number of pings", 5);
  ini.WriteString("network", "log directory", "logs");
  ini.WriteString("network", "web page", "logs/report.htm");
  ini.WriteString("network", "failure sound", "alarm.wav");
  ini.WriteString("network", "pulsate", "yes");
  ini.WriteString("network", "servers", "watch");
  ini.WriteString("watch", "London", "lon.example, -0.1, 51.5");
  ini.WriteString("watch", "Quoted", "\"a,b\", 2.5, +3");
  ini.WriteString("watch", "home", "127.0.0.1");
  ini.SetDeferredWrites(false);
  return true;
}

// A RIFF/WAVE file: a "fmt " chunk of the tag and layout, an optional chunk, and
// `frames` frames of silence.
std::string Wav(int tag, int channels, int rate, int bits, int frames, const std::string& extra = "") {
  std::string fmt;
  AppendLe(fmt, static_cast<std::uint64_t>(tag), 2);
  AppendLe(fmt, static_cast<std::uint64_t>(channels), 2);
  AppendLe(fmt, static_cast<std::uint64_t>(rate), 4);
  // The byte rate is rate * channels * bits / 8 and the block align is channels * bits / 8: 44100
  // Hz, 2 channels and 16 bits give 176400 and 4.
  AppendLe(fmt, static_cast<std::uint64_t>(rate * channels * bits / 8), 4);
  AppendLe(fmt, static_cast<std::uint64_t>(channels * bits / 8), 2);
  AppendLe(fmt, static_cast<std::uint64_t>(bits), 2);
  // The extensible tag adds an extra size of 22, the valid bits, a channel mask of 3 and a 16-byte
  // sub-format, making the fmt chunk 40 bytes instead of 16.
  if (tag == 0xFFFE) {
    AppendLe(fmt, 22, 2);
    AppendLe(fmt, static_cast<std::uint64_t>(bits), 2);
    AppendLe(fmt, 3, 4);
    AppendLe(fmt, 1, 2);
    fmt += std::string(14, '\0');
  }
  // Seed1, for example, has 8 frames * 2 channels * 2 bytes = 32 data bytes.
  const std::size_t dataSize = static_cast<std::size_t>(frames * channels * bits / 8);
  std::string body = "WAVEfmt ";
  AppendLe(body, fmt.size(), 4);
  body += fmt + extra + "data";
  AppendLe(body, dataSize, 4);
  body += std::string(dataSize, '\x10');
  // The RIFF size counts everything after the size field, starting at "WAVE".
  std::string file = "RIFF";
  AppendLe(file, body.size(), 4);
  return file + body;
}

bool WavSeeds() {
  const std::string folder = Folder("wav_fuzz");
  // Plain 8-bit mono, 16-bit stereo, tag 3 at 32 bits, and the extensible tag with an extra chunk
  // of declared size 3 followed by its pad byte.
  return Write(folder + "seed0.wav", Wav(1, 1, 8000, 8, 16)) && Write(folder + "seed1.wav", Wav(1, 2, 44100, 16, 8)) &&
         Write(folder + "seed2.wav", Wav(3, 1, 48000, 32, 4)) &&
         Write(folder + "seed3.wav", Wav(0xFFFE, 2, 48000, 24, 4, std::string("LIST\3\0\0\0abc\0", 12)));
}

// A feed of the given items around the program's own sample feed's opening.
std::string Feed(const std::string& items) {
  // Wraps the items in a channel that opens with an XML declaration, a comment and an escaped
  // title.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- comment -->\n<rss version=\"2.0\">\n<channel>\n"
         "<title>News &amp; views</title>\n" +
         items + "</channel>\n</rss>\n";
}

std::string Item(const std::string& title, const std::string& link) {
  // The description mixes escaped markup with decimal and hex character references.
  return "<item>\n<title>" + title + "</title>\n<description>&lt;b&gt;bold&lt;/b&gt; &#8217;&#x2019;|next line" +
         "</description>\n<link>" + link + "</link>\n<pubDate>Thu, 01 Jan 2026 00:00:00 GMT</pubDate>\n</item>\n";
}

bool FeedSeeds() {
  const std::string folder = Folder("feed_fuzz");
  std::string manyAttributes = "<item";
  // 20000 attributes on one item tag.
  for (int i = 0; i < 20000; ++i) manyAttributes += " a" + std::to_string(i) + "=\"v\"";
  manyAttributes += ">\n<title>many attributes</title>\n</item>\n";
  // Beside a copy of the sample feed and a two-item feed, the seeds hold a 300000-character tag
  // name, a 400000-character link carrying a quote and an attribute, and 50000 "<" that never
  // close.
  return Write(folder + "seed0.xml", ReadFile(dataDir + "rss.x__")) &&
         Write(folder + "seed1.xml", Feed(Item("one", "http://example.com/1") + Item("two <b/>", "about.htm"))) &&
         Write(folder + "long-tag.xml", Feed("<item" + std::string(300000, 'x') + ">\n<title>t</title></item>\n")) &&
         Write(folder + "many-attributes.xml", Feed(manyAttributes)) &&
         Write(folder + "long-link.xml",
               Feed(Item("long link", "http://example.com/" + std::string(400000, 'a') + "\" target=\"_blank"))) &&
         Write(folder + "deep.xml", Feed(std::string(50000, '<') + std::string(2000, 'x')));
}

// Pages for the link scanner: the news pages the program writes from its sample
// feed, and pages with a link of megabytes, an anchor of many attributes and tags
// that never close.
bool LinkSeeds() {
  const std::string folder = Folder("links_fuzz");
  Trss news;
  news.SetDirectory(folder);
  // Build writes the news pages into this folder; if the sample feed cannot be built, false ends
  // main's chain.
  if (!news.Build(dataDir + "rss.x__")) return false;
  std::string manyAttributes = "<a";
  for (int i = 0; i < 30000; ++i) manyAttributes += " data-" + std::to_string(i) + "='&amp;'";
  // A link of 600000 characters inside an otherwise plain page.
  return Write(folder + "long-link.htm", "<html><body><p><a href=\"http://example.com/" + std::string(600000, 'a') +
                                             "\" target=\"_blank\">more info</a></p></body></html>") &&
         Write(folder + "many-attributes.htm", "<html><body>" + manyAttributes + " href=x target=_BLANK>x</a>") &&
         Write(folder + "unclosed.htm", "<!-- x --><A HREF = 'caf&eacute;&#233;&#x20AC;' target=\"_blank\"><a href=\"never");
}

}  // namespace

int main(int argc, char** argv) {
  // Exactly two arguments are expected; anything else prints the usage and exits with 2.
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz_seeds <corpus folder> <data folder>\n");
    return 2;
  }
  corpus = std::string(argv[1]) + "/";
  dataDir = std::string(argv[2]) + "/";
  ::mkdir(corpus.c_str(), 0755);
  // The writers run in this order, and && stops at the first that fails, giving exit code 1.
  const bool written = DraSeeds() && IigSeeds() && ProfileSeeds() && DictionarySeeds() && TimezoneSeeds() &&
                       LocationSeeds() && NetworkSeeds() && WavSeeds() && FeedSeeds() && LinkSeeds();
  return written ? 0 : 1;
}
