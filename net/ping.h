#pragma once
// The network monitor: pings the servers listed in "network.ini" in turn, one
// server per timer tick (every 200 ms for the first pass, then every second),
// each ping on a worker thread of its own and at most one per server. Results
// are handed to the user-interface thread one at a time, so they never overlap
// each other or the reads of the server table. Each result is logged per server
// and published in the registry; reported results rewrite the HTML report, and a
// reported failure sounds the alarm "failure". The main window draws the
// servers' markers and the information box from what this class tells.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QTimer>

#include "platform/colour.h"
#include "platform/icmp.h"
#include "platform/registry.h"
#include "platform/system_time.h"
#include "ping_thread.h"
#include "sounds.h"

// The text shown for a status code ("" for codes without one).
std::string PingStatusText(int status);

class Tping {
 public:
  // A non-empty label opens the registry key "SOFTWARE\Tessory\<label>" for the
  // status values. Default files ("log", the failure sound) are taken from
  // `programDirectory`.
  Tping(std::string registryLabel, std::string programDirectory);
  // Stops the timer, cancels the running pings without waiting for them (a name
  // lookup may take its time) and empties the table.
  ~Tping();
  Tping(const Tping&) = delete;
  Tping& operator=(const Tping&) = delete;

  // Empties the table and, when the file is there, reads its settings and servers.
  void Load(const std::string& fileName);
  void AddServer(const std::string& name, const std::string& address, double longitude, double latitude);
  // Starts polling with one tick at once. A monitor without servers does nothing.
  void Start();
  // Visits the next server: starts its ping unless one is running, and counts the visit.
  void Tick();

  int ServerCount() const { return static_cast<int>(servers_.size()); }
  std::string ServerName(int i) const;
  std::string ServerAddress(int i) const;
  std::string StatusText(int i) const;
  int Status(int i) const;
  int ReplyTime(int i) const;  // milliseconds
  bool IsSuccess(int i) const { return Status(i) == kSuccess; }
  double ServerLongitude(int i) const;
  double ServerLatitude(int i) const;
  SystemTime LastPing(int i) const;
  // Visits since the server's last report.
  int PingCount(int i) const;
  bool IsPinging(int i) const;

  // The first server, in table order, within `tolerance` degrees of the point in
  // longitude and in latitude; -1 when none is.
  int ServerAt(double tolerance, double longitude, double latitude) const;
  // The server's marker colour: yellow before its first result, green while it
  // answers, red after a failure.
  Colour MarkerColour(int index) const;
  // The marker's radius; `phase` (the clock's second) makes the markers of servers
  // not in success throb when "pulsate" is on. 0 for an unknown index.
  int MarkerRadius(int index, int phase) const;
  // The lines of the server's information box.
  std::vector<std::string> InfoLines(int index) const;
  // The server's log file ("" for an unknown index).
  std::string LogFile(int index) const;

  // Settings read by Load.
  const std::string& User() const { return user_; }
  int TimeoutMs() const { return timeoutMs_; }
  int MaxPings() const { return maxPings_; }
  const std::string& LogDirectory() const { return logDirectory_; }
  const std::string& ReportFile() const { return reportFile_; }
  bool Pulsate() const { return pulsate_; }
  Tsounds& Sounds() { return sounds_; }
  // How the servers' names are looked up (the system's resolver unless a test
  // gives another); before Start.
  void SetResolver(TpingThread::Resolver resolve) { resolve_ = std::move(resolve); }
  const QTimer& Timer() const { return timer_; }

 private:
  struct Server {
    std::string Name, Address;
    double Longitude = 0, Latitude = 0;
    int Status = kNotTested;
    int ReplyTime = 0;
    SystemTime LastPing;
    std::string StatusText;
    std::unique_ptr<TpingThread> Worker;
    int PingCount = 0;
    bool Reported = false;  // reported at least once since it was added
  };

  const Server* ServerOf(int i) const;
  // Runs on the user-interface thread, one result at a time.
  void HandleResult(int index, EchoReply reply);
  void WriteReport() const;
  void StopWorkers();

  std::string programDirectory_;
  std::unique_ptr<RegistryKey> key_;
  std::string user_;
  std::string logDirectory_;
  std::string reportFile_;
  bool pulsate_ = false;
  int maxPings_ = 9;
  int timeoutMs_ = 5000;
  std::int64_t tick_ = -1;
  TpingThread::Resolver resolve_ = ResolveIpv4;
  Tsounds sounds_;
  QTimer timer_;  // also receives the results handed over from the workers
  std::vector<Server> servers_;
};
