/*
 * Runs a loopback HTTP server on a background thread that answers each request path with a stored
 * Response, one connection at a time. The constructor binds a port the kernel chooses and starts
 * Serve, which hands each accepted connection to Reply. Reply reads the request head and records
 * its path and User-Agent under mutex_, then writes the head, the body, any trickled bytes and any
 * filler, and closes the connection. Silent connections wait in held_ until the destructor has
 * signalled the stop pipe and joined the thread.
 */
#include "http_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace {

// The wait for each chunk of the request head before the client is given up on.
constexpr int kReadWaitMs = 5000;

// Loops because send may write only part of the data; MSG_NOSIGNAL turns a peer that has closed
// into an error instead of a SIGPIPE.
bool SendAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// The request head, up to its blank line; "" when the client sends none in time.
std::string ReadHead(int fd) {
  std::string head;
  char buffer[4096];
  // The 64 KiB cap stops reading a head that never reaches its blank line.
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, kReadWaitMs) <= 0) return {};
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return {};
    head.append(buffer, static_cast<std::size_t>(n));
  }
  return head;
}

// The name must match case exactly; the 4 skipped bytes are the CRLF before the name and the ": "
// after it.
std::string HeaderValue(const std::string& head, const std::string& name) {
  const auto at = head.find("\r\n" + name + ": ");
  if (at == std::string::npos) return {};
  const auto start = at + name.size() + 4;
  return head.substr(start, head.find("\r\n", start) - start);
}

}  // namespace

HttpTestServer::HttpTestServer() {
  // The port stays 0, so bind picks a free one and getsockname then reads which one it is.
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      ::listen(listener_, 16) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
      ::pipe(stopPipe_) != 0)
    throw std::runtime_error("the test server cannot listen");
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { Serve(); });
}

// The pipe byte wakes Serve's poll or a trickle wait, but a ReadHead already in progress runs to
// its own timeout. held_ is closed only after the join, when Reply can no longer add to it.
HttpTestServer::~HttpTestServer() {
  const char stop = 1;
  [[maybe_unused]] const ssize_t n = ::write(stopPipe_[1], &stop, 1);
  thread_.join();
  for (int fd : held_) ::close(fd);
  ::close(listener_);
  ::close(stopPipe_[0]);
  ::close(stopPipe_[1]);
}

HttpTestServer::Response HttpTestServer::Answer(std::string body, int status) {
  Response r;
  r.Status = status;
  r.Body = std::move(body);
  return r;
}

HttpTestServer::Response HttpTestServer::Redirect(std::string location) {
  Response r;
  r.Status = 302;
  r.Location = std::move(location);
  return r;
}

HttpTestServer::Response HttpTestServer::Filler(std::int64_t bytes, bool sendLength) {
  Response r;
  r.FillerBytes = bytes;
  r.SendLength = sendLength;
  return r;
}

HttpTestServer::Response HttpTestServer::Trickle(std::string body, int bytes, int intervalMs) {
  Response r = Answer(std::move(body));
  r.TrickledBytes = bytes;
  r.TrickleIntervalMs = intervalMs;
  return r;
}

HttpTestServer::Response HttpTestServer::NeverAnswers() {
  Response r;
  r.Silent = true;
  return r;
}

void HttpTestServer::Route(const std::string& path, const Response& response) {
  std::lock_guard<std::mutex> lock(mutex_);
  routes_[path] = response;
}

std::string HttpTestServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> HttpTestServer::RequestedPaths() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requested_;
}

std::string HttpTestServer::LastUserAgent() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lastAgent_;
}

// A peek of 0 bytes, or an error other than EAGAIN/EWOULDBLOCK such as a reset, counts as closed.
// A connection that still has unread data does not count.
int HttpTestServer::ClosedSilentConnections() const {
  std::lock_guard<std::mutex> lock(mutex_);
  int closed = 0;
  for (int fd : held_) {
    char byte;
    const ssize_t n = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) ++closed;
  }
  return closed;
}

void HttpTestServer::Serve() {
  for (;;) {
    pollfd fds[2] = {{listener_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0 || fds[1].revents) return;
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection >= 0) Reply(connection);
  }
}

void HttpTestServer::Reply(int connection) {
  const std::string head = ReadHead(connection);
  // For an empty head, find gives npos and the +1 wraps to 0, but the path is then set to "", so
  // an unanswered connection is still recorded.
  const auto pathStart = head.find(' ') + 1;
  const std::string path = head.empty() ? std::string() : head.substr(pathStart, head.find(' ', pathStart) - pathStart);
  // The route is copied under the lock so that a concurrent Route call cannot change it while it
  // is being sent.
  Response r;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    requested_.push_back(path);
    lastAgent_ = HeaderValue(head, "User-Agent");
    const auto route = routes_.find(path);
    if (route != routes_.end())
      r = route->second;
    else
      r = Answer("<html><body>not found</body></html>", 404);
  }
  if (r.Silent) {
    std::lock_guard<std::mutex> lock(mutex_);
    held_.push_back(connection);
    return;
  }
  std::string reply = "HTTP/1.1 " + std::to_string(r.Status) + (r.Status < 300 ? " OK" : " Other") + "\r\n";
  if (!r.Location.empty()) reply += "Location: " + r.Location + "\r\n";
  // Announces the body plus the filler: a 5-byte body with 100 filler bytes gives 105.
  if (r.SendLength)
    reply += "Content-Length: " + std::to_string(static_cast<std::int64_t>(r.Body.size()) + r.FillerBytes) + "\r\n";
  // Clamped to 0..body size. For "hello" with 2 trickled bytes, "hel" goes out with the head, then
  // "l" and "o" each follow a wait on the stop pipe.
  const std::size_t trickled = std::min(r.Body.size(), static_cast<std::size_t>(std::max(0, r.TrickledBytes)));
  reply += "Connection: close\r\n\r\n" + r.Body.substr(0, r.Body.size() - trickled);
  bool sent = SendAll(connection, reply.data(), reply.size());
  trickling_ = trickled > 0;
  for (std::size_t i = r.Body.size() - trickled; sent && i < r.Body.size(); ++i) {
    pollfd stop{stopPipe_[0], POLLIN, 0};
    if (::poll(&stop, 1, r.TrickleIntervalMs) != 0) sent = false;  // the server is stopping
    else sent = SendAll(connection, &r.Body[i], 1);
  }
  trickling_ = false;
  // 50,000,000 filler bytes go out as 762 chunks of 65536 and one of 61,568. A failed send, such
  // as a client hanging up, stops the rest.
  const std::string filler(65536, 'x');
  for (std::int64_t left = r.FillerBytes; sent && left > 0; left -= static_cast<std::int64_t>(filler.size()))
    sent = SendAll(connection, filler.data(), static_cast<std::size_t>(std::min<std::int64_t>(left, filler.size())));
  ::close(connection);
}
