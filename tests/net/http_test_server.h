#pragma once
// A small HTTP server on 127.0.0.1 for the download tests. It answers the routes
// it is given, one connection at a time, and remembers what it was asked. A silent
// route accepts the connection and never answers; a trickling route sends the last
// bytes of its body one at a time with a pause before each. The server stops when
// the object goes.
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class HttpTestServer {
 public:
  struct Response {
    int Status = 200;
    std::string Body;
    std::int64_t FillerBytes = 0;  // this many "x" bytes follow the body
    bool SendLength = true;        // without it the body ends when the connection closes
    std::string Location;          // a redirect's target
    bool Silent = false;
    int TrickledBytes = 0;  // the last bytes of the body, sent one at a time
    int TrickleIntervalMs = 0;
  };
  static Response Answer(std::string body, int status = 200);
  static Response Redirect(std::string location);
  // `bytes` filler bytes, announced in advance or not.
  static Response Filler(std::int64_t bytes, bool sendLength);
  static Response NeverAnswers();
  // The body, its last `bytes` bytes sent one every `intervalMs` milliseconds.
  static Response Trickle(std::string body, int bytes, int intervalMs);

  HttpTestServer();
  ~HttpTestServer();
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  void Route(const std::string& path, const Response& response);
  std::string Url(const std::string& path) const;
  // The paths asked for, in order, and the agent of the last request.
  std::vector<std::string> RequestedPaths() const;
  std::string LastUserAgent() const;
  // True while a trickling answer is being sent.
  bool Trickling() const { return trickling_; }
  // How many connections of silent routes the clients have closed.
  int ClosedSilentConnections() const;

 private:
  void Serve();
  void Reply(int connection);

  int listener_ = -1;
  int port_ = 0;
  int stopPipe_[2] = {-1, -1};
  mutable std::mutex mutex_;
  std::map<std::string, Response> routes_;
  std::vector<std::string> requested_;
  std::string lastAgent_;
  std::vector<int> held_;  // connections of silent routes, closed at the end
  std::atomic<bool> trickling_{false};
  std::thread thread_;
};
