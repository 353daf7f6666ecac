// Animator: triggers move a dialog between its states, clip ends move it on and fire events, real
// time keeps dialogs moving while the game is paused, and triggers never linger.
#include "anim_fixture.h"
#include "engine/anim/anim_library.h"
#include "engine/anim/register_anim_components.h"
#include "engine/core/component_registry.h"
#include "engine/core/prefab.h"

namespace mz::test {
namespace {

// Drives an Animator frame by frame through small controllers and checks its state, its pose and
// the events it fires. SetTrigger only records a request; the next Step acts on it and enters the
// new state at time 0, so a clip of 0.2 s needs the trigger's frame and then two frames of 0.1 s
// to end. Most tests share one dialog controller, whose states scale the object "Body", so
// BodyScale tells how far a clip has run. The others build their own controllers for a menu page
// and for a fade between two held poses.
std::shared_ptr<AnimationClip> ScaleClip(std::string name, float from, float to, float length) {
  auto c = std::make_shared<AnimationClip>(std::move(name));
  // With length 0 both keys fall on time 0. The callers then pass the same value for from and to,
  // so the pose is the same whichever key counts.
  c->Scale("Body").Key(0, Vector3::one() * from).Key(length, Vector3::one() * to);
  return c;
}

/// The dialog box of the game's screens: opens in 0.2 s, closes in 0.2 s, then fires "OnClosed".
ControllerHandle DialogController() {
  auto c = std::make_shared<AnimatorController>("TestDialog");
  // Hidden comes first and is the state a new Animator reports before any trigger. Its scale of 0
  // equals the last key of Close, so the way back to Hidden causes no jump in the pose.
  c->AddState("Hidden", ScaleClip("TestDialogHidden", 0, 0, 0));
  c->AddState("Open", ScaleClip("TestDialogOpen", 0, 1, 0.2f));
  c->AddState("Shown", ScaleClip("TestDialogShown", 1, 1, 0));
  c->AddState("Close", ScaleClip("TestDialogClose", 1, 0, 0.2f)).endEvent = "OnClosed";
  c->AddTransition("Hidden", "TriOpen", "Open");
  c->AddExitTransition("Open", "Shown");
  // Both Open and Shown answer TriClose, which lets a dialog be closed while it is still opening.
  // Hidden has no such transition, so the trigger finds no taker there.
  c->AddTransition("Open", "TriClose", "Close");
  c->AddTransition("Shown", "TriClose", "Close");
  c->AddExitTransition("Close", "Hidden");
  c->AddTransition(std::string(kAnyState), "TriReset", "Hidden");
  // EXPECT is needed here because gtest's ASSERT macros return without a value and so do not
  // compile in a function that returns a handle.
  EXPECT_EQ(c->Validate(), "");
  return c;
}

class AnimatorTest : public AnimTest {
 protected:
  // The mode is set before the controller, and the default is real time, so tests that change
  // Time::timeScale still see this dialog move.
  Animator* MakeDialog(AnimUpdateMode mode = AnimUpdateMode::kUnscaledTime) {
    auto* a = root_->AddComponent<Animator>();
    a->updateMode = mode;
    a->SetController(DialogController());
    return a;
  }
  float BodyScale() const { return body_->transform().localScale().x; }
};

// ---- triggers and states as scripts -------------------------------------------------------------

struct Beat {
  const char* action;  // a trigger name, "frame" (0.1 s), "hide" or "show"
  const char* state;   // the current state after it
};

struct TriggerCase {
  const char* name;
  std::vector<Beat> beats;
};

void PrintTo(const TriggerCase& c, std::ostream* os) { *os << c.name; }

class AnimatorTriggers : public AnimatorTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(AnimatorTriggers, MoveTheDialogBetweenItsStates) {
  Animator* a = MakeDialog();
  int i = 0;
  for (const Beat& b : GetParam().beats) {
    std::string action = b.action;
    // "frame", "hide" and "show" are reserved words of these scripts; any other action goes to
    // SetTrigger as it is, including names the controller does not know. The state is checked
    // after every beat, so a script also proves that setting a trigger changes nothing until the
    // next frame.
    if (action == "frame") Step();
    else if (action == "hide") root_->SetActive(false);
    else if (action == "show") root_->SetActive(true);
    else a->SetTrigger(action);
    EXPECT_EQ(a->currentStateName(), b.state) << "after beat " << i << " (" << action << ")";
    ++i;
  }
}

// Two rows need a closer look. With TriOpen and TriClose both set in Hidden, one frame ends in
// Close: the first trigger leads to Open and the second leads on from there in the same step. In
// the dropped-trigger row, TriClose is spent by a frame in which Hidden has no use for it; had it
// been kept, it would have closed the dialog as soon as Open was entered, and the script would
// never reach Shown.
INSTANTIATE_TEST_SUITE_P(
    Scripts, AnimatorTriggers,
    ::testing::Values(
        TriggerCase{"starts_in_the_default_state", {{"frame", "Hidden"}}},
        TriggerCase{"trigger_takes_effect_at_the_next_step",
                    {{"TriOpen", "Hidden"}, {"frame", "Open"}, {"frame", "Open"}, {"frame", "Shown"}}},
        TriggerCase{"close_runs_back_to_hidden",
                    {{"TriOpen", "Hidden"}, {"frame", "Open"}, {"frame", "Open"}, {"frame", "Shown"},
                     {"TriClose", "Shown"}, {"frame", "Close"}, {"frame", "Close"}, {"frame", "Hidden"}}},
        TriggerCase{"close_while_opening_interrupts",
                    {{"TriOpen", "Hidden"}, {"frame", "Open"}, {"TriClose", "Open"}, {"frame", "Close"}}},
        TriggerCase{"two_triggers_in_one_frame_take_turns",
                    {{"TriOpen", "Hidden"}, {"TriClose", "Hidden"}, {"frame", "Close"}}},
        TriggerCase{"unwanted_trigger_is_dropped_not_kept",
                    {{"TriClose", "Hidden"}, {"frame", "Hidden"}, {"TriOpen", "Hidden"}, {"frame", "Open"},
                     {"frame", "Open"}, {"frame", "Shown"}, {"frame", "Shown"}}},
        TriggerCase{"unknown_trigger_changes_nothing", {{"TriNothing", "Hidden"}, {"frame", "Hidden"}}},
        TriggerCase{"reset_from_any_state",
                    {{"TriOpen", "Hidden"}, {"frame", "Open"}, {"frame", "Open"}, {"frame", "Shown"},
                     {"TriReset", "Shown"}, {"frame", "Hidden"}}},
        TriggerCase{"trigger_set_while_hidden_waits_for_the_show",
                    {{"hide", "Hidden"}, {"TriOpen", "Hidden"}, {"frame", "Hidden"}, {"show", "Hidden"},
                     {"frame", "Open"}}},
        TriggerCase{"showing_again_starts_from_the_default_state",
                    {{"TriOpen", "Hidden"}, {"frame", "Open"}, {"hide", "Open"}, {"show", "Hidden"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- clip ends ----------------------------------------------------------------------------------

TEST_F(AnimatorTest, CloseEndsWithItsEventOnceAndThePoseOfItsLastKey) {
  Animator* a = MakeDialog();
  int closed = 0;
  a->AddEventHandler("OnClosed", [&](const AnimationEvent&) { ++closed; });
  // Play enters Shown directly, without the opening clip, so the test starts from full scale.
  a->Play("Shown");
  Step();
  EXPECT_EQ(BodyScale(), 1);
  a->SetTrigger("TriClose");
  // The first frame enters Close at time 0 and the second brings it to 0.1 s, half of the clip,
  // hence a scale of 0.5. The third reaches 0.2 s, where the event fires and the exit transition
  // leads to Hidden.
  Step(2);
  EXPECT_NEAR(BodyScale(), 0.5f, 1e-4f);
  EXPECT_EQ(closed, 0);
  Step();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(BodyScale(), 0);
  EXPECT_TRUE(a->IsInState("Hidden"));
  // Five more frames in Hidden would expose an event that repeats after its clip has ended. The
  // list in fader_ shows that the same single event also reached a component, not just the handler
  // added above.
  Step(5);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(fader_->heard, std::vector<std::string>{"OnClosed"});
}

/// The main page: its "Play" transition ends by starting the run.
class PageMainGame : public Component, public AnimationEventReceiver {
  MZ_COMPONENT(PageMainGame)
 public:
  int started = 0;
  int64_t startFrame = -1;
  // The receiver gets the event by name and ignores other names. The frame number is kept so the
  // test can tell the exact frame of the call, not just that it came.
  void OnAnimationEvent(const AnimationEvent& e) override {
    if (e.functionName != "StartMainGame") return;
    ++started;
    startFrame = Time::frameCount;
  }
};

TEST_F(AnimatorTest, PlayTransitionCallsStartMainGameWhenItEnds) {
  auto menu = std::make_shared<AnimationClip>("TestMenuIdle", WrapMode::kLoop);
  menu->Position("Body").Key(0, Vector3(0, 0, 0)).Key(1, Vector3(0, 0.2f, 0));
  auto play = std::make_shared<AnimationClip>("TestMenuPlay");
  play->Position("Body").Key(0, Vector3(0, 0, 0)).Key(0.5f, Vector3(0, -3, 0));
  auto c = std::make_shared<AnimatorController>("TestPage");
  c->AddState("Menu", menu);
  c->AddState("Play", play).endEvent = "StartMainGame";
  // Game has no clip. It gives the exit transition a place to rest, so the end of Play cannot come
  // round a second time.
  c->AddState("Game");
  c->AddTransition("Menu", "TriPlay", "Play");
  c->AddExitTransition("Play", "Game");
  c->AddTransition(std::string(kAnyState), "TriReset", "Menu");

  auto* page = root_->AddComponent<PageMainGame>();
  auto* a = root_->AddComponent<Animator>();
  a->SetController(c);
  Step(3);
  a->SetTrigger("TriPlay");
  // The trigger's frame enters Play at time 0 and four more bring it to 0.4 s of 0.5 s, so nothing
  // may have fired yet. The next frame is number 3 + 1 + 5 = 9.
  Step(5);
  EXPECT_EQ(page->started, 0) << "not before the transition has run its course";
  Step();
  EXPECT_EQ(page->started, 1);
  EXPECT_EQ(page->startFrame, 9) << "three idle frames, the trigger's frame, then 0.5 s";
  EXPECT_TRUE(a->IsInState("Game"));
  Step(10);
  EXPECT_EQ(page->started, 1);
  a->SetTrigger("TriReset");
  Step();
  EXPECT_TRUE(a->IsInState("Menu"));
}

// ---- time ---------------------------------------------------------------------------------------

TEST_F(AnimatorTest, DialogsMoveOnRealTimeWhileTheGameIsPaused) {
  Animator* dialog = MakeDialog(AnimUpdateMode::kUnscaledTime);
  // The second Animator sits on another object with a "Body" child of its own, so both run the
  // same kind of controller without moving each other's object. Its updateMode is left alone, and
  // the checks below show that it follows game time.
  SceneObject* other = CreateObject("Other");
  CreateObject("Body", &other->transform());
  auto* scaled = other->AddComponent<Animator>();
  scaled->SetController(DialogController());

  Time::timeScale = 0;
  dialog->SetTrigger("TriOpen");
  scaled->SetTrigger("TriOpen");
  // One frame to take the trigger and one of 0.1 s put the real-time dialog halfway through
  // opening. The other also takes its trigger, since it is in Open at the end, but its clip stays
  // at time 0.
  Step(2);
  EXPECT_NEAR(BodyScale(), 0.5f, 1e-4f);
  EXPECT_EQ(scaled->currentStateTime(), 0) << "game time stands still";
  Step(2);
  EXPECT_TRUE(dialog->IsInState("Shown"));
  EXPECT_TRUE(scaled->IsInState("Open"));
}

TEST_F(AnimatorTest, FadedTransitionEndsOnTheNewStatesPose) {
  auto c = std::make_shared<AnimatorController>("TestFade");
  c->AddState("Low", HoldClip("TestFadeLow", 0));
  c->AddState("High", HoldClip("TestFadeHigh", 4));
  // The last argument is the length of the fade in seconds. At 0.2 s of 0.4 s the pose is halfway
  // between the held values 0 and 4, so BodyX reads 2; two more frames complete the fade and the
  // value must then be exactly 4.
  c->AddTransition("Low", "TriUp", "High", 0.4f);
  auto* a = root_->AddComponent<Animator>();
  a->SetController(c);
  Step();
  a->SetTrigger("TriUp");
  Step(3);  // the trigger's frame, then 0.2 s into the fade
  EXPECT_TRUE(a->IsInState("High")) << "the state changes at the transition; the fade smooths the pose";
  EXPECT_TRUE(a->isInTransition());
  EXPECT_NEAR(BodyX(), 2, 1e-3f);
  Step(2);
  EXPECT_FALSE(a->isInTransition());
  EXPECT_EQ(BodyX(), 4);
}

TEST_F(AnimatorTest, CopiesFindTheirControllerByName) {
  // Both registrations come before Instantiate, so the component types on root_ are known by the
  // time the copy is made.
  RegisterAnimComponents();
  ComponentRegistry::Add<Fader>();
  MakeDialog();
  SceneObject* copy = Instantiate(root_);
  auto* a = copy->GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  // Comparing handles shows that the copy shares the controller found under its name and has not
  // been given a second one with equal content. The trigger below then proves that the copy can
  // run it.
  EXPECT_EQ(a->controllerAsset(), AnimLibrary::FindController("TestDialog"));
  a->SetTrigger("TriOpen");
  Step();
  EXPECT_TRUE(a->IsInState("Open"));
}

}  // namespace
}  // namespace mz::test
