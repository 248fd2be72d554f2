#pragma once
// The facts of this computer that the about box and the system report show, and
// the system report itself ("Lumivane system data.txt"). The lines are built from
// plain fact records, so they can be checked without a window or a real machine.
#include <string>
#include <vector>

class QDateTime;
class QTimeZone;

// The time zone in force on the computer, as the about box reports it: the kind of
// time, its name, and the bias in minutes (UTC = local time + bias).
struct ZoneFacts {
  enum class Kind { Unknown, Standard, Daylight };
  Kind State = Kind::Unknown;
  std::string Name;
  int BiasMinutes = 0;
};
// The zone's facts at an instant. A zone that keeps no daylight time reports
// standard time; an invalid zone reports nothing known.
ZoneFacts ZoneFactsAt(const QTimeZone& zone, const QDateTime& instant);
// The computer's zone now (by the program's clock).
ZoneFacts ComputerZone();
// "Standard time" or "Daylight saving time" (no line when unknown), then
// "Time: GMT …" with the offset in hours to two decimals, then "Time name: …".
std::vector<std::string> ZoneLines(const ZoneFacts& zone);

struct ProcessorFacts {
  std::string Vendor;  // "" when not known
  std::string Mhz;     // whole megahertz, "" when not known
};
// The processors listed in the text of /proc/cpuinfo, one per "processor" entry.
std::vector<ProcessorFacts> ProcessorsOfCpuInfo(const std::string& cpuinfo);

struct MachineFacts {
  std::string ProgramPath;
  std::string ProgramDate;      // "h:mm am/pm d mmm yyyy"; "" when the file is not there
  std::string OsName;           // as the about box names the system
  std::string KernelRelease;    // uname's release, such as "6.1.0-18-amd64"
  std::string KernelVersion;    // uname's version text, "" when none
  std::vector<ProcessorFacts> Processors;
  int ScreenWidth = 0, ScreenHeight = 0, ColourDepth = 0;
  double PhysicalWidthMm = 0, PhysicalHeightMm = 0;  // 0 when not known
};

// The system report: writes what it finds on this computer.
class TsystemData {
 public:
  // This computer: the running program, uname, /proc/cpuinfo and the primary screen.
  static MachineFacts ThisMachine();
  // The report's lines, in order.
  static std::vector<std::string> ReportLines(const MachineFacts& facts);
  // Builds the report of this computer and replaces the file with it; false when
  // the file could not be written.
  bool WriteReport(const std::string& path) const;
};
