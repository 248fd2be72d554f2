/*
 * Runs the network monitor: Load reads the settings and the server table, Start and the timer's
 * Tick visit the servers in turn and start one TpingThread per server, and each result comes back
 * through the timer's queue to HandleResult on the user-interface thread. HandleResult logs the
 * result, writes it to the registry and decides whether it is reported; a report rewrites the HTML
 * page and, for a failure, plays the sound. The remaining const methods only read the server table
 * for the main window, using -1 or out-of-range indexes as "no server".
 */
#include "ping.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <QCoreApplication>

#include "platform/os_file.h"
#include "platform/clock.h"
#include "platform/date_format.h"
#include "platform/os.h"
#include "platform/paths.h"
#include "platform/profile_file.h"
#include "platform/rounding.h"
#include "platform/text.h"
#include "text_file.h"

namespace {

const char kSection[] = "network";
const char kNotTestedText[] = "Not tested";
const char kSuccessText[] = "Success";
constexpr int kFirstIntervalMs = 200;
constexpr int kIntervalMs = 1000;
constexpr int kFirstReportPings = 3;  // a server's first failure is reported sooner
// Status texts are cut to this many characters before they are stored, logged and written to the
// registry.
constexpr std::size_t kStatusTextLength = 80;
// The zero date-time of the log and the report: 30 December 1899, a Saturday.
constexpr SystemTime kZeroDateTime{1899, 12, 6, 30, 0, 0, 0, 0};

// A number written with "." as the decimal point; anything else reads as 0.
// A number written with a "." as the decimal point; anything else reads as 0.
double DotNumber(const std::string& text) {
  double value = 0;
  return ParseDecimal(text, value) ? value : 0;
}

// 1500 ms becomes 1.5 seconds before formatting; the log, the report and the information box all
// use this.
std::string Seconds(int milliseconds) { return Tos::FormatNumber(milliseconds / 1000.0, 3); }

std::string TableCell(const char* width, const std::string& text) {
  return std::string("<td width=\"") + width + "\">" + text + "</td>";
}

}  // namespace

// A code without a case gives "", which MarkerColour then draws in red, because it is neither the
// not-tested nor the success text.
std::string PingStatusText(int status) {
  switch (status) {
    case kSuccess: return kSuccessText;
    case kBufferTooSmall: return "Buffer Too Small";
    case kDestNetUnreachable: return "Destination Net Unreachable";
    case kDestHostUnreachable: return "Destination Host Unreachable";
    case kDestProtocolUnreachable: return "Destination Protocol Unreachable";
    case kDestPortUnreachable: return "Destination Port Unreachable";
    case kNoResources: return "No Resources";
    case kBadOption: return "Bad Option";
    case kHardwareError: return "Hardware Error";
    case kPacketTooBig: return "Packet Too Big";
    case kRequestTimedOut: return "Request Timed Out";
    case kBadRequest: return "Bad Request";
    case kBadRoute: return "Bad Route";
    case kTtlExpiredTransit: return "TimeToLive Expired Transit";
    case kTtlExpiredReassembly: return "TimeToLive Expired Reassembly";
    case kParameterProblem: return "Parameter Problem";
    case kSourceQuench: return "Source Quench";
    case kOptionTooBig: return "Option Too Big";
    case kBadDestination: return "Bad Destination";
    case kNegotiatingIpsec: return "Negotiating IPSEC";
    case kGeneralFailure: return "General Failure";
    case kNotTested: return kNotTestedText;
    default: return {};
  }
}

Tping::Tping(std::string registryLabel, std::string programDirectory)
    : programDirectory_(WithTrailingSlash(programDirectory)) {
  // Without a label there is no key, and every registry write below checks for it first.
  if (!registryLabel.empty()) key_ = std::make_unique<RegistryKey>("SOFTWARE\\Tessory\\" + registryLabel);
  logDirectory_ = programDirectory_ + "log/";
  reportFile_ = logDirectory_ + "log.htm";
  timer_.setInterval(kFirstIntervalMs);
  // The timer is the context object, so the connection ends with the timer.
  QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Tick(); });
}

// The timer stops first so that no Tick starts a new worker while the workers are being cancelled.
Tping::~Tping() {
  timer_.stop();
  StopWorkers();
  key_.reset();
  servers_.clear();
}

void Tping::StopWorkers() {
  for (Server& s : servers_) s.Worker.reset();
  // Resetting a worker cancels it under its lock, so it posts nothing more. Results it posted
  // before that are still queued on the timer and are dropped here, so HandleResult never sees a
  // table they do not belong to.
  QCoreApplication::removePostedEvents(&timer_);  // results that are now stale
}

// Stopping everything before the clear keeps queued ticks and results from indexing the old table.
void Tping::Load(const std::string& fileName) {
  timer_.stop();
  StopWorkers();
  servers_.clear();
  if (!Tos::FileThere(fileName)) return;
  const ProfileFile ini(fileName);
  user_ = ini.ReadString(kSection, "user", "");
  const int pollInterval = ini.ReadInteger(kSection, "poll interval", 10);
  // Whole seconds; at least one, so that a ping never waits without a limit.
  timeoutMs_ = std::clamp(ini.ReadInteger(kSection, "time out", pollInterval - 1), 1, 3600) * 1000;
  maxPings_ = ini.ReadInteger(kSection, "max number of pings", 9);
  const std::string logDirectory = ini.ReadString(kSection, "log directory", "");
  // An empty "log directory" falls back to the program's "log" folder. The report's default
  // follows whichever directory was chosen.
  logDirectory_ = WithTrailingSlash(logDirectory.empty() ? programDirectory_ + "log" : logDirectory);
  Tos::MakeDirectories(logDirectory_);
  reportFile_ = ini.ReadString(kSection, "web page", logDirectory_ + "log.htm");
  const std::string sound = ini.ReadString(kSection, "failure sound", "");
  // A path starting with '/' is kept as it is, and any other non-empty name is taken relative to
  // the program directory. An empty name is registered empty.
  sounds_.Register("failure", sound.empty() || sound[0] == '/' ? sound : programDirectory_ + sound);
  pulsate_ = EqualsIgnoreCase(ini.ReadString(kSection, "pulsate", "no"), "yes");

  const std::string serverSection = ini.ReadString(kSection, "servers", "servers");
  // Each key is a server name, and its value holds the address, longitude and latitude separated
  // by commas. A coordinate that is missing or not a number reads as 0.
  for (const std::string& name : ini.KeysOf(serverSection)) {
    std::string value = ini.ReadString(serverSection, name, "");
    const std::string address = Tos::SplitAtComma(value);
    const double longitude = DotNumber(Tos::SplitAtComma(value));
    const double latitude = DotNumber(Tos::SplitAtComma(value));
    AddServer(name, address, longitude, latitude);
  }
}

void Tping::AddServer(const std::string& name, const std::string& address, double longitude, double latitude) {
  Server s;
  s.Name = name;
  s.Address = address;
  s.Longitude = longitude;
  s.Latitude = latitude;
  s.StatusText = kNotTestedText;
  s.LastPing = kZeroDateTime;
  servers_.push_back(std::move(s));
  // The registry value's name is the server's table index, so "0" belongs to the first server
  // added.
  if (key_) key_->WriteString(std::to_string(servers_.size() - 1), kNotTestedText);
}

void Tping::Start() {
  if (servers_.empty()) return;
  // With tick_ at -1, the immediate Tick visits server 0, and the first pass runs at the fast
  // interval again.
  tick_ = -1;
  timer_.setInterval(kFirstIntervalMs);
  timer_.start();
  Tick();
}

void Tping::Tick() {
  if (servers_.empty()) return;
  try {
    ++tick_;
    const auto count = static_cast<std::int64_t>(servers_.size());
    // Round robin: with 3 servers, ticks 0,1,2,3 visit servers 0,1,2,0.
    const int i = static_cast<int>(tick_ % count);
    Server& s = servers_[static_cast<std::size_t>(i)];
    // A server whose ping is still running gets no second worker. The visit is still counted
    // below.
    if (!s.Worker) {
      s.Worker = std::make_unique<TpingThread>(
          s.Address, i, timeoutMs_, resolve_, [this](int index, EchoReply reply) {
            // The worker calls this on its own thread. The queued call moves HandleResult onto the
            // timer's thread, so results are handled one at a time.
            QMetaObject::invokeMethod(&timer_, [this, index, reply] { HandleResult(index, reply); }, Qt::QueuedConnection);
          });
    }
    // PingCount counts visits, not results, so a slow ping still moves the server toward a failure
    // report.
    ++s.PingCount;
    // With 3 servers this happens at tick 2, after each server has had one fast visit.
    if (tick_ + 1 == count) timer_.setInterval(kIntervalMs);  // the first pass is over
  } catch (...) {
    // A worker that cannot be started is tried again at the server's next visit.
  }
}

void Tping::HandleResult(int index, EchoReply reply) {
  if (index < 0 || index >= ServerCount()) return;
  Server& s = servers_[static_cast<std::size_t>(index)];
  // A result from a worker that has already been reset or replaced finds no worker and is ignored.
  if (!s.Worker) return;
  s.Worker.reset();
  s.Status = reply.Status;
  s.StatusText = PingStatusText(reply.Status).substr(0, kStatusTextLength);
  s.ReplyTime = reply.RoundTripMs;
  // For example, "Success|23" for a 23 ms reply.
  if (key_) key_->WriteString(std::to_string(index), s.StatusText + "|" + std::to_string(s.ReplyTime));
  s.LastPing = Clock::ComputerLocalNow();
  try {
    AppendToFile(logDirectory_ + s.Name + ".txt",
                 JoinLines({FormatDateTime("HH:nn:ss  dd/mm/yy", s.LastPing) + "   " + s.StatusText + "  " +
                            Seconds(s.ReplyTime) + " s"}));
    // A success is reported at once; a failure after a few visits the first
    // time, later only after the maximum number, so a brief outage stays quiet.
    // A maximum below one is never reached: failures are then not reported.
    const int failureVisits = s.Reported ? maxPings_ : std::min(kFirstReportPings, maxPings_);
    if (s.Status == kSuccess || (failureVisits >= 1 && s.PingCount >= failureVisits)) {
      s.PingCount = 0;
      s.Reported = true;
      if (s.Status != kSuccess) sounds_.Play("failure");
      WriteReport();
    }
  } catch (...) {
    // The log and the report are a service; the monitor goes on without them.
  }
}

void Tping::WriteReport() const {
  // An empty "web page" setting turns the report off.
  if (reportFile_.empty()) return;
  std::vector<std::string> lines = {
      "<html>",
      "<head>",
      "<title>Log report: " + FormatDateTime("HH:nn:ss  dddd mmmm yyyy", Clock::ComputerLocalNow()) + "</title>",
      "</head>",
      "<body>",
      "<table border=\"1\">",
      "<tr>",
      TableCell("120", "Name"),
      TableCell("180", "Address"),
      TableCell("180", "Status"),
      TableCell("100", "Reply time"),
      TableCell("180", "Last ping")};
  for (const Server& s : servers_) {
    lines.insert(lines.end(), {"<tr>", TableCell("120", s.Name), TableCell("180", s.Address),
                               TableCell("180", s.StatusText), TableCell("100", Seconds(s.ReplyTime) + " seconds"),
                               TableCell("180", FormatDateTime("HH:nn:ss  dd/mm/yy", s.LastPing)), "</tr>"});
  }
  lines.insert(lines.end(), {"</table>", "</body>", "</html>"});
  // The whole file is rewritten on each report, listing every server's latest result.
  ReplaceFileContents(reportFile_, JoinLines(lines));
}

const Tping::Server* Tping::ServerOf(int i) const {
  return i >= 0 && i < ServerCount() ? &servers_[static_cast<std::size_t>(i)] : nullptr;
}

std::string Tping::ServerName(int i) const { return ServerOf(i) ? ServerOf(i)->Name : std::string(); }
std::string Tping::ServerAddress(int i) const { return ServerOf(i) ? ServerOf(i)->Address : std::string(); }
std::string Tping::StatusText(int i) const { return ServerOf(i) ? ServerOf(i)->StatusText : std::string(); }
int Tping::Status(int i) const { return ServerOf(i) ? ServerOf(i)->Status : kNotTested; }
int Tping::ReplyTime(int i) const { return ServerOf(i) ? ServerOf(i)->ReplyTime : 0; }
double Tping::ServerLongitude(int i) const { return ServerOf(i) ? ServerOf(i)->Longitude : 0; }
double Tping::ServerLatitude(int i) const { return ServerOf(i) ? ServerOf(i)->Latitude : 0; }
SystemTime Tping::LastPing(int i) const { return ServerOf(i) ? ServerOf(i)->LastPing : kZeroDateTime; }
int Tping::PingCount(int i) const { return ServerOf(i) ? ServerOf(i)->PingCount : 0; }
bool Tping::IsPinging(int i) const { return ServerOf(i) && ServerOf(i)->Worker; }

// The match is a square around the point, not a circle, and the first matching server in table
// order wins.
int Tping::ServerAt(double tolerance, double longitude, double latitude) const {
  for (int i = 0; i < ServerCount(); ++i) {
    const Server& s = servers_[static_cast<std::size_t>(i)];
    if (std::fabs(s.Longitude - longitude) <= tolerance && std::fabs(s.Latitude - latitude) <= tolerance) return i;
  }
  return -1;
}

Colour Tping::MarkerColour(int index) const {
  const Server* s = ServerOf(index);
  // The marker state is chosen from StatusText, not from Status. An unknown index draws like an
  // untested server.
  if (!s || s->StatusText == kNotTestedText) return Colour::FromRgb(255, 255, 0);
  if (s->StatusText == kSuccessText) return Colour::FromRgb(0, 255, 0);
  return Colour::FromRgb(255, 0, 0);
}

int Tping::MarkerRadius(int index, int phase) const {
  const Server* s = ServerOf(index);
  if (!s) return 0;
  int radius = s->StatusText == kNotTestedText ? 4 : 6;
  // The double modulo keeps a negative phase at 0 or 1: a phase of -3 gives (-1 + 2) % 2 = 1.
  if (pulsate_ && s->StatusText != kSuccessText) radius += (phase % 2 + 2) % 2;
  return radius;
}

std::vector<std::string> Tping::InfoLines(int index) const {
  const Server* s = ServerOf(index);
  if (!s) return {};
  std::vector<std::string> lines = {s->Name, s->StatusText};
  if (s->Status == kSuccess) {
    // A failed server shows only its name and status. The address is left out when it is the same
    // as the name.
    if (s->Address != s->Name) lines.push_back(s->Address);
    lines.push_back(Seconds(s->ReplyTime) + " seconds");
    lines.push_back(FormatDateTime("hh:nn:ss dd/mm/yy", s->LastPing));
  }
  return lines;
}

std::string Tping::LogFile(int index) const {
  const Server* s = ServerOf(index);
  // This is the same path HandleResult appends to.
  return s ? logDirectory_ + s->Name + ".txt" : std::string();
}
