/*
 * Tests the about box and the system report. ZoneFactsAt turns a QTimeZone and an instant into
 * ZoneFacts, which ZoneLines formats as the state, offset and name lines. AboutLines prefixes
 * these with lines built from the settings and locations files in a directory and from the program
 * file. Tabout's Refresh fills its Memo1 in the same layout. TsystemData::ReportLines formats
 * MachineFacts, whose processors can come from ProcessorsOfCpuInfo, and WriteReport writes the
 * report for the running machine to a file.
 */
#include "dialogs/about_box.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeZone>

#include "dialogs/system_report.h"
#include "platform/os.h"
#include "platform/processes.h"
#include "tests/support/temp_dir.h"

namespace {

// These are midday UTC instants on a given date.
QDateTime Utc(int year, int month, int day) { return QDateTime(QDate(year, month, day), QTime(12, 0), QTimeZone::utc()); }

// This sets the default locale for one scope and restores the previous one on destruction, so the
// German locale cannot leak into later tests. old_ is captured in the initializer, before
// setDefault runs.
class LocaleScope {
 public:
  explicit LocaleScope(const QLocale& locale) : old_(QLocale()) { QLocale::setDefault(locale); }
  ~LocaleScope() { QLocale::setDefault(old_); }

 private:
  QLocale old_;
};

TEST(ZoneLines, StandardAndDaylightTimeWithTheLocalesSeparator) {
  const ZoneFacts newYork = ZoneFactsAt(QTimeZone("America/New_York"), Utc(2026, 1, 15));
  EXPECT_EQ(newYork.State, ZoneFacts::Kind::Standard);
  // BiasMinutes has the opposite sign to the offset: UTC−5 gives 300 and UTC+2 gives −120.
  EXPECT_EQ(newYork.BiasMinutes, 300);
  const ZoneFacts paris = ZoneFactsAt(QTimeZone("Europe/Paris"), Utc(2026, 7, 15));
  EXPECT_EQ(paris.State, ZoneFacts::Kind::Daylight);
  EXPECT_EQ(paris.BiasMinutes, -120);

  auto lines = ZoneLines(newYork);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Standard time");
  // A negative offset prints as "GMT -5.00" and a positive one as "GMT + 2.00", with a space after
  // the plus sign.
  EXPECT_EQ(lines[1], "Time: GMT -5.00");
  EXPECT_EQ(lines[2], "Time name: " + newYork.Name);
  EXPECT_FALSE(newYork.Name.empty());
  lines = ZoneLines(paris);
  EXPECT_EQ(lines[0], "Daylight saving time");
  EXPECT_EQ(lines[1], "Time: GMT + 2.00");

  const LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
  // The decimal separator follows the default locale, a comma under German.
  EXPECT_EQ(ZoneLines(newYork)[1], "Time: GMT -5,00");
  EXPECT_EQ(ZoneLines(paris)[1], "Time: GMT + 2,00");
}

TEST(ZoneLines, ZonesWithoutDaylightTimeAndUnknownZones) {
  const ZoneFacts india = ZoneFactsAt(QTimeZone("Asia/Kolkata"), Utc(2026, 7, 15));
  // Offsets print as decimal hours, not hours and minutes: 5:30 becomes 5.50, and −3:30 below
  // becomes −3.50.
  EXPECT_EQ(ZoneLines(india), (std::vector<std::string>{"Standard time", "Time: GMT + 5.50", "Time name: " + india.Name}));
  const ZoneFacts unknown = ZoneFactsAt(QTimeZone(), Utc(2026, 7, 15));
  // An invalid zone gives no state line, an offset of 0.00 and an empty name.
  EXPECT_EQ(ZoneLines(unknown), (std::vector<std::string>{"Time: GMT + 0.00", "Time name: "}));
  const ZoneFacts newfoundland = ZoneFactsAt(QTimeZone("America/St_Johns"), Utc(2026, 1, 15));
  EXPECT_EQ(ZoneLines(newfoundland)[1], "Time: GMT -3.50");
}

// Values from the settings file are echoed as written, so "55,59" keeps its comma. A bias of −60
// prints as "+ 1.00".
TEST(AboutBox, LinesFromTheSavedFilesAndTheZone) {
  TempDir dir;
  dir.Write("settings.ini", "[settings]\nlocation=Carradale\nlat=55,59\nlong=-5.47\n");
  dir.Write("locations.ini", "[Carradale]\nzone=(GMT) Greenwich Mean Time : London\n");
  const std::string program = dir.Write("lumivane6", "x");
  ZoneFacts zone;
  zone.State = ZoneFacts::Kind::Daylight;
  zone.Name = "British Summer Time";
  zone.BiasMinutes = -60;
  // The program file's date is put into the version line by Tos::FileDateText, so the expected
  // line is computed the same way.
  const auto lines = AboutLines(dir.Path(), kProductKey, program, "Linux 6.1", zone);
  const std::vector<std::string> expected = {
      "Linux 6.1",
      "Program: " + program,
      "Dirctory: " + dir.Path(),
      "Version: Lumivane 6  " + Tos::FileDateText(program, 0),
      "Location: Carradale  Lat: 55,59  Long: -5.47",
      "Current time zone: (GMT) Greenwich Mean Time : London",
      "",
      "Windows time zone information -------------------",
      "Daylight saving time",
      "Time: GMT + 1.00",
      "Time name: British Summer Time",
  };
  EXPECT_EQ(lines, expected);
}

TEST(AboutBox, MissingFilesGiveEmptyValues) {
  TempDir dir;
  // With no settings, locations or program file the labels remain and only their values are empty;
  // index 4 is the location line and index 5 the zone line.
  const auto lines = AboutLines(dir.Path(), kProductKey, dir.File("gone"), "Linux", ZoneFacts{});
  EXPECT_EQ(lines[4], "Location:   Lat:   Long: ");
  EXPECT_EQ(lines[5], "Current time zone: ");
}

TEST(AboutBox, RefreshShowsThisComputer) {
  TempDir dir;
  Tabout about(dir.Path(), kProductKey, OwnExecutablePath());
  EXPECT_EQ(about.windowTitle(), "About Lumivane");
  EXPECT_EQ(about.size(), QSize(583, 375));
  EXPECT_EQ(about.Memo1->size(), QSize(537, 285));
  EXPECT_EQ(about.QuitButton->text(), "Quit");
  about.Refresh();
  const QStringList lines = about.Memo1->toPlainText().split('\n');
  ASSERT_GE(lines.size(), 10);
  EXPECT_TRUE(lines[0].startsWith("Linux"));
  EXPECT_EQ(lines[2].toStdString(), "Dirctory: " + dir.Path());
  // Index 9 is the Time line when a state line comes first, as in the expected list of the
  // saved-files test.
  EXPECT_TRUE(lines[9].startsWith("Time: GMT "));
}

// These fixed machine facts make the report lines exact.
MachineFacts SomeMachine() {
  MachineFacts f;
  f.ProgramPath = "/opt/lumivane/lumivane6";
  f.ProgramDate = "3:04 pm 12 Dec 2026";
  f.OsName = "Linux 6.1.0-18-amd64 (Debian GNU/Linux 12 (bookworm))";
  f.KernelRelease = "6.1.0-18-amd64";
  f.KernelVersion = "#1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1 (2024-02-01)";
  f.Processors = {{"GenuineIntel", "2400"}};
  f.ScreenWidth = 1920;
  f.ScreenHeight = 1080;
  f.ColourDepth = 24;
  f.PhysicalWidthMm = 510;
  f.PhysicalHeightMm = 290;
  return f;
}

TEST(SystemReport, LinesInOrder) {
  const std::vector<std::string> expected = {
      "SYSTEM DATA  ----------------------------------------------------",
      "Program: /opt/lumivane/lumivane6",
      "Program date:, version: 3:04 pm 12 Dec 2026",
      "Operating System: Linux 6.1.0-18-amd64 (Debian GNU/Linux 12 (bookworm))",
      "Windows version: 6.01  Build 0-18-amd64",
      "#1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1 (2024-02-01)",
      "Processor: GenuineIntel  2400MHz",
      "Monitor: 1920 x 1080  24 bit colour",
      "Pixel aspect ratio: 0.9892",
  };
  EXPECT_EQ(TsystemData::ReportLines(SomeMachine()), expected);
}

TEST(SystemReport, ProcessorsMonitorAndMissingFacts) {
  MachineFacts f = SomeMachine();
  f.Processors = {{"AuthenticAMD", "2596"}, {"", "800"}, {"", ""}};
  f.PhysicalWidthMm = 600;  // wide pixels
  f.ProgramDate.clear();    // no program file
  f.KernelRelease = "6.18.44-fc-v1607";
  f.KernelVersion.clear();
  const auto lines = TsystemData::ReportLines(f);
  // An empty program date or kernel version drops that line. More than one processor adds a count
  // line. A processor with neither vendor nor speed gets no line, and one with no vendor prints
  // only its speed. Widening to 600 mm gives 0.3125 / 0.26852 ≈ 1.1638.
  const std::vector<std::string> expected = {
      "SYSTEM DATA  ----------------------------------------------------",
      "Program: /opt/lumivane/lumivane6",
      "Operating System: Linux 6.1.0-18-amd64 (Debian GNU/Linux 12 (bookworm))",
      "Windows version: 6.18  Build 44-fc-v1607",
      "3 processors",
      "Processor: AuthenticAMD  2596MHz",
      "Processor: 800MHz",
      "Monitor: 1920 x 1080  24 bit colour",
      "Pixel aspect ratio: 1.1638",
  };
  EXPECT_EQ(lines, expected);
  f.PhysicalWidthMm = f.PhysicalHeightMm = 0;  // a screen that does not tell its size
  // A zero physical size falls back to a ratio of exactly 1.
  EXPECT_EQ(TsystemData::ReportLines(f).back(), "Pixel aspect ratio: 1.0000");
}

TEST(SystemReport, ProcessorsOfCpuInfo) {
  // Blank lines separate processor blocks. "cpu MHz" 2399.6 is rounded to "2400". The ARM blocks
  // have no vendor or speed, so they are counted but get no Processor lines.
  const std::string one = "processor\t: 0\nvendor_id\t: GenuineIntel\ncpu MHz\t\t: 2399.6\nflags\t\t: fpu\n\n";
  const std::string arm = "processor\t: 0\nBogoMIPS\t: 48.00\n\nprocessor\t: 1\nBogoMIPS\t: 48.00\n\nHardware\t: BCM\n";
  auto processors = ProcessorsOfCpuInfo(one);
  ASSERT_EQ(processors.size(), 1u);
  EXPECT_EQ(processors[0].Vendor, "GenuineIntel");
  EXPECT_EQ(processors[0].Mhz, "2400");
  MachineFacts f = SomeMachine();
  f.Processors = processors;
  for (const std::string& line : TsystemData::ReportLines(f)) EXPECT_EQ(line.find("processors"), std::string::npos);
  processors = ProcessorsOfCpuInfo(arm);
  ASSERT_EQ(processors.size(), 2u);
  f.Processors = processors;
  const auto lines = TsystemData::ReportLines(f);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "2 processors"), lines.end());
  for (const std::string& line : lines) EXPECT_NE(line.rfind("Processor: ", 0), 0u);  // nothing known of them
  EXPECT_TRUE(ProcessorsOfCpuInfo("").empty());
  // Empty text and text of only NUL characters both yield no processors.
  EXPECT_TRUE(ProcessorsOfCpuInfo(std::string(1000, '\0')).empty());
}

TEST(SystemReport, WritesThisMachinesReport) {
  TempDir dir;
  // The report must start with its header and end with a newline, and writing into a missing
  // folder returns false.
  ASSERT_TRUE(TsystemData().WriteReport(dir.File("Lumivane system data.txt")));
  const std::string text = dir.Read("Lumivane system data.txt");
  EXPECT_EQ(text.rfind("SYSTEM DATA  ---", 0), 0u);
  EXPECT_NE(text.find("\nProgram: " + OwnExecutablePath() + "\n"), std::string::npos);
  EXPECT_NE(text.find("\nOperating System: Linux"), std::string::npos);
  EXPECT_NE(text.find("\nMonitor: "), std::string::npos);
  EXPECT_EQ(text.back(), '\n');
  EXPECT_FALSE(TsystemData().WriteReport(dir.File("no such folder/report.txt")));
}

}  // namespace
