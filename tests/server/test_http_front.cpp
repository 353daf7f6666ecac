// The server over a real socket on 127.0.0.1: addresses under the base path, form posts as the
// game's web requests send them, the content folder and the access log.
#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <thread>

#include "server/core/content_folder.h"
#include "server/front/access_log.h"
#include "server/front/http_front.h"
#include "server_fixture.h"

namespace mz::server {
namespace {

using testing::Rows;
using testing::TempFolder;

// Runs a real HttpFront on a loopback port, with one temporary folder holding the pack, the score
// database and the access log. SetUp builds the store, service, content folder and log first,
// since the front is constructed from them, then binds and starts the thread that sits in Run. The
// tests talk to it through httplib or raw sockets and compare the replies with what the store and
// the log file then hold. TearDown has to stop the front and join the thread before the members
// are destroyed.
class HttpFrontTest : public ::testing::Test {
 protected:
  // Short, so slow clients are cut within the test; long enough that a normal request surely comes
  // before the cut even on a loaded machine.
  static constexpr std::chrono::milliseconds kDeadline{2000};

  void SetUp() override {
    // The explicit length 7 keeps the zero byte and the two bytes after it; without it the string
    // would end after "PACK". The temporary stream closes at the semicolon, so the file is
    // complete before the server starts.
    std::ofstream(folder_.File("terrainsdata"), std::ios::binary) << std::string("PACK\0\x01\x02", 7);
    std::ofstream(folder_.File("terrainsdata.version")) << "7\n";
    std::string error;
    StoreOptions storeOptions;
    storeOptions.fullSync = false;
    storeOptions.readers = 2;
    store_ = ScoreStore::Open(folder_.File("scores.db"), storeOptions, error);
    ASSERT_TRUE(store_) << error;
    service_ = std::make_unique<ScoreService>(*store_, clock_, DailyRotation::BuiltIn(),
                                              ServiceOptions{100, {}, RateLimit{0, 0}, RateLimit{0, 0}});
    content_ = std::make_unique<ContentFolder>(folder_.path());
    log_ = AccessLog::Open(folder_.File("access.log"), error);
    ASSERT_TRUE(log_) << error;
    FrontOptions options;
    options.bind = "127.0.0.1";
    // Port 0 lets the system pick a free port, so the tests cannot collide with another listener;
    // the number chosen comes back from Bind.
    options.port = 0;
    options.basePath = "/mz";
    options.threads = 4;
    // Room for the ordinary form posts here, and far below the 1 MiB body that must be refused
    // with 413.
    options.maxBodyBytes = 4096;
    options.requestDeadline = kDeadline;
    front_ = std::make_unique<HttpFront>(*service_, *content_, log_.get(), options);
    // Binding happens on the test's thread, so the port is known before any client connects and a
    // failure ends SetUp before a thread exists.
    const auto port = front_->Bind(error);
    ASSERT_TRUE(port) << error;
    port_ = *port;
    thread_ = std::thread([this] { front_->Run(); });
  }

  // GoogleTest calls this even when an ASSERT ended SetUp early, so the front may be null and the
  // thread never started. Stop must precede join, which waits for Run to return, and a std::thread
  // destroyed while still joinable would terminate the program.
  void TearDown() override {
    if (front_) front_->Stop();
    if (thread_.joinable()) thread_.join();
  }

  // Takes the script name relative to the game's folder and opens a new connection for each call.
  // When no reply arrives the Result is empty, so callers assert it before reading the status or
  // body.
  httplib::Result PostForm(const std::string& path, const httplib::Params& fields) {
    httplib::Client client("127.0.0.1", port_);
    return client.Post(("/mz/Holtmire/Quendar/" + path).c_str(), fields);
  }

  // The log line of a request is written just after its reply is sent, so give the last one a moment.
  std::vector<std::string> LogLines(size_t expected) {
    std::vector<std::string> lines;
    // The first attempt does not wait; the other 199 sleep 10 ms each, so this gives up after
    // about two seconds. It may then return fewer lines than expected, or more if more were
    // written, so callers check the count themselves.
    for (int attempt = 0; attempt < 200 && lines.size() < expected; ++attempt) {
      if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      log_->Flush();
      std::ifstream file(folder_.File("access.log"));
      // Every attempt reads the file again from its start, so lines kept from the last one would
      // be counted twice.
      lines.clear();
      for (std::string line; std::getline(file, line);) lines.push_back(line);
    }
    return lines;
  }

  TempFolder folder_;
  ManualClock clock_{testing::At(2025, 2, 12)};
  std::unique_ptr<ScoreStore> store_;
  std::unique_ptr<ScoreService> service_;
  std::unique_ptr<ContentFolder> content_;
  std::unique_ptr<AccessLog> log_;
  std::unique_ptr<HttpFront> front_;
  std::thread thread_;
  int port_ = 0;
};

TEST_F(HttpFrontTest, AScorePostAndAListReadOverTheSocket) {
  const auto post = PostForm("PostScoreKV.php", {{"table", "useKorvala"},
                                                 {"idUser", "dev-a"},
                                                 {"name", "Ann; the\nfirst"},
                                                 {"avatar", "Null"},
                                                 {"score", "1500"},
                                                 {"scoreWeek", "1200"},
                                                 {"country", "VN"},
                                                 {"win", "0"},
                                                 {"lose", "0"},
                                                 {"fail", "0"}});
  ASSERT_TRUE(post);
  EXPECT_EQ(post->status, 200);
  EXPECT_EQ(post->body, "Done");

  const auto list = PostForm("GetScoreKV.php", {{"table", "useKorvala"}, {"limit", "15"}, {"order", "ScoreWeek"}});
  ASSERT_TRUE(list);
  EXPECT_EQ(list->status, 200);
  const auto rows = Rows(list->body);
  ASSERT_EQ(rows.size(), 1u);
  ASSERT_EQ(rows[0].size(), 9u);
  // The posted name held a semicolon and a line break. They come back as a comma and a space, so
  // the name still fills one field of a single nine-field row.
  EXPECT_EQ(rows[0][0], "Ann, the first");

  const auto bad = PostForm("PostScoreKV.php", {{"table", "useKorvala"}, {"idUser", "dev-b"}});
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->status, 400);
  EXPECT_NE(bad->body, "Done");
}

TEST_F(HttpFrontTest, ContentFolderServesThePackItsVersionAndAvatars) {
  httplib::Client client("127.0.0.1", port_);
  const auto version = client.Get("/mz/Holtmire/Quendar/AssetBundles/GetVersion.php");
  ASSERT_TRUE(version);
  EXPECT_EQ(version->body, "version: 7");
  const auto pack = client.Get("/mz/Holtmire/Quendar/AssetBundles/Android/terrainsdata");
  ASSERT_TRUE(pack);
  EXPECT_EQ(pack->status, 200);
  EXPECT_EQ(pack->body, std::string("PACK\0\x01\x02", 7));

  // SetUp writes no pictures into the folder, yet the avatar addresses must still answer with real
  // image data, checked by the leading bytes of each format.
  const auto jpeg = client.Get("/mz/Holtmire/Quendar/Avatars/003.jpg");
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(jpeg->status, 200);
  EXPECT_EQ(jpeg->get_header_value("Content-Type"), "image/jpeg");
  EXPECT_EQ(jpeg->body.substr(0, 3), "\xFF\xD8\xFF");
  const auto png = client.Get("/mz/Holtmire/Quendar/Avatars/003.png");
  ASSERT_TRUE(png);
  // A PNG file starts with a non-text byte followed by the letters PNG, hence the offset of 1.
  EXPECT_EQ(png->body.substr(1, 3), "PNG");
  EXPECT_NE(client.Get("/mz/Holtmire/Quendar/Avatars/004.jpg")->body, jpeg->body) << "each hero its own picture";

  // In order: a step up to the database, an unsupported extension, an empty name, an address
  // without the base path, and the version file under its own name. The database and version file
  // do exist in the folder, so their 404 is not due to a file being absent.
  for (const char* missing : {"/mz/Holtmire/Quendar/Avatars/../scores.db", "/mz/Holtmire/Quendar/Avatars/x.gif",
                              "/mz/Holtmire/Quendar/Avatars/", "/Holtmire/Quendar/AssetBundles/GetVersion.php",
                              "/mz/Holtmire/Quendar/AssetBundles/Android/terrainsdata.version"}) {
    const auto reply = client.Get(missing);
    ASSERT_TRUE(reply) << missing;
    EXPECT_EQ(reply->status, 404) << missing;
  }

  // A new pack dropped in while the server runs is served at once.
  std::ofstream(folder_.File("terrainsdata.next"), std::ios::binary) << "PACK2";
  std::ofstream(folder_.File("terrainsdata.version.next")) << "8";
  // Each new file is written in full under another name and then renamed over the old one. A
  // rename within one folder replaces the target in one step, so a request never meets a
  // half-written file.
  std::filesystem::rename(folder_.File("terrainsdata.next"), folder_.File("terrainsdata"));
  std::filesystem::rename(folder_.File("terrainsdata.version.next"), folder_.File("terrainsdata.version"));
  EXPECT_EQ(client.Get("/mz/Holtmire/Quendar/AssetBundles/GetVersion.php")->body, "version: 8");
  EXPECT_EQ(client.Get("/mz/Holtmire/Quendar/AssetBundles/Android/terrainsdata")->body, "PACK2");

  // A pack of real size is streamed, byte for byte.
  std::string big(3 << 20, '\0');
  // The value runs slightly ahead of the index: index 1 gives 131 >> 7 = 1, index 100 gives 13100
  // >> 7 = 102. Lost or shifted bytes therefore show up in the comparison, and zero bytes occur
  // throughout.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 131) >> 7);
  std::ofstream(folder_.File("terrainsdata.next"), std::ios::binary) << big;
  std::filesystem::rename(folder_.File("terrainsdata.next"), folder_.File("terrainsdata"));
  const auto large = client.Get("/mz/Holtmire/Quendar/AssetBundles/Android/terrainsdata");
  ASSERT_TRUE(large);
  EXPECT_EQ(large->status, 200);
  // Compared inside EXPECT_TRUE so that a mismatch reports the size instead of printing megabytes
  // of binary data.
  EXPECT_TRUE(large->body == big) << "got " << large->body.size() << " bytes";
}

TEST_F(HttpFrontTest, RefusalsOfTheFrontAreNeverDone) {
  httplib::Client client("127.0.0.1", port_);
  const auto get = client.Get("/mz/Holtmire/Quendar/PostScoreKV.php");
  ASSERT_TRUE(get);
  EXPECT_EQ(get->status, 405);
  const auto huge = client.Post("/mz/Holtmire/Quendar/PostScoreKV.php", "name=" + std::string(1 << 20, 'a'),
                                "application/x-www-form-urlencoded");
  ASSERT_TRUE(huge);
  EXPECT_EQ(huge->status, 413);
  EXPECT_NE(huge->body, "Done");
  // "%zz" is not a valid percent escape, so the form cannot be decoded.
  const auto broken = client.Post("/mz/Holtmire/Quendar/PostLikeKV.php", "table=useKorvala&id=%zz&like=add",
                                  "application/x-www-form-urlencoded");
  ASSERT_TRUE(broken);
  EXPECT_EQ(broken->status, 400);
  // Asks the store directly: none of the refused requests may have left a player behind.
  EXPECT_EQ(store_->PlayerCount(), 0);
}

TEST_F(HttpFrontTest, EveryScriptOfTheSharedTableIsRouted) {
  // The game builds its addresses from the same table: each is answered by its script (a refusal of
  // the empty form, or the version), never by "not found".
  httplib::Client client("127.0.0.1", port_);
  for (const auto& entry : kScripts) {
    const auto reply = client.Post(("/mz" + std::string(entry.path)).c_str(), "", "application/x-www-form-urlencoded");
    ASSERT_TRUE(reply) << entry.path;
    // Any status but 404 passes, because the empty form is expected to be refused by the script
    // itself.
    EXPECT_NE(reply->status, 404) << entry.path;
  }
}

TEST_F(HttpFrontTest, EveryRequestWritesOneAccessLogLineWithoutFormValues) {
  PostForm("PostScoreKV.php", {{"table", "useKorvala"}, {"idUser", "secret-device-id"}, {"name", "Ann"},
                               {"avatar", "Null"}, {"score", "10"}, {"scoreWeek", "10"}, {"country", "VN"},
                               {"win", "0"}, {"lose", "0"}, {"fail", "0"}});
  PostForm("GetScoreKV.php", {{"table", "nope"}, {"limit", "15"}, {"order", "ScoreWeek"}});
  httplib::Client("127.0.0.1", port_).Get("/mz/Holtmire/Quendar/Avatars/001.jpg");
  const auto lines = LogLines(3);
  ASSERT_EQ(lines.size(), 3u);
  // Requests are served on a pool of threads, so a line may land after the next request's: find each.
  auto lineWith = [&](const std::string& a, const std::string& b = "") {
    // With the default empty b the second find matches at position 0, so only a decides.
    for (const auto& line : lines)
      if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
    return false;
  };
  // The 4 is the length of the reply "Done".
  EXPECT_TRUE(lineWith("POST /mz/Holtmire/Quendar/PostScoreKV.php 200 4 "));
  EXPECT_TRUE(lineWith(" 400 ", "\"table: bad value\""));
  EXPECT_TRUE(lineWith("GET /mz/Holtmire/Quendar/Avatars/001.jpg 200 "));
  for (const auto& line : lines) EXPECT_EQ(line.find("secret-device-id"), std::string::npos);
}

/// A raw connection to the server that sends its request head one line at a time.
class SlowClient {
 public:
  explicit SlowClient(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    // The blank line that would end the head is never sent, so the server keeps waiting for the
    // rest of the request.
    Send("POST /mz/Holtmire/Quendar/GetScoreKV.php HTTP/1.1\r\nHost: 127.0.0.1\r\n");
  }
  ~SlowClient() { ::close(fd_); }
  bool connected() const { return connected_; }
  // Without MSG_NOSIGNAL, writing to a connection the server has closed would raise SIGPIPE and
  // end the test program. MSG_DONTWAIT keeps one full socket from holding up the others. The
  // result is ignored because sends are bound to fail after the cut.
  void Send(const std::string& text) { ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT); }
  /// Reads what the server sent without waiting; true once the server has closed the connection.
  bool CutByServer() {
    char chunk[512];
    for (;;) {
      const ssize_t n = ::recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT);
      if (n > 0) {
        received_.append(chunk, static_cast<size_t>(n));
        continue;
      }
      // Zero means an orderly close. EAGAIN or EWOULDBLOCK means the connection is open with
      // nothing to read; other errors, such as a reset, count as cut.
      return n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
    }
  }
  const std::string& received() const { return received_; }

 private:
  int fd_ = -1;
  bool connected_ = false;
  std::string received_;
};

TEST_F(HttpFrontTest, SlowClientsHoldNoWorkerAndAreCutAtTheDeadline) {
  // Far more clients than the 4 workers, each sending a header line every 200 ms and never ending
  // its head: they wait in the gate, and a normal request is answered meanwhile.
  std::vector<std::unique_ptr<SlowClient>> slow;
  for (int i = 0; i < 140; ++i) {
    slow.push_back(std::make_unique<SlowClient>(port_));
    ASSERT_TRUE(slow.back()->connected());
  }
  std::atomic<bool> stormOver{false};
  std::thread storm([&] {
    while (!stormOver) {
      // A line every 200 ms keeps each connection active, so a limit on idle time alone would not
      // end it; the 2000 ms deadline passes after about ten lines. This thread only sends, while
      // received_ is touched by the main thread alone.
      for (auto& client : slow) client->Send("X-Slow: 1\r\n");
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  });

  httplib::Client normal("127.0.0.1", port_);
  normal.set_read_timeout(std::chrono::seconds(30));
  const auto reply = normal.Post("/mz/Holtmire/Quendar/GetScoreKV.php",
                                 "table=useKorvala&limit=15&order=ScoreWeek", "application/x-www-form-urlencoded");
  ASSERT_TRUE(reply) << "no answer while slow clients held connections";
  EXPECT_EQ(reply->status, 200);
  // No score was posted in this test, and an empty list is answered as "null".
  EXPECT_EQ(reply->body, "null");
  size_t openDuringTheNormalRequest = 0;
  for (auto& client : slow) openDuringTheNormalRequest += client->CutByServer() ? 0 : 1;
  // All 140 must still be open here; otherwise the normal request might have been answered only
  // because cut clients had made room.
  EXPECT_EQ(openDuringTheNormalRequest, slow.size()) << "the normal request came after the deadline";

  // Every slow client is cut once its deadline has passed (checked for at most 30 s).
  size_t cut = 0;
  for (int i = 0; i < 300 && cut < slow.size(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Counted afresh each round, since a closed connection reports itself as cut again on every
    // call.
    cut = 0;
    for (auto& client : slow) cut += client->CutByServer() ? 1 : 0;
  }
  stormOver = true;
  storm.join();
  EXPECT_EQ(cut, slow.size());
  // The cut must come with a 408 reply, which CutByServer collected while polling.
  for (auto& client : slow) EXPECT_TRUE(client->received().starts_with("HTTP/1.1 408 ")) << client->received();
  // 140 refused clients plus the one normal request make 141 lines.
  const auto lines = LogLines(slow.size() + 1);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find(" 408 ") != std::string::npos; }),
            static_cast<long>(slow.size()));
}

TEST(BasePath, IsCheckedAndNormalized) {
  EXPECT_EQ(NormalizeBasePath(""), "");
  EXPECT_EQ(NormalizeBasePath("/"), "");
  EXPECT_EQ(NormalizeBasePath("/games/mz/"), "/games/mz");
  // A rejected path yields no value, unlike "" above, which is a valid result meaning no base
  // path. The cases are a missing leading slash, a space, a parent step, a doubled slash, a query
  // mark and pattern characters.
  for (const char* bad : {"games", "/a b", "/a/../b", "/a//b", "/a?x", "/a.*"}) EXPECT_FALSE(NormalizeBasePath(bad)) << bad;
}

}  // namespace
}  // namespace mz::server
