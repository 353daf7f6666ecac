#pragma once
// Plain HTTP for the game: GET, POST of URL-encoded form fields, progress, reply text and bytes, and
// picture decoding. Requests advance once a frame in the engine's web step (WebModule), on the main
// thread, so game code polls `done()` the way it polls any other flag.
//
// Every request ends: a server that sends nothing for the stall limit (30 s unless set) ends it as
// an error, whether it went silent before its reply or in the middle of it. A slow server that keeps
// sending is read to the end however long that takes; there is no limit on the whole transfer.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/math/picture.h"

namespace mz {

/// URL-encoded form fields, in the order they were added.
class WebForm {
 public:
  void AddField(std::string name, std::string value) { fields_.emplace_back(std::move(name), std::move(value)); }
  void AddField(std::string name, int64_t value) { AddField(std::move(name), std::to_string(value)); }
  const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }
  /// "a=1&b=x%3By" with every byte outside [A-Za-z0-9-._~] percent-encoded (space as "+").
  std::string Encode() const;
  static std::string EscapeComponent(const std::string& s);

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  static std::shared_ptr<WebRequest> Get(const std::string& url);
  static std::shared_ptr<WebRequest> Post(const std::string& url, const WebForm& form);
  ~WebRequest();

  const std::string& url() const { return url_; }
  bool done() const { return done_; }
  /// Transport failure or an HTTP status of 400 and above; `error()` says which.
  bool isError() const { return !error_.empty(); }
  /// A whole reply came in, of any status. False while open and for a request that got no whole
  /// reply: refused, stalled, cut off or aborted.
  bool answered() const { return answered_; }
  const std::string& error() const { return error_; }
  long responseCode() const { return status_; }
  /// The reply body as text (as received; no decoding).
  const std::string& text() const { return body_; }
  const std::vector<uint8_t>& bytes() const;
  /// Download progress 0..1 (0 while the size is unknown, 1 when done).
  float downloadProgress() const;
  /// The reply decoded as PNG or JPEG; nullopt when it is neither.
  std::optional<Picture> DecodePicture() const;
  /// Stops the transfer; the request reads as done with the error "aborted".
  void Abort();

  // Used by the transfer back-end.
  struct Transfer;
  Transfer* transfer() const { return transfer_.get(); }
  void Finish(long status, std::string error, bool answered);
  std::string& bodyBuffer() { return body_; }
  void SetProgress(int64_t now, int64_t total) {
    received_ = now;
    expected_ = total;
  }
  /// Serves a finished reply without any transfer (the download cache uses it).
  static std::shared_ptr<WebRequest> Completed(std::string url, std::string body);

 private:
  explicit WebRequest(std::string url);
  void Start(const std::string* postBody);

  std::string url_;
  std::string body_;
  mutable std::vector<uint8_t> bytes_;
  mutable bool bytesReady_ = false;
  std::string error_;
  long status_ = 0;
  bool done_ = false;
  bool answered_ = false;
  int64_t received_ = 0, expected_ = 0;
  std::unique_ptr<Transfer> transfer_;
};

/// Advances every open request; added to the engine by the game (and polled by hand in tests).
class WebModule : public EngineModule {
 public:
  void AfterLateUpdate() override { Poll(); }
  /// Runs the transfers without waiting; finished requests are marked done.
  static void Poll();
  /// Number of requests still open.
  static size_t openCount();
  /// Connect timeout in seconds (0: the library default).
  static void SetConnectTimeout(long seconds);
  /// Seconds without a byte in either direction after which a request ends with an error; it counts
  /// from the start, so a server that accepts and never answers is caught too. The transfer as a
  /// whole has no limit: a slow server that keeps sending is still read.
  static void SetStallLimit(double seconds);
  static double stallLimit();
};

}  // namespace mz
