#pragma once
// One line per request: time, client address, method, path, status, body bytes, duration and, for a
// refused request, why. Form values never appear in it: the device id a post carries is the only key
// to a player's entry.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace mz::server {

struct AccessEntry {
  int64_t unixMillis = 0;
  std::string_view address;
  std::string_view method;
  std::string_view path;
  int status = 0;
  size_t bodyBytes = 0;
  int64_t micros = -1;  // -1 when the request failed before it was timed
  std::string_view note;
};

class AccessLog {
 public:
  /// "-" writes to standard error; any other text names a file that is appended to.
  static std::unique_ptr<AccessLog> Open(const std::string& target, std::string& error);
  ~AccessLog();
  AccessLog(const AccessLog&) = delete;
  AccessLog& operator=(const AccessLog&) = delete;

  void Write(const AccessEntry& entry);
  /// Lines are buffered; the server flushes every second and at shutdown.
  void Flush();

  /// The line Write would add, without the line feed; for tests.
  static std::string FormatLine(const AccessEntry& entry);

 private:
  AccessLog(std::FILE* file, bool owned) : file_(file), owned_(owned) {}
  std::mutex mutex_;
  std::FILE* file_;
  bool owned_;
};

}  // namespace mz::server
