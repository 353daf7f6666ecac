#pragma once
// A bad HTTP server on 127.0.0.1 for fault tests. Every connection it accepts gets a reply sent by
// script once the request head is in: the head, then the pieces of the body with a pause before
// each, then silence with the connection held open until the client hangs up or the server stops.
// An empty script is a server that accepts and never answers.
//
//   StallingServer silent({});
//   StallingServer midBody({StallingServer::Head(1000), {std::string(100, 'x')}});
//   auto r = mz::WebRequest::Get(silent.Url("/x"));
//
// A server whose replies differ by path takes a function of the path instead.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace mztest {

class StallingServer {
 public:
  struct Reply {
    std::string head;                 // sent once the request head is in; empty: nothing at all
    std::vector<std::string> pieces;  // the body, piece by piece
    std::chrono::milliseconds pause{0};  // before each piece
  };

  /// A 200 head announcing a body of `length` bytes.
  static std::string Head(size_t length) {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n";
  }

  /// A reply as the whole text of a small 200 answer.
  static Reply Whole(const std::string& body) { return {Head(body.size()), {body}}; }

  explicit StallingServer(Reply reply) : StallingServer([reply](const std::string&) { return reply; }) {}
  explicit StallingServer(std::function<Reply(const std::string& path)> replyFor) : replyFor_(std::move(replyFor)) {
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(listen_, 16);
    socklen_t len = sizeof addr;
    getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { AcceptLoop(); });
  }

  ~StallingServer() {
    stop_ = true;
    acceptor_.join();
    for (auto& t : connections_) t.join();
    close(listen_);
  }

  StallingServer(const StallingServer&) = delete;
  StallingServer& operator=(const StallingServer&) = delete;

  int port() const { return port_; }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string Url(const std::string& path) const { return Base() + path; }
  /// Connections accepted so far.
  int accepted() const { return accepted_; }

 private:
  // Waits for `fd` to be readable for up to 20 ms; false once the server is stopping.
  bool WaitReadable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 20) > 0;
  }

  void AcceptLoop() {
    while (!stop_) {
      if (!WaitReadable(listen_)) continue;
      int fd = accept(listen_, nullptr, nullptr);
      if (fd < 0) continue;
      ++accepted_;
      connections_.emplace_back([this, fd] { Serve(fd); });
    }
  }

  // Sleeps `d` in short steps; false when the server stops meanwhile.
  bool Pause(std::chrono::milliseconds d) {
    const auto end = std::chrono::steady_clock::now() + d;
    while (std::chrono::steady_clock::now() < end) {
      if (stop_) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return !stop_;
  }

  void Serve(int fd) {
    std::string request;
    char buf[4096];
    while (!stop_ && request.find("\r\n\r\n") == std::string::npos) {
      if (!WaitReadable(fd)) continue;
      ssize_t n = recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      request.append(buf, static_cast<size_t>(n));
    }
    // "GET /path HTTP/1.1": the path is the second word of the first line.
    const size_t from = request.find(' ') + 1;
    const Reply reply = replyFor_(request.substr(from, request.find(' ', from) - from));
    if (!stop_ && !reply.head.empty()) send(fd, reply.head.data(), reply.head.size(), MSG_NOSIGNAL);
    for (const std::string& piece : reply.pieces) {
      if (!Pause(reply.pause)) break;
      send(fd, piece.data(), piece.size(), MSG_NOSIGNAL);
    }
    // Held open, saying nothing more, until the client hangs up or the server stops.
    while (!stop_) {
      if (WaitReadable(fd) && recv(fd, buf, sizeof buf, 0) <= 0) break;
    }
    close(fd);
  }

  std::function<Reply(const std::string&)> replyFor_;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> accepted_{0};
  std::thread acceptor_;
  std::vector<std::thread> connections_;  // only the acceptor adds; joined after it has ended
};

}  // namespace mztest
