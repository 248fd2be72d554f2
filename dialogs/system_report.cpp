/*
 * Gathers facts about this computer and turns them into report lines. ThisMachine reads the
 * running program, uname, /proc/cpuinfo and the primary screen into a MachineFacts record.
 * ReportLines formats that record without touching the machine, and WriteReport joins the lines
 * with newlines and replaces the file with them. The time-zone functions keep the same split:
 * ZoneFactsAt reads a QTimeZone at an instant, and ZoneLines formats what it found.
 */
#include "system_report.h"

#include <sys/utsname.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

#include <QDateTime>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QTimeZone>

#include "platform/clock.h"
#include "platform/os.h"
#include "platform/os_file.h"
#include "platform/processes.h"
#include "platform/text.h"

namespace {

// "key : value" of a /proc/cpuinfo line; false for lines without a colon.
bool CpuInfoField(const std::string& line, std::string& key, std::string& value) {
  // Only the first colon splits the line, so a value may itself hold colons; both sides are
  // trimmed.
  const auto colon = line.find(':');
  if (colon == std::string::npos) return false;
  key = Trim(line.substr(0, colon));
  value = Trim(line.substr(colon + 1));
  return true;
}

std::string WholeMegahertz(const std::string& text) {
  double mhz = 0;
  // An unreadable, zero or negative speed gives "", so ProcessorLine leaves out the MHz part;
  // "2893.6" rounds to "2894".
  if (!ParseDecimal(text, mhz) || mhz <= 0) return {};
  return std::to_string(std::lround(mhz));
}

// The leading digits of a text, cut off it ("" when it starts otherwise).
std::string TakeDigits(std::string& text) {
  size_t n = 0;
  while (n < text.size() && std::isdigit(static_cast<unsigned char>(text[n]))) ++n;
  std::string digits = text.substr(0, n);
  text.erase(0, n);
  return digits;
}

std::string ProcessorLine(const ProcessorFacts& p) {
  std::string text = p.Vendor;
  // The two spaces go in only when a vendor precedes the speed; with neither known the text is ""
  // and ReportLines skips the processor.
  if (!p.Mhz.empty()) text += (text.empty() ? "" : "  ") + p.Mhz + "MHz";
  return text;
}

std::string ReadSmallFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

ZoneFacts ZoneFactsAt(const QTimeZone& zone, const QDateTime& instant) {
  ZoneFacts facts;
  if (!zone.isValid()) return facts;
  // hasDaylightTime is asked first, so a zone that never keeps daylight time always reports
  // standard time and its standard name.
  const bool daylight = zone.hasDaylightTime() && zone.isDaylightTime(instant);
  facts.State = daylight ? ZoneFacts::Kind::Daylight : ZoneFacts::Kind::Standard;
  facts.Name = zone.displayName(daylight ? QTimeZone::DaylightTime : QTimeZone::StandardTime, QTimeZone::LongName,
                                QLocale())
                   .toStdString();
  // offsetFromUtc is in seconds east of UTC; negated and in minutes it is the bias, so UTC+10
  // gives -600.
  facts.BiasMinutes = -zone.offsetFromUtc(instant) / 60;
  return facts;
}

ZoneFacts ComputerZone() {
  return ZoneFactsAt(QTimeZone::systemTimeZone(), QDateTime::fromMSecsSinceEpoch(Clock::UtcNowMs(), QTimeZone::utc()));
}

std::vector<std::string> ZoneLines(const ZoneFacts& zone) {
  std::vector<std::string> lines;
  if (zone.State == ZoneFacts::Kind::Standard) lines.push_back("Standard time");
  if (zone.State == ZoneFacts::Kind::Daylight) lines.push_back("Daylight saving time");
  // The bias is turned back into hours east: -600 gives 10 and the "GMT + " form, while a zone
  // west of UTC takes "GMT " followed by the number's own minus sign.
  const double hours = -zone.BiasMinutes / 60.0;
  const std::string number = Tos::FormatNumber(hours, 2);
  lines.push_back(hours < 0 ? "Time: GMT " + number : "Time: GMT + " + number);
  lines.push_back("Time name: " + zone.Name);
  return lines;
}

std::vector<ProcessorFacts> ProcessorsOfCpuInfo(const std::string& cpuinfo) {
  std::vector<ProcessorFacts> processors;
  std::istringstream in(cpuinfo);
  std::string line, key, value;
  while (std::getline(in, line)) {
    if (!CpuInfoField(line, key, value)) continue;
    // Each "processor" key opens a new record. Fields before the first one are dropped, and a
    // repeated field overwrites the current record's value.
    if (key == "processor") processors.emplace_back();
    if (processors.empty()) continue;
    if (key == "vendor_id") processors.back().Vendor = value;
    if (key == "cpu MHz") processors.back().Mhz = WholeMegahertz(value);
  }
  return processors;
}

MachineFacts TsystemData::ThisMachine() {
  MachineFacts facts;
  facts.ProgramPath = OwnExecutablePath();
  // Without the file, ProgramDate stays "" and ReportLines leaves out the date line.
  if (Tos::FileThere(facts.ProgramPath)) facts.ProgramDate = Tos::FileDateText(facts.ProgramPath, 0);
  facts.OsName = Tos::OsName();
  struct utsname u;
  if (::uname(&u) == 0) {
    facts.KernelRelease = u.release;
    facts.KernelVersion = u.version;
  }
  facts.Processors = ProcessorsOfCpuInfo(ReadSmallFile("/proc/cpuinfo"));
  // The screen is read only under a QGuiApplication; otherwise every screen field stays 0.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      // Geometry is in device-independent pixels, and multiplying by devicePixelRatio gives device
      // pixels: 1280 x 720 at 1.5 becomes 1920 x 1080.
      const QSize pixels = screen->geometry().size() * screen->devicePixelRatio();
      facts.ScreenWidth = pixels.width();
      facts.ScreenHeight = pixels.height();
      facts.ColourDepth = screen->depth();
      facts.PhysicalWidthMm = screen->physicalSize().width();
      facts.PhysicalHeightMm = screen->physicalSize().height();
    }
  }
  return facts;
}

std::vector<std::string> TsystemData::ReportLines(const MachineFacts& f) {
  std::vector<std::string> lines;
  lines.push_back("SYSTEM DATA  ----------------------------------------------------");
  lines.push_back("Program: " + f.ProgramPath);
  if (!f.ProgramDate.empty()) lines.push_back("Program date:, version: " + f.ProgramDate);
  lines.push_back("Operating System: " + f.OsName);

  // The kernel's release in the places of the system's version numbers: "6.1.0-18"
  // is version 6, minor 01, build "0-18".
  std::string release = f.KernelRelease;
  std::string major = TakeDigits(release);
  if (!release.empty() && release[0] == '.') release.erase(0, 1);
  std::string minor = TakeDigits(release);
  if (!release.empty() && release[0] == '.') release.erase(0, 1);
  if (major.empty()) major = "0";
  // The minor number is padded to two digits ("1" gives "01", none gives "00"). What follows the
  // second dot is the build, which is "" when the release has only two parts.
  if (minor.size() < 2) minor.insert(0, 2 - minor.size(), '0');
  lines.push_back("Windows version: " + major + "." + minor + "  Build " + release);
  if (!f.KernelVersion.empty()) lines.push_back(f.KernelVersion);

  // The count line appears only when more than one processor is listed.
  if (f.Processors.size() > 1) lines.push_back(std::to_string(f.Processors.size()) + " processors");
  for (const ProcessorFacts& p : f.Processors) {
    const std::string text = ProcessorLine(p);
    if (!text.empty()) lines.push_back("Processor: " + text);
  }
  lines.push_back("Monitor: " + std::to_string(f.ScreenWidth) + " x " + std::to_string(f.ScreenHeight) + "  " +
                  std::to_string(f.ColourDepth) + " bit colour");
  // Square pixels when the screen does not tell its size.
  double aspect = 1;
  if (f.PhysicalWidthMm > 0 && f.PhysicalHeightMm > 0 && f.ScreenWidth > 0 && f.ScreenHeight > 0)
    aspect = (f.PhysicalWidthMm / f.ScreenWidth) / (f.PhysicalHeightMm / f.ScreenHeight);
  lines.push_back("Pixel aspect ratio: " + Tos::FormatNumber(aspect, 4));
  return lines;
}

bool TsystemData::WriteReport(const std::string& path) const {
  std::string text;
  // The facts are gathered at the moment of writing, and the result is whatever
  // ReplaceFileContents reports.
  for (const std::string& line : ReportLines(ThisMachine())) text += line + "\n";
  return ReplaceFileContents(path, text);
}
