/*
 * Turns request entries into single log lines and moves them to the file through a shared string.
 * Write formats without a lock and holds pendingMutex_ just for the append, while Flush swaps the
 * string out under that mutex and does the slow file write holding fileMutex_ alone. The writer
 * thread calls Flush on a timer or when enough text is waiting, and the destructor calls it one
 * last time.
 */
#include "server/front/access_log.h"

#include <cerrno>
#include <chrono>
#include <cstring>

#include "server/core/week_clock.h"

namespace mz::server {

namespace {

// Keeps a log line on one line and readable whatever the client sent as a path.
void AppendEscaped(std::string& out, std::string_view text, size_t maxBytes, bool keepSpaces = false) {
  static const char* kHex = "0123456789ABCDEF";
  // The limit counts input bytes; an escaped byte takes four characters, so a path cut at 256
  // bytes can fill 1024 plus the dots.
  for (size_t i = 0; i < text.size() && i < maxBytes; ++i) {
    const auto u = static_cast<unsigned char>(text[i]);
    if (keepSpaces && u == ' ') {
      out.push_back(' ');
    } else if (u < 0x21 || u >= 0x7F || u == '"' || u == '\\') {
      out += "\\x";
      out.push_back(kHex[u >> 4]);
      out.push_back(kHex[u & 15]);
    } else {
      out.push_back(static_cast<char>(u));
    }
  }
  if (text.size() > maxBytes) out += "...";
}

}  // namespace

std::unique_ptr<AccessLog> AccessLog::Open(const std::string& target, std::string& error) {
  if (target == "-") return std::unique_ptr<AccessLog>(new AccessLog(stderr, false));
  std::FILE* file = std::fopen(target.c_str(), "a");
  if (file == nullptr) {
    error = "cannot open the access log " + target + ": " + std::strerror(errno);
    return nullptr;
  }
  return std::unique_ptr<AccessLog>(new AccessLog(file, true));
}

AccessLog::AccessLog(std::FILE* file, bool owned) : file_(file), owned_(owned) {
  // Started in the constructor body, when the mutexes and the buffer that the loop uses already
  // exist.
  writer_ = std::thread([this] { WriterLoop(); });
}

AccessLog::~AccessLog() {
  {
    std::lock_guard lock(pendingMutex_);
    // Set under the mutex, so the writer cannot miss it between testing its condition and going to
    // sleep.
    stop_ = true;
  }
  wake_.notify_all();
  writer_.join();
  // Picks up what was added after the writer's last pass; the file may be closed only after this.
  Flush();
  if (owned_) std::fclose(file_);
}

void AccessLog::WriterLoop() {
  std::unique_lock lock(pendingMutex_);
  while (!stop_) {
    wake_.wait_for(lock, std::chrono::milliseconds(200), [&] { return stop_ || pending_.size() >= kWakeBytes; });
    // Flush locks pendingMutex_ itself, so holding it here would deadlock.
    lock.unlock();
    Flush();
    lock.lock();
  }
}

std::string AccessLog::FormatLine(const AccessEntry& e) {
  // Rounds down before 1970 too: -1 ms gives (-1 - 999) / 1000 = -1 second and 999 ms, never a
  // negative fraction.
  const int64_t seconds = e.unixMillis >= 0 ? e.unixMillis / 1000 : (e.unixMillis - 999) / 1000;
  const int64_t millis = e.unixMillis - seconds * 1000;
  const int64_t days = DayNumber(seconds);
  const int64_t secondOfDay = seconds - days * 86400;
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%sT%02d:%02d:%02d.%03dZ", FormatIsoDate(days).c_str(),
                static_cast<int>(secondOfDay / 3600), static_cast<int>(secondOfDay / 60 % 60),
                static_cast<int>(secondOfDay % 60), static_cast<int>(millis));
  std::string line = stamp;
  line.push_back(' ');
  AppendEscaped(line, e.address.empty() ? std::string_view("-") : e.address, 64);
  line.push_back(' ');
  AppendEscaped(line, e.method, 16);
  line.push_back(' ');
  AppendEscaped(line, e.path, 256);
  line.push_back(' ');
  line += std::to_string(e.status);
  line.push_back(' ');
  line += std::to_string(e.bodyBytes);
  line.push_back(' ');
  line += e.micros >= 0 ? std::to_string(e.micros) + "us" : std::string("-");
  if (!e.note.empty()) {
    line += " \"";
    AppendEscaped(line, e.note, 200, true);
    line.push_back('"');
  }
  return line;
}

void AccessLog::Write(const AccessEntry& entry) {
  std::string line = FormatLine(entry);
  line.push_back('\n');
  bool wake = false;
  {
    std::lock_guard lock(pendingMutex_);
    // A line that does not fit is dropped whole, so the log holds no half lines.
    if (pending_.size() + line.size() > kMaxPendingBytes) {
      ++dropped_;
      return;
    }
    pending_ += line;
    wake = pending_.size() >= kWakeBytes;
  }
  if (wake) wake_.notify_one();
}

void AccessLog::Flush() {
  // Taken before pendingMutex_ and held from the swap to the write, so two flushes cannot put
  // their lines in the wrong order.
  std::lock_guard fileLock(fileMutex_);
  std::string lines;
  uint64_t dropped = 0;
  {
    std::lock_guard lock(pendingMutex_);
    lines.swap(pending_);
    std::swap(dropped, dropped_);
  }
  if (dropped > 0) {
    lines += "access log: " + std::to_string(dropped) + " lines dropped while the disk was behind\n";
  }
  if (!lines.empty()) std::fwrite(lines.data(), 1, lines.size(), file_);
  std::fflush(file_);
}

}  // namespace mz::server
