// Plays runs with the autoplayer in the headless runtime, as fast as the machine goes, and reports
// per run its length, score, diamonds, save-mes and the process's resident memory; at the end the
// game-logic time per frame (logic and physics, no drawing). Exit code 1 when the resident memory
// grew by more than --max-growth-kb between the first tenth of the runs and the last.
//
//   mizzletrek-run-soak --runs 200 --log /tmp/runs.csv --frame-stats /tmp/frames.json
//   mizzletrek-run-soak --runs 1 --events     # the frame of every action, for screenshots
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <malloc.h>
#include <unistd.h>
#include <vector>

#include "app/game/frame_stats.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/prefs/preference_store.h"
#include "game/run/auto_player.h"
#include "game/scenes/game_runtime.h"
#include "game/state/modules.h"

namespace {

/// Objects in the active scene and in the survivors' scene.
size_t CountObjects(const mz::SceneObject* o) {
  // The object itself plus its whole subtree: a leaf counts 1, a parent of two leaves 3. The
  // recursion goes as deep as the hierarchy.
  size_t n = 1;
  for (int i = 0; i < o->childCount(); ++i) n += CountObjects(o->GetChild(i));
  return n;
}
// Adds up the trees of all roots through the overload above; a scene without roots counts 0.
size_t CountObjects(mz::Scene& s) {
  size_t n = 0;
  for (int i = 0; i < s.rootCount(); ++i) n += CountObjects(s.GetRoot(i));
  return n;
}

// The second field of statm is the resident set in pages. With 4096-byte pages the factor is 4, so
// 25000 pages are 100000 kB. If the file can't be read the result is 0.
long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

// The headless loop drives everything: the autoplayer calls onRunEnd after a run, which records
// one memory reading, and afterFrame handles the keys and the status log. Once the loop returns,
// the readings and the number of finished runs decide the exit code.
int main(int argc, char** argv) {
  int runs = 200;
  uint64_t seed = 1;
  int keys = 0;
  int mistakes = 8;
  long maxGrowthKb = 20000;
  std::string logPath, statsPath, profile;
  bool events = false;
  bool trim = false;
  bool offline = false;
  CLI::App cli{"Autoplayed runs, headless: memory per run and logic time per frame.", "mizzletrek-run-soak"};
  cli.add_option("--runs", runs, "Runs to play")->check(CLI::PositiveNumber);
  cli.add_option("--seed", seed, "Seed of the game and of the autoplayer");
  cli.add_option("--keys", keys, "Keys in the wallet at the start (save-mes can be bought)");
  cli.add_option("--mistakes", mistakes, "Chance in percent that the autoplayer overlooks an obstacle");
  cli.add_option("--max-growth-kb", maxGrowthKb, "Fail when memory grows more than this over the runs");
  cli.add_option("--log", logPath, "Write one CSV line per run to FILE");
  cli.add_option("--frame-stats", statsPath, "Write the frame timings as JSON to FILE");
  cli.add_option("--profile", profile, "Start from a copy of this saved profile (prefs.json)")->check(CLI::ExistingFile);
  cli.add_flag("--offline", offline, "Send nothing to the score server (a device without an identity)");
  cli.add_flag("--trim", trim, "Give freed heap back to the system before each memory reading (live memory, not the allocator's keep)");
  cli.add_flag("--events", events, "Print the frame of every autoplayer action and game state change");
  CLI11_PARSE(cli, argc, argv);

  const std::string dir = (std::filesystem::temp_directory_path() / ("mz-soak-" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(dir);
  // Copied before the store opens, so the game starts from the saved profile and writes to the
  // copy, leaving the given file as it was.
  if (!profile.empty()) std::filesystem::copy_file(profile, dir + "/prefs.json");
  mz::PreferenceStore::Open(dir + "/prefs.json");
  mz::Random::Seed(seed);
  // No window exists here to supply a size, so it is set by hand, to the same 540x960 that the
  // frame benchmark uses by default.
  mz::Input::SetScreenSize(540, 960);
  // Set before the runtime is built and the first scene loads, so the game doesn't start with
  // another identifier.
  if (offline) mz::device::SetUniqueIdentifier(std::string("Null"));

  int exitCode = 0;
  {
    GameRuntime runtime({});
    RegisterGameComponents();
    RegisterGameScenes();
    mz::Engine& engine = runtime.engine();
    engine.scenes().LoadScene("Boot");

    AutoPlayer::Options options;
    options.maxRuns = runs;
    options.seed = seed;
  options.percentMistake = mistakes;
    AutoPlayer player(options);
    mz::app::FrameStats stats(600, false);  // figures only: its memory stays the same over any number of runs
    engine.AddModule(&player);
    engine.AddModule(&stats);

    std::ofstream log;
    if (!logPath.empty()) {
      log.open(logPath, std::ios::trunc);
      // The column order must match the fields that onRunEnd writes; change both together.
      log << "run,seconds,score,coins,saveMes,commands,rssKb,objects,stepping,invokes,routines\n";
    }
    std::vector<long> rss;
    // Captures local variables by reference, so the player must not call it after this scope.
    // Removing the player below, before the scope ends, keeps to that.
    player.onRunEnd = [&](const AutoPlayer::RunRecord& r) {
      if (trim) malloc_trim(0);
      // One reading per finished run, in order, whether or not a log is written; the growth check
      // below relies on it.
      rss.push_back(ResidentKb());
      // Without a log path the file is never opened, and the walk over both scenes for the object
      // count is skipped.
      if (log.is_open())
        log << r.index << ',' << r.seconds << ',' << r.score << ',' << r.coins << ',' << r.saveMes << ','
            << r.commands << ',' << rss.back() << ',' << CountObjects(engine.activeScene()) + CountObjects(engine.scenes().persistent())
            << ',' << engine.steppingCount() << ',' << engine.pendingInvokeCount() << ',' << engine.runningRoutineCount() << '\n';
      // The index starts at 0 and the console shows it plus one, so index 19 prints as run 20. The
      // CSV keeps the index as it is.
      if (events || (r.index + 1) % 20 == 0)
        std::printf("run %d: %.1f s, score %.0f, %d diamonds, %d save-mes, rss %ld kB\n", r.index + 1, r.seconds, r.score,
                    r.coins, r.saveMes, rss.back());
    };
    StatusGame lastStatus = Modules::statusGame;
    if (events)
      player.onAction = [&](const char* what) { std::printf("frame %lld: %s\n", static_cast<long long>(mz::Time::frameCount), what); };

    // With no keys asked for, this counts as done from the start, and the wallet of a copied
    // profile stays untouched.
    bool keysGiven = keys == 0;
    mz::LoopOptions loop;
    loop.afterFrame = [&](int64_t frame) {
      // Waits until the main character exists, then sets the wallet once. The value replaces what
      // was there, and keys spent later are not topped up.
      if (!keysGiven && Modules::mainCharacter) {
        Modules::totalKey = keys;
        keysGiven = true;
      }
      // Compared once per frame: a status that changes twice within one frame shows only its last
      // value.
      if (events && Modules::statusGame != lastStatus) {
        std::printf("frame %lld: status %d\n", static_cast<long long>(frame), static_cast<int>(Modules::statusGame));
        lastStatus = Modules::statusGame;
      }
    };
    mz::RunHeadless(engine, loop);
    engine.RemoveModule(&stats);
    engine.RemoveModule(&player);

    if (!statsPath.empty()) stats.WriteJson(statsPath);
    const auto s = stats.Summarize();
    std::printf("frames %zu, logic per frame: mean %.3f ms, p95 %.3f ms, max %.1f ms (budget of a 60 Hz frame: 16.7 ms)\n",
                s.frames, s.logicMeanMs, s.logicP95Ms, s.logicMaxMs);
    // Under ten runs a tenth would be empty, so no growth is reported and memory can't fail the
    // test.
    if (rss.size() >= 10) {
      // Rounded down: 200 runs compare runs 0 to 19 with runs 180 to 199, and 25 runs compare two
      // with two.
      const size_t tenth = rss.size() / 10;
      long early = 0, late = 0;
      // Each group is represented by its highest reading, so a single low reading can't pass for
      // growth or hide it.
      for (size_t i = 0; i < tenth; ++i) early = std::max(early, rss[i]);
      for (size_t i = rss.size() - tenth; i < rss.size(); ++i) late = std::max(late, rss[i]);
      std::printf("resident memory: first runs %ld kB, last runs %ld kB, growth %ld kB\n", early, late, late - early);
      // Growth equal to the limit still passes. With the default of 20000, going from 150000 to
      // 171000 kB fails.
      if (late - early > maxGrowthKb) exitCode = 1;
    }
    // A loop that ended early fails as well, whatever the memory did.
    if (player.runsDone() < runs) {
      std::printf("only %d of %d runs finished\n", player.runsDone(), runs);
      exitCode = 1;
    }
  }
  mz::PreferenceStore::Close();
  std::filesystem::remove_all(dir);
  return exitCode;
}
