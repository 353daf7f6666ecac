// Scene switches: survivors, destruction of the rest, background loads with progress.
#include "core_fixture.h"

namespace mz::test {
namespace {

// The engine owns the scene manager, so sm() asks for it on each call instead of keeping a
// reference.
class Scenes : public CoreTest {
 protected:
  SceneManager& sm() { return engine_->scenes(); }
  /// Loads a registered scene at once (it switches at the start of the next frame).
  void Load(const std::string& name) {
    // LoadScene() only requests the switch, and the frame run by Step() carries it out. When
    // Load() returns, the new scene is active and its first round of callbacks is already in the
    // log.
    sm().LoadScene(name);
    Step();
  }
};

TEST_F(Scenes, SwitchKeepsOnlySurvivorsAndDestroysTheRest) {
  sm().Register("First", [](Scene& s) {
    AddRecorder(s.CreateObject("Keep"), "Keep");
    // The pointer is kept because DropChild needs this object's transform as its parent.
    SceneObject* drop = s.CreateObject("Drop");
    AddRecorder(drop, "Drop");
    AddRecorder(s.CreateObject("DropChild", &drop->transform()), "DropChild");
  });
  sm().Register("Second", [](Scene& s) { AddRecorder(s.CreateObject("New"), "New"); });

  Load("First");
  EXPECT_EQ(engine_->activeScene().name(), "First");
  // Built objects wake together when the scene becomes active, in the frame of the switch.
  EXPECT_EQ(TakeLog(),
            "Keep.Awake Keep.OnEnable Drop.Awake Drop.OnEnable DropChild.Awake DropChild.OnEnable "
            "Keep.Start Drop.Start DropChild.Start Keep.FixedUpdate Drop.FixedUpdate DropChild.FixedUpdate "
            "Keep.Update Drop.Update DropChild.Update Keep.LateUpdate Drop.LateUpdate DropChild.LateUpdate");
  // The handles are taken before the switch because they can still be tested after their objects
  // are destroyed. A raw pointer would dangle there.
  Ref<SceneObject> keep = FindObject("Keep");
  Ref<SceneObject> drop = FindObject("Drop");
  Ref<SceneObject> dropChild = FindObject("DropChild");
  ASSERT_TRUE(keep && drop && dropChild);
  // The object is awake and started by now, so marking it only moves it to the persistent scene.
  // No lifecycle callback for Keep shows up in the next log.
  DontDestroyOnLoad(keep);

  Load("Second");
  // The old objects are disabled and destroyed, parent before child, before anything new wakes. In
  // each update phase the survivor runs ahead of the new scene's object.
  EXPECT_EQ(TakeLog(),
            "Drop.OnDisable Drop.OnDestroy DropChild.OnDisable DropChild.OnDestroy New.Awake New.OnEnable "
            "New.Start Keep.FixedUpdate New.FixedUpdate Keep.Update New.Update Keep.LateUpdate New.LateUpdate");
  EXPECT_EQ(engine_->activeScene().name(), "Second");
  EXPECT_FALSE(drop);
  EXPECT_FALSE(dropChild);
  EXPECT_TRUE(keep);
  EXPECT_EQ(FindObject("Keep"), keep.Get());
  EXPECT_EQ(keep->scene(), &sm().persistent());

  // And again: a survivor outlives every switch.
  Load("First");
  // This load built a second object named Keep, which was never marked. It goes with its scene on
  // the next switch, so the persistent scene still counts one root, the first Keep.
  TakeLog();
  Load("Second");
  EXPECT_TRUE(keep);
  EXPECT_EQ(engine_->activeScene().rootCount(), 1);
  EXPECT_EQ(sm().persistent().rootCount(), 1);
}

TEST_F(Scenes, SurvivorMarkedInTheBuilderWakesAndStays) {
  sm().Register("Boot", [](Scene& s) {
    SceneObject* modules = s.CreateObject("Modules");
    AddRecorder(modules, "Modules");
    // The call comes while the scene is still being built, before any Awake. The object leaves the
    // scene early and must still be woken exactly once.
    DontDestroyOnLoad(modules);
  });
  sm().Register("Menu", [](Scene& s) { s.CreateObject("Menu"); });
  Load("Boot");
  SceneObject* modules = FindObject("Modules");
  ASSERT_NE(modules, nullptr);
  EXPECT_TRUE(modules->activeInHierarchy());
  EXPECT_EQ(TakeLog(), "Modules.Awake Modules.OnEnable Modules.Start Modules.FixedUpdate Modules.Update "
                       "Modules.LateUpdate");
  Load("Menu");
  EXPECT_EQ(FindObject("Modules"), modules);
  // There is no Awake, OnEnable or Start here: the second switch neither rebuilds nor restarts the
  // survivor.
  EXPECT_EQ(TakeLog(), "Modules.FixedUpdate Modules.Update Modules.LateUpdate");
}

// Marks its own object to survive from Awake, the way a game-wide manager does.
class Persistent : public Component {
  MZ_COMPONENT(Persistent)
 public:
  // This runs in the middle of the wake pass, so the list being walked changes under the walker.
  void Awake() override { DontDestroyOnLoad(gameObject()); }
};

TEST_F(Scenes, ObjectsMovedAwayDuringWakeDoNotStopTheirSiblingsWaking) {
  sm().Register("Game", [](Scene& s) {
    // Manager stands before Next on purpose. With roots Manager, Next, UI, removing index 0 moves
    // Next into its place, and a plain index walk going on to 1 would land on UI and skip Next.
    // Audio makes the same call from below a parent, ahead of its sibling Button.
    s.CreateObject("Manager")->AddComponent<Persistent>();
    AddRecorder(s.CreateObject("Next"), "Next");
    SceneObject* ui = s.CreateObject("UI");
    s.CreateObject("Audio", &ui->transform())->AddComponent<Persistent>();
    AddRecorder(s.CreateObject("Button", &ui->transform()), "Button");
  });
  Load("Game");
  SceneObject* next = FindObject("Next");
  SceneObject* button = FindObject("Button");
  ASSERT_TRUE(next && button);
  EXPECT_TRUE(next->activeInHierarchy());
  EXPECT_TRUE(button->activeInHierarchy());
  EXPECT_EQ(TakeLog(),
            "Next.Awake Next.OnEnable Button.Awake Button.OnEnable Next.Start Button.Start Next.FixedUpdate "
            "Button.FixedUpdate Next.Update Button.Update Next.LateUpdate Button.LateUpdate");
  // Each of the two DontDestroyOnLoad() calls leaves one root in the persistent scene.
  EXPECT_EQ(sm().persistent().rootCount(), 2);
}

TEST_F(Scenes, BackgroundLoadReportsProgressOverItsBuildSteps) {
  sm().Register("Old", [](Scene& s) { AddRecorder(s.CreateObject("Old"), "Old"); });
  sm().Register("Big", [](Scene& s) {
    // The steps run long after this loop has ended, so i is captured by value.
    for (int i = 0; i < 4; ++i)
      s.AddBuildStep([i](Scene& sc) { AddRecorder(sc.CreateObject("Part" + std::to_string(i)), "P" + std::to_string(i)); });
  });
  Load("Old");
  TakeLog();
  auto op = sm().LoadSceneAsync("Big");
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(op->progress, 0);
  std::vector<float> progress;
  // Each frame runs one of the four build steps, and building fills the first 0.9 of the progress:
  // 0.225, 0.45, then 0.675.
  for (int i = 0; i < 3; ++i) {
    Step();
    progress.push_back(op->progress);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(engine_->activeScene().name(), "Old");
  }
  EXPECT_EQ(progress, (std::vector<float>{0.9f * 0.25f, 0.9f * 0.5f, 0.9f * 0.75f}));
  // Built but not yet active: nothing of the new scene has woken, the old scene still runs.
  EXPECT_EQ(TakeLog(), "Old.FixedUpdate Old.Update Old.LateUpdate Old.FixedUpdate Old.Update Old.LateUpdate "
                       "Old.FixedUpdate Old.Update Old.LateUpdate");
  // The fourth frame runs the last step and switches in the same frame, so progress goes from
  // 0.675 straight to 1.
  Step();
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(op->progress, 1);
  EXPECT_EQ(engine_->activeScene().name(), "Big");
  EXPECT_EQ(engine_->activeScene().rootCount(), 4);
  std::string log = TakeLog();
  // rfind() with position 0 tests for a prefix. The old scene must be gone before the first new
  // object wakes.
  EXPECT_EQ(log.rfind("Old.OnDisable Old.OnDestroy P0.Awake P0.OnEnable P1.Awake", 0), 0u) << log;
}

TEST_F(Scenes, BackgroundLoadHoldsWhileActivationIsNotAllowed) {
  sm().Register("Big", [](Scene& s) {
    s.CreateObject("Root");
    s.AddBuildStep([](Scene& sc) { sc.CreateObject("Step"); });
  });
  auto op = sm().LoadSceneAsync("Big");
  // This must be set before the first frame, since a single build step would finish and activate
  // the scene right there.
  op->allowSceneActivation = false;
  Step(10);
  EXPECT_FALSE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  // No scene was loaded before, so the one still active has an empty name.
  EXPECT_EQ(engine_->activeScene().name(), "");
  op->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(op->progress, 1);
  EXPECT_EQ(engine_->activeScene().name(), "Big");
  EXPECT_NE(FindObject("Step"), nullptr);
  EXPECT_NE(FindObject("Root"), nullptr);
}

TEST_F(Scenes, LoadAtOnceRunsEveryBuildStepAndOverridesABackgroundLoad) {
  // Counts the build steps of both loads of Big: three in the background and three at once.
  int steps = 0;
  sm().Register("Big", [&steps](Scene& s) {
    for (int i = 0; i < 3; ++i) s.AddBuildStep([&steps](Scene&) { ++steps; });
  });
  sm().Register("Small", [](Scene& s) { s.CreateObject("Small"); });
  auto op = sm().LoadSceneAsync("Big");
  // Keeps Big fully built but waiting, so that the load of Small meets a pending one.
  op->allowSceneActivation = false;
  Step(5);
  EXPECT_EQ(steps, 3);
  Load("Small");
  EXPECT_EQ(engine_->activeScene().name(), "Small");
  Step(3);
  EXPECT_EQ(engine_->activeScene().name(), "Small");
  // The scene is built again from its builder, with all three steps inside one frame. Nothing
  // counted for the dropped load is reused, hence 6.
  Load("Big");
  EXPECT_EQ(steps, 6);
  EXPECT_EQ(engine_->activeScene().name(), "Big");
}

}  // namespace
}  // namespace mz::test
