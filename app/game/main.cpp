// The game executable: windowed by default, or headless for scenario runs, soak runs and benchmarks.
#include <CLI/CLI.hpp>

#include <chrono>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "app/game/game_app.h"

// Binds each flag to a field of Options and hands the result to Run, whose return value becomes
// the exit code. An option that is not given keeps the default set in Options.
int main(int argc, char** argv) {
  mz::app::Options o;
  // Taken before parsing, so the scene start times in the frame statistics include the whole
  // start-up.
  o.launch = std::chrono::steady_clock::now();
  CLI::App cli{"Mizzletrek: an endless lane runner.", "mizzletrek"};
  cli.add_flag("--headless", o.headless, "Run without a window or sound (fixed frame time)");
  // The check keeps negative numbers out, which leaves the default of -1 free to mean that no
  // count was given.
  cli.add_option("--frames", o.frames, "Stop after N frames (default: run until closed)")->check(CLI::NonNegativeNumber);
  cli.add_flag("--fullscreen", o.fullscreen, "Open the window full screen");
  cli.add_option("--width", o.width, "Window width in pixels")->check(CLI::Range(64, 8192));
  cli.add_option("--height", o.height, "Window height in pixels")->check(CLI::Range(64, 8192));
  // A validator accepts by returning an empty string; other text is the error. Without it, an
  // empty folder name would pass for "not given" in Run and quietly select the default folder.
  cli.add_option("--data-dir", o.dataDir, "Folder for saved data (default: the user's data folder)")
      ->check(CLI::Validator(
          [](std::string& dir) { return dir.empty() ? std::string("the data folder must not be empty") : std::string(); },
          "DIR"));
  cli.add_option("--content-dir", o.contentDir, "Folder of the game's content (default: found beside the executable)");
  cli.add_option("--server", o.server, "Base address of the score server, e.g. http://127.0.0.1:8080/");
  cli.add_option("--input-script", o.inputScript, "Replay scripted input from FILE")->check(CLI::ExistingFile);
  cli.add_option("--dump-prefs", o.dumpPrefs, "At exit, write the whole preference store as JSON to FILE");
  cli.add_option("--dump-modules", o.dumpModules, "At exit, write the game state as JSON to FILE");
  cli.add_option("--dump-ui", o.dumpUi, "At exit, write the labels on screen (path, text, font, rect, overflow) as JSON to FILE");
  cli.add_option("--screenshot", o.screenshot, "Save the last frame as PNG to FILE (works headless)");
  cli.add_option("--seed", o.seed, "Seed of the random source");
  cli.add_option("--scene", o.scene, "Start in the named scene instead of the boot scene");
  cli.add_flag("--autoplay", o.autoplay, "Let the autoplayer play: runs one after another");
  cli.add_option("--runs", o.runs, "With --autoplay: stop after N runs")->check(CLI::PositiveNumber);
  cli.add_option("--frame-stats", o.frameStats, "At exit, write frame timings (period, logic, drawing) as JSON to FILE");
  cli.add_option("--frame-stats-skip", o.frameStatsSkip,
                 "Leave the first N frames out of the frame timings (default 120; 0 records from launch)")
      ->check(CLI::NonNegativeNumber);
  cli.add_flag("--debug-overlay", o.debugOverlay, "Show the debug overlay");
  cli.add_flag("--list-scenes", o.listScenes, "Print the registered scenes and exit");
  cli.add_flag("--terrain-pack", o.terrainPack, "Load the track from the score server's terrain pack");
  cli.add_option("--geocoding-host", o.geocodingHost, "Reverse-geocoding host for the player's country (off by default)");
  cli.add_flag("--deliver-notifications", o.deliverNotifications,
               "Show the reminders that are due through the desktop's notification service, then exit");
  // Kept out of Options because it is answered here and Run never sees it.
  bool checkArgs = false;
  cli.add_flag("--check-args", checkArgs, "Check the other flags and exit (0 when they are fine)");
  // Each use takes exactly one value. A vector option would otherwise also swallow the plain
  // arguments that follow it; several pairs are given as --set-pref A=1 --set-pref B=2.
  cli.add_option("--set-pref", o.setPrefs, "Write a saved value as the game saves it, before loading (KEY=VALUE, repeatable)")
      ->allow_extra_args(false);
  cli.add_option("--dump-catalogue", o.dumpCatalogue,
                 "At exit, write the collection's items (code, price, speed bonus, flags, model hash) as JSON to FILE");
  cli.add_option("--dump-run", o.dumpRun, "Write a JSON line per run (the unfinished one at exit) to FILE");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Asking for help arrives here as an exception too; `exit` prints the help or the error and
    // returns the matching code, 0 for help.
    return cli.exit(e);
  }
  // Comes after parsing, so the validators have run, and before Run, so no folder is created.
  // Scene names and KEY=VALUE pairs are checked only in Run and pass here.
  if (checkArgs) return 0;
  // Counts the flag instead of testing the value, so that --seed 0 is taken as a real seed.
  o.seedGiven = cli.count("--seed") > 0;
  // A screenshot is taken of the last frame, so the run needs an end: without --frames it draws a
  // single frame, number 0, and saves that.
  if (!o.screenshot.empty() && o.frames < 0) o.frames = 1;
  return mz::app::Run(o);
}
