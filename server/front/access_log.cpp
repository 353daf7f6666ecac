#include "server/front/access_log.h"

#include <cerrno>
#include <cstring>

#include "server/core/week_clock.h"

namespace mz::server {

namespace {

// Keeps a log line on one line and readable whatever the client sent as a path.
void AppendEscaped(std::string& out, std::string_view text, size_t maxBytes, bool keepSpaces = false) {
  static const char* kHex = "0123456789ABCDEF";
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
  std::setvbuf(file, nullptr, _IOFBF, 1 << 16);
  return std::unique_ptr<AccessLog>(new AccessLog(file, true));
}

AccessLog::~AccessLog() {
  Flush();
  if (owned_) std::fclose(file_);
}

std::string AccessLog::FormatLine(const AccessEntry& e) {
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
  line += " " + std::to_string(e.status) + " " + std::to_string(e.bodyBytes) + " ";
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
  std::lock_guard lock(mutex_);
  std::fwrite(line.data(), 1, line.size(), file_);
}

void AccessLog::Flush() {
  std::lock_guard lock(mutex_);
  std::fflush(file_);
}

}  // namespace mz::server
