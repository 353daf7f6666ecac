#pragma once
// Where connections wait until they have a whole request. One thread accepts every connection and
// gathers its request head and body without blocking; only a complete request is handed to a worker,
// which answers it and may take the next one on the same connection if it comes at once. So a client
// that sends its request slowly, or a keep-alive connection that sends nothing, holds no worker: it
// waits here, and a request that is not complete within the deadline is cut with 408.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace httplib {
class Stream;
}

namespace mz::server {

struct GateOptions {
  int workers = 128;                                    // requests answered at once
  std::chrono::milliseconds requestDeadline{10000};     // from a request's first byte to its last
  std::chrono::milliseconds keepAlive{5000};            // an idle connection is closed after this
  std::chrono::milliseconds ioTimeout{5000};            // one read or write of a worker
  size_t maxHeadBytes = 16384;                          // a longer head is handed on, to be refused
  size_t maxBodyBytes = 16384;                          // a larger body is handed on, to be refused (413)
};

/// Answers one request read from `stream`; `closed` is set when the connection must close. False when
/// the request could not be read or answered (the connection is closed then too).
using ServeRequest = std::function<bool(httplib::Stream& stream, bool closeAfter, bool& closed)>;
/// Told of every connection cut at the deadline, with the client's address.
using OnCut = std::function<void(const std::string& address)>;

class RequestGate {
 public:
  /// `listenSocket` is bound and listening; the gate owns it from here on.
  RequestGate(int listenSocket, GateOptions options, ServeRequest serve, OnCut onCut);
  ~RequestGate();
  RequestGate(const RequestGate&) = delete;
  RequestGate& operator=(const RequestGate&) = delete;

  /// Serves until Stop; false when the gate could not start.
  bool Run();
  /// From any thread, also before Run: requests being answered finish, everything else is closed.
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace mz::server
