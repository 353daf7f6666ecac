// Requests against a small HTTP server on 127.0.0.1 run by the test.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <stb/stb_image_write.h>

#include "engine/net/download_cache.h"
#include "engine/net/web_request.h"
#include "tests/support/stalling_server.h"

namespace mz {
namespace {

// Runs web requests, form encoding and the download cache against real sockets on the local
// machine. LocalServer answers a few fixed paths from its own thread, while the test thread starts
// a request and drives it with Wait, which calls WebModule::Poll until the request is done or its
// tries run out. The stall tests use a StallingServer instead and shorten the stall limit shared
// by the whole process. The cache test reads packHits to tell a download from a stored copy.
class LocalServer {
 public:
  LocalServer() {
    server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi there", "text/plain"); });
    server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      std::string out;
      for (auto& [k, v] : req.params) out += k + "=" + v + "\n";
      res.set_content(out, "text/plain");
    });
    server_.Get("/pack", [this](const httplib::Request&, httplib::Response& res) {
      ++packHits;
      res.set_content(std::string(100000, 'p'), "application/octet-stream");
    });
    server_.Get("/picture", [](const httplib::Request&, httplib::Response& res) {
      // A picture 4 wide and 3 high with 4 bytes a pixel: 48 bytes in rows of 16, the stride given
      // to the writer.
      std::vector<unsigned char> px(4 * 3 * 4, 200);
      std::string png;
      // The writer takes a plain function pointer, so the lambda cannot capture and gets the
      // string through ctx. It appends, so output handed over in several pieces still adds up.
      stbi_write_png_to_func([](void* ctx, void* data, int n) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), n); },
                             &png, 4, 3, 4, px.data(), 16);
      res.set_content(png, "image/png");
    });
    server_.set_keep_alive_max_count(1);  // no idle connection holds up stop()
    // The system picks a free port. Binding before the thread starts means port_ is known by the
    // time Url is used.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LocalServer() {
    // Stopping makes listen_after_bind return, which lets join finish. Without the join,
    // destroying a running std::thread would end the program.
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int packHits = 0;

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// Polls like the game's web step does, bounded so a broken request fails the test instead of hanging.
void Wait(const std::shared_ptr<WebRequest>& r) {
  // At least 10 seconds in all (2000 sleeps of 5 ms). Running out is not reported here, so the
  // caller has to check the request itself.
  for (int i = 0; i < 2000 && !r->done(); ++i) {
    WebModule::Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  WebModule::Poll();
}

TEST(WebRequest, GetAndFormPost) {
  LocalServer server;
  auto get = WebRequest::Get(server.Url("/hello"));
  Wait(get);
  ASSERT_TRUE(get->done());
  EXPECT_FALSE(get->isError()) << get->error();
  EXPECT_EQ(get->text(), "hi there");
  EXPECT_EQ(get->responseCode(), 200);

  WebForm form;
  // The value holds the characters that separate form fields, a line break and a non-ASCII letter;
  // all must come back unchanged after encoding here and decoding in the server.
  form.AddField("name", "A; b\nc & d=é");
  form.AddField("score", 42);
  auto post = WebRequest::Post(server.Url("/echo"), form);
  Wait(post);
  EXPECT_EQ(post->text(), "name=A; b\nc & d=é\nscore=42\n");
}

TEST(WebRequest, FailuresAreErrorsNotCrashes) {
  LocalServer server;
  // No handler is registered for this path, so the server itself replies 404.
  auto missing = WebRequest::Get(server.Url("/nothing-here"));
  Wait(missing);
  EXPECT_TRUE(missing->isError());
  EXPECT_EQ(missing->responseCode(), 404);
  EXPECT_TRUE(missing->answered()) << "an error reply is still a reply";

  // Port 1 has no listener here: the connection is refused and the request ends with an error.
  auto refused = WebRequest::Get("http://127.0.0.1:1/x");
  Wait(refused);
  EXPECT_TRUE(refused->done());
  EXPECT_TRUE(refused->isError());
  EXPECT_FALSE(refused->answered());

  // A file address must end as an error with no text, so the contents of a local file do not turn
  // up as a reply.
  auto file = WebRequest::Get("file:///etc/passwd");
  Wait(file);
  EXPECT_TRUE(file->isError());
  EXPECT_TRUE(file->text().empty());
}

// A short stall limit for one test, so a server that goes quiet is given up on quickly.
class ShortStallLimit {
 public:
  // The old limit is read in the initialiser, before the body replaces it. The destructor puts it
  // back even when an ASSERT leaves the test early.
  explicit ShortStallLimit(double seconds) : before_(WebModule::stallLimit()) { WebModule::SetStallLimit(seconds); }
  ~ShortStallLimit() { WebModule::SetStallLimit(before_); }

 private:
  double before_;
};

TEST(WebRequest, ServerThatStopsSendingIsCutOffButASlowOneIsReadToTheEnd) {
  ShortStallLimit limit(0.4);
  using mztest::StallingServer;
  struct Case {
    const char* what;
    StallingServer::Reply reply;
    bool post;            // score scripts are posted to
    bool cutOff;          // ended as an error by the stall limit
    std::string body;     // what was read
  };
  // The whole reply takes about 1.2 seconds against a limit of 0.4, so it passes only if the limit
  // measures silence between bytes and not total time.
  const std::vector<std::string> trickle(12, "t");  // 12 bytes 0.1 s apart: three stall limits in all
  // The mid-body case promises 1000 bytes and sends 100; the part that arrived stays readable
  // although the request ends as an error.
  const Case cases[] = {
      {"silent after accept", {}, false, true, ""},
      {"silent after accept, posted", {}, true, true, ""},
      {"stops mid-body", {StallingServer::Head(1000), {std::string(100, 'x')}}, false, true, std::string(100, 'x')},
      {"slow but steady trickle", {StallingServer::Head(12), trickle, std::chrono::milliseconds(100)}, true, false,
       std::string(12, 't')},
      {"late first byte within the limit", {StallingServer::Head(2), {"ok"}, std::chrono::milliseconds(250)}, false,
       false, "ok"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StallingServer server(c.reply);
    WebForm form;
    form.AddField("score", 42);
    auto r = c.post ? WebRequest::Post(server.Url("/PostScore"), form) : WebRequest::Get(server.Url("/pack"));
    Wait(r);
    ASSERT_TRUE(r->done());
    // Each case has its own server, so one connection means the request was not tried again after
    // a stall. For a posted score, another try could count it twice.
    EXPECT_EQ(server.accepted(), 1);
    EXPECT_EQ(r->isError(), c.cutOff) << r->error();
    // A reply cut off part way does not count as an answer, even when its head and some of its
    // body arrived.
    EXPECT_EQ(r->answered(), !c.cutOff);
    if (c.cutOff) {
      EXPECT_NE(r->error().find("stalled"), std::string::npos) << r->error();
    }
    EXPECT_EQ(r->text(), c.body);
    // A request that has ended, by stall or normally, must no longer be counted as open.
    EXPECT_EQ(WebModule::openCount(), 0u);
  }
}

TEST(WebRequest, DecodesPictures) {
  LocalServer server;
  auto pic = WebRequest::Get(server.Url("/picture"));
  Wait(pic);
  auto decoded = pic->DecodePicture();
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->width, 4);
  EXPECT_EQ(decoded->height, 3);
  EXPECT_EQ(decoded->rgba.size(), 4u * 3u * 4u);

  // A successful reply that is not a picture gives no value from DecodePicture.
  auto text = WebRequest::Get(server.Url("/hello"));
  Wait(text);
  EXPECT_FALSE(text->DecodePicture().has_value());
}

TEST(DownloadCache, ServesStoredCopyUntilCleared) {
  LocalServer server;
  // The process id keeps test runs going on at the same time out of each other's folder. Ids are
  // reused, so a folder left behind under the same one is removed first.
  auto dir = std::filesystem::temp_directory_path() / ("mz-cache-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  DownloadCache::SetFolder(dir.string());
  ASSERT_TRUE(DownloadCache::ready());

  auto first = DownloadCache::Get(server.Url("/pack"), 0);
  Wait(first);
  EXPECT_EQ(first->text().size(), 100000u);
  EXPECT_FLOAT_EQ(first->downloadProgress(), 1.0f);
  EXPECT_TRUE(DownloadCache::Has(server.Url("/pack"), 0));

  auto second = DownloadCache::Get(server.Url("/pack"), 0);
  // There is no Wait before this check: a stored copy has to be complete as soon as Get returns,
  // without a poll.
  EXPECT_TRUE(second->done());  // served from disk at once
  EXPECT_EQ(second->text(), first->text());
  EXPECT_EQ(server.packHits, 1);

  EXPECT_TRUE(DownloadCache::ClearCache());
  EXPECT_FALSE(DownloadCache::Has(server.Url("/pack"), 0));
  auto third = DownloadCache::Get(server.Url("/pack"), 0);
  Wait(third);
  // The second hit shows that clearing removed the copy and this Get went back to the server; the
  // one before it left the count at 1.
  EXPECT_EQ(server.packHits, 2);
  std::filesystem::remove_all(dir);
}

TEST(WebForm, EncodesEveryReservedByte) {
  WebForm f;
  f.AddField("a b", "x;y\n&=+%");
  // A space becomes + and a real + becomes %2B, so the two stay distinct when decoded. The line
  // break is sent as the single byte %0A.
  EXPECT_EQ(f.Encode(), "a+b=x%3By%0A%26%3D%2B%25");
}

}  // namespace
}  // namespace mz
