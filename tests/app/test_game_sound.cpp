// The game's own sound, as a player hears it: the real executable in a window (SDL's offscreen
// driver), its OpenAL output written to a WAV file by OpenAL Soft's wave-file back-end, which needs
// no sound device. A scripted game in a window keeps to the wall clock, so frame F of the script is
// heard F / 60 seconds into the recording.
//
// The session is a returning player's (a first launch let the autoplayer past the guided run, so
// this run can end in a crash): the menu's music, a tap on "PLAY", a jump at frame 600, and the
// crash into the first obstacle of the middle lane in frame 730 (seed 7; frames count from 0). A
// second session buys a head start in the shop and rides it: its sting, its loop, its landing.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_file.h"
#include "engine/audio/sound_effects.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr double kFps = 60;
constexpr int kJumpFrame = 600;
constexpr int kCrashFrame = 730;
constexpr int kLastFrame = 790;

/// Runs the game with `args` to its end (at most `limit`); its exit code, -1 when it had to be ended.
int RunGame(std::vector<std::string> args, std::chrono::seconds limit = std::chrono::seconds(90)) {
  args.insert(args.begin(), MZ_GAME_EXE);
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// A stretch of the recording, in seconds.
struct Span {
  double from, to;
};

class Recording {
 public:
  explicit Recording(mz::AudioClipHandle clip) : clip_(std::move(clip)) {}

  double seconds() const { return clip_->length(); }
  float Peak(Span s) const {
    int peak = 0;
    for (size_t i = First(s); i < Last(s); ++i)
      peak = std::max(peak, std::abs(static_cast<int>(Samples()[i])));
    return peak / 32768.0f;
  }
  float Rms(Span s) const {
    double sum = 0;
    const size_t a = First(s), b = Last(s);
    for (size_t i = a; i < b; ++i) sum += static_cast<double>(Samples()[i]) * Samples()[i];
    return b > a ? static_cast<float>(std::sqrt(sum / static_cast<double>(b - a)) / 32768.0) : 0.0f;
  }
  /// When the sound first passes `level` within the span; -1 when it never does.
  double Onset(Span s, float level) const {
    for (size_t i = First(s); i < Last(s); ++i)
      if (std::abs(Samples()[i]) > level * 32768) return static_cast<double>(i) / clip_->sampleRate();
    return -1;
  }
  /// How much the recording from about `at` is `effect` (normalised correlation, best within 20 ms
  /// either way): 1 is the effect alone, 0 nothing of it; music under it lowers the figure.
  float Likeness(double at, const mz::AudioClip& effect) const {
    const auto& e = effect.samples();
    double ee = 0;
    for (int16_t v : e) ee += static_cast<double>(v) * v;
    float best = 0;
    const long rate = clip_->sampleRate();
    const long centre = static_cast<long>(at * static_cast<double>(rate));
    for (long lag = centre - rate / 50; lag <= centre + rate / 50; ++lag) {
      if (lag < 0 || static_cast<size_t>(lag) + e.size() > Samples().size()) continue;
      double re = 0, rr = 0;
      for (size_t i = 0; i < e.size(); ++i) {
        const double r = Samples()[static_cast<size_t>(lag) + i];
        re += r * e[i];
        rr += r * r;
      }
      if (rr > 0) best = std::max(best, static_cast<float>(re / std::sqrt(rr * ee)));
    }
    return best;
  }

 private:
  const std::vector<int16_t>& Samples() const { return clip_->samples(); }
  size_t First(Span s) const {
    return std::min(Samples().size(), static_cast<size_t>(std::max(0.0, s.from) * clip_->sampleRate()));
  }
  size_t Last(Span s) const {
    return std::min(Samples().size(), static_cast<size_t>(std::max(0.0, s.to) * clip_->sampleRate()));
  }
  mz::AudioClipHandle clip_;
};

double At(int frame) {
  return frame / kFps;
}

class GameSound : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.Make("mz-sound"));
    // OpenAL Soft reads its settings from the file ALSOFT_CONF names: the wave-file back-end, one
    // channel of 16-bit samples at the clips' rate, into our file. Set for this process, so for
    // the game it starts.
    wav_ = dir_.path() + "/heard.wav";
    std::ofstream(dir_.path() + "/alsoft.conf")
        << "[general]\ndrivers = wave\nchannels = mono\nfrequency = 44100\n"
           "sample-type = int16\n[wave]\nfile = "
        << wav_ << "\n";
    setenv("ALSOFT_CONF", (dir_.path() + "/alsoft.conf").c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // A sanitizer build of the game draws through the GL driver, whose own blocks show at exit
    // without a name (see tests/support/drawing_leaks_off.cpp): the game runs without the leak
    // check, with the other checks on.
    std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    asan += asan.empty() ? "detect_leaks=0" : ":detect_leaks=0";
    setenv("ASAN_OPTIONS", asan.c_str(), 1);
  }

  std::string Path(const char* name) const { return dir_.path() + "/" + name; }

  mztest::TempDir dir_;
  std::string wav_;
};

TEST_F(GameSound, MenuMusicThenTheRunsJumpAndCrashAreHeard) {
  const std::string data = Path("profile");
  ASSERT_EQ(RunGame({"--headless", "--autoplay", "--frames", "380", "--data-dir", data}), 0)
      << "the first launch";

  // On a 135 x 240 window (cheap to draw): "PLAY" is at (67, 185).
  std::ofstream(Path("session.txt")) << "380 pointer 67 185 down\n382 pointer 67 185 up\n"
                                     << kJumpFrame << " key up down\n"
                                     << kJumpFrame + 1 << " key up up\n"
                                     << kLastFrame << " quit\n";
  ASSERT_EQ(RunGame({"--data-dir", data, "--input-script", Path("session.txt"), "--seed", "7", "--width",
                     "135", "--height", "240", "--dump-modules", Path("modules.json")}),
            0);
  std::ifstream dump(Path("modules.json"));
  ASSERT_TRUE(dump) << "the session did not end normally";
  EXPECT_EQ(nlohmann::json::parse(dump).value("statusGame", ""), "over")
      << "the run did not crash by frame " << kLastFrame
      << ": the script's crash frame has moved (find it with "
      << "--headless --seed 7 --frames N --dump-modules)";

  mz::AudioClipLoad heard = mz::LoadAudioClip(wav_);
  ASSERT_TRUE(heard.clip) << heard.error;
  ASSERT_EQ(heard.clip->channels(), 1);
  Recording rec(heard.clip);
  ASSERT_GT(rec.seconds(), At(kLastFrame) - 0.5) << "the recording covers the session";
  ASSERT_GT(rec.Peak({0, rec.seconds()}), 0.1f) << "the game is silent";

  // The menu's music, before the tap on "PLAY" (the main scene comes at about 5.2 s).
  const Span menu{5.6, At(378)};
  EXPECT_GT(rec.Rms(menu), 0.02f) << "no menu music";

  // The jump: something loud starts with the key, and it is the jump's sound.
  const double jump = rec.Onset({At(kJumpFrame) - 0.1, At(kJumpFrame) + 0.5}, 0.45f);
  ASSERT_GT(jump, 0) << "nothing loud after the jump at " << At(kJumpFrame) << " s";
  const float runMusic = rec.Rms({At(kJumpFrame) - 0.8, At(kJumpFrame) - 0.1});
  EXPECT_GT(runMusic, 0.02f) << "no running music";
  EXPECT_GT(rec.Rms({jump, jump + 0.25}), 1.8f * runMusic) << "the jump is not heard over the music";
  EXPECT_GT(rec.Likeness(jump, *mz::SoundEffectClip(mz::SoundEffect::kJump)), 0.6f);

  // The crash, likewise. Diamonds chime on the way to the obstacle, so the crash is the first loud
  // onset that sounds like it, and it must stand out from the running music.
  const double crashEnd = At(kCrashFrame) + 0.5;
  double crash = rec.Onset({At(kCrashFrame) - 0.1, crashEnd}, 0.45f);
  while (crash > 0 && rec.Likeness(crash, *mz::SoundEffectClip(mz::SoundEffect::kCrash)) <= 0.6f)
    crash = rec.Onset({crash + 0.03, crashEnd}, 0.45f);
  ASSERT_GT(crash, 0) << "nothing that sounds like the crash after " << At(kCrashFrame) << " s";
  EXPECT_GT(rec.Rms({crash, crash + 0.4}), 1.8f * runMusic) << "the crash is not heard over the music";
  EXPECT_GT(rec.Likeness(crash, *mz::SoundEffectClip(mz::SoundEffect::kCrash)), 0.6f);

  std::printf(
      "menu music rms %.3f; jump at %.3f s (frame %.1f) rms %.3f over music %.3f, likeness %.2f; "
      "crash at %.3f s (frame %.1f) likeness %.2f\n",
      rec.Rms(menu), jump, jump * kFps, rec.Rms({jump, jump + 0.25}), runMusic,
      rec.Likeness(jump, *mz::SoundEffectClip(mz::SoundEffect::kJump)), crash, crash * kFps,
      rec.Likeness(crash, *mz::SoundEffectClip(mz::SoundEffect::kCrash)));
}

TEST_F(GameSound, AHeadStartsRideIsHeardFromItsStingToItsLanding) {
  // A returning player with 100000 diamonds buys a head start in the shop and starts a run there;
  // the head start goes at frame 620, and the session ends a second after the longest ride (10 s
  // at level 0) could land; the run's dump tells how long this one lasted.
  constexpr int kPress = 620, kQuit = kPress + 11 * 60 + 10;
  std::ofstream(Path("ride.txt")) << "400 click ButtonShopClick\n420 click ButtonBuyItem4\n440 click ButtonPlayClick\n"
                                  << kPress << " click ButtonItemBuyHeadStart\n"
                                  << kQuit << " quit\n";
  ASSERT_EQ(RunGame({"--data-dir", Path("rider"), "--input-script", Path("ride.txt"), "--seed", "1", "--width", "135",
                     "--height", "240", "--set-pref", "SaveCoin=100000", "--set-pref", "SaveGameGuide=NO",
                     "--dump-run", Path("runs.json")}),
            0);
  std::ifstream runs(Path("runs.json"));
  ASSERT_TRUE(runs) << "the session did not end normally";
  std::string line;
  std::getline(runs, line);
  const nlohmann::json run = nlohmann::json::parse(line, nullptr, false);
  ASSERT_TRUE(run.is_object());
  ASSERT_EQ(run["items"].size(), 1u);
  EXPECT_EQ(run["items"][0]["kind"], "hoverbike");
  const int seconds = run["items"][0]["seconds"];
  ASSERT_GE(seconds, 5);
  ASSERT_LE(seconds, 10);
  const int kRideEnd = kPress + seconds * 60;

  mz::AudioClipLoad heard = mz::LoadAudioClip(wav_);
  ASSERT_TRUE(heard.clip) << heard.error;
  Recording rec(heard.clip);
  ASSERT_GT(rec.seconds(), At(kQuit) - 0.5) << "the recording covers the session";
  ASSERT_GT(At(kQuit) - At(kRideEnd), 0.9);

  const float runMusic = rec.Rms({At(kPress) - 1.5, At(kPress) - 0.1});
  EXPECT_GT(runMusic, 0.02f) << "no running music";
  // The press: the head start's sting and the hoverbike's climb, loud over the music.
  const double sting = rec.Onset({At(kPress) - 0.1, At(kPress) + 0.5}, 0.45f);
  ASSERT_GT(sting, 0) << "nothing loud after the press at " << At(kPress) << " s";
  const float powerUp = rec.Likeness(sting, *mz::SoundEffectClip(mz::SoundEffect::kPowerUp));
  const float climb = rec.Likeness(sting, *mz::SoundEffectClip(mz::SoundEffect::kStingHoverbike));
  EXPECT_GT(std::max(powerUp, climb), 0.3f) << "what starts with the press sounds like neither sting";
  // The ride's loop holds above the music from the climb to the landing, and stops with it.
  const float ride = rec.Rms({At(kPress) + 1, At(kRideEnd) - 0.5});
  EXPECT_GT(ride, 2.5f * runMusic) << "the hoverbike's loop is not heard";
  const float after = rec.Rms({At(kRideEnd) + 0.4, At(kQuit) - 0.1});
  EXPECT_LT(after, 0.5f * ride) << "the loop goes on after the landing";
  EXPECT_GT(after, 0.5f * runMusic) << "the music is gone after the ride";

  std::printf("run music rms %.3f; press onset at %.3f s (frame %.1f), likeness power-up %.2f, climb %.2f; "
              "ride rms %.3f, peak %.3f; after the landing rms %.3f\n",
              runMusic, sting, sting * kFps, powerUp, climb, ride, rec.Peak({At(kPress), At(kRideEnd)}), after);
}

}  // namespace
