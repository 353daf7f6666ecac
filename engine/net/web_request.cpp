// The curl back-end of WebRequest: one multi handle, advanced without blocking once a frame.
#include "engine/net/web_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>

#include <stb/stb_image.h>

#include "engine/net/download_cache.h"

namespace mz {

using Clock = std::chrono::steady_clock;

// The curl side of one request. `easy` goes back to null once its handle is cleaned up, which is
// how later code knows not to release it twice.
struct WebRequest::Transfer {
  CURL* easy = nullptr;
  // curl doesn't copy the text given as CURLOPT_POSTFIELDS, so it has to live here until the
  // transfer ends.
  std::string postBody;
  std::weak_ptr<WebRequest> owner;
  Clock::time_point lastByte = Clock::now();  // the last byte that went out or came in
  curl_off_t sent = 0;                        // bytes of the request sent so far
};

namespace {

// The curl state shared by all requests. `open` owns a reference to each running request, which
// keeps the raw pointers handed to curl valid.
struct Multi {
  CURLM* multi = nullptr;
  std::vector<std::shared_ptr<WebRequest>> open;
  long connectTimeout = 30;
  double stallLimit = 30;  // above the 25 s a slow score script may take before its first byte
  Multi() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi = curl_multi_init();
  }
  // Each handle has to leave the multi handle before either is cleaned up. Nulling `easy` matters
  // because `open` is destroyed after this body: a request that dies then would otherwise reach
  // for a multi handle that is gone.
  ~Multi() {
    for (auto& r : open)
      if (r->transfer() && r->transfer()->easy) {
        curl_multi_remove_handle(multi, r->transfer()->easy);
        curl_easy_cleanup(r->transfer()->easy);
        r->transfer()->easy = nullptr;
      }
    curl_multi_cleanup(multi);
  }
};

Multi& M() {
  static Multi m;
  return m;
}

void NoteByte(WebRequest* req) {
  if (req->transfer()) req->transfer()->lastByte = Clock::now();
}

// curl may deliver a body in many pieces, so each is appended. Returning a count other than the
// one given would make curl fail the transfer.
size_t OnBody(char* data, size_t size, size_t n, void* user) {
  auto* req = static_cast<WebRequest*>(user);
  req->bodyBuffer().append(data, size * n);
  NoteByte(req);
  return size * n;
}

// The header text is ignored, but its arrival restarts the stall time.
size_t OnHeader(char*, size_t size, size_t n, void* user) {
  NoteByte(static_cast<WebRequest*>(user));
  return size * n;
}

// curl also calls this when nothing has moved, so only a growing `sent` counts as a sign of life.
// That keeps a long upload from being taken for a stall. A nonzero return would abort the
// transfer.
int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t sent) {
  auto* req = static_cast<WebRequest*>(user);
  req->SetProgress(now, total);
  if (req->transfer() && sent > req->transfer()->sent) {
    req->transfer()->sent = sent;
    NoteByte(req);
  }
  return 0;
}

std::string StallMessage(double seconds) {
  char text[64];
  std::snprintf(text, sizeof text, "stalled: no data for %g s", seconds);
  return text;
}

}  // namespace

// Works byte by byte: "a b&c" becomes "a+b%26c". The loop variable is unsigned because isalnum
// needs a non-negative value and c >> 4 has to be an index from 0 to 15.
std::string WebForm::EscapeComponent(const std::string& s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(s.size() * 3);
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// Joins the fields as name=value with "&" between them. Escaping both sides keeps a "&" or "="
// inside a value from splitting it.
std::string WebForm::Encode() const {
  std::string out;
  for (auto& [k, v] : fields_) {
    if (!out.empty()) out += '&';
    out += EscapeComponent(k);
    out += '=';
    out += EscapeComponent(v);
  }
  return out;
}

// Start calls shared_from_this, which needs a shared_ptr that already owns the request, so it
// can't run from the constructor.
std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url) {
  auto r = std::shared_ptr<WebRequest>(new WebRequest(url));
  r->Start(nullptr);
  return r;
}

std::shared_ptr<WebRequest> WebRequest::Post(const std::string& url, const WebForm& form) {
  auto r = std::shared_ptr<WebRequest>(new WebRequest(url));
  std::string body = form.Encode();
  r->Start(&body);
  return r;
}

// Builds a request that is finished from the outset. It has no transfer and never enters the open
// list, so code that uses transfer() has to allow for null.
std::shared_ptr<WebRequest> WebRequest::Completed(std::string url, std::string body) {
  auto r = std::shared_ptr<WebRequest>(new WebRequest(std::move(url)));
  r->body_ = std::move(body);
  r->status_ = 200;
  r->done_ = true;
  r->answered_ = true;
  r->received_ = r->expected_ = static_cast<int64_t>(r->body_.size());
  return r;
}

WebRequest::WebRequest(std::string url) : url_(std::move(url)) {}

// A running request is held by the open list, and Poll or Abort releases its handle. A handle
// still here is one that curl_multi_add_handle refused.
WebRequest::~WebRequest() {
  if (transfer_ && transfer_->easy) {
    curl_multi_remove_handle(M().multi, transfer_->easy);
    curl_easy_cleanup(transfer_->easy);
  }
}

// Without `postBody` the request is a GET. A failure to start isn't returned: the request ends at
// once with status 0 and an error text, so callers watch the same state either way.
void WebRequest::Start(const std::string* postBody) {
  transfer_ = std::make_unique<Transfer>();
  CURL* e = curl_easy_init();
  if (!e) {
    Finish(0, "cannot start a request", false);
    return;
  }
  transfer_->easy = e;
  curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
  // Only plain web addresses: no file://, no other protocols, also after a redirect.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  // Keeps curl from using signals for its timeouts, which could disturb other threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, M().connectTimeout);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, this);
  // curl calls the progress function only when this option is off.
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  // Lets Poll find its way from a finished curl handle back to the request.
  curl_easy_setopt(e, CURLOPT_PRIVATE, this);
  curl_easy_setopt(e, CURLOPT_USERAGENT, "Mizzletrek");
  if (postBody) {
    transfer_->postBody = *postBody;
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, transfer_->postBody.c_str());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(transfer_->postBody.size()));
  }
  // The stall time starts here, so connecting and waiting for the first byte count towards the
  // limit too.
  transfer_->lastByte = Clock::now();
  if (curl_multi_add_handle(M().multi, e) != CURLM_OK) {
    Finish(0, "cannot start a request", false);
    return;
  }
  // The multi list keeps the request alive until it finishes, even if the caller drops it.
  M().open.push_back(shared_from_this());
}

// Every transfer ends through here. `answered` says whether the exchange itself completed: an HTTP
// 404 has an error text and is answered, a stall or an abort is not. Taking the request off the
// open list is left to the caller.
void WebRequest::Finish(long status, std::string error, bool answered) {
  status_ = status;
  error_ = std::move(error);
  done_ = true;
  answered_ = answered;
  if (expected_ <= 0) expected_ = received_;
}

// The copy is made at the first call and then kept, so bytes that arrive later don't show up in
// it; call this once the request is done.
const std::vector<uint8_t>& WebRequest::bytes() const {
  if (!bytesReady_) {
    bytes_.assign(body_.begin(), body_.end());
    bytesReady_ = true;
  }
  return bytes_;
}

// Gives 1 for any finished request, failed ones included, and 0 while the total is unknown. With
// 512 of 2048 bytes received it gives 0.25.
float WebRequest::downloadProgress() const {
  if (done_) return 1.0f;
  if (expected_ <= 0) return 0.0f;
  return std::clamp(static_cast<float>(received_) / static_cast<float>(expected_), 0.0f, 1.0f);
}

// The final 4 makes stb deliver four channels whatever the file holds, to match Picture's layout;
// `n` receives the file's own count and isn't used.
std::optional<Picture> WebRequest::DecodePicture() const {
  if (body_.empty()) return std::nullopt;
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(body_.data()),
                                            static_cast<int>(body_.size()), &w, &h, &n, 4);
  if (!px) return std::nullopt;
  Picture p;
  p.width = w;
  p.height = h;
  p.rgba.assign(px, px + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(px);
  return p;
}

void WebRequest::Abort() {
  if (done_) return;
  if (transfer_ && transfer_->easy) {
    curl_multi_remove_handle(M().multi, transfer_->easy);
    curl_easy_cleanup(transfer_->easy);
    transfer_->easy = nullptr;
  }
  Finish(0, "aborted", false);
  // This comes last because the list may hold the final reference: the request can be destroyed
  // here, so no member may be touched afterwards.
  std::erase_if(M().open, [this](const std::shared_ptr<WebRequest>& r) { return r.get() == this; });
}

// One step that doesn't wait for the network: curl moves what it can, finished transfers are
// closed, stalled ones are ended, and done requests leave the list. The cache is polled last, and
// also when nothing is open, so it can pick up replies completed in this same call.
void WebModule::Poll() {
  Multi& m = M();
  if (!m.open.empty()) {
    int running = 0;
    curl_multi_perform(m.multi, &running);
    CURLMsg* msg;
    int left = 0;
    while ((msg = curl_multi_info_read(m.multi, &left))) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURL* e = msg->easy_handle;
      WebRequest* req = nullptr;
      curl_easy_getinfo(e, CURLINFO_PRIVATE, &req);
      long status = 0;
      curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
      // The message belongs to the handle: read all of it before the handle goes.
      const bool whole = msg->data.result == CURLE_OK;
      // A transport failure takes precedence over the status. A reply of 404 that arrived whole
      // gives "HTTP 404" and still counts as answered.
      std::string error;
      if (!whole)
        error = curl_easy_strerror(msg->data.result);
      else if (status >= 400)
        error = "HTTP " + std::to_string(status);
      curl_multi_remove_handle(m.multi, e);
      curl_easy_cleanup(e);
      if (req) {
        req->transfer()->easy = nullptr;
        req->Finish(status, std::move(error), whole);
      }
    }
    // Requests that have had no byte for the stall limit end here, after the transfers above have
    // taken in whatever had arrived since the last frame.
    const Clock::time_point now = Clock::now();
    const auto limit = std::chrono::duration<double>(m.stallLimit);
    // Stalled requests are only marked done here; erasing them inside the loop would invalidate
    // its iterator.
    for (auto& r : m.open) {
      WebRequest::Transfer* t = r->transfer();
      // With a limit of 30, a request silent for 29.9 s goes on and one silent for exactly 30 s
      // ends.
      if (r->done() || !t || !t->easy || now - t->lastByte < limit) continue;
      long status = 0;
      // The status stays 0 when no reply header had come in.
      curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
      curl_multi_remove_handle(m.multi, t->easy);
      curl_easy_cleanup(t->easy);
      t->easy = nullptr;
      r->Finish(status, StallMessage(m.stallLimit), false);
    }
    // Dropping this reference destroys a request that its caller no longer holds.
    std::erase_if(m.open, [](const std::shared_ptr<WebRequest>& r) { return r->done(); });
  }
  DownloadCache::Poll();
}

size_t WebModule::openCount() { return M().open.size(); }
// Start reads the connect timeout, so a change affects later requests only. The stall limit is
// read at each poll and applies to running ones as well.
void WebModule::SetConnectTimeout(long seconds) { M().connectTimeout = seconds; }
void WebModule::SetStallLimit(double seconds) { M().stallLimit = seconds; }
double WebModule::stallLimit() { return M().stallLimit; }

}  // namespace mz
