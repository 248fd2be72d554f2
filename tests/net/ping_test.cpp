/*
 * Tests Tping, which loads servers and settings from an INI file and pings one server per timer
 * tick. It handles results in the Qt event loop, writing per-server logs, registry values, an HTML
 * report and failure alarms. Monitor wraps a temporary program directory and a loaded Tping; Visit
 * ticks once and runs the event loop until that server's ping is handled. Tests that need a real
 * ICMP answer are skipped when IcmpPinger::Open gives null, and the expected status of an
 * unresolvable name depends on the same check.
 */
#include "net/ping.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <regex>
#include <thread>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include "platform/date_format.h"
#include "platform/os.h"
#include "platform/paths.h"
#include "tests/support/temp_dir.h"

namespace {

const char kLabel[] = "Lumivane test monitor";

// Runs the event loop (where results are handled) until `done` or a deadline.
bool WaitUntil(const std::function<bool()>& done) {
  // Checks done between event-loop passes, sleeping 2 ms each time, for up to 10 s; the final call
  // to done() lets a condition met right at the deadline still count.
  const QDeadlineTimer deadline(10000);
  while (!done() && !deadline.hasExpired()) {
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return done();
}

bool IcmpAllowed() { return IcmpPinger::Open() != nullptr; }

// The status an unresolvable name gets here: without any ICMP socket the worker
// cannot even try.
int UnresolvedStatus() { return IcmpAllowed() ? kUnresolved : kNoHandle; }

// A program directory with a "network.ini" and a monitor loaded from it.
struct Monitor {
  // dir is declared before ping so that it already exists when ping's constructor takes its path.
  TempDir dir;
  Tping ping;
  explicit Monitor(const std::string& ini) : ping(kLabel, dir.Path()) {
    dir.Write("network.ini", ini);
    ping.Load(dir.File("network.ini"));
  }
  // One visit of the timer, and the result of the ping it started.
  void Visit(int server) {
    // Tick starts the ping of the next server. A failed ASSERT only leaves Visit, so the calling
    // test goes on.
    ping.Tick();
    ASSERT_TRUE(WaitUntil([&] { return !ping.IsPinging(server); }));
  }
  std::string Log(const std::string& name) const { return dir.Read("log/" + name + ".txt"); }
};

// Reads the value named by the server index under the key built from kLabel; "(none)" marks a
// value that is absent.
std::string RegistryValue(int index) { return RegistryKey(std::string("SOFTWARE\\Tessory\\") + kLabel).ReadString(std::to_string(index), "(none)"); }

TEST(Tping, LoadsSettingsAndServers) {
  // Includes lines the loader must skip, one without "=" and a comment, plus a quoted address that
  // holds a comma.
  Monitor m(
      "[network]\r\nuser=ops\r\npoll interval=4\r\nmax number of pings=5\r\nfailure sound=sounds/alarm.wav\r\n"
      "this line has no equals sign\r\n[servers]\r\nLondon=lon.example, -0.1, 51.5\r\n"
      "Quoted=\"a,b\", 2.5, +3\r\nNoNumbers=host.example\r\nBad=host2, east, 1.5x\r\n; a comment\r\n");
  EXPECT_EQ(m.ping.User(), "ops");
  EXPECT_EQ(m.ping.TimeoutMs(), 3000);  // "time out" defaults to the poll interval less one
  EXPECT_EQ(m.ping.MaxPings(), 5);
  EXPECT_EQ(m.ping.LogDirectory(), m.dir.Path() + "log/");
  EXPECT_TRUE(DirectoryExists(m.ping.LogDirectory()));
  EXPECT_EQ(m.ping.ReportFile(), m.dir.Path() + "log/log.htm");
  EXPECT_EQ(m.ping.Sounds().FileOf("failure"), m.dir.Path() + "sounds/alarm.wav");
  EXPECT_FALSE(m.ping.Pulsate());

  // Coordinates that do not parse whole, such as "east" and "1.5x", give 0 for both of Bad's
  // coordinates, while "+3" parses as 3.
  const struct {
    const char* name;
    const char* address;
    double longitude, latitude;
  } servers[] = {{"London", "lon.example", -0.1, 51.5},
                 {"Quoted", "a,b", 2.5, 3},
                 {"NoNumbers", "host.example", 0, 0},
                 {"Bad", "host2", 0, 0}};
  ASSERT_EQ(m.ping.ServerCount(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(m.ping.ServerName(i), servers[i].name);
    EXPECT_EQ(m.ping.ServerAddress(i), servers[i].address);
    EXPECT_EQ(m.ping.ServerLongitude(i), servers[i].longitude);
    EXPECT_EQ(m.ping.ServerLatitude(i), servers[i].latitude);
    EXPECT_EQ(m.ping.Status(i), kNotTested);
    EXPECT_EQ(m.ping.StatusText(i), "Not tested");
    EXPECT_EQ(FormatDateTime("HH:nn:ss  dd/mm/yy", m.ping.LastPing(i)), "00:00:00  30/12/99");
    // Load already publishes the initial status in the registry.
    EXPECT_EQ(RegistryValue(i), "Not tested");
  }
}

TEST(Tping, DefaultsAndOwnPlaces) {
  TempDir elsewhere;
  Monitor defaults("[network]\r\n");
  EXPECT_EQ(defaults.ping.TimeoutMs(), 9000);
  EXPECT_EQ(defaults.ping.MaxPings(), 9);
  EXPECT_EQ(defaults.ping.Sounds().FileOf("failure"), "");

  // Sets an absolute log directory and an empty web page, which means no report. It reads the
  // servers from the section that "servers" names and sets a time out of 0, which is raised to
  // 1000 ms.
  Monitor placed("[network]\r\nlog directory=" + elsewhere.Path() + "logs\r\nweb page=\r\nservers=watch\r\n"
                 "time out=0\r\n[watch]\r\nhost=127.0.0.1\r\n");
  EXPECT_EQ(placed.ping.LogDirectory(), elsewhere.Path() + "logs/");
  EXPECT_TRUE(DirectoryExists(elsewhere.Path() + "logs/"));
  EXPECT_EQ(placed.ping.ReportFile(), "");
  EXPECT_EQ(placed.ping.ServerCount(), 1);
  EXPECT_EQ(placed.ping.TimeoutMs(), 1000);  // a ping always has a time limit
}

TEST(Tping, PulsateIsYesInAnyCase) {
  const struct {
    const char* value;
    bool pulsate;
  } cases[] = {{"yes", true}, {"Yes", true}, {"YES", true}, {"no", false}, {"y", false}, {"", false}};
  // Only "yes", in any letter case, turns pulsing on; "y" and an empty value do not.
  for (const auto& c : cases) {
    Monitor m(std::string("[network]\r\npulsate=") + c.value + "\r\n");
    EXPECT_EQ(m.ping.Pulsate(), c.pulsate) << c.value;
  }
}

TEST(Tping, WithoutServersItDoesNothing) {
  TempDir dir;
  Tping ping(kLabel, dir.Path());
  ping.Load(dir.File("network.ini"));  // not there
  // With no servers, starting leaves the timer stopped, and the queries below give empty answers
  // for index 0: no server, a radius of 0, no lines and no log file.
  ping.Start();
  ping.Tick();
  EXPECT_EQ(ping.ServerCount(), 0);
  EXPECT_FALSE(ping.Timer().isActive());
  EXPECT_EQ(ping.ServerAt(2, 0, 0), -1);
  EXPECT_EQ(ping.MarkerRadius(0, 0), 0);
  EXPECT_TRUE(ping.InfoLines(0).empty());
  EXPECT_EQ(ping.LogFile(0), "");
}

TEST(Tping, VisitsOneServerPerTickAndNeverTwoPingsAtOnce) {
  Monitor m("[servers]\r\na=no-such-host.invalid\r\nb=no-such-host.invalid\r\nc=no-such-host.invalid\r\n");
  m.ping.Start();  // results wait in the event loop until it runs
  EXPECT_TRUE(m.ping.Timer().isActive());
  // Start pings server a at once and runs the first pass at 200 ms per tick.
  EXPECT_EQ(m.ping.Timer().interval(), 200);
  EXPECT_EQ(std::vector<bool>({m.ping.IsPinging(0), m.ping.IsPinging(1), m.ping.IsPinging(2)}),
            std::vector<bool>({true, false, false}));
  m.ping.Tick();
  EXPECT_TRUE(m.ping.IsPinging(1));
  EXPECT_EQ(m.ping.Timer().interval(), 200);
  m.ping.Tick();
  EXPECT_TRUE(m.ping.IsPinging(2));
  EXPECT_EQ(m.ping.Timer().interval(), 1000);  // the first pass is over
  m.ping.Tick();                               // server a again: its ping has not been handled yet
  // a's count rises to 2 on this tick even though its first result is still waiting in the event
  // loop.
  EXPECT_EQ(m.ping.PingCount(0), 2);
  EXPECT_EQ(m.ping.PingCount(1), 1);
  ASSERT_TRUE(WaitUntil([&] { return !m.ping.IsPinging(0) && !m.ping.IsPinging(1) && !m.ping.IsPinging(2); }));
  EXPECT_EQ(m.ping.Status(0), UnresolvedStatus());
  EXPECT_EQ(m.ping.PingCount(0), 2);  // failures of the first visits are not reported yet
}

TEST(Tping, TheTimerRunsTheFirstPassQuicklyThenSlows) {
  Monitor m("[servers]\r\na=no-such-host.invalid\r\nb=no-such-host.invalid\r\nc=no-such-host.invalid\r\n");
  m.ping.Start();
  // PingCount(2) rising shows the timer has reached the last server of the first pass, after which
  // it runs at 1000 ms.
  ASSERT_TRUE(WaitUntil([&] { return m.ping.PingCount(2) >= 1; }));
  EXPECT_EQ(m.ping.Timer().interval(), 1000);
}

TEST(Tping, LoopbackAnswersSuccess) {
  if (!IcmpAllowed()) GTEST_SKIP() << "this machine allows no ICMP socket to this user";
  Monitor m("[servers]\r\nlocal=127.0.0.1, 1, 2\r\n");
  m.Visit(0);
  EXPECT_TRUE(m.ping.IsSuccess(0));
  EXPECT_EQ(m.ping.StatusText(0), "Success");
  // The line holds the time, the date, three spaces, the status text, two spaces and the reply
  // time in seconds with three decimals.
  EXPECT_TRUE(std::regex_match(m.Log("local"), std::regex(R"(\d\d:\d\d:\d\d  \d\d/\d\d/\d\d   Success  0\.\d{3} s\r\n)")))
      << m.Log("local");
  // The registry value is the status text and ReplyTime joined by a bar.
  EXPECT_EQ(RegistryValue(0), "Success|" + std::to_string(m.ping.ReplyTime(0)));
  EXPECT_TRUE(Tos::FileThere(m.ping.ReportFile()));  // a success is reported at once
  // A success clears the count.
  EXPECT_EQ(m.ping.PingCount(0), 0);
}

TEST(Tping, AnUnresolvableNameIsLoggedAndPublished) {
  Monitor m("[servers]\r\nghost=no-such-host.invalid\r\n");
  m.Visit(0);
  EXPECT_EQ(m.ping.Status(0), UnresolvedStatus());
  // An unresolved name has no status text, so its log line keeps only the spaces and a zero time,
  // and the registry holds "|0".
  EXPECT_EQ(m.ping.StatusText(0), "");
  EXPECT_TRUE(std::regex_match(m.Log("ghost"), std::regex(R"(\d\d:\d\d:\d\d  \d\d/\d\d/\d\d     0\.000 s\r\n)")))
      << m.Log("ghost");
  EXPECT_EQ(RegistryValue(0), "|0");
}

TEST(Tping, FailuresAreReportedAfterThreeVisitsFirstThenAfterTheMaximum) {
  Monitor m("[network]\r\nmax number of pings=4\r\nfailure sound=alarm.wav\r\n[servers]\r\nghost=no-such-host.invalid\r\n");
  m.dir.Write("alarm.wav", "RIFF");
  std::mutex mutex;
  std::vector<std::string> played;
  // Records each file instead of playing it; the mutex guards played between the player and the
  // checks below.
  m.ping.Sounds().SetPlayer([&](const std::string& file, const std::atomic<bool>&) {
    std::lock_guard<std::mutex> lock(mutex);
    played.push_back(file);
  });
  auto playedCount = [&] {
    std::lock_guard<std::mutex> lock(mutex);
    return played.size();
  };
  // Visits after which the failure is reported: the 3rd, then every 4th.
  const std::vector<bool> reported = {false, false, true, false, false, false, true};
  // With a maximum of 4, the report comes after visits 3 and 7. The report is deleted after each
  // visit so that each check sees only a report from that visit.
  for (std::size_t visit = 0; visit < reported.size(); ++visit) {
    m.Visit(0);
    EXPECT_EQ(Tos::FileThere(m.ping.ReportFile()), reported[visit]) << "visit " << visit + 1;
    Tos::DeleteFile(m.ping.ReportFile());
  }
  // Two reports mean two alarms; the wait allows for a player that finishes after its visit.
  ASSERT_TRUE(WaitUntil([&] { return playedCount() == 2; }));
  EXPECT_EQ(played[0], m.dir.File("alarm.wav"));
  // All seven lines have the same length: a failure line is 32 bytes with its newline at index 31,
  // so 7 * 31 + 7 = 224.
  EXPECT_EQ(m.Log("ghost").size(), 7 * m.Log("ghost").find('\n') + 7);  // one line per ping
}

// A maximum of 0 (or less) is never reached: failures are logged but raise no
// alarm and write no report (the alarm sounds exactly when the report is written).
TEST(Tping, WithAMaximumOfNoPingsFailuresAreNeverReported) {
  // Both 0 and a negative maximum are tried; in both cases the count keeps rising, reaching 5.
  for (const char* maximum : {"0", "-2"}) {
    Monitor m(std::string("[network]\r\nmax number of pings=") + maximum +
              "\r\n[servers]\r\nghost=no-such-host.invalid\r\n");
    for (int visit = 0; visit < 5; ++visit) {
      m.Visit(0);
      EXPECT_FALSE(Tos::FileThere(m.ping.ReportFile())) << maximum << " visit " << visit + 1;
    }
    EXPECT_EQ(m.ping.PingCount(0), 5) << maximum;
    EXPECT_EQ(m.Log("ghost").size(), 5 * m.Log("ghost").find('\n') + 5) << maximum;  // every ping is logged
  }
}

TEST(Tping, ReportListsEveryServer) {
  TempDir web;
  // A maximum of 1 reports the first failure at once, into the web page path given here.
  Monitor m("[network]\r\nmax number of pings=1\r\nweb page=" + web.File("status.htm") +
            "\r\n[servers]\r\nghost=no-such-host.invalid, 1, 2\r\nnever=never.invalid\r\n");
  m.Visit(0);
  const std::string report = web.Read("status.htm");
  // The server that was never visited keeps "Not tested" and the initial stamp; the failed one has
  // an empty status.
  const std::string expected =
      "</head>\r\n<body>\r\n<table border=\"1\">\r\n<tr>\r\n<td width=\"120\">Name</td>\r\n"
      "<td width=\"180\">Address</td>\r\n<td width=\"180\">Status</td>\r\n<td width=\"100\">Reply time</td>\r\n"
      "<td width=\"180\">Last ping</td>\r\n"
      "<tr>\r\n<td width=\"120\">ghost</td>\r\n<td width=\"180\">no-such-host.invalid</td>\r\n"
      "<td width=\"180\"></td>\r\n<td width=\"100\">0.000 seconds</td>\r\n<td width=\"180\">" +
      FormatDateTime("HH:nn:ss  dd/mm/yy", m.ping.LastPing(0)) +
      "</td>\r\n</tr>\r\n"
      "<tr>\r\n<td width=\"120\">never</td>\r\n<td width=\"180\">never.invalid</td>\r\n"
      "<td width=\"180\">Not tested</td>\r\n<td width=\"100\">0.000 seconds</td>\r\n"
      "<td width=\"180\">00:00:00  30/12/99</td>\r\n</tr>\r\n</table>\r\n</body>\r\n</html>\r\n";
  // The title holds the current time and date, so the head is matched by a pattern anchored at the
  // start by match_continuous, and only the rest is compared exactly.
  const std::regex head(R"(<html>\r\n<head>\r\n<title>Log report: \d\d:\d\d:\d\d  [A-Z][a-z]+day [A-Z][a-z]+ \d{4}</title>\r\n)");
  std::smatch match;
  ASSERT_TRUE(std::regex_search(report, match, head, std::regex_constants::match_continuous)) << report;
  EXPECT_EQ(report.substr(static_cast<std::size_t>(match.length())), expected);
}

TEST(Tping, ServerAtGivesTheFirstServerWithinTheTolerance) {
  TempDir dir;
  Tping ping("", dir.Path());
  ping.AddServer("a", "a", 10, 10);
  ping.AddServer("b", "b", 11, 11);
  ping.AddServer("c", "c", -0.1, 51.5);
  // Each coordinate may differ by up to the tolerance, 2 here, and the first server in order that
  // fits wins: (12, 12) lies within 2 of both a and b and gives a.
  EXPECT_EQ(ping.ServerAt(2, 10.5, 10.5), 0);
  EXPECT_EQ(ping.ServerAt(2, 12, 12), 0);  // both limits inclusive
  // 12.5 is 2.5 away from a's 10, so only b fits.
  EXPECT_EQ(ping.ServerAt(2, 12.5, 11), 1);
  EXPECT_EQ(ping.ServerAt(2, 0, 50), 2);
  EXPECT_EQ(ping.ServerAt(2, 30, 30), -1);
}

TEST(Tping, MarkersShowTheStatusAndThrobWhenPulsating) {
  const Colour yellow = Colour::FromRgb(255, 255, 0), red = Colour::FromRgb(255, 0, 0);
  for (const bool pulsate : {false, true}) {
    Monitor m(std::string("[network]\r\npulsate=") + (pulsate ? "yes" : "no") +
              "\r\n[servers]\r\nghost=no-such-host.invalid\r\nnew=new.invalid\r\n");
    // Only ghost is visited, so it fails and shows red while new stays untested and shows yellow.
    m.Visit(0);
    EXPECT_EQ(m.ping.MarkerColour(0), red);
    EXPECT_EQ(m.ping.MarkerColour(1), yellow);
    const int failed = m.ping.MarkerRadius(0, 0), untested = m.ping.MarkerRadius(1, 0);
    EXPECT_GT(failed, untested);
    EXPECT_GT(untested, 0);
    // With pulsing, steps 1 and 7 give larger markers than step 0, and step 2 gives the failed
    // marker its step-0 size; without pulsing, neither marker is larger.
    EXPECT_EQ(m.ping.MarkerRadius(0, 1) > failed, pulsate);
    EXPECT_EQ(m.ping.MarkerRadius(1, 7) > untested, pulsate);
    EXPECT_EQ(m.ping.MarkerRadius(0, 2), failed);
  }
}

// A name lookup that never ends (a silent name server) does not hold the monitor's
// end: the lookup is left behind, still waiting, and its result is never handled.
TEST(Tping, ClosingDoesNotWaitForANameLookup) {
  struct Lookup {
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false, released = false, returned = false;
  };
  // Shared and captured by value, so the state stays alive for the lookup that is left behind even
  // after the test returns.
  const auto lookup = std::make_shared<Lookup>();
  TempDir dir;
  auto ping = std::make_unique<Tping>(kLabel, dir.Path());
  ping->AddServer("slow", "slow.example", 0, 0);
  // Blocks until released or for 10 s, then returns false.
  ping->SetResolver([lookup](const std::string&, unsigned&) {
    std::unique_lock<std::mutex> lock(lookup->mutex);
    lookup->entered = true;
    lookup->changed.notify_all();
    // A resolver's wait for a silent name server, cut short here after a while so
    // that a monitor that waits for it does not hang the test.
    lookup->changed.wait_for(lock, std::chrono::seconds(10), [&] { return lookup->released; });
    lookup->returned = true;
    return false;
  });
  ping->Start();
  {
    std::unique_lock<std::mutex> lock(lookup->mutex);
    // Waits until the worker is inside the lookup, so that the reset below happens in the middle
    // of the lookup.
    ASSERT_TRUE(lookup->changed.wait_for(lock, std::chrono::seconds(10), [&] { return lookup->entered; }));
  }
  ping.reset();
  std::lock_guard<std::mutex> lock(lookup->mutex);
  EXPECT_FALSE(lookup->returned);  // the monitor ended while its lookup still waited
  // Releasing the lookup afterwards lets it end instead of waiting out its 10 s.
  lookup->released = true;
  lookup->changed.notify_all();
}

TEST(Tping, InfoLinesOfAServerWithoutAnswer) {
  TempDir dir;
  Tping ping("", dir.Path());
  ping.AddServer("server", "server.example", 0, 0);
  // Without a ping, only the name and the status are listed.
  EXPECT_EQ(ping.InfoLines(0), (std::vector<std::string>{"server", "Not tested"}));
}

}  // namespace
