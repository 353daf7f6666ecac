// The reminder as a player's machine meets it: the game started twice leaves one in its data
// folder, `mizzletrek --deliver-notifications` shows it through the desktop's notification service
// (here a stand-in on a private bus) and always ends with 0, and `./mzt reminders on|off` adds and
// drops the per-user timer that runs it (here with stand-ins for systemctl and crontab).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/fake_notification_bus.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Runs the built game and the `mzt` script as child processes and judges them by exit code,
// captured output and the files they leave. Everything goes through RunProgram, which gives the
// child a changed environment and reads its output back from files in the test's temporary folder.
// RemindersTest adds game launches and deliveries that share one data folder, so a launch must
// come first to create the schedule, unless the test writes it by hand. TimerTest builds on that
// folder and puts fake `crontab` and `systemctl` scripts ahead of the real ones on PATH.
std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteText(const fs::path& p, const std::string& s) {
  std::ofstream(p, std::ios::binary) << s;
}

std::string SourceDir() {
  const char* src = std::getenv("MZ_SOURCE_DIR");
  return src && *src ? src : MZ_SOURCE_DIR_BUILT_IN;
}

// What a finished child left behind. exitCode stays -1 when the fork or the wait failed or a
// signal ended the child, so a crash can't pass for an exit with 0.
struct Outcome {
  int exitCode = -1;
  std::string out, err;
};

/// Runs `argv` with the environment changed by `env` (an empty value unsets the variable).
Outcome RunProgram(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                   const fs::path& dir) {
  const fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
  pid_t pid = fork();
  if (pid == 0) {
    // Only the child gets here, so these changes never reach the test process or a later
    // RunProgram call.
    for (const auto& [k, v] : env) v.empty() ? unsetenv(k.c_str()) : setenv(k.c_str(), v.c_str(), 1);
    int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    // `_exit` leaves at once, without running the exit handlers or flushing the stdio buffers the
    // child copied from the test process. 125 marks a failed redirection and 127 below a program
    // that could not be started.
    if (o < 0 || e < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0) _exit(125);
    // execv wants a null-terminated array of mutable pointers. They point into the strings of
    // `argv`, which outlive the call, and args[0] must be a path because execv does not search
    // PATH.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  Outcome r;
  int status = 0;
  // Blocks until the child ends, so both output files are complete when they are read below.
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  r.out = ReadText(out);
  r.err = ReadText(err);
  return r;
}

class RemindersTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.Make("mz-remind")); }
  fs::path Dir() const { return dir_.path(); }
  fs::path Data() const { return Dir() / "data"; }
  fs::path Schedule() const { return Data() / "notifications.json"; }

  Outcome Game(std::vector<std::string> args, std::map<std::string, std::string> env = {}) {
    args.insert(args.begin(), MZ_GAME_EXE);
    // emplace leaves an existing key alone, so a caller can pass its own TZ; otherwise the game
    // runs in UTC with no daylight saving shifts.
    env.emplace("TZ", "UTC0");
    return RunProgram(args, env, Dir());
  }
  /// A launch to the menu on the data folder, as a player starts the game.
  void Launch() {
    Outcome r = Game({"--headless", "--frames", "600", "--data-dir", Data().string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
  }
  Outcome Deliver(const std::string& busAddress) {
    return Game({"--deliver-notifications", "--data-dir", Data().string()},
                {{"DBUS_SESSION_BUS_ADDRESS", busAddress}});
  }
  // Reads the schedule afresh on each call, so it shows what the last game process wrote. The
  // result is keyed by the reminder's id as a string, such as "1".
  nlohmann::json Entries() {
    return nlohmann::json::parse(ReadText(Schedule()), nullptr, false)["notifications"];
  }

  mztest::TempDir dir_;
};

TEST_F(RemindersTest, TwoLaunchesLeaveOneReminderWhichTheDeliveryShowsAndSetsForTheNextDay) {
  // A failed ASSERT inside Launch returns only from Launch; this wrapper makes it stop the test
  // too.
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Launch());
  nlohmann::json entries = Entries();
  ASSERT_TRUE(entries.is_object()) << ReadText(Schedule());
  ASSERT_EQ(entries.size(), 1u);
  ASSERT_TRUE(entries.contains("1"));
  // The period is in seconds: 24 * 60 * 60 = 86400, one day.
  EXPECT_EQ(entries["1"]["period"], 86400);

  // Its time has come.
  entries["1"]["at"] = "2024-05-18T10:30:00Z";
  // Writes the whole file again around the changed entry, leaving the entry's other fields as the
  // game wrote them.
  WriteText(Schedule(), nlohmann::json{{"format", 1}, {"notifications", entries}}.dump(1));
  mztest::FakeNotificationBus bus;
  std::string why;
  ASSERT_TRUE(bus.Start(Dir().string(), &why)) << why;
  // Start brings up the bus and Serve puts the notification service on it; both must be done
  // before the delivery runs.
  ASSERT_TRUE(bus.Serve(&why)) << why;
  Outcome r = Deliver(bus.address());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");

  std::vector<mztest::FakeNotificationBus::Call> calls = bus.Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].summary, "Mizzletrek");
  EXPECT_EQ(calls[0].body, "You are the best! Hurry back and set a new record!");
  EXPECT_EQ(calls[0].appIcon, "file://" + (fs::absolute(Data()) / "app_icon.png").string());
  EXPECT_TRUE(fs::is_regular_file(Data() / "app_icon.png"));
  // Set for its time of day on the first day still ahead.
  const std::string next = Entries()["1"]["at"];
  // The date "2024-05-18" takes the first 10 characters, so the rest is the time of day, which
  // must not drift.
  EXPECT_EQ(next.substr(10), "T10:30:00Z");
  // Dates written year first sort as text: "2025-12-31T..." fails here and "2026-01-01T..."
  // passes, so the old 2024 date must have moved on.
  EXPECT_GT(next, "2026-") << next;
}

TEST_F(RemindersTest, WithNoServiceAnsweringTheDeliveryKeepsEveryReminderAndEndsWithZero) {
  fs::create_directories(Data());
  // One daily reminder and one with period 0, both long due. The one-time entry matters most:
  // dropped before it was shown, it would be lost for good.
  WriteText(Schedule(), R"({"format": 1, "notifications": {
    "1": {"at": "2024-05-18T10:30:00Z", "period": 86400, "title": "Mizzletrek", "text": "Back!"},
    "2": {"at": "2024-05-18T11:30:00Z", "period": 0, "title": "Mizzletrek", "text": "Once"}}})");
  const std::string before = ReadText(Schedule());
  mztest::FakeNotificationBus bus;  // a bus on which nobody took the service's name
  std::string why;
  ASSERT_TRUE(bus.Start(Dir().string(), &why)) << why;
  // Two ways to fail: a bus that runs but has no notification service, and a socket path where
  // there is no bus at all.
  for (const std::string& address : {bus.address(), "unix:path=" + (Dir() / "no-bus").string()}) {
    SCOPED_TRACE(address);
    Outcome r = Deliver(address);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.err.find("stay in the schedule"), std::string::npos) << r.err;
    // Compared as text, so even a rewrite with the same content but other spacing would fail.
    EXPECT_EQ(ReadText(Schedule()), before);
  }
}

// ---- ./mzt reminders ----------------------------------------------------------------------------

class TimerTest : public RemindersTest {
 protected:
  // The base SetUp makes the temporary folder, so it must succeed before anything is written under
  // it.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(RemindersTest::SetUp());
    fs::create_directories(Dir() / "bin");
    // crontab: the table in a file; systemctl: every call in a log, a user manager when asked for.
    WriteText(Dir() / "bin/crontab",
              "#!/bin/sh\n"
              "f=\"$FAKE_CRONTAB\"\n"
              "case \"$1\" in\n"
              "  -l) [ -f \"$f\" ] || { echo 'no crontab' >&2; exit 1; }; cat \"$f\" ;;\n"
              "  -) cat > \"$f.new\" && mv \"$f.new\" \"$f\" ;;\n"
              "  -r) rm -f \"$f\" ;;\n"
              "  *) exit 2 ;;\n"
              "esac\n");
    // The last line sets the exit status: 0 when FAKE_USER_MANAGER has a value, 1 when it is
    // unset. The call is logged either way.
    WriteText(Dir() / "bin/systemctl",
              "#!/bin/sh\n"
              "echo \"$*\" >> \"$FAKE_SYSTEMCTL_LOG\"\n"
              "[ -n \"$FAKE_USER_MANAGER\" ]\n");
    // A newly written file has no execute bit, and without it the shell could not run the script
    // by name.
    fs::permissions(Dir() / "bin/crontab", fs::perms::owner_all);
    fs::permissions(Dir() / "bin/systemctl", fs::perms::owner_all);
  }
  // Runs the script with HOME and the XDG folders inside the temporary folder, which keeps the
  // real user's settings out of it. With userManager false the empty value makes RunProgram unset
  // FAKE_USER_MANAGER, so each `systemctl` call fails.
  Outcome Mzt(const std::string& what, bool userManager) {
    return RunProgram({"/bin/bash", SourceDir() + "/mzt", "reminders", what},
                      {{"PATH", (Dir() / "bin").string() + ":/usr/bin:/bin"},
                       {"HOME", Dir().string()},
                       {"XDG_CONFIG_HOME", (Dir() / "config").string()},
                       {"XDG_DATA_HOME", (Dir() / "share").string()},
                       {"DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus"},
                       {"MZ_GAME", MZ_GAME_EXE},
                       {"FAKE_CRONTAB", (Dir() / "crontab").string()},
                       {"FAKE_SYSTEMCTL_LOG", (Dir() / "systemctl.log").string()},
                       {"FAKE_USER_MANAGER", userManager ? "1" : ""}},
                      Dir());
  }
  // Where systemd looks for a user's own units, under the XDG_CONFIG_HOME that Mzt sets.
  fs::path Units() const { return Dir() / "config/systemd/user"; }
};

TEST_F(TimerTest, WithoutAUserManagerACrontabLineIsAddedOnceAndDroppedAlone) {
  // A line of the user's own, which must come through both `on` and `off` unchanged.
  WriteText(Dir() / "crontab", "0 5 * * * backup --all\n");
  for (int i = 0; i < 2; ++i) {
    Outcome r = Mzt("on", false);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("crontab"), std::string::npos) << r.out;
  }
  const std::string table = ReadText(Dir() / "crontab");
  const std::string data = (Dir() / "share/mizzletrek").string();
  // After two `on` calls there is still one reminder line. It carries the bus address itself,
  // since cron starts jobs with a bare environment.
  EXPECT_EQ(table,
            "0 5 * * * backup --all\n"
            "*/15 * * * * DBUS_SESSION_BUS_ADDRESS='unix:path=/run/user/1000/bus' '" MZ_GAME_EXE
            "' --deliver-notifications --data-dir '" +
                data + "' >/dev/null 2>&1 # mizzletrek-reminders\n");
  EXPECT_FALSE(fs::exists(Units() / "mizzletrek-reminders.timer"));

  Outcome r = Mzt("off", false);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ReadText(Dir() / "crontab"), "0 5 * * * backup --all\n");
}

TEST_F(TimerTest, WithAUserManagerASystemdTimerRunsTheDeliveryAndOffRemovesIt) {
  Outcome r = Mzt("on", true);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("systemd user timer"), std::string::npos) << r.out;
  const std::string service = ReadText(Units() / "mizzletrek-reminders.service");
  EXPECT_NE(service.find("ExecStart=\"" MZ_GAME_EXE "\" --deliver-notifications --data-dir \"" +
                         (Dir() / "share/mizzletrek").string() + "\"\n"),
            std::string::npos)
      << service;
  EXPECT_NE(ReadText(Units() / "mizzletrek-reminders.timer").find("OnCalendar=*:0/15"), std::string::npos);
  EXPECT_NE(ReadText(Dir() / "systemctl.log").find("--user enable --now mizzletrek-reminders.timer"),
            std::string::npos);
  // The fake `crontab` creates this file only when it is given a table, so its absence shows that
  // none was installed.
  EXPECT_FALSE(fs::exists(Dir() / "crontab"));

  r = Mzt("off", true);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_FALSE(fs::exists(Units() / "mizzletrek-reminders.service"));
  EXPECT_FALSE(fs::exists(Units() / "mizzletrek-reminders.timer"));
  // The log is only appended to and still holds the calls from `on`, hence the search for the
  // `disable` call in particular.
  EXPECT_NE(ReadText(Dir() / "systemctl.log").find("--user disable --now mizzletrek-reminders.timer"),
            std::string::npos);
  // A word other than on or off is refused with its own exit code.
  EXPECT_EQ(Mzt("sideways", true).exitCode, 2);
}

}  // namespace
