#pragma once
// The HTTP side of the score server: cpp-httplib serving the script addresses, the terrain pack and
// the avatar folder under a base path, with one access-log line per request.
#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace httplib {
class Server;
}

namespace mz::server {

class AccessLog;
class ContentFolder;
class ScoreService;

struct FrontOptions {
  std::string bind = "127.0.0.1";
  int port = 0;                // 0 = any free port
  std::string basePath;        // "" or "/path" without a trailing "/"
  int threads = 128;           // requests answered at once
  size_t maxBodyBytes = 16384; // larger posts are refused with 413 before they are read
  // A request's head and body must arrive within this time from its first byte, or the connection is
  // cut with 408. A connection still sending its request holds no thread meanwhile.
  std::chrono::milliseconds requestDeadline{10000};
  std::chrono::milliseconds keepAlive{5000};  // an idle connection is closed after this
};

class HttpFront {
 public:
  HttpFront(ScoreService& service, ContentFolder& content, AccessLog* log, FrontOptions options);
  ~HttpFront();
  HttpFront(const HttpFront&) = delete;
  HttpFront& operator=(const HttpFront&) = delete;

  /// Binds the listening socket; the port in use, or nullopt with `error` set.
  std::optional<int> Bind(std::string& error);
  /// Serves until Stop is called (from any thread); false when serving failed.
  bool Run();
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

/// Checks a base path given by the operator: "" and "/" mean none; otherwise it starts with "/", ends
/// without one and holds only letters, digits and "-._~/". Returns the normal form, or nullopt.
std::optional<std::string> NormalizeBasePath(const std::string& path);

}  // namespace mz::server
