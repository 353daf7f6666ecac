#pragma once
// One line per request: time, client address, method, path, status, body bytes, duration and, for a
// refused request, why. Form values never appear in it: the device id a post carries is the only key
// to a player's entry.
//
// Request threads only append to a memory buffer; a thread of the log writes it out. So a slow disk
// (a journal commit can hold a write for a long moment) never holds up a request. When the disk
// falls far behind, lines are dropped and counted rather than letting memory grow.
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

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
  /// Writes out every line added so far; the log thread does it on its own every 200 ms.
  void Flush();

  /// The line Write would add, without the line feed; for tests.
  static std::string FormatLine(const AccessEntry& entry);

 private:
  AccessLog(std::FILE* file, bool owned);
  void WriterLoop();

  static constexpr size_t kWakeBytes = 256 << 10;
  static constexpr size_t kMaxPendingBytes = 16 << 20;

  std::FILE* file_;
  bool owned_;
  std::mutex pendingMutex_;  // guards pending_, dropped_, stop_
  std::condition_variable wake_;
  std::string pending_;
  uint64_t dropped_ = 0;
  bool stop_ = false;
  std::mutex fileMutex_;  // one writer of the file at a time
  std::thread writer_;
};

}  // namespace mz::server
