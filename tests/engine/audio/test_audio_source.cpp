// AudioSource states on each output: how long a clip plays at a pitch, loops, stop and pause,
// one-shots, activation; and what the sources ask of the output (gains, pitch, holds, restarts).
#include "audio_fixture.h"

namespace mz::test {
namespace {

// ---- the same states on every output -------------------------------------------------------------

enum class Output { kSilent, kOpenAl };

// The names become part of the gtest names, so they must differ from each other and use only
// letters, digits and underscores.
std::string OutputName(Output o) { return o == Output::kSilent ? "silent" : "openal"; }
void PrintTo(Output o, std::ostream* os) { *os << OutputName(o); }

class AudioSourceStates : public AudioTest {
 protected:
  // Each test calls this before it plays anything, since the fixture opens no output itself. The
  // fixture's ALSOFT_DRIVERS setting is already in place by then, so OpenAL picks the null device
  // unless the caller's environment names another.
  void Open(Output o) { AudioSystem::Open({.silent = o == Output::kSilent}); }
};

struct LengthCase {
  const char* name;
  double clipSeconds;
  float pitch;
  bool loop;
  int framesStillPlaying;  // of 0.1 s: still playing after this many
  int framesStopped;       // and stopped after this many (-1: never)
};

void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }

class SourceLength : public AudioSourceStates,
                     public ::testing::WithParamInterface<std::tuple<Output, LengthCase>> {};

TEST_P(SourceLength, PlaysForTheClipLengthOverPitch) {
  auto [output, c] = GetParam();
  Open(output);
  AudioSource* s = AddSource(ToneClip("Tone", c.clipSeconds));
  s->SetPitch(c.pitch);
  s->SetLoop(c.loop);
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  // The empty clip asks for 0 frames here: it counts as playing right after Play and ends in its
  // first frame.
  Step(c.framesStillPlaying);
  EXPECT_TRUE(s->isPlaying()) << "after " << c.framesStillPlaying << " frames";
  if (c.framesStopped < 0) return;
  // Both counts start at Play, so only the difference is stepped. For the first row that is 9
  // frames, then 10 - 9 = 1 more.
  Step(c.framesStopped - c.framesStillPlaying);
  EXPECT_FALSE(s->isPlaying()) << "after " << c.framesStopped << " frames";
  EXPECT_EQ(s->voiceCount(), 0);
}

// The frame counts are clip length / pitch / 0.1 s: 1 s at pitch 0.5 lasts 2 s, so it plays after
// 19 frames and has stopped after 20. The 0.25 s clip ends inside its third frame. Combine runs
// each row on both outputs, so the two must agree on every count.
INSTANTIATE_TEST_SUITE_P(
    Table, SourceLength,
    ::testing::Combine(
        ::testing::Values(Output::kSilent, Output::kOpenAl),
        ::testing::Values(LengthCase{"one_second_at_pitch_1", 1.0, 1, false, 9, 10},
                          LengthCase{"pitch_2_halves_it", 1.0, 2, false, 4, 5},
                          LengthCase{"pitch_half_doubles_it", 1.0, 0.5f, false, 19, 20},
                          LengthCase{"short_clip_ends_on_time", 0.25, 1, false, 2, 3},
                          LengthCase{"loop_keeps_playing", 0.3, 1, true, 50, -1},
                          LengthCase{"pitch_0_holds_it", 0.2, 0, false, 30, -1},
                          LengthCase{"empty_clip_stops_in_its_first_frame", 0.0, 1, false, 0, 1})),
    [](const auto& info) {
      // std::get is used in place of a structured binding because the preprocessor would split the
      // macro's arguments at the comma between the square brackets.
      return OutputName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
    });

class SourceStates : public AudioSourceStates, public ::testing::WithParamInterface<Output> {};

TEST_P(SourceStates, PlayStopPauseAndUnPause) {
  Open(GetParam());
  AudioSource* s = AddSource(ToneClip("Tone", 1.0));
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  Step(3);
  EXPECT_NEAR(s->time(), 0.3f, 1e-4f);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  // Twenty frames are twice the clip's length, so a source that kept counting while paused would
  // have ended long before UnPause.
  Step(20);
  EXPECT_NEAR(s->time(), 0.3f, 1e-4f) << "a paused source keeps its place";
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  Step(6);
  EXPECT_TRUE(s->isPlaying());
  Step(1);
  EXPECT_FALSE(s->isPlaying()) << "0.3 s before the pause and 0.7 s after it";

  s->Play();
  Step(2);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0);
  s->Play();
  // Nine frames tell a restart from a resume: from 0 the clip reaches 0.9 s and still plays, while
  // from the earlier 0.2 s it would have passed its end at 1 s.
  Step(9);
  EXPECT_TRUE(s->isPlaying()) << "Play starts the clip from its start again";
}

TEST_P(SourceStates, PitchChangedMidwayMovesTheEnd) {
  Open(GetParam());
  AudioSource* s = AddSource(ToneClip("Tone", 1.0));
  s->Play();
  Step(5);  // half the clip at pitch 1
  s->SetPitch(0.5f);
  // The remaining 0.5 s of clip takes 0.5 / 0.5 = 1 s at the new pitch, which is ten frames. An
  // end time fixed when Play was called would stop the source after five.
  Step(9);
  EXPECT_TRUE(s->isPlaying());
  Step(1);
  EXPECT_FALSE(s->isPlaying()) << "the second half took 1 s at half pitch";
}

TEST_P(SourceStates, OneShotsOverlapAndEndOnTheirOwn) {
  Open(GetParam());
  // The source has no clip of its own; one-shots bring theirs, and isPlaying stays true while one
  // of them still sounds.
  AudioSource* s = AddSource(nullptr);
  s->PlayOneShot(ToneClip("Short", 0.3));
  s->PlayOneShot(ToneClip("Long", 0.6));
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->voiceCount(), 2);
  Step(3);
  EXPECT_EQ(s->voiceCount(), 1);
  EXPECT_TRUE(s->isPlaying());
  Step(3);
  EXPECT_EQ(s->voiceCount(), 0);
  EXPECT_FALSE(s->isPlaying());

  s->SetClip(ToneClip("Music", 5.0));
  s->SetLoop(true);
  s->Play();
  s->PlayOneShot(ToneClip("Click", 0.1));
  Step(2);
  EXPECT_EQ(s->voiceCount(), 1) << "the click ended; the music plays on";
  // The new click has not had a frame yet when Stop is called, so the count of 0 cannot come from
  // the click ending by itself.
  s->PlayOneShot(ToneClip("Click", 0.1));
  s->Stop();
  EXPECT_EQ(s->voiceCount(), 0) << "stop cuts one-shots too";
}

class PlayOnFirstUpdate : public Component {
  MZ_COMPONENT(PlayOnFirstUpdate)
 public:
  AudioSource* source = nullptr;
  void Update() override {
    // The pointer is cleared as it is read, so Play is called in the first update only and not
    // again in each later frame.
    if (source) std::exchange(source, nullptr)->Play();
  }
};

TEST_P(SourceStates, SoundStartedInUpdateCountsFromTheNextFrame) {
  Open(GetParam());
  AudioSource* s = AddSource(ToneClip("Tone", 0.5));
  CreateObject("Player")->AddComponent<PlayOnFirstUpdate>()->source = s;
  // Play is called during this frame, so its 0.1 s is not counted. The 0.5 s clip then needs five
  // full frames and ends in the sixth frame overall, whereas a Play called between frames counts
  // from the very next Step.
  Step();
  EXPECT_EQ(s->time(), 0) << "the frame's time passed before the sound began";
  Step(4);
  EXPECT_TRUE(s->isPlaying());
  Step();
  EXPECT_FALSE(s->isPlaying());
}

TEST_P(SourceStates, SoundRunsOnRealTimeWhileTheGameIsPaused) {
  Open(GetParam());
  AudioSource* s = AddSource(ToneClip("Tone", 0.5));
  // TearDown sets the scale back to 1, so the pause does not reach the tests that follow.
  Time::timeScale = 0;
  s->Play();
  Step(5);
  EXPECT_FALSE(s->isPlaying());
}

TEST_P(SourceStates, PlaysOnlyWhileEnabledOnAnActiveObject) {
  Open(GetParam());
  AudioSource* s = AddSource(ToneClip("Tone", 1.0));
  holder_->SetActive(false);
  s->Play();
  EXPECT_FALSE(s->isPlaying()) << "an inactive source does not play";
  // Set while the object is still hidden, so that showing it is what starts the sound; the earlier
  // Play on the inactive object was not kept for later.
  s->SetPlayOnAwake(true);
  holder_->SetActive(true);
  EXPECT_TRUE(s->isPlaying()) << "play-on-awake plays when the object is shown";
  Step(2);
  holder_->SetActive(false);
  EXPECT_FALSE(s->isPlaying()) << "hiding the object stops it";
  holder_->SetActive(true);
  // The source had played 0.2 s before it was hidden. Nine more frames would take a resumed clip
  // past 1 s, so still playing means it began again at 0.
  Step(9);
  EXPECT_TRUE(s->isPlaying()) << "and showing it again plays from the start";
}

TEST_P(SourceStates, MutedGroupsStillPlayAndEndOnTime) {
  Open(GetParam());
  // Both switches are off before either source plays, so the sources start muted. The effect must
  // still end after five frames and the looping music must go on, which shows that muting touches
  // loudness and not the course of playback.
  AudioSystem::Get().SetSoundOn(false);
  AudioSystem::Get().SetMusicOn(false);
  AudioSource* effect = AddSource(ToneClip("Effect", 0.5));
  AudioSource* music = holder_->AddComponent<AudioSource>();
  music->SetClip(ToneClip("Music", 0.5));
  music->SetGroup(AudioGroup::kMusic);
  music->SetLoop(true);
  effect->Play();
  music->Play();
  Step(4);
  EXPECT_TRUE(effect->isPlaying());
  Step(1);
  EXPECT_FALSE(effect->isPlaying());
  EXPECT_TRUE(music->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Outputs, SourceStates, ::testing::Values(Output::kSilent, Output::kOpenAl),
                         [](const auto& info) { return OutputName(info.param); });

TEST(AudioSystem, OpenAlOpensItsNullDeviceInTests) {
  // This test does not use the fixture, so it chooses the null driver itself, before OpenAL is
  // opened. The last argument 0 keeps a value that is already set. It also has to call Close on
  // its own.
  setenv("ALSOFT_DRIVERS", "null", 0);
  AudioSystem& a = AudioSystem::Open();
  EXPECT_STREQ(a.backendName(), "openal");
  EXPECT_FALSE(a.audible()) << "the null device renders into nothing";
  AudioSystem::Close();
  EXPECT_STREQ(AudioSystem::Open({.silent = true}).backendName(), "silent");
  AudioSystem::Close();
}

// ---- what reaches the output ---------------------------------------------------------------------

TEST_F(AudioTest, GainIsVolumeTimesGroupTimesMasterAndZeroWhenMuted) {
  RecordingBackend* out = OpenRecording();
  AudioSystem& sys = AudioSystem::Get();
  AudioSource* s = AddSource(ToneClip("Music", 5));
  s->SetGroup(AudioGroup::kMusic);
  s->SetVolume(0.5f);
  sys.SetMasterVolume(0.8f);
  sys.SetGroupVolume(AudioGroup::kMusic, 0.5f);
  s->Play();
  // 0.5 for the source, 0.5 for the group and 0.8 for the master multiply to 0.2.
  EXPECT_FLOAT_EQ(out->last().settings.gain, 0.2f);
  sys.SetMusicOn(false);
  // A change made on the system reaches playing voices with the next frame, so a Step stands
  // between the switch and the check. SetMute on the source, further down, is checked without one
  // and so must arrive at once.
  Step();
  EXPECT_EQ(out->last().settings.gain, 0) << "a mute reaches playing voices in the same frame";
  sys.SetSoundOn(false);
  sys.SetMusicOn(true);
  Step();
  EXPECT_FLOAT_EQ(out->last().settings.gain, 0.2f) << "the effects switch leaves music alone";
  s->SetMute(true);
  EXPECT_EQ(out->last().settings.gain, 0);
}

TEST_F(AudioTest, PitchLoopHoldAndPlaceReachTheOutput) {
  RecordingBackend* out = OpenRecording();
  AudioSource* s = AddSource(ToneClip("Tone", 2));
  s->SetPitch(0.75f);
  s->Play();
  EXPECT_FLOAT_EQ(out->last().settings.pitch, 0.75f);
  EXPECT_FALSE(out->last().settings.loop);
  s->SetLoop(true);
  EXPECT_TRUE(out->last().settings.loop);
  // The output is asked to pause the voice, and a pitch above 0 lets the same voice go on; no new
  // voice is started for this.
  s->SetPitch(0);
  EXPECT_TRUE(out->last().paused) << "pitch 0 holds the voice";
  s->SetPitch(1);
  EXPECT_FALSE(out->last().paused);
  Step(5);
  s->SetTime(1.5f);
  // Voice ids rise and the map is sorted by them, so begin() is the voice from Play and last() the
  // one started by the jump. The old voice must be stopped, or two copies of the clip would sound
  // at once.
  EXPECT_TRUE(out->voices.begin()->second.stopped);
  EXPECT_DOUBLE_EQ(out->last().offset, 1.5) << "a jump restarts the voice at the new place";
  EXPECT_EQ(out->sounding(), 1);
}

TEST_F(AudioTest, SpatialSourcesFollowTheirObjectAndTheListenerItsOwn) {
  RecordingBackend* out = OpenRecording();
  SceneObject* camera = CreateObject("Camera");
  camera->transform().SetPosition({0, 5, -8});
  // A yaw of 90 degrees turns the forward direction from +z to +x, which is why the check below
  // expects x to be 1.
  camera->transform().SetEulerAngles({0, 90, 0});
  camera->AddComponent<AudioListener>();
  AudioSource* horn = AddSource(ToneClip("Horn", 5));
  horn->SetSpatial(true, 2, 60);
  holder_->transform().SetPosition({5, 0, 40});
  horn->Play();
  EXPECT_TRUE(out->last().settings.spatial);
  EXPECT_EQ(out->last().settings.minDistance, 2);
  // The object moves after Play, so the new position can only reach the voice through the update
  // in the next frame.
  holder_->transform().SetPosition({5, 0, 20});  // the train comes closer
  Step();
  EXPECT_EQ(out->last().settings.position, Vector3(5, 0, 20));
  EXPECT_EQ(out->listenerPosition, Vector3(0, 5, -8));
  EXPECT_NEAR(out->listenerForward.x, 1, 1e-5f) << "the listener faces where its object faces";
}

TEST_F(AudioTest, BusyPoolPlayerIsCutForTheNewSound) {
  // The game's one-shot pool: the first free player, else the first one, cut.
  RecordingBackend* out = OpenRecording();
  std::vector<AudioSource*> pool;
  for (int i = 0; i < 3; ++i) pool.push_back(holder_->AddComponent<AudioSource>());
  auto play = [&](AudioClipHandle clip) {
    // Starts from the first player as the fallback; the loop replaces it with the first idle one
    // it finds. SetClip and Play then run on it whether or not it was busy.
    AudioSource* p = pool[0];
    for (AudioSource* s : pool)
      if (!s->isPlaying()) {
        p = s;
        break;
      }
    p->SetClip(std::move(clip));
    p->Play();
    return p;
  };
  // No frame is stepped, so all three 1 s clips are still playing when the fourth sound is asked
  // for and no player is free.
  for (int i = 0; i < 3; ++i) play(ToneClip("Busy" + std::to_string(i), 1));
  AudioSource* cut = play(ToneClip("New", 1));
  EXPECT_EQ(cut, pool[0]);
  EXPECT_EQ(cut->clip()->name(), "New");
  EXPECT_EQ(out->sounding(), 3) << "the first player's old sound was stopped";
}

TEST_F(AudioTest, SourcesCarryOnWhenTheOutputIsReopened) {
  // The returned pointer is dropped on purpose: the next OpenRecording replaces this output, and
  // only the newer one may be asked about its voices.
  OpenRecording();
  AudioSource* s = AddSource(ToneClip("Tone", 1));
  s->Play();
  Step(4);
  RecordingBackend* fresh = OpenRecording();
  // The new voice starts at 0.4 s, the place before this frame's time is added. The frame then
  // brings the source to 0.5 s, four more to 0.9 s and the last one to the end at 1 s, so changing
  // the output costs no time.
  Step();
  ASSERT_EQ(fresh->voices.size(), 1u);
  EXPECT_NEAR(fresh->last().offset, 0.4, 1e-6) << "the voice comes back where the source is";
  Step(4);
  EXPECT_TRUE(s->isPlaying());
  Step();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(fresh->last().stopped);
}

}  // namespace
}  // namespace mz::test
