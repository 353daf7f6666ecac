// The order of lifecycle calls, the fixed steps per frame, and activation through the hierarchy.
#include <functional>

#include "core_fixture.h"

namespace mz::test {
namespace {

// ---- the order of calls, as a table of scripts ---------------------------------------------------

// One beat of a script: an action on the object or component under test, then the calls it caused.
struct Beat {
  // Text that Lifecycle::Do compares with its list of known actions; a string it does not know
  // fails the test.
  const char* action;
  // The exact text TakeLog must give after the action: "label.Method" entries in call order with
  // one space between them. An empty string demands that nothing was called.
  const char* calls;
};

// One script. The name becomes the last part of the test's name, so it has to be unique in the
// table and made of letters, digits and underscores, as GoogleTest demands.
struct LifecycleCase {
  const char* name;
  std::vector<Beat> beats;
};

// GoogleTest finds this overload by argument lookup, so it must stay in the same namespace as the
// type. Without it a failure would print the parameter as raw bytes.
void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }

class Lifecycle : public CoreTest, public ::testing::WithParamInterface<LifecycleCase> {
 protected:
  // Runs one action against the single object and component of the script. The return type must
  // stay void because FAIL() returns from the function it stands in; for the same reason an
  // unknown action ends Do but not the test body that called it.
  void Do(const std::string& action) {
    if (action == "create") {
      obj_ = CreateObject("O");
    } else if (action == "create-inactive") {
      obj_ = CreateObject("O");
      // The object is off before any component exists on it, so a later "add" finds it inactive
      // and must log nothing.
      obj_->SetActive(false);
    } else if (action == "add") {
      comp_ = AddRecorder(obj_, "C");
    } else if (action == "add-disabled") {
      // Built by hand, because the component has to be disabled before it is attached. Added
      // enabled to an active object, it would log C.OnEnable at once.
      auto c = std::make_unique<Recorder>();
      c->label = "C";
      c->SetEnabled(false);
      // This overload takes a unique_ptr and hands back a base pointer. The cast holds because the
      // component was made as a Recorder just above.
      comp_ = static_cast<Recorder*>(obj_->AddComponent(std::move(c)));
    } else if (action == "activate") {
      obj_->SetActive(true);
    } else if (action == "deactivate") {
      obj_->SetActive(false);
    } else if (action == "enable") {
      comp_->SetEnabled(true);
    } else if (action == "disable") {
      comp_->SetEnabled(false);
    } else if (action == "destroy") {
      // Destruction waits for the end of the next frame, so comp_ still points to a live component
      // until a "frame" beat has run. No script may use it after that.
      Destroy(comp_);
    } else if (action == "destroy-object") {
      Destroy(obj_);
    } else if (action == "frame") {
      // One frame with the default delta. The expected strings rely on that frame holding exactly
      // one fixed step.
      Step();
    } else {
      FAIL() << "unknown action " << action;
    }
  }
  // Set by the create actions; a script must begin with one of them, since the other actions use
  // the pointer without a null check.
  SceneObject* obj_ = nullptr;
  Recorder* comp_ = nullptr;
};

// TakeLog empties the log as it reads it, so each beat is compared with its own calls and not with
// those of earlier beats.
TEST_P(Lifecycle, CallsComeInOrder) {
  int n = 0;
  for (const Beat& b : GetParam().beats) {
    Do(b.action);
    EXPECT_EQ(TakeLog(), b.calls) << "beat " << n << " (" << b.action << ")";
    // Counts beats from 0, because the same action often occurs several times in one script and
    // its name alone would not tell which beat failed.
    ++n;
  }
}

// Start comes once, ahead of the first fixed step, and not at the moment the component is added.
constexpr const char* kFirstFrame = "C.Start C.FixedUpdate C.Update C.LateUpdate";
constexpr const char* kFrame = "C.FixedUpdate C.Update C.LateUpdate";

// The scripts pin down a few rules. OnEnable needs both an active object and an enabled component,
// whichever comes last. Start waits for the first frame in which both hold: disabled before its
// first frame, a component still gets Start after "enable". Disabling twice logs once. Coming back
// after a pause logs OnEnable but neither Awake nor Start again.
INSTANTIATE_TEST_SUITE_P(
    Cases, Lifecycle,
    ::testing::Values(
        LifecycleCase{"CreatedActive",
                      {{"create", ""}, {"add", "C.Awake C.OnEnable"}, {"frame", kFirstFrame}, {"frame", kFrame}}},
        LifecycleCase{"InactiveThenActivated",
                      {{"create-inactive", ""},
                       {"add", ""},
                       {"frame", ""},
                       {"activate", "C.Awake C.OnEnable"},
                       {"frame", kFirstFrame}}},
        LifecycleCase{"AddedToARunningObject",
                      {{"create", ""}, {"frame", ""}, {"frame", ""}, {"add", "C.Awake C.OnEnable"}, {"frame", kFirstFrame}}},
        LifecycleCase{"DisabledThenReenabled",
                      {{"create", ""},
                       {"add", "C.Awake C.OnEnable"},
                       {"frame", kFirstFrame},
                       {"disable", "C.OnDisable"},
                       {"frame", ""},
                       {"disable", ""},
                       {"enable", "C.OnEnable"},
                       {"frame", kFrame}}},
        LifecycleCase{"DisabledBeforeItsFirstFrame",
                      {{"create", ""},
                       {"add", "C.Awake C.OnEnable"},
                       {"disable", "C.OnDisable"},
                       {"frame", ""},
                       {"enable", "C.OnEnable"},
                       {"frame", kFirstFrame}}},
        // Awake belongs to the object becoming active, not to the component being enabled.
        LifecycleCase{"AddedDisabledToAnActiveObject",
                      {{"create", ""},
                       {"add-disabled", "C.Awake"},
                       {"frame", ""},
                       {"enable", "C.OnEnable"},
                       {"frame", kFirstFrame}}},
        LifecycleCase{"DisabledOnAnInactiveObject",
                      {{"create-inactive", ""},
                       {"add-disabled", ""},
                       {"activate", "C.Awake"},
                       {"deactivate", ""},
                       {"enable", ""},
                       {"activate", "C.OnEnable"},
                       {"frame", kFirstFrame}}},
        LifecycleCase{"Deactivated",
                      {{"create", ""},
                       {"add", "C.Awake C.OnEnable"},
                       {"frame", kFirstFrame},
                       {"deactivate", "C.OnDisable"},
                       {"frame", ""},
                       {"activate", "C.OnEnable"},
                       {"frame", kFrame}}},
        LifecycleCase{"ComponentDestroyed",
                      {{"create", ""},
                       {"add", "C.Awake C.OnEnable"},
                       {"frame", kFirstFrame},
                       {"destroy", ""},  // takes effect at the end of the frame
                       {"frame", "C.FixedUpdate C.Update C.LateUpdate C.OnDisable C.OnDestroy"},
                       {"frame", ""}}},
        LifecycleCase{"ObjectDestroyed",
                      {{"create", ""},
                       {"add", "C.Awake C.OnEnable"},
                       {"frame", kFirstFrame},
                       {"destroy-object", ""},
                       {"frame", "C.FixedUpdate C.Update C.LateUpdate C.OnDisable C.OnDestroy"},
                       {"frame", ""}}},
        LifecycleCase{"DestroyedWhileDisabled",
                      {{"create", ""},
                       {"add", "C.Awake C.OnEnable"},
                       {"disable", "C.OnDisable"},
                       {"destroy-object", ""},
                       {"frame", "C.OnDestroy"}}},
        // Never woken, never told it goes.
        LifecycleCase{"DestroyedBeforeItEverWoke",
                      {{"create-inactive", ""}, {"add", ""}, {"destroy-object", ""}, {"frame", ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- fixed steps ------------------------------------------------------------------------------------

class FixedCounter : public Component {
  MZ_COMPONENT(FixedCounter)
 public:
  int fixed = 0;
  // The -1 here and in updateDelta is a value no frame produces, so a method that never ran shows
  // up in the comparison.
  float fixedDelta = -1;
  // Starts true and is combined with "and" in each step, so a single fixed step run without the
  // flag leaves it false for good.
  bool sawFixedFlag = true;
  float updateDelta = -1;
  void FixedUpdate() override {
    ++fixed;
    // Inside a fixed step Time::deltaTime must read as the step length, 0.02, whatever the frame's
    // own delta is.
    fixedDelta = Time::deltaTime;
    sawFixedFlag = sawFixedFlag && Time::inFixedTimeStep;
  }
  void Update() override { updateDelta = Time::deltaTime; }
};

// Time left over after the whole steps is carried to the next frame. With dt 0.05 the first frame
// takes 2 steps and keeps 0.01; the second has 0.06 and takes 3. With dt 2 the frame is cut to 1/3
// second, or 16 2/3 steps, so the running totals are 16, 33, 50 and 66, which gives 16, 17, 17,
// 16.
TEST_F(CoreTest, FixedStepsPerFrameFollowScaledTimeInStepsOfTwoHundredths) {
  struct Case {
    float dt;
    float timeScale;
    std::vector<int> perFrame;  // fixed steps in each frame, from the first on
  } cases[] = {
      {0.02f, 1, {1, 1, 1, 1}},
      {0.01f, 1, {0, 1, 0, 1}},
      {0.05f, 1, {2, 3, 2, 3}},
      {0.1f, 1, {5, 5, 5}},
      {1.0f / 60, 1, {0, 1, 1, 1, 1, 1, 0, 1}},  // 60 frames a second: 5 steps every 6 frames
      {0.04f, 0.5f, {1, 1, 1}},
      {0.02f, 0, {0, 0, 0}},
      {2.0f, 1, {16, 17, 17, 16}},  // a stall counts as a third of a second
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dt " << c.dt << " scale " << c.timeScale);
    // Each case must begin with no time carried over. Eight frames of 1/60 hold 6 2/3 steps, and
    // the remaining two thirds would shift the counts of the next case.
    Restart();
    auto* f = CreateObject("F")->AddComponent<FixedCounter>();
    // Set after Restart, so that restarting cannot undo it.
    Time::timeScale = c.timeScale;
    std::vector<int> got;
    for (size_t i = 0; i < c.perFrame.size(); ++i) {
      // The counter runs on over the whole case; the difference gives the steps of this one frame.
      int before = f->fixed;
      Step(1, c.dt);
      got.push_back(f->fixed - before);
    }
    EXPECT_EQ(got, c.perFrame);
    // With a time scale of 0 no fixed step runs and fixedDelta is still -1, so there is nothing to
    // check.
    if (f->fixed > 0) {
      EXPECT_FLOAT_EQ(f->fixedDelta, 0.02f);
      EXPECT_TRUE(f->sawFixedFlag);
    }
    // The cap applies to the real delta before scaling: dt 2 at scale 1 gives 1/3. At scale 0 the
    // result must be 0 and not the initial -1, which proves that Update still runs while time
    // stands still.
    EXPECT_FLOAT_EQ(f->updateDelta, std::min(c.dt, Time::maximumDeltaTime) * c.timeScale);
    // The flag must be down again once the frame is over, even after frames with many fixed steps.
    EXPECT_FALSE(Time::inFixedTimeStep);
  }
}

// ---- activation through the hierarchy ----------------------------------------------------------------

TEST_F(CoreTest, DeactivatingAParentDisablesTheWholeSubtree) {
  SceneObject* parent = CreateObject("P");
  SceneObject* child = CreateObject("C", &parent->transform());
  SceneObject* grandchild = CreateObject("G", &child->transform());
  AddRecorder(parent, "P");
  AddRecorder(child, "C");
  AddRecorder(grandchild, "G");
  // The objects are active, so each component wakes inside its own AddRecorder call and the log
  // follows the order of adding.
  EXPECT_EQ(TakeLog(), "P.Awake P.OnEnable C.Awake C.OnEnable G.Awake G.OnEnable");
  Step();
  // Drops the first frame, which holds the three Start calls, so that the later logs show only
  // what the activation changes cause.
  TakeLog();

  parent->SetActive(false);
  EXPECT_EQ(TakeLog(), "P.OnDisable C.OnDisable G.OnDisable");
  // Turning off the parent leaves the child's own flag alone; only the combined state through the
  // hierarchy changes.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_FALSE(grandchild->activeInHierarchy());
  Step();
  EXPECT_EQ(TakeLog(), "");
  EXPECT_EQ(engine_->steppingCount(), 0u);

  // A child switched off inside an inactive parent stays off when the parent comes back.
  child->SetActive(false);
  // The child was already off through its parent, so clearing its own flag must not send a second
  // OnDisable.
  EXPECT_EQ(TakeLog(), "");
  parent->SetActive(true);
  // The walk down from the parent stops at the child, which is off by itself, so the grandchild
  // stays off too.
  EXPECT_EQ(TakeLog(), "P.OnEnable");
  EXPECT_FALSE(grandchild->activeInHierarchy());
  child->SetActive(true);
  EXPECT_EQ(TakeLog(), "C.OnEnable G.OnEnable");
  Step();
  // Calls are grouped by step and not by component: every FixedUpdate comes before the first
  // Update. No Start appears, as all three had theirs in the first frame.
  EXPECT_EQ(TakeLog(),
            "P.FixedUpdate C.FixedUpdate G.FixedUpdate P.Update C.Update G.Update P.LateUpdate C.LateUpdate "
            "G.LateUpdate");
}

TEST_F(CoreTest, ReparentingFollowsTheNewParentsActiveState) {
  SceneObject* off = CreateObject("Off");
  off->SetActive(false);
  SceneObject* on = CreateObject("On");
  SceneObject* mover = CreateObject("Mover");
  AddRecorder(mover, "M");
  // Gives M its Start now, so that the last log of this test can show that moving about does not
  // bring it back.
  Step();
  TakeLog();

  mover->transform().SetParent(&off->transform());
  EXPECT_EQ(TakeLog(), "M.OnDisable");
  EXPECT_FALSE(mover->activeInHierarchy());
  mover->transform().SetParent(&on->transform());
  EXPECT_EQ(TakeLog(), "M.OnEnable");
  mover->transform().SetParent(nullptr);
  // With no parent the object is a root. It was active before and after the move, so nothing is
  // called.
  EXPECT_EQ(TakeLog(), "");
  EXPECT_TRUE(mover->activeInHierarchy());

  // An object that has never been active wakes when it moves under an active parent.
  SceneObject* sleeper = CreateObject("Sleeper", &off->transform());
  AddRecorder(sleeper, "S");
  EXPECT_EQ(TakeLog(), "");
  sleeper->transform().SetParent(&on->transform());
  EXPECT_EQ(TakeLog(), "S.Awake S.OnEnable");
  Step();
  // M had its Start long ago and only S gets one, before any fixed step of the frame. M runs ahead
  // of S because it was enabled earlier.
  EXPECT_EQ(TakeLog(), "S.Start M.FixedUpdate S.FixedUpdate M.Update S.Update M.LateUpdate S.LateUpdate");
}

// ---- which steps a component gets ----------------------------------------------------------------

// Each overrides a different subset of the steps; the engine walks only the overridden ones, and
// must not lose a step that comes from a base class or from a type that names itself by hand.
class OnlyLate : public Component {
  MZ_COMPONENT(OnlyLate)
 public:
  // This type has no label as a Recorder has, so it writes its log entry by hand.
  void LateUpdate() override { CallLog().push_back("OnlyLate.LateUpdate"); }
};
class OnlyFixed : public Component {
  MZ_COMPONENT(OnlyFixed)
 public:
  void FixedUpdate() override { CallLog().push_back("OnlyFixed.FixedUpdate"); }
};
// Overrides nothing itself. Looking only at what this class declares would find no steps, yet it
// must get all of Recorder's.
class StepsFromBase : public Recorder {
  MZ_COMPONENT(StepsFromBase)
};
// Does without MZ_COMPONENT and supplies TypeName itself, so finding its Update cannot depend on
// anything the macro would add.
class NamedByHand : public Component {
 public:
  std::string_view TypeName() const override { return "NamedByHand"; }
  void Update() override { CallLog().push_back("NamedByHand.Update"); }
};
// The override is private. A virtual call through Component still reaches it, but code outside the
// class that names HiddenStep::Update would not compile, so the detection of steps must not need
// that access.
class HiddenStep : public Component {
  MZ_COMPONENT(HiddenStep)
 private:
  void Update() override { CallLog().push_back("HiddenStep.Update"); }
};
// The step is protected and sits in a base class without the macro; only the derived class below
// has it.
class HiddenBase : public Component {
 protected:
  void LateUpdate() override { CallLog().push_back("HiddenBase.LateUpdate"); }
};
class HiddenDerived : public HiddenBase {
  MZ_COMPONENT(HiddenDerived)
};

TEST_F(CoreTest, EachStepReachesExactlyTheComponentsThatOverrideIt) {
  SceneObject* o = CreateObject("O");
  o->AddComponent<OnlyLate>();
  // The label goes in before the component is attached, because attaching it to an active object
  // logs its Awake at once.
  auto inherited = std::make_unique<StepsFromBase>();
  inherited->label = "Base";
  o->AddComponent(std::move(inherited));
  o->AddComponent<OnlyFixed>();
  o->AddComponent<NamedByHand>();
  o->AddComponent<HiddenStep>();
  o->AddComponent<HiddenDerived>();
  // One per component, however many steps it overrides: StepsFromBase takes part in three and
  // counts once.
  EXPECT_EQ(engine_->steppingCount(), 6u);
  TakeLog();
  Step();
  // Within a step the order is that of adding. OnlyLate was added first, so it leads the
  // LateUpdate calls.
  EXPECT_EQ(TakeLog(),
            "Base.Start Base.FixedUpdate OnlyFixed.FixedUpdate Base.Update NamedByHand.Update HiddenStep.Update "
            "OnlyLate.LateUpdate Base.LateUpdate HiddenBase.LateUpdate");
  // Switched off and on again, a component comes back at the end of each of its steps.
  o->GetComponent<OnlyLate>()->SetEnabled(false);
  o->GetComponent<OnlyLate>()->SetEnabled(true);
  Step();
  EXPECT_EQ(TakeLog(),
            "Base.FixedUpdate OnlyFixed.FixedUpdate Base.Update NamedByHand.Update HiddenStep.Update Base.LateUpdate "
            "HiddenBase.LateUpdate OnlyLate.LateUpdate");
  o->SetActive(false);
  EXPECT_EQ(engine_->steppingCount(), 0u);
  TakeLog();
  Step();
  EXPECT_EQ(TakeLog(), "");
}

// ---- changes made during a frame --------------------------------------------------------------------

// During its Update, enables a sleeping component and adds a new one.
class Waker : public Component {
  MZ_COMPONENT(Waker)
 public:
  // The test sets this after AddComponent and must do so before the first frame, since Update uses
  // it unchecked.
  Recorder* sleeper = nullptr;
  bool done = false;
  void Update() override {
    if (done) return;
    done = true;
    // Both calls change the set of stepping components while the engine is in the middle of its
    // Update pass, which is the situation under test.
    sleeper->SetEnabled(true);
    AddRecorder(gameObject(), "New");
  }
};

TEST_F(CoreTest, ComponentEnabledDuringUpdateStartsNextFrameBeforeAnyStep) {
  SceneObject* o = CreateObject("O");
  auto sleeper = std::make_unique<Recorder>();
  sleeper->label = "S";
  sleeper->SetEnabled(false);
  Recorder* s = static_cast<Recorder*>(o->AddComponent(std::move(sleeper)));
  auto* w = o->AddComponent<Waker>();
  w->sleeper = s;
  EXPECT_EQ(TakeLog(), "S.Awake");

  Step();  // Waker's first frame: it wakes the others from its Update
  // Neither newcomer gets the Update or LateUpdate of the frame it joined in, nor a Start out of
  // turn.
  EXPECT_EQ(TakeLog(), "S.OnEnable New.Awake New.OnEnable");
  Step();
  // Both Start calls come before the first FixedUpdate, in the order in which the components were
  // enabled.
  EXPECT_EQ(TakeLog(),
            "S.Start New.Start S.FixedUpdate New.FixedUpdate S.Update New.Update S.LateUpdate New.LateUpdate");
}

// Adds a component from inside a fixed step; that component must not get the Update of the same frame.
class FixedAdder : public Component {
  MZ_COMPONENT(FixedAdder)
 public:
  bool done = false;
  void FixedUpdate() override {
    if (!done) AddRecorder(gameObject(), "Late");
    done = true;
  }
};

TEST_F(CoreTest, ComponentAddedDuringAFixedStepWaitsForItsStart) {
  CreateObject("O")->AddComponent<FixedAdder>();
  Step();
  // The fixed step comes early in the frame, so Update and LateUpdate were still to come when the
  // component joined. It must get neither of them before its Start.
  EXPECT_EQ(TakeLog(), "Late.Awake Late.OnEnable");
  Step();
  EXPECT_EQ(TakeLog(), "Late.Start Late.FixedUpdate Late.Update Late.LateUpdate");
}

// Turns its own object off from Update; the rest of that frame must skip the object.
class SelfDisabler : public Component {
  MZ_COMPONENT(SelfDisabler)
 public:
  void Update() override { gameObject()->SetActive(false); }
};

TEST_F(CoreTest, ObjectSwitchedOffDuringUpdateTakesNoFurtherSteps) {
  SceneObject* o = CreateObject("O");
  // Must be added before the recorder: its Update then runs first, and the missing C.Update shows
  // that the object was skipped.
  o->AddComponent<SelfDisabler>();
  AddRecorder(o, "C");
  Step();
  // OnDisable comes at once, in the middle of the frame, unlike destruction, which waits for the
  // frame's end.
  EXPECT_EQ(TakeLog(), "C.Awake C.OnEnable C.Start C.FixedUpdate C.OnDisable");
  EXPECT_EQ(engine_->steppingCount(), 0u);
}

}  // namespace
}  // namespace mz::test
