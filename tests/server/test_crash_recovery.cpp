// The server process killed with SIGKILL in the middle of a storm of score posts: after a restart,
// every post that was answered "Done" is in the database. Also: SIGTERM stops it cleanly.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>

#include "server/core/sqlite_db.h"
#include "server_fixture.h"

extern char** environ;

namespace mz::server {
namespace {

using testing::TempFolder;

class ServerProcess {
 public:
  ServerProcess(const TempFolder& folder, const std::string& name) : portFile_(folder.File(name + ".port")) {
    std::filesystem::remove(portFile_);
    std::vector<std::string> args = {MZ_SERVER_EXECUTABLE, "--db",        folder.File("scores.db"), "--port", "0",
                                     "--port-file",        portFile_,     "--no-rate-limit",        "--access-log",
                                     "",                   "--threads",   "16"};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) pid_ = -1;
  }
  ~ServerProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  /// The port once the server listens; 0 when it did not come up within 20 seconds.
  int WaitForPort() {
    for (int i = 0; i < 2000 && pid_ > 0; ++i) {
      std::ifstream file(portFile_);
      int port = 0;
      if (file >> port && port > 0) return port;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
  }

  /// Sends a signal and waits for the process; returns its wait status.
  int SignalAndWait(int signal) {
    kill(pid_, signal);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }

 private:
  std::string portFile_;
  pid_t pid_ = -1;
};

httplib::Params ScoreFields(const std::string& id, int64_t score) {
  return {{"table", "useKorvala"}, {"idUser", id},   {"name", "storm"}, {"avatar", "Null"},
          {"score", std::to_string(score)}, {"scoreWeek", std::to_string(score)}, {"country", "VN"},
          {"win", "0"},          {"lose", "0"},   {"fail", "0"}};
}

TEST(CrashRecovery, EveryAnsweredPostSurvivesSigkill) {
  TempFolder folder;
  std::vector<std::pair<std::string, int64_t>> answered;
  {
    ServerProcess server(folder, "first");
    const int port = server.WaitForPort();
    ASSERT_GT(port, 0) << "the server did not start";

    std::mutex answeredMutex;
    std::atomic<bool> stop{false};
    std::vector<std::thread> clients;
    for (int t = 0; t < 8; ++t) {
      clients.emplace_back([&, t] {
        httplib::Client client("127.0.0.1", port);
        client.set_connection_timeout(2);
        client.set_read_timeout(2);
        for (int i = 0; !stop && i < 100000; ++i) {
          const std::string id = "storm-" + std::to_string(t) + "-" + std::to_string(i);
          const int64_t score = 1000 + t * 100000 + i;
          const auto reply = client.Post("/Holtmire/Quendar/PostScoreKV.php", ScoreFields(id, score));
          if (!reply) break;  // the server is gone
          if (reply->status == 200 && reply->body == "Done") {
            std::lock_guard lock(answeredMutex);
            answered.emplace_back(id, score);
          }
        }
      });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const int status = server.SignalAndWait(SIGKILL);
    stop = true;
    for (auto& client : clients) client.join();
    ASSERT_TRUE(WIFSIGNALED(status));
  }
  ASSERT_GT(answered.size(), 50u) << "the storm hardly ran";

  // Restart on the same file: it opens, recovers its log and serves.
  ServerProcess again(folder, "second");
  const int port = again.WaitForPort();
  ASSERT_GT(port, 0) << "the server did not start again after the kill";
  {
    httplib::Client client("127.0.0.1", port);
    const auto list = client.Post("/Holtmire/Quendar/GetScoreKV.php",
                                  httplib::Params{{"table", "useKorvala"}, {"limit", "3"}, {"order", "ScoreWeek"}});
    ASSERT_TRUE(list);
    EXPECT_EQ(testing::Rows(list->body).size(), 3u);
  }  // closes the connection, so the clean stop below need not wait for it to idle out

  std::string error;
  auto db = Database::Open(folder.File("scores.db"), false, error);
  ASSERT_TRUE(db) << error;
  Statement find = db->Prepare("SELECT score FROM players WHERE device_key = ?1");
  size_t missing = 0;
  for (const auto& [id, score] : answered) {
    find.Reset().Bind(1, id);
    if (!find.Step() || find.Int(0) != score) ++missing;
  }
  find.Reset();
  EXPECT_EQ(missing, 0u) << "of " << answered.size() << " answered posts";

  const int status = again.SignalAndWait(SIGTERM);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "SIGTERM is a clean stop";
}

}  // namespace
}  // namespace mz::server
