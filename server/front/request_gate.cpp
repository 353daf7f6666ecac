#include "server/front/request_gate.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace mz::server {

namespace {

using SteadyClock = std::chrono::steady_clock;

// How long a worker that has answered a request waits for the next one on the same connection
// before it gives the connection back to the gate, and how often it looks whether other requests
// wait for a worker meanwhile (then it gives the connection back at once). A client in a hurry (a
// load test, a game that posts and then reads a list) sends its next request within this time, and
// following it on the worker saves the way through the gate; an idle one costs the worker no more.
constexpr std::chrono::milliseconds kLinger{20};
constexpr std::chrono::milliseconds kLingerSlice{2};

struct Connection {
  int fd = -1;
  std::string buffer;  // received bytes no request has read yet
  bool idle = true;    // waiting for the first byte of a request
  SteadyClock::time_point deadline;
  std::string remoteIp, localIp;
  int remotePort = 0, localPort = 0;

  ~Connection() {
    if (fd >= 0) {
      ::shutdown(fd, SHUT_RDWR);
      ::close(fd);
    }
  }
};

void ReadAddress(const sockaddr_storage& address, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    port = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    port = ntohs(v6.sin6_port);
  }
  ip = text;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

enum class Readiness {
  kIncomplete,  // keep gathering
  kComplete,    // a whole request (head and body) is in the buffer
  kHandOn,      // the worker reads the rest itself, under the deadline: chunked bodies, or a request
                // that will be refused (a head too long, a body above the limit)
};

// Whether the buffer holds a whole request. An "Expect: 100-continue" header is answered here and
// taken out of the head, so the client sends its body while the request waits in the gate.
Readiness Gather(Connection& c, const GateOptions& options) {
  const size_t headEnd = c.buffer.find("\r\n\r\n");
  if (headEnd == std::string::npos) return c.buffer.size() > options.maxHeadBytes ? Readiness::kHandOn
                                                                                   : Readiness::kIncomplete;
  if (headEnd > options.maxHeadBytes) return Readiness::kHandOn;
  size_t contentLength = 0;
  size_t lineStart = c.buffer.find("\r\n") + 2;
  while (lineStart < headEnd + 2) {
    const size_t lineEnd = c.buffer.find("\r\n", lineStart);
    const std::string_view line(c.buffer.data() + lineStart, lineEnd - lineStart);
    if (StartsWithNoCase(line, "content-length:")) {
      const std::string_view value = Trim(line.substr(15));
      if (value.empty() || value.size() > 12) return Readiness::kHandOn;
      contentLength = 0;
      for (const char digit : value) {
        if (digit < '0' || digit > '9') return Readiness::kHandOn;
        contentLength = contentLength * 10 + static_cast<size_t>(digit - '0');
      }
    } else if (StartsWithNoCase(line, "transfer-encoding:")) {
      return Readiness::kHandOn;
    } else if (StartsWithNoCase(line, "expect:")) {
      if (!StartsWithNoCase(Trim(line.substr(7)), "100-continue")) return Readiness::kHandOn;  // 417 there
      c.buffer.erase(lineStart, lineEnd + 2 - lineStart);
      static constexpr char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
      // Small enough for any socket buffer; a client that cannot take it will not send a body either.
      (void)::send(c.fd, kContinue, sizeof kContinue - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
      return Gather(c, options);
    }
    lineStart = lineEnd + 2;
  }
  if (contentLength > options.maxBodyBytes) return Readiness::kHandOn;
  return c.buffer.size() >= headEnd + 4 + contentLength ? Readiness::kComplete : Readiness::kIncomplete;
}

// Reads what the socket has without waiting. False when the peer has closed or the socket failed.
bool ReceiveAvailable(Connection& c, const GateOptions& options) {
  char chunk[16384];
  const size_t cap = options.maxHeadBytes + options.maxBodyBytes + sizeof chunk;
  while (c.buffer.size() < cap) {
    const ssize_t n = ::recv(c.fd, chunk, sizeof chunk, MSG_DONTWAIT);
    if (n > 0) {
      if (c.idle) {
        c.idle = false;
        c.deadline = SteadyClock::now() + options.requestDeadline;
      }
      c.buffer.append(chunk, static_cast<size_t>(n));
      if (static_cast<size_t>(n) < sizeof chunk) return true;  // drained; spares a read that would wait
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    return false;
  }
  return true;
}

int PollOne(int fd, short events, std::chrono::milliseconds timeout) {
  pollfd p{fd, events, 0};
  const int ms = static_cast<int>(std::max<int64_t>(0, timeout.count()));
  for (;;) {
    const int rc = ::poll(&p, 1, ms);
    if (rc < 0 && errno == EINTR) continue;
    return rc;
  }
}

// The stream httplib reads a request from and writes its reply to: first the bytes the gate gathered,
// then the socket, never past the request's deadline.
class ConnectionStream final : public httplib::Stream {
 public:
  ConnectionStream(Connection& c, std::chrono::milliseconds ioTimeout) : c_(c), ioTimeout_(ioTimeout) {}
  ~ConnectionStream() override { c_.buffer.erase(0, read_); }

  bool is_readable() const override {
    if (read_ < c_.buffer.size()) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(c_.deadline - SteadyClock::now());
    if (left.count() <= 0) return false;
    return PollOne(c_.fd, POLLIN, std::min(left, ioTimeout_)) > 0;
  }

  bool is_writable() const override { return PollOne(c_.fd, POLLOUT, ioTimeout_) > 0; }

  ssize_t read(char* ptr, size_t size) override {
    if (read_ >= c_.buffer.size()) {
      if (!is_readable()) return -1;
      char chunk[16384];
      ssize_t n;
      do {
        n = ::recv(c_.fd, chunk, sizeof chunk, MSG_DONTWAIT);
      } while (n < 0 && errno == EINTR);
      if (n <= 0) return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) ? -1 : n;
      c_.buffer.append(chunk, static_cast<size_t>(n));
    }
    const size_t n = std::min(size, c_.buffer.size() - read_);
    std::copy_n(c_.buffer.data() + read_, n, ptr);
    read_ += n;
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char* ptr, size_t size) override {
    for (;;) {
      const ssize_t n = ::send(c_.fd, ptr, size, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n >= 0) return n;
      if (errno == EINTR) continue;
      if ((errno == EAGAIN || errno == EWOULDBLOCK) && PollOne(c_.fd, POLLOUT, ioTimeout_) > 0) continue;
      return -1;
    }
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = c_.remoteIp;
    port = c_.remotePort;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    ip = c_.localIp;
    port = c_.localPort;
  }
  socket_t socket() const override { return c_.fd; }

 private:
  Connection& c_;
  std::chrono::milliseconds ioTimeout_;
  size_t read_ = 0;
};

}  // namespace

struct RequestGate::Impl {
  int listenFd;
  GateOptions options;
  ServeRequest serve;
  OnCut onCut;

  std::atomic<bool> stopping{false};
  int epollFd = -1;
  int wakeFd = -1;

  // The gate thread's own: connections gathering a request or idle between requests.
  std::unordered_map<int, std::unique_ptr<Connection>> waiting;
  bool listening = true;
  SteadyClock::time_point listenPausedUntil;

  std::mutex returnedMutex;  // connections the workers give back
  std::vector<std::unique_ptr<Connection>> returned;

  std::mutex readyMutex;  // complete requests waiting for a worker
  std::condition_variable readyWake;
  std::deque<std::unique_ptr<Connection>> ready;
  std::atomic<size_t> queued{0};  // ready.size(), read by lingering workers without the lock
  std::vector<std::thread> workers;

  void Wake() {
    const uint64_t one = 1;
    if (wakeFd >= 0) (void)::write(wakeFd, &one, sizeof one);
  }

  void HandToWorker(std::unique_ptr<Connection> c) {
    {
      std::lock_guard lock(readyMutex);
      ready.push_back(std::move(c));
      queued = ready.size();
    }
    readyWake.notify_one();
  }

  void Watch(std::unique_ptr<Connection> c) {
    epoll_event event{};
    event.events = EPOLLIN | EPOLLRDHUP;
    event.data.fd = c->fd;
    if (::epoll_ctl(epollFd, EPOLL_CTL_ADD, c->fd, &event) != 0) return;  // closed with `c`
    const int fd = c->fd;
    waiting[fd] = std::move(c);
  }

  void AcceptAll() {
    for (;;) {
      sockaddr_storage peer{};
      socklen_t length = sizeof peer;
      const int fd = ::accept4(listenFd, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd < 0) {
        if (errno == EINTR || errno == ECONNABORTED) continue;
        if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
          // Out of descriptors: stop accepting for a moment instead of spinning on the backlog.
          ::epoll_ctl(epollFd, EPOLL_CTL_DEL, listenFd, nullptr);
          listening = false;
          listenPausedUntil = SteadyClock::now() + std::chrono::milliseconds(100);
        }
        return;
      }
      auto c = std::make_unique<Connection>();
      c->fd = fd;
      c->deadline = SteadyClock::now() + options.keepAlive;
      const int on = 1;
      ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      ReadAddress(peer, c->remoteIp, c->remotePort);
      sockaddr_storage local{};
      length = sizeof local;
      if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) == 0) ReadAddress(local, c->localIp, c->localPort);
      Watch(std::move(c));
    }
  }

  void ReadFrom(int fd) {
    const auto found = waiting.find(fd);
    if (found == waiting.end()) return;
    Connection& c = *found->second;
    const bool open = ReceiveAvailable(c, options);
    const Readiness readiness = c.buffer.empty() ? Readiness::kIncomplete : Gather(c, options);
    if (readiness == Readiness::kIncomplete) {
      if (!open) waiting.erase(found);
      return;
    }
    // A request sent just before the client closed its side is still answered.
    ::epoll_ctl(epollFd, EPOLL_CTL_DEL, fd, nullptr);
    std::unique_ptr<Connection> taken = std::move(found->second);
    waiting.erase(found);
    HandToWorker(std::move(taken));
  }

  void Sweep(SteadyClock::time_point now) {
    for (auto it = waiting.begin(); it != waiting.end();) {
      Connection& c = *it->second;
      if (now < c.deadline) {
        ++it;
        continue;
      }
      if (!c.idle) {
        static constexpr char k408[] =
            "HTTP/1.1 408 Request Timeout\r\nConnection: close\r\nContent-Type: text/plain\r\nContent-Length: 23\r\n\r\n"
            "Error: request too slow";
        (void)::send(c.fd, k408, sizeof k408 - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (onCut) onCut(c.remoteIp);
      }
      ::epoll_ctl(epollFd, EPOLL_CTL_DEL, c.fd, nullptr);
      it = waiting.erase(it);
    }
    if (!listening && now >= listenPausedUntil) {
      epoll_event event{};
      event.events = EPOLLIN;
      event.data.fd = listenFd;
      listening = ::epoll_ctl(epollFd, EPOLL_CTL_ADD, listenFd, &event) == 0;
      if (!listening) listenPausedUntil = now + std::chrono::milliseconds(100);
    }
  }

  void TakeReturned() {
    std::vector<std::unique_ptr<Connection>> back;
    {
      std::lock_guard lock(returnedMutex);
      back.swap(returned);
    }
    for (auto& c : back) Watch(std::move(c));
  }

  // A worker: answers complete requests, and the next ones on the same connection while they come
  // at once; then the connection goes back to the gate.
  void WorkerLoop() {
    for (;;) {
      std::unique_ptr<Connection> c;
      {
        std::unique_lock lock(readyMutex);
        readyWake.wait(lock, [&] { return !ready.empty() || stopping.load(); });
        if (ready.empty()) return;  // stopping, and every request taken has been answered
        c = std::move(ready.front());
        ready.pop_front();
        queued = ready.size();
      }
      Answer(std::move(c));
    }
  }

  void Answer(std::unique_ptr<Connection> c) {
    for (;;) {
      bool closed = false;
      bool ok;
      {
        ConnectionStream stream(*c, options.ioTimeout);
        ok = serve(stream, stopping.load(), closed);
      }
      if (!ok || closed || stopping.load()) return;
      const auto now = SteadyClock::now();
      c->idle = c->buffer.empty();
      c->deadline = now + (c->idle ? options.keepAlive : options.requestDeadline);
      if (c->buffer.empty()) {
        for (auto waited = std::chrono::milliseconds(0); waited < kLinger && queued.load() == 0; waited += kLingerSlice) {
          if (PollOne(c->fd, POLLIN, kLingerSlice) > 0) {
            if (!ReceiveAvailable(*c, options) && c->buffer.empty()) return;  // the client closed
            break;
          }
        }
      }
      if (!c->buffer.empty() && Gather(*c, options) != Readiness::kIncomplete) continue;
      {
        std::lock_guard lock(returnedMutex);
        returned.push_back(std::move(c));
      }
      Wake();
      return;
    }
  }
};

RequestGate::RequestGate(int listenSocket, GateOptions options, ServeRequest serve, OnCut onCut)
    : impl_(std::make_unique<Impl>()) {
  impl_->listenFd = listenSocket;
  impl_->options = options;
  impl_->serve = std::move(serve);
  impl_->onCut = std::move(onCut);
  impl_->wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

RequestGate::~RequestGate() {
  if (impl_->listenFd >= 0) ::close(impl_->listenFd);
  if (impl_->wakeFd >= 0) ::close(impl_->wakeFd);
}

bool RequestGate::Run() {
  Impl& g = *impl_;
  if (g.stopping.load()) return true;
  g.epollFd = ::epoll_create1(EPOLL_CLOEXEC);
  if (g.epollFd < 0 || g.wakeFd < 0) return false;
  const int flags = ::fcntl(g.listenFd, F_GETFL, 0);
  ::fcntl(g.listenFd, F_SETFL, flags | O_NONBLOCK);
  for (const int fd : {g.listenFd, g.wakeFd}) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = fd;
    if (::epoll_ctl(g.epollFd, EPOLL_CTL_ADD, fd, &event) != 0) return false;
  }
  for (int i = 0; i < std::max(1, g.options.workers); ++i) g.workers.emplace_back([&g] { g.WorkerLoop(); });

  // Deadlines are checked at this step, so a connection is cut at most this much after its time.
  constexpr int kSweepMillis = 25;
  auto lastSweep = SteadyClock::now();
  epoll_event events[256];
  while (!g.stopping.load()) {
    const int n = ::epoll_wait(g.epollFd, events, 256, kSweepMillis);
    for (int i = 0; i < n; ++i) {
      const int fd = events[i].data.fd;
      if (fd == g.listenFd) {
        g.AcceptAll();
      } else if (fd == g.wakeFd) {
        uint64_t count;
        (void)::read(g.wakeFd, &count, sizeof count);
        g.TakeReturned();
      } else {
        g.ReadFrom(fd);
      }
    }
    const auto now = SteadyClock::now();
    if (now - lastSweep >= std::chrono::milliseconds(kSweepMillis)) {
      g.Sweep(now);
      lastSweep = now;
    }
  }

  // Stopping: nothing new is accepted, waiting and idle connections close, the requests already
  // complete are answered (with "Connection: close") before the workers end.
  ::close(g.listenFd);
  g.listenFd = -1;
  g.waiting.clear();
  g.readyWake.notify_all();
  for (auto& worker : g.workers) worker.join();
  g.workers.clear();
  {
    std::lock_guard lock(g.returnedMutex);
    g.returned.clear();
  }
  ::close(g.epollFd);
  g.epollFd = -1;
  return true;
}

void RequestGate::Stop() {
  impl_->stopping = true;
  impl_->Wake();
  impl_->readyWake.notify_all();
}

}  // namespace mz::server
