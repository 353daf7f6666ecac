#include "server/front/http_front.h"

#include <httplib.h>

#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <unordered_map>

#include "server/core/clock.h"
#include "server/core/content_folder.h"
#include "server/core/endpoints.h"
#include "server/core/form.h"
#include "server/core/score_service.h"
#include "server/front/access_log.h"
#include "server/front/request_gate.h"

namespace mz::server {

namespace {

// The request being served on this thread: httplib runs a request from its routing to its log line on
// one thread, so the logger can find when the request began and why it was refused.
thread_local int64_t tRequestStartMicros = -1;
thread_local std::string tRequestNote;

// A steady clock keeps durations right when the wall clock is set.
int64_t SteadyMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// httplib listens with a backlog of 5: a burst of players connecting at once would have their
// connection attempts dropped and retried a second later. Listening again on the bound socket
// raises the backlog (the kernel caps it at net.core.somaxconn).
//
// Connections are accepted and their requests gathered by the request gate; httplib reads each
// complete request from the gate's stream, routes it and writes the reply.
class ListeningServer : public httplib::Server {
 public:
  bool RaiseBacklog(int backlog) { return ::listen(svr_sock_, backlog) == 0; }
  /// The bound socket, which the gate owns and closes. httplib's own accept loop never runs; it only
  /// compares its copy with "invalid" to tell whether a long reply should stop streaming, so the copy
  /// stays (httplib never closes it on its own).
  int ListenSocket() const { return svr_sock_; }
  bool ServeOne(httplib::Stream& stream, bool closeAfter, bool& closed) {
    return process_request(stream, closeAfter, closed, nullptr);
  }
};

// Small files are copied into the reply; a large one (the terrain pack) is streamed from the one
// copy in memory that every download shares.
void SetFile(httplib::Response& res, const ServedFile& file) {
  res.status = 200;
  // Files up to 65536 bytes are copied; a larger one would cost a full copy for each download in
  // progress.
  if (file.bytes->size() <= (64u << 10)) {
    res.set_content(*file.bytes, file.contentType);
    return;
  }
  // The callback keeps its own shared pointer, so the bytes live until the download ends even if
  // the content folder lets go of them.
  std::shared_ptr<const std::string> bytes = file.bytes;
  res.set_content_provider(bytes->size(), file.contentType,
                           [bytes](size_t offset, size_t length, httplib::DataSink& sink) {
                             // Stops a read at or past the end, where the subtraction below would
                             // wrap around to a huge length.
                             if (offset >= bytes->size()) return false;
                             return sink.write(bytes->data() + offset, std::min(length, bytes->size() - offset));
                           });
}

// The body is moved into the reply, not copied.
void SetText(httplib::Response& res, int status, std::string body) {
  res.status = status;
  res.body = std::move(body);
  res.set_header("Content-Type", "text/plain; charset=utf-8");
}

}  // namespace

std::optional<std::string> NormalizeBasePath(const std::string& path) {
  // No prefix is an empty string and not "/", because the result is put straight in front of
  // paths.
  if (path.empty() || path == "/") return std::string();
  if (path.front() != '/' || path.size() > 200) return std::nullopt;
  std::string normal = path;
  while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  for (const char c : normal) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '.' || c == '_' || c == '~' || c == '/';
    if (!ok) return std::nullopt;
  }
  // Refuses empty and parent segments. Dots inside a name pass: "/v1..2" is accepted, "/a/../b" is
  // not.
  if (normal.find("//") != std::string::npos || normal.find("/../") != std::string::npos ||
      normal.ends_with("/..")) {
    return std::nullopt;
  }
  return normal;
}

struct HttpFront::Impl {
  ScoreService& service;
  ContentFolder& content;
  AccessLog* log;
  FrontOptions options;
  ListeningServer server;
  std::unordered_map<std::string, Endpoint> scripts;
  std::string packPath;
  std::string avatarPrefix;
  std::unique_ptr<RequestGate> gate;
  std::atomic<bool> stopRequested{false};

  Impl(ScoreService& s, ContentFolder& c, AccessLog* l, FrontOptions o)
      : service(s), content(c), log(l), options(std::move(o)) {
    for (const auto& entry : kScripts) scripts.emplace(options.basePath + std::string(entry.path), entry.script);
    packPath = options.basePath + std::string(kPackFile);
    avatarPrefix = options.basePath + std::string(kAvatarFolder);
  }

  void Serve(const httplib::Request& req, httplib::Response& res) {
    const auto script = scripts.find(req.path);
    if (script != scripts.end()) {
      if (script->second == Endpoint::kGetVersion) {
        SetText(res, 200, content.VersionReply());
        return;
      }
      if (req.method != "POST") {
        tRequestNote = "scripts take POST";
        res.set_header("Allow", "POST");
        SetText(res, 405, "Error: use POST");
        return;
      }
      const std::string type = req.get_header_value("Content-Type");
      if (type.starts_with("multipart/")) {
        tRequestNote = "multipart form";
        SetText(res, 415, "Error: send a URL-encoded form");
        return;
      }
      const auto form = Form::Parse(req.body);
      if (!form) {
        tRequestNote = "malformed form";
        SetText(res, 400, "Error: malformed form");
        return;
      }
      Reply reply = service.Handle(script->second, *form, req.remote_addr);
      tRequestNote = std::move(reply.note);
      SetText(res, reply.status, std::move(reply.body));
      return;
    }
    if (req.method != "GET" && req.method != "HEAD") {
      SetText(res, 404, "Error: not found");
      return;
    }
    if (req.path == packPath) {
      if (auto pack = content.TerrainPack()) {
        SetFile(res, *pack);
      } else {
        tRequestNote = "no terrain pack in the content folder";
        SetText(res, 404, "Error: not found");
      }
      return;
    }
    if (req.path.size() > avatarPrefix.size() && req.path.starts_with(avatarPrefix)) {
      if (auto picture = content.Avatar(std::string_view(req.path).substr(avatarPrefix.size()))) {
        SetFile(res, *picture);
        res.set_header("Cache-Control", "max-age=86400");
        return;
      }
    }
    SetText(res, 404, "Error: not found");
  }
};

HttpFront::HttpFront(ScoreService& service, ContentFolder& content, AccessLog* log, FrontOptions options)
    : impl_(std::make_unique<Impl>(service, content, log, std::move(options))) {
  httplib::Server& server = impl_->server;
  Impl* impl = impl_.get();
  server.set_payload_max_length(impl_->options.maxBodyBytes);
  server.set_keep_alive_max_count(100000);
  server.set_keep_alive_timeout(std::max<time_t>(1, impl_->options.keepAlive.count() / 1000));
  server.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
    tRequestStartMicros = SteadyMicros();
    tRequestNote.clear();
    return httplib::Server::HandlerResponse::Unhandled;
  });
  auto serve = [impl](const httplib::Request& req, httplib::Response& res) { impl->Serve(req, res); };
  server.Get(".*", serve);
  server.Post(".*", serve);
  server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    // Statuses httplib sets on its own (413 too large, 400 unreadable request, 404...) get a body
    // the game never mistakes for "Done".
    if (res.body.empty()) res.set_content("Error: " + std::to_string(res.status), "text/plain; charset=utf-8");
  });
  server.set_logger([impl](const httplib::Request& req, const httplib::Response& res) {
    if (impl->log == nullptr) return;
    AccessEntry entry;
    entry.unixMillis = impl->service.clock().NowMillis();
    entry.address = req.remote_addr;
    entry.method = req.method;
    entry.path = req.path;
    entry.status = res.status;
    entry.bodyBytes = res.body.size();
    entry.micros = tRequestStartMicros >= 0 ? SteadyMicros() - tRequestStartMicros : -1;
    entry.note = tRequestNote;
    impl->log->Write(entry);
    tRequestStartMicros = -1;
    tRequestNote.clear();
  });
}

// Defined here because destroying the unique_ptr needs the complete Impl type, which the header
// only declares.
HttpFront::~HttpFront() = default;

std::optional<int> HttpFront::Bind(std::string& error) {
  httplib::Server& server = impl_->server;
  int port = impl_->options.port;
  if (port == 0) {
    port = server.bind_to_any_port(impl_->options.bind);
    if (port < 0) port = 0;
  } else if (!server.bind_to_port(impl_->options.bind, port)) {
    port = 0;
  }
  if (port <= 0) {
    error = "cannot listen on " + impl_->options.bind + ":" + std::to_string(impl_->options.port);
    return std::nullopt;
  }
  if (!impl_->server.RaiseBacklog(1024)) {
    error = "cannot raise the listen backlog";
    return std::nullopt;
  }
  GateOptions gate;
  gate.workers = std::max(1, impl_->options.threads);
  gate.requestDeadline = impl_->options.requestDeadline;
  gate.keepAlive = impl_->options.keepAlive;
  gate.maxBodyBytes = impl_->options.maxBodyBytes;
  Impl* impl = impl_.get();
  impl_->gate = std::make_unique<RequestGate>(
      impl_->server.ListenSocket(), gate,
      [impl](httplib::Stream& stream, bool closeAfter, bool& closed) {
        return impl->server.ServeOne(stream, closeAfter, closed);
      },
      [impl](const std::string& address) {
        if (impl->log == nullptr) return;
        AccessEntry entry;
        entry.unixMillis = impl->service.clock().NowMillis();
        entry.address = address;
        entry.method = "-";
        entry.path = "-";
        entry.status = 408;
        entry.note = "request not complete within the deadline";
        impl->log->Write(entry);
      });
  if (impl_->stopRequested) impl_->gate->Stop();
  return port;
}

bool HttpFront::Run() { return impl_->gate && impl_->gate->Run(); }

void HttpFront::Stop() {
  impl_->stopRequested = true;
  if (impl_->gate) impl_->gate->Stop();
}

}  // namespace mz::server
