// Animation: clip time under speed, wrap mode and time scale; events; cross-fades; a new play
// replacing the old; animatable properties; copies.
#include "anim_fixture.h"
#include "engine/anim/register_anim_components.h"
#include "engine/core/component_registry.h"
#include "engine/core/prefab.h"

namespace mz::test {
namespace {

// ---- clip time as a table ------------------------------------------------------------------------

struct PlayCase {
  // Doubles as the end of the test's name: unique, with only letters, digits and underscores.
  const char* name;
  WrapMode wrap;
  float speed;
  float startTime;
  float timeScale;
  AnimUpdateMode mode;
  int frames;  // of 0.1 s of real time
  // Also the expected x of "Body", since the ramp clip's x equals its time.
  float expectedTime;
  bool expectedPlaying;
};

void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

// AnimTest is already a GoogleTest fixture, so only the parameter interface is added to it.
class AnimationPlayback : public AnimTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(AnimationPlayback, ReachesTheExpectedTimeAndPose) {
  const PlayCase& c = GetParam();
  auto* anim = root_->AddComponent<Animation>();
  anim->updateMode = c.mode;
  auto clip = RampClip("Ramp");
  // The clip is made with the default wrap mode, once. The rows that loop therefore also show that
  // the mode given to Play wins over the clip's own.
  ASSERT_TRUE(anim->Play(clip, {.speed = c.speed, .wrapMode = c.wrap, .time = c.startTime}));
  // A global setting; the fixture's TearDown puts it back to 1 for the next test.
  Time::timeScale = c.timeScale;
  Step(c.frames);
  // The state can still be asked for after its clip has ended, which the rows that expect no
  // playing depend on.
  AnimationState* s = anim->GetState("Ramp");
  EXPECT_NEAR(s->time(), c.expectedTime, 1e-4f);
  EXPECT_EQ(anim->isPlaying(), c.expectedPlaying);
  EXPECT_EQ(s->isPlaying(), c.expectedPlaying);
  EXPECT_NEAR(BodyX(), c.expectedTime, 1e-4f) << "the pose is the clip at its time";
}

using enum WrapMode;
constexpr AnimUpdateMode kScaled = AnimUpdateMode::kNormal;
constexpr AnimUpdateMode kReal = AnimUpdateMode::kUnscaledTime;

// The expected time is the start time plus frames x 0.1 s x speed, times the time scale for clips
// on game time. The wrap mode then applies: 13 frames make 1.3 s, which a one-second loop turns
// into 0.3, while a clip played once stops at 1. At half speed, 30 frames make 1.5 s and so 0.5 in
// the loop. Backwards from 1, 4 frames give 0.6, and 11 frames would pass the start, so the clip
// stops at 0.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimationPlayback,
    ::testing::Values(PlayCase{"once_advances", kOnce, 1, 0, 1, kScaled, 5, 0.5f, true},
                      PlayCase{"once_ends_on_its_length", kOnce, 1, 0, 1, kScaled, 10, 1, false},
                      PlayCase{"once_holds_its_last_pose", kOnce, 1, 0, 1, kScaled, 14, 1, false},
                      PlayCase{"loop_wraps", kLoop, 1, 0, 1, kScaled, 13, 0.3f, true},
                      PlayCase{"double_speed_runs_twice_as_far", kOnce, 2, 0, 1, kScaled, 4, 0.8f, true},
                      PlayCase{"double_speed_ends_in_half_the_time", kOnce, 2, 0, 1, kScaled, 5, 1, false},
                      PlayCase{"half_speed_loop", kLoop, 0.5f, 0, 1, kScaled, 30, 0.5f, true},
                      PlayCase{"starts_at_the_given_time", kOnce, 1, 0.5f, 1, kScaled, 2, 0.7f, true},
                      PlayCase{"backwards_from_the_end", kOnce, -1, 1, 1, kScaled, 4, 0.6f, true},
                      PlayCase{"backwards_ends_at_the_start", kOnce, -1, 1, 1, kScaled, 11, 0, false},
                      PlayCase{"paused_game_holds_a_game_time_clip", kOnce, 1, 0, 0, kScaled, 5, 0, true},
                      PlayCase{"real_time_clip_runs_while_paused", kOnce, 1, 0, 0, kReal, 5, 0.5f, true},
                      PlayCase{"slow_motion", kOnce, 1, 0, 0.5f, kScaled, 4, 0.2f, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- events -------------------------------------------------------------------------------------

std::shared_ptr<AnimationClip> WithEvents(std::shared_ptr<AnimationClip> c,
                                          std::initializer_list<std::pair<float, const char*>> events) {
  // Adds to the clip that was passed in and returns the same pointer, so the call can be wrapped
  // around a new clip right where it is played.
  for (auto& [t, name] : events) c->AddEvent(t, name);
  return c;
}

TEST_F(AnimTest, EventsFireOnceEachEvenWhenAFrameJumpsOverSeveral) {
  auto* anim = root_->AddComponent<Animation>();
  std::vector<std::string> log;
  anim->AddEventHandler([&](const AnimationEvent& e) { log.push_back(e.functionName); });
  anim->Play(WithEvents(RampClip("Ramp"), {{0, "start"}, {0.05f, "a"}, {0.1f, "b"}, {0.15f, "c"}, {0.2f, "d"},
                                           {1, "end"}}));
  struct Beat {
    float dt;
    std::vector<std::string> fired;
  };
  // The frames end at 0.02, 0.32, 0.62 and 0.92 s, and the fifth stops at the clip's length of 1.
  // The second jumps over four events, which must all come, in order of time. The last frame shows
  // that "end" does not fire again once the clip is over.
  const Beat beats[] = {{0.02f, {"start"}}, {0.3f, {"a", "b", "c", "d"}}, {0.3f, {}},
                        {0.3f, {}},         {0.3f, {"end"}},            {0.3f, {}}};
  for (const Beat& b : beats) {
    // Emptied before each frame, so that each comparison sees the events of one frame only.
    log.clear();
    Step(1, b.dt);
    EXPECT_EQ(log, b.fired) << "at time " << anim->GetState("Ramp")->time();
  }
  // The fader was never registered as a handler; it hears the events because it is a receiver on
  // the same object.
  EXPECT_EQ(fader_->heard, (std::vector<std::string>{"start", "a", "b", "c", "d", "end"}))
      << "components on the object hear the same events";
}

TEST_F(AnimTest, LoopFiresItsEventsOnEveryLapItPasses) {
  auto* anim = root_->AddComponent<Animation>();
  anim->updateMode = AnimUpdateMode::kUnscaledTime;  // real time is not clamped, so one frame spans laps
  anim->Play(WithEvents(RampClip("Lap", WrapMode::kLoop, 0.5f), {{0, "start"}, {0.25f, "mid"}}));
  // A lap lasts 0.5 s, so 1.2 s passes "start" at 0, 0.5 and 1.0 and "mid" at 0.25 and 0.75. The
  // clip is then 0.2 s into its third lap, and the next 0.1 s passes only "mid".
  Step(1, 1.2f);
  EXPECT_EQ(fader_->heard, (std::vector<std::string>{"start", "mid", "start", "mid", "start"}));
  fader_->heard.clear();
  Step(1, 0.1f);
  EXPECT_EQ(fader_->heard, (std::vector<std::string>{"mid"}));
}

// ---- replacing and blending ---------------------------------------------------------------------

TEST_F(AnimTest, CrossFadeBlendsFromThePoseAndEndsOnTheNewClip) {
  auto* anim = root_->AddComponent<Animation>();
  auto a = HoldClip("HoldA", 0);
  a->Rotation("Body/Arm").Key(0, Vector3(0, 0, 0));
  auto b = HoldClip("HoldB", 10);
  b->Rotation("Body/Arm").Key(0, Vector3(0, 90, 0));
  anim->Play(a);
  // One frame puts the figure into the first clip's pose, which is what the fade starts from.
  Step();
  ASSERT_EQ(BodyX(), 0);

  anim->Play(b, {.wrapMode = WrapMode::kLoop, .fadeLength = 0.4f});
  // The old clip stops counting as playing as soon as the new one is asked for, even though the
  // fade has not begun to show.
  EXPECT_FALSE(anim->IsPlaying("HoldA"));
  EXPECT_TRUE(anim->IsPlaying("HoldB"));
  Step(2);  // halfway through the fade
  // 0.2 s of a 0.4 s fade is half, so x is 5 on the way from 0 to 10 and the arm has 45 of its 90
  // degrees left to turn.
  EXPECT_NEAR(BodyX(), 5, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(arm_->transform().localRotation(), Quaternion::Euler(0, 90, 0)), 45, 0.1f);

  // Now 0.5 s since the second Play, past the end of the fade. The exact comparison would fail if
  // a trace of the old pose were still mixed in.
  Step(3);
  EXPECT_EQ(BodyX(), 10) << "after the fade the pose is the new clip's, exactly";
  EXPECT_NEAR(Quaternion::Angle(arm_->transform().localRotation(), Quaternion::Euler(0, 90, 0)), 0, 0.05f);
}

TEST_F(AnimTest, NewPlayReplacesTheClipThatPlayed) {
  auto* anim = root_->AddComponent<Animation>();
  auto a = WithEvents(RampClip("Wave", WrapMode::kLoop), {{0.5f, "tick"}});
  // The arm's y equals the clip's time. The clip that replaces this one has no track for the arm,
  // so the 0.3 reached after three frames must remain.
  a->Position("Body/Arm").Key(0, Vector3(0, 0, 0)).Key(1, Vector3(0, 1, 0));
  anim->Play(a);
  Step(3);
  anim->Play(HoldClip("Hold", 7));
  // Had the old clip run on, it would have gone from 0.3 to 0.8 s and fired its "tick" at 0.5. The
  // new clip is 0.5 s long and loops, so it still counts as playing at the end of these frames.
  Step(5);
  EXPECT_FALSE(anim->IsPlaying("Wave"));
  EXPECT_TRUE(anim->IsPlaying("Hold"));
  EXPECT_EQ(BodyX(), 7);
  EXPECT_NEAR(arm_->transform().localPosition().y, 0.3f, 1e-4f) << "what only the old clip moved stays put";
  EXPECT_TRUE(fader_->heard.empty()) << "the replaced clip fires nothing more";
}

TEST_F(AnimTest, PlayByHandleRestartsWithTheGivenSpeedAndWrap) {
  auto* anim = root_->AddComponent<Animation>();
  auto jump = RampClip("Jump");
  anim->Play(jump, {.speed = 2, .wrapMode = WrapMode::kOnce});
  Step(3);
  // Three frames of 0.1 s at double speed. The speed changes how fast the time runs but not the
  // clip's length, which is still 1.
  EXPECT_NEAR(anim->GetState("Jump")->time(), 0.6f, 1e-4f);
  EXPECT_EQ(anim->GetState("Jump")->length(), 1);

  anim->Play("Jump");  // by name, while it plays: it goes on
  EXPECT_NEAR(anim->GetState("Jump")->time(), 0.6f, 1e-4f);

  anim->Play(jump, {.speed = 1, .wrapMode = WrapMode::kLoop});  // by handle: from the start
  // From the start at speed 1, 11 frames make 1.1 s and wrap to 0.1. Going on from 0.6 would give
  // 0.7, and keeping the old speed would give 0.2, so the result tells these apart.
  Step(11);
  EXPECT_TRUE(anim->isPlaying());
  EXPECT_NEAR(anim->GetState("Jump")->time(), 0.1f, 1e-4f);
  EXPECT_EQ(anim->clipCount(), 1) << "playing a clip again does not add it twice";
}

// ---- what a clip can drive ----------------------------------------------------------------------

TEST_F(AnimTest, DrivesAnimatableFloatsColoursAndActiveFlags) {
  auto* anim = root_->AddComponent<Animation>();
  auto clip = std::make_shared<AnimationClip>("Show");
  clip->Float("", "alpha").Key(0, 0.0f).Key(1, 1.0f);
  // The colour's alpha runs from 0 to 1 over the second, so it can be read as the clip's time,
  // like the float above.
  clip->ColorProperty("", "tint").Key(0, Color::clear()).Key(1, Color::white());
  // A flag does not blend: it keeps the value of the last key passed. It is still off at 0.3 s and
  // on at 0.6 s.
  clip->Active("Body/Arm").Key(0, false).Key(0.5f, true);
  clip->Position("Missing/Part").Key(0, Vector3(1, 1, 1));  // skipped: nothing by that name
  // The track without a target must not stop the others, which the checks below confirm.
  anim->Play(clip);
  Step(3);
  EXPECT_NEAR(fader_->alpha, 0.3f, 1e-4f);
  EXPECT_NEAR(fader_->tint.a, 0.3f, 1e-4f);
  EXPECT_FALSE(arm_->activeSelf());
  Step(3);
  EXPECT_TRUE(arm_->activeSelf());
}

// Starts a clip from inside a frame, in the update step, where the other tests call Play between
// frames.
class PlayOnFirstUpdate : public Component {
  MZ_COMPONENT(PlayOnFirstUpdate)
 public:
  Animation* target = nullptr;
  ClipHandle clip;
  void Update() override {
    // Taking the handle out leaves `clip` empty, so Play is called once. Playing by handle starts
    // from the beginning, so a call in each frame would hold the clip at time 0.
    if (clip) target->Play(std::exchange(clip, nullptr));
  }
};

TEST_F(AnimTest, ClipAskedForInUpdateShowsItsFirstPoseInThatFrame) {
  auto* anim = root_->AddComponent<Animation>();
  // Moved away from 0, so that the x of 0 after one frame can only come from the clip's first
  // pose.
  body_->transform().SetLocalPosition({5, 0, 0});
  auto* player = CreateObject("Player")->AddComponent<PlayOnFirstUpdate>();
  player->target = anim;
  player->clip = RampClip("Ramp");
  // The clip is asked for during this frame, so the frame shows time 0 and does not advance it.
  // The next one brings it to 0.1 s. A clip played between frames is already at 0.1 after its
  // first frame.
  Step();
  EXPECT_EQ(BodyX(), 0);
  EXPECT_EQ(anim->GetState("Ramp")->time(), 0);
  Step();
  EXPECT_NEAR(BodyX(), 0.1f, 1e-5f);
}

TEST_F(AnimTest, CopiesFindTheirClipsByName) {
  // The component types are registered before the object is copied. The fader belongs to the
  // tests, so it is added by hand.
  RegisterAnimComponents();
  ComponentRegistry::Add<Fader>();
  auto* anim = root_->AddComponent<Animation>();
  anim->AddClip(RampClip("CopiedRamp"));
  SceneObject* copy = Instantiate(root_);
  auto* copied = copy->GetComponent<Animation>();
  ASSERT_NE(copied, nullptr);
  EXPECT_TRUE(copied->IsPlaying("CopiedRamp")) << "the copy wakes and plays its default clip";
  Step(2);
  // Looked up below the copy, which has a "Body" of its own. Had the copy driven the original's by
  // mistake, the check on BodyX() would fail.
  EXPECT_NEAR(copy->GetChild("Body")->transform().localPosition().x, 0.2f, 1e-4f);
  EXPECT_EQ(BodyX(), 0) << "the original was not asked to play";
}

}  // namespace
}  // namespace mz::test
