#pragma once
// Start-up and shut-down of the game process, apart from flag parsing so tests can drive it.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace mz::app {

struct Options {
  bool headless = false;
  int64_t frames = -1;
  bool fullscreen = false;
  int width = 540;
  int height = 960;
  std::string dataDir;
  std::string contentDir;      // the game's content; empty: $MZ_CONTENT_DIR, else found beside the executable
  std::string server;
  std::string inputScript;
  std::string dumpPrefs;
  std::string dumpModules;
  std::string dumpUi;          // the labels on screen at exit, as JSON
  std::string screenshot;
  uint64_t seed = 0;
  bool seedGiven = false;
  std::string scene;
  bool autoplay = false;
  int runs = -1;               // with autoplay: stop after this many runs
  std::string frameStats;      // write frame timings as JSON to this file at exit
  int frameStatsSkip = 120;    // frames left out of the timings at the start (0: from launch on)
  std::chrono::steady_clock::time_point launch{};  // process start (default: when Run begins)
  bool debugOverlay = false;
  bool listScenes = false;
  bool terrainPack = false;     // take the chunk templates from the score server's terrain pack
  std::string geocodingHost;    // reverse-geocoding host; empty sends nothing
  std::vector<std::string> setPrefs;  // KEY=VALUE pairs written before the game loads
  std::string dumpRun;                // a JSON line per run to this file
  bool deliverNotifications = false;  // show the due reminders of the data folder and exit
  std::string dumpCatalogue;          // the collection's catalogue as JSON at exit

};

/// The user's data folder: $XDG_DATA_HOME/mizzletrek, else ~/.local/share/mizzletrek.
std::string DefaultDataDir();

/// Runs the game; returns the process exit code.
int Run(const Options& options);

}  // namespace mz::app
