// The sound board: renders every synthesised effect and tune, writes each to a WAV file with a line
// of levels, and plays them when the machine has a sound device.
//
//   mizzletrek-sound-board --out DIR [--no-play | --play] [--tune-seconds S]
// --play plays even when the output cannot be heard (the null device), to watch the timing.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_file.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sound_effects.h"
#include "engine/audio/tune_player.h"
#include "engine/audio/tunes.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace mz {
namespace {

// play is tested before forcePlay, so --no-play wins over --play whichever comes first; forcePlay
// only lifts the check for an audible device.
struct Options {
  std::string out = "sound-board";
  bool play = true;
  bool forcePlay = false;
  float tuneSeconds = 8;
};

// Amplitude ratio to decibels: 1.0 gives 0 and 0.5 about -6. Silence would give minus infinity, so
// zero and below are pinned to -120 to keep the table readable.
float Db(float level) { return level > 0 ? 20 * std::log10(level) : -120; }

// An option that needs a value but comes last fails its test, falls through to the usage text and
// returns false. Text that is not a number reads as 0 seconds, and Listen then runs no frames for
// the tunes.
bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--out" && i + 1 < argc) {
      o.out = argv[++i];
    } else if (a == "--no-play") {
      o.play = false;
    } else if (a == "--play") {
      o.forcePlay = true;
    } else if (a == "--tune-seconds" && i + 1 < argc) {
      o.tuneSeconds = std::strtof(argv[++i], nullptr);
    } else {
      std::fprintf(stderr,
                   "usage: mizzletrek-sound-board [--out DIR] [--no-play | --play] [--tune-seconds S]\n"
                   "  writes every synthesised effect and tune to DIR/<name>.wav (default ./sound-board)\n"
                   "  and plays them when a sound device exists (--play: even on one nobody hears)\n");
      return false;
    }
  }
  return true;
}

/// Runs frames in real time for `seconds` (sources keep time on the engine's frames).
void Listen(Engine& engine, float seconds) {
  // The loop counts simulated time, not the clock: 8 seconds is about 480 frames. Each sleep comes
  // on top of the frame's own work, so the real wait is somewhat longer than asked.
  const float dt = 1.0f / 60;
  for (float t = 0; t < seconds; t += dt) {
    engine.Frame(dt);
    std::this_thread::sleep_for(std::chrono::microseconds(16667));
  }
}

// Returns 2 when the directory cannot be made, 4 when a file could not be written, otherwise 0.
// Files are written before the device is opened, so they exist even where nothing can play.
int Run(const Options& o) {
  std::error_code ec;
  // With an error code this does not throw, and a directory that already exists is no error.
  std::filesystem::create_directories(o.out, ec);
  if (ec) {
    std::fprintf(stderr, "mizzletrek-sound-board: cannot make %s: %s\n", o.out.c_str(), ec.message().c_str());
    return 2;
  }
  std::vector<AudioClipHandle> clips;
  for (SoundEffect e : AllSoundEffects()) clips.push_back(SoundEffectClip(e));
  for (TuneId t : AllTunes()) clips.push_back(TuneClip(t));

  std::printf("%-12s %8s %9s %9s %8s  %s\n", "clip", "seconds", "peak dB", "rms dB", "clipped", "file");
  int failures = 0;
  for (const AudioClipHandle& c : clips) {
    std::string path = (std::filesystem::path(o.out) / (c->name() + ".wav")).string();
    if (!WriteWavFile(path, *c)) {
      std::fprintf(stderr, "mizzletrek-sound-board: cannot write %s\n", path.c_str());
      ++failures;
      continue;
    }
    AudioClip::Levels l = c->MeasureLevels();
    std::printf("%-12s %8.3f %9.1f %9.1f %8zu  %s\n", c->name().c_str(), c->length(), Db(l.peak), Db(l.rms),
                l.clipped, path.c_str());
  }
  // A failed write does not stop the remaining clips from being written, but it does stop the
  // playing.
  if (failures) return 4;

  if (!o.play) return 0;
  AudioSystem& audio = AudioSystem::Open();
  if (!audio.audible() && !o.forcePlay) {
    std::printf("no sound device to play on (%s output); the WAV files are written\n", audio.backendName());
    return 0;
  }
  Engine engine;
  SceneObject* board = CreateObject("SoundBoard");
  auto* effects = board->AddComponent<AudioSource>();
  for (SoundEffect e : AllSoundEffects()) {
    std::printf("playing %s on %s\n", SoundEffectName(e), audio.backendName());
    // Flushed so that the name shows before its sound even when the output is piped.
    std::fflush(stdout);
    effects->PlayOneShot(SoundEffectClip(e));
    // The extra 0.35 s leaves a pause, so one effect ends before the next begins.
    Listen(engine, static_cast<float>(SoundEffectClip(e)->length()) + 0.35f);
  }
  auto* music = CreateObject("Music")->AddComponent<TunePlayer>();
  for (TuneId t : AllTunes()) {
    std::printf("playing %s (%.0f s of it)\n", TuneName(t), o.tuneSeconds);
    std::fflush(stdout);
    music->PlayTune(TuneClip(t));
    Listen(engine, o.tuneSeconds);
  }
  music->StopTune();
  Listen(engine, 0.5f);
  return 0;
}

// Run is a separate call so that its Engine and clip handles are destroyed before the audio system
// closes, on every return path.
int RunAndClose(const Options& o) {
  int rc = Run(o);
  AudioSystem::Close();  // the device goes before the process's own teardown
  return rc;
}

}  // namespace
}  // namespace mz

int main(int argc, char** argv) {
  mz::Options o;
  if (!mz::Parse(argc, argv, o)) return 2;
  return mz::RunAndClose(o);
}
