// mizzletrek-server: the game's score server.
//
//   mizzletrek-server --db FILE --port N [--bind ADDR] [--content DIR] [--base-path /PATH] ...
//   mizzletrek-server --db FILE missions show|set|clear ...
#include <CLI/CLI.hpp>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>

#include "server/core/clock.h"
#include "server/core/content_folder.h"
#include "server/core/daily_rotation.h"
#include "server/core/score_service.h"
#include "server/core/score_store.h"
#include "server/front/access_log.h"
#include "server/front/http_front.h"
#include "server/missions_command.h"

namespace {

using namespace mz::server;

// main binds the command-line options straight to these fields, so the initial values here are the
// defaults whenever a flag is left out. Serve only reads them.
struct ServeFlags {
  std::string db;
  // -1 means "not given". The parser accepts only 0 to 65535, so main can tell a missing --port
  // from 0, which asks for a free one.
  int port = -1;
  std::string bind = "127.0.0.1";
  std::string content;
  std::string basePath;
  std::string portFile;
  std::string accessLog = "-";
  int threads = 128;
  int readers = 0;
  int maxLimit = 100;
  size_t maxBody = 16384;
  std::vector<std::string> storeLinks;
  double postRate = 60, postBurst = 60, likeRate = 60, likeBurst = 30;
  bool noRateLimit = false;
  std::string sync = "full";
  int64_t clockOffset = 0;
  bool skipIntegrityCheck = false;
  double requestDeadline = 10;
};

// Written beside the target and renamed over it, so a reader never sees half a number.
bool WritePortFile(const std::string& path, int port) {
  // The temporary name lies in the target's own folder, so the rename stays within one file
  // system, where it replaces the old file in one step.
  const std::string temporary = path + ".tmp";
  {
    // The inner block ends the stream's life, which writes out its buffer and closes the file
    // before the rename shows it under the final name.
    std::ofstream file(temporary, std::ios::trunc);
    if (!(file << port << "\n")) return false;
  }
  return std::rename(temporary.c_str(), path.c_str()) == 0;
}

// Returns the process exit code: 2 for a malformed base path, 1 when a start-up step or the
// running front fails, 0 after a requested stop. Each early return comes before the two threads
// below start; returning past an unjoined std::thread would terminate the process.
int Serve(const ServeFlags& flags) {
  const auto basePath = NormalizeBasePath(flags.basePath);
  if (!basePath) {
    std::cerr << "mizzletrek-server: --base-path must look like /games/runner (letters, digits, -._~/), not \""
              << flags.basePath << "\"\n";
    return 2;
  }

  // Block the stop signals before any thread starts, so that only the signal thread receives them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  // New threads inherit this mask. sigwait below also depends on it: an unblocked SIGTERM would
  // end the process instead of waiting to be collected.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // Writing to a connection the client has closed would otherwise kill the process; ignored, the
  // write fails with an error instead.
  signal(SIGPIPE, SIG_IGN);

  std::string error;
  auto rotation = flags.content.empty() ? std::optional(DailyRotation::BuiltIn())
                                        : DailyRotation::FromContent(flags.content, error);
  if (!rotation) {
    std::cerr << "mizzletrek-server: " << error << "\n";
    return 1;
  }
  StoreOptions storeOptions;
  storeOptions.fullSync = flags.sync == "full";
  // A worker that answers a list never waits for a read connection: there is one for each.
  storeOptions.readers = flags.readers > 0 ? flags.readers : flags.threads;
  storeOptions.checkWritable = true;
  storeOptions.checkIntegrity = !flags.skipIntegrityCheck;
  // Takes the same offset as the service's clock below, so a shifted server opens its store at the
  // shifted time too.
  storeOptions.nowSeconds = SystemClock(flags.clockOffset).NowSeconds();
  auto store = ScoreStore::Open(flags.db, storeOptions, error);
  if (!store) {
    std::cerr << "mizzletrek-server: cannot open the database " << flags.db << ": " << error << "\n";
    return 1;
  }
  // Stays null when --access-log is "", so the front gets a null pointer and the flush at shutdown
  // is guarded.
  std::unique_ptr<AccessLog> log;
  if (!flags.accessLog.empty()) {
    log = AccessLog::Open(flags.accessLog, error);
    if (!log) {
      std::cerr << "mizzletrek-server: " << error << "\n";
      return 1;
    }
  }

  SystemClock clock(flags.clockOffset);
  ServiceOptions serviceOptions;
  serviceOptions.maxLimit = flags.maxLimit;
  serviceOptions.storeLinks = flags.storeLinks;
  if (flags.noRateLimit) {
    serviceOptions.posts = RateLimit{0, 0};
    serviceOptions.likes = RateLimit{0, 0};
  } else {
    serviceOptions.posts = RateLimit{flags.postRate, flags.postBurst};
    serviceOptions.likes = RateLimit{flags.likeRate, flags.likeBurst};
  }
  // The rotation is moved out here, so nothing below may use it.
  ScoreService service(*store, clock, std::move(*rotation), serviceOptions);
  ContentFolder content(flags.content);

  FrontOptions frontOptions;
  frontOptions.bind = flags.bind;
  frontOptions.port = flags.port;
  frontOptions.basePath = *basePath;
  frontOptions.threads = flags.threads;
  frontOptions.maxBodyBytes = flags.maxBody;
  // Whole milliseconds, with any smaller fraction cut off: 2.5 becomes 2500, and the smallest
  // accepted value, 0.1, becomes 100.
  frontOptions.requestDeadline = std::chrono::milliseconds(static_cast<int64_t>(flags.requestDeadline * 1000));
  auto front = std::make_unique<HttpFront>(service, content, log.get(), frontOptions);
  // With port 0 the real number is known only after binding, so everything below reports *port,
  // not flags.port.
  const auto port = front->Bind(error);
  if (!port) {
    std::cerr << "mizzletrek-server: " << error << "\n";
    return 1;
  }
  // Catches up on weeks that ended while the server was down, before the port is announced. A
  // failure here stops the start; the housekeeping thread ignores the result and calls again ten
  // seconds later.
  if (!service.CloseDueWeeks()) {
    std::cerr << "mizzletrek-server: cannot close the weeks that ended: " << LastStorageError() << "\n";
    return 1;
  }
  // Only the port goes to stdout, and endl flushes it, so a script reading through a pipe gets it
  // at once. Messages for people go to stderr.
  std::cout << *port << std::endl;
  if (!flags.portFile.empty() && !WritePortFile(flags.portFile, *port)) {
    std::cerr << "mizzletrek-server: cannot write the port file " << flags.portFile << "\n";
    return 1;
  }
  std::cerr << "mizzletrek-server: serving http://" << flags.bind << ":" << *port << *basePath
            << "/Holtmire/Quendar/ with " << flags.db << (flags.content.empty() ? "" : ", content " + flags.content)
            << "\n";

  // stopping records that a signal asked for the end; served tells the signal thread that Run has
  // returned and it may stop asking.
  std::atomic<bool> stopping{false};
  std::atomic<bool> served{false};
  std::thread signalThread([&] {
    int received = 0;
    sigwait(&stopSignals, &received);
    stopping = true;
    // Run may not have started listening yet when the signal comes; keep asking until it returns.
    while (!served) {
      front->Stop();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });

  std::mutex housekeepingMutex;
  std::condition_variable housekeepingWake;
  bool housekeepingStop = false;
  std::thread housekeeping([&] {
    std::unique_lock lock(housekeepingMutex);
    // wait_for returns the predicate's value: false after ten quiet seconds, which runs the body,
    // and true once housekeepingStop is set, which ends the loop. The mutex is held during
    // CloseDueWeeks, so shutdown waits for a closing in progress.
    while (!housekeepingWake.wait_for(lock, std::chrono::seconds(10), [&] { return housekeepingStop; })) {
      service.CloseDueWeeks();
    }
  });

  // Blocks while serving. A false result still counts as success if a signal caused the stop.
  const bool ok = front->Run() || stopping;
  // Must come before the join, or the signal thread would call Stop forever.
  served = true;
  // Run ended by itself, so the signal thread still sits in sigwait and the join would hang. This
  // SIGTERM wakes it; being blocked, the signal does not kill the process.
  if (!stopping) pthread_kill(signalThread.native_handle(), SIGTERM);
  signalThread.join();
  {
    std::lock_guard lock(housekeepingMutex);
    housekeepingStop = true;
  }
  housekeepingWake.notify_all();
  housekeeping.join();
  front.reset();  // joins the connection threads before the store goes
  // The front is gone by now, so its connection threads can add no more lines.
  if (log) log->Flush();
  store.reset();
  std::cerr << "mizzletrek-server: stopped\n";
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"mizzletrek-server: the Mizzletrek score server"};
  // At most one sub-command; none at all means serve.
  app.require_subcommand(0, 1);
  ServeFlags flags;
  app.add_option("--db", flags.db, "SQLite database file (created when missing)")->required();
  app.add_option("--port", flags.port, "TCP port; 0 picks a free one. The port in use is printed on stdout")
      ->check(CLI::Range(0, 65535));
  app.add_option("--bind", flags.bind, "Address to listen on")->capture_default_str();
  app.add_option("--content", flags.content, "Content folder: terrain pack, avatars, rotation tables")
      ->check(CLI::ExistingDirectory);
  app.add_option("--base-path", flags.basePath, "Path prefix of every address, e.g. /mizzletrek");
  app.add_option("--port-file", flags.portFile, "Also write the port in use to this file");
  app.add_option("--access-log", flags.accessLog, "Access log file; \"-\" = standard error, \"\" = none")
      ->capture_default_str();
  app.add_option("--threads", flags.threads, "Requests answered at once")
      ->check(CLI::Range(1, 4096))
      ->capture_default_str();
  app.add_option("--request-deadline", flags.requestDeadline,
                 "Seconds a request's head and body may take to arrive before the connection is cut (408)")
      ->check(CLI::Range(0.1, 3600.0))
      ->capture_default_str();
  app.add_option("--readers", flags.readers, "Database read connections; 0 = one per --threads")->check(CLI::Range(0, 1024));
  app.add_option("--max-limit", flags.maxLimit, "Most rows a list request may ask for")
      ->check(CLI::Range(1, 1000))
      ->capture_default_str();
  app.add_option("--max-body", flags.maxBody, "Largest form post in bytes")
      ->check(CLI::Range(1024, 1 << 24))
      ->capture_default_str();
  // A vector option would otherwise take several values after one flag and could swallow the words
  // that follow. This way each --store-link takes exactly one.
  app.add_option("--store-link", flags.storeLinks, "Store page address answered by ChangeLink.php (repeat for index 1, 2...)")
      ->allow_extra_args(false);
  app.add_option("--post-rate", flags.postRate, "Posts per minute per client address; 0 = no limit")
      ->check(CLI::Range(0.0, 1e9))
      ->capture_default_str();
  app.add_option("--post-burst", flags.postBurst, "Posts a client address may send at once")
      ->check(CLI::Range(1.0, 1e9))
      ->capture_default_str();
  app.add_option("--like-rate", flags.likeRate, "Likes per minute per client address; 0 = no limit")
      ->check(CLI::Range(0.0, 1e9))
      ->capture_default_str();
  app.add_option("--like-burst", flags.likeBurst, "Likes a client address may send at once")
      ->check(CLI::Range(1.0, 1e9))
      ->capture_default_str();
  app.add_flag("--no-rate-limit", flags.noRateLimit, "Lift all rate limits (tests, load benchmarks)");
  app.add_option("--sync", flags.sync, "full: every answered post survives a power cut; normal: a crash only")
      ->check(CLI::IsMember({"full", "normal"}))
      ->capture_default_str();
  // Signed, so the clock can be moved either way: 86400 runs the server a day ahead, -86400 a day
  // behind.
  app.add_option("--clock-offset", flags.clockOffset, "Seconds added to the system clock (trying out week ends)");
  app.add_flag("--skip-integrity-check", flags.skipIntegrityCheck,
               "Start without checking every page of the database (huge files; the write check still runs)");

  MissionsCommand missions;
  // Parsing writes into missions, so it has to outlive the parse call.
  CLI::App* missionsApp = AddMissionsCommand(app, missions);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help also arrives as a ParseError; exit prints the fitting text and gives 0 for help,
    // non-zero for a real error.
    return app.exit(e);
  }
  // Handled before the port check, since the missions commands work on the database without
  // serving and need no --port.
  if (missionsApp->parsed()) {
    return RunMissionsCommand(missions, flags.db, flags.content, SystemClock(flags.clockOffset).NowSeconds());
  }
  if (flags.port < 0) {
    std::cerr << "mizzletrek-server: --port is required to serve (0 picks a free port)\nRun with --help for more "
                 "information.\n";
    return 2;
  }
  return Serve(flags);
}
