/*
 * Takes one session from its options to the process exit code: 2 for settings, folders or scripts
 * that do not work, 3 when there is no window or drawing, 4 for an output that cannot be written,
 * else 0. Run first prepares the process-wide services (folders, preferences, seed, hooks), then
 * opens the window, builds the runtime on it, loads the start scene and adds the optional modules.
 * The loop runs windowed or headless. Dumps that need the live scene are written before the
 * runtime goes, the others after it.
 */
#include "app/game/game_app.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/game/frame_stats.h"
#include "app/game/set_pref.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/device/desktop_notifications.h"
#include "engine/device/device.h"
#include "engine/device/local_notifications.h"
#include "engine/net/download_cache.h"
#include "engine/platform/platform.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_inspect.h"

#include "game/collection/collection_catalogue_dump.h"
#include "game/online/get_country_player.h"
#include "game/run/auto_player.h"
#include "game/run/run_ledger.h"
#include "game/scenes/game_runtime.h"
#include "game/state/content_folder.h"
#include "game/state/game_boot.h"
#include "game/state/modules_links.h"
#include "game/track/track_setup.h"

namespace mz::app {
namespace {

constexpr const char* kEmptyScene = "Empty";
constexpr const char* kStartScene = "Boot";

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();  // a full disk may say so only here
  // The fail state is kept from the opening through the write to the close, so one test here
  // covers all three.
  return !out.fail();
}

/// What the player's timer runs: the reminders of the data folder that are due go to the desktop.
/// Whatever the desktop says, the run ends with 0; what was kept is said on stderr.
int DeliverNotifications(const std::string& dataDir) {
  DeliveryReport r = DeliverDueNotifications(dataDir, device::UnixTime());
  std::cout << "mizzletrek: " << r.posted << " of " << r.due << " due reminder(s) shown, " << r.rearmed
            << " set for their next day; " << r.left << " left in the schedule\n";
  if (!r.problem.empty()) {
    std::cerr << "mizzletrek: " << r.problem
              << (r.posted < r.due ? "; the reminders not shown stay in the schedule for the next run" : "") << "\n";
  }
  return 0;
}

std::string StartScene(const Options& o) { return o.scene.empty() ? kStartScene : o.scene; }

// True when SDL would have no display to choose. A variable that is set but empty counts as unset,
// and a driver named by the user is left to stand.
bool NeedsDisplayFallback() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && *driver) return false;
  const char* x = std::getenv("DISPLAY");
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  return !(x && *x) && !(wl && *wl);
}

}  // namespace

std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/mizzletrek";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/mizzletrek";
  // The last resort is relative to the working directory, so the data then depends on where the
  // game is started.
  return ".mizzletrek";
}

int Run(const Options& o) {
  std::string dataDir = o.dataDir.empty() ? DefaultDataDir() : o.dataDir;
  std::error_code ec;
  // With an error code the call reports failure instead of throwing; a folder that already exists
  // is no error.
  std::filesystem::create_directories(dataDir, ec);
  if (ec || !std::filesystem::is_directory(dataDir)) {
    std::cerr << "mizzletrek: cannot use the data folder " << dataDir << ": " << ec.message() << "\n";
    return 2;
  }
  // This mode needs only the data folder, so it leaves before the content lookup, the preference
  // store and the window.
  if (o.deliverNotifications) return DeliverNotifications(dataDir);
  LocalNotifications::SetFolder(dataDir);

  // Lives outside the block below because the loop works through a pointer to it and leaves its
  // `runError` here.
  InputScript script;
  if (!o.inputScript.empty()) {
    script = InputScript::Load(o.inputScript);
    if (!script.error.empty()) {
      std::cerr << "mizzletrek: " << script.error << "\n";
      return 2;
    }
    script.locate = [](const std::string& path, std::string* why) { return ui_inspect::ClickPoint(path, why); };
  }

  // Comes before Find, so the check looks in the folder the user named and a wrong one ends the
  // run early.
  ContentFolder::SetOverride(o.contentDir);
  std::string noContent;
  if (ContentFolder::Find(&noContent).empty()) {
    std::cerr << "mizzletrek: " << noContent << "\n";
    return 2;
  }

  // Installed before Open, so that trouble with reading the file can be reported as well.
  PreferenceStore::SetReporter([](const std::string& line) { std::cerr << "mizzletrek: " << line << "\n"; });
  PreferenceStore::Open(dataDir + "/prefs.json");
  // Frames write what they saved at their end; whatever way Run returns, nothing is left unwritten.
  struct FlushAtReturn {
    ~FlushAtReturn() { PreferenceStore::FlushOpened(); }
  } flushAtReturn;
  // Pairs are applied in the order given, so the last one for a key wins. A bad pair ends the run,
  // but those before it are already in the store and are flushed on return.
  for (const std::string& pair : o.setPrefs) {
    std::string error;
    if (!SetPrefAsSaved(pair, &error)) {
      std::cerr << "mizzletrek: " << error << "\n";
      return 2;
    }
  }
  std::ofstream runDump;
  if (!o.dumpRun.empty()) {
    // Opened before the game starts, so a path that cannot be written is found out before anything
    // is played.
    runDump.open(o.dumpRun, std::ios::trunc);
    if (!runDump) {
      std::cerr << "mizzletrek: cannot write " << o.dumpRun << "\n";
      return 2;
    }
    // Each line is flushed at once, so finished runs are in the file even if the process dies
    // later.
    RunLedger::OnRunDone([&runDump](const RunLedger::Run& r) { runDump << RunLedger::ToJsonLine(r) << "\n" << std::flush; });
  }
  DownloadCache::SetFolder(dataDir + "/cache");
  // Decided by `seedGiven` and not by the value, because 0 is a seed the user may ask for.
  Random::Seed(o.seedGiven ? o.seed
                           : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));

  // Headless runs open no browser: an address the game would open is said on stdout instead.
  if (o.headless)
    device::SetUrlOpener([](const std::string& url) {
      std::cout << "mizzletrek: open " << url << "\n";
      return true;
    });
  Modules::SetServerBase(o.server);
  SetDebugOverlayEnabled(o.debugOverlay);
  SetUseTerrainPack(o.terrainPack);
  GetCountryPlayer::SetGeocodingHost(o.geocodingHost);
  RegisterGameComponents();

  // Outside the block because the writes after it set the code too. A later failure replaces an
  // earlier one: a script error (2) followed by a failed dump ends as 4.
  int exitCode = 0;
  {
    // A window (or the offscreen driver for a headless screenshot) comes first: drawing needs its
    // GL context.
    bool wantsWindow = !o.headless || !o.screenshot.empty();
    if (!o.headless && NeedsDisplayFallback()) {
      std::cerr << "mizzletrek: there is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                << "Run with --headless to play without a window, or set SDL_VIDEODRIVER=offscreen.\n";
      return 3;
    }
    // Declared before the runtime and so destroyed after it: the GL context is still there while
    // the runtime lets go of what it drew with.
    std::unique_ptr<Window> window;
    if (wantsWindow) {
      // Has to be set before Window::Open, since SDL picks its video driver when it starts up. The
      // final 1 overwrites a variable that is present but empty.
      if (o.headless && NeedsDisplayFallback()) setenv("SDL_VIDEODRIVER", "offscreen", 1);
      Window::Options wo;
      wo.width = o.width;
      wo.height = o.height;
      wo.fullscreen = o.fullscreen && !o.headless;
      wo.hidden = o.headless;
      wo.vsync = !o.headless;
      std::string error;
      window = Window::Open(wo, &error);
      if (!window) {
        std::cerr << "mizzletrek: " << error << ".\n"
                  << "There is no display to open a window on; run with --headless to play without one.\n";
        return 3;
      }
    }

    GameRuntime runtime({.drawing = window != nullptr, .sound = !o.headless});
    if (window && !runtime.renderError().empty()) {
      std::cerr << "mizzletrek: cannot draw: " << runtime.renderError() << "\n";
      return 3;
    }
    Engine& engine = runtime.engine();
    engine.scenes().Register(kEmptyScene, [](Scene&) {});
    RegisterGameScenes();
    if (o.listScenes) {
      // The candidates are a fixed list, so a newly registered scene is printed only once its name
      // is added here.
      for (const char* n : {"Boot", "LoadData", "MainGame", "UiGallery", kEmptyScene})
        if (engine.scenes().IsRegistered(n)) std::cout << n << "\n";
      return 0;
    }
    std::string start = StartScene(o);
    if (!engine.scenes().IsRegistered(start)) {
      std::cerr << "mizzletrek: no scene named \"" << start << "\" (see --list-scenes)\n";
      return 2;
    }
    engine.scenes().LoadScene(start);

    // The autoplayer and the frame timer step after every module of the runtime; they leave the
    // engine before the runtime goes.
    std::unique_ptr<AutoPlayer> autoplayer;
    if (o.autoplay) {
      AutoPlayer::Options ao;
      ao.maxRuns = o.runs;
      // The fallback is a constant, so without --seed the autoplayer's own seed is the same in
      // every session even though Random is seeded from the clock.
      ao.seed = o.seedGiven ? o.seed : 1;
      autoplayer = std::make_unique<AutoPlayer>(ao);
      engine.AddModule(autoplayer.get());
    }
    std::unique_ptr<FrameStats> frameStats;
    if (!o.frameStats.empty()) {
      frameStats = std::make_unique<FrameStats>(o.frameStatsSkip);
      // The device is null when the runtime has no renderer; the GPU counts are then left out. A
      // launch time that was never set falls back to the moment of this call.
      frameStats->Watch(&engine.scenes(), runtime.render() ? &runtime.render()->device() : nullptr,
                        o.launch == std::chrono::steady_clock::time_point{} ? std::chrono::steady_clock::now()
                                                                             : o.launch);
      engine.AddModule(frameStats.get());
    }
    // Declared after both pointers, so it is destroyed first, while the modules it takes out of
    // the engine still exist. This also covers a return by exception.
    struct Leave {
      Engine& engine;
      std::unique_ptr<AutoPlayer>& a;
      std::unique_ptr<FrameStats>& f;
      ~Leave() {
        if (a) engine.RemoveModule(a.get());
        if (f) engine.RemoveModule(f.get());
      }
    } leave{engine, autoplayer, frameStats};

    LoopOptions loop;
    loop.frames = o.frames;
    loop.script = o.inputScript.empty() ? nullptr : &script;
    if (!window) {
      RunHeadless(engine, loop);
    } else {
      if (!o.screenshot.empty()) {
        // Frames count from 0, so 60 frames make 59 the last. A negative `o.frames` would match no
        // frame; the caller has to set a count along with a screenshot.
        const int64_t last = o.frames - 1;
        // `last` by value: the loop runs after this block has ended.
        loop.afterFrame = [&, last](int64_t frame) {
          if (frame == last && !window->SaveScreenshot(o.screenshot)) {
            std::cerr << "mizzletrek: cannot write " << o.screenshot << "\n";
            exitCode = 4;
          }
        };
      }
      loop.fixedStep = o.headless;  // headless frames keep the fixed frame time, drawn or not
      loop.keepToWallClock = !o.headless;  // a scripted game in a window plays at its real pace
      RunWindowed(engine, *window, loop);
    }
    if (!script.runError.empty()) {
      std::cerr << "mizzletrek: " << o.inputScript << ": " << script.runError << "\n";
      exitCode = 2;
    }
    // The labels of the last frame, while its scene is still there.
    if (!o.dumpUi.empty() && !WriteFile(o.dumpUi, ui_inspect::ShownLabelsJson() + "\n")) {
      std::cerr << "mizzletrek: cannot write " << o.dumpUi << "\n";
      exitCode = 4;
    }
    // Reads the active scene, so it has to stay inside this block.
    if (!o.dumpCatalogue.empty() && !WriteFile(o.dumpCatalogue, collection::CatalogueJson(engine.activeScene()) + "\n")) {
      std::cerr << "mizzletrek: cannot write " << o.dumpCatalogue << "\n";
      exitCode = 4;
    }
    if (frameStats && !frameStats->WriteJson(o.frameStats)) {
      std::cerr << "mizzletrek: cannot write " << o.frameStats << "\n";
      exitCode = 4;
    }
  }

  if (runDump.is_open()) {
    const RunLedger::Run& open = RunLedger::Current();
    // The ledger's current run was not reported as done. It gets a line only if it shows some
    // activity, so a session that ends before a run begins adds none.
    if (open.played || open.banked != 0 || open.reward != 0) runDump << RunLedger::ToJsonLine(open) << "\n";
    // The callback writes to `runDump` by reference, so it is dropped before the stream is closed.
    RunLedger::OnRunDone(nullptr);
    runDump.close();
    if (!runDump) {
      std::cerr << "mizzletrek: cannot write " << o.dumpRun << "\n";
      exitCode = 4;
    }
  }
  // Placed after the block so that values saved while the runtime was taken down are flushed and
  // show up in the dump.
  PreferenceStore& prefs = PreferenceStore::Get();
  prefs.Flush();
  if (!o.dumpPrefs.empty() && !WriteFile(o.dumpPrefs, prefs.ToJson() + "\n")) {
    std::cerr << "mizzletrek: cannot write " << o.dumpPrefs << "\n";
    exitCode = 4;
  }
  // The runtime is gone by now, so what this dump reads must not depend on scene objects.
  if (!o.dumpModules.empty() && !WriteFile(o.dumpModules, DumpModulesJson() + "\n")) {
    std::cerr << "mizzletrek: cannot write " << o.dumpModules << "\n";
    exitCode = 4;
  }
  return exitCode;
}

}  // namespace mz::app
