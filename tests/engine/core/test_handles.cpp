// Generation-checked handles: destroyed objects read as empty, recycled slots never alias.
#include "core_fixture.h"
#include "engine/core/component_registry.h"
#include "engine/core/prefab.h"

namespace mz::test {
namespace {

TEST_F(CoreTest, DestroyedObjectAndItsSubtreeReadAsEmptyAfterTheFrame) {
  SceneObject* root = CreateObject("Root");
  SceneObject* child = CreateObject("Child", &root->transform());
  SceneObject* grandchild = CreateObject("Grandchild", &child->transform());
  SceneObject* bystander = CreateObject("Bystander");
  Ref<SceneObject> rRoot = root, rChild = child, rGrandchild = grandchild, rBystander = bystander;
  Ref<Recorder> cRoot = AddRecorder(root, "R"), cGrandchild = AddRecorder(grandchild, "G");
  Ref<Component> asBase = cGrandchild.Get();
  const size_t live = handles::LiveCount();

  Destroy(root);
  // Until the frame ends everything is still there.
  EXPECT_EQ(rRoot.Get(), root);
  EXPECT_EQ(rGrandchild.Get(), grandchild);
  EXPECT_TRUE(cGrandchild);
  Step();
  for (const RefBase* r : {static_cast<const RefBase*>(&rRoot), static_cast<const RefBase*>(&rChild),
                           static_cast<const RefBase*>(&rGrandchild), static_cast<const RefBase*>(&cRoot),
                           static_cast<const RefBase*>(&cGrandchild), static_cast<const RefBase*>(&asBase)})
    EXPECT_EQ(r->GetObject(), nullptr);
  EXPECT_FALSE(rRoot);
  EXPECT_EQ(static_cast<SceneObject*>(rChild), nullptr);
  EXPECT_EQ(rBystander.Get(), bystander);
  EXPECT_EQ(handles::LiveCount(), live - 5);
  EXPECT_EQ(FindObject("Grandchild"), nullptr);
  EXPECT_EQ(engine_->activeScene().rootCount(), 1);
}

TEST_F(CoreTest, DestroyedComponentLeavesItsObject) {
  SceneObject* o = CreateObject("O");
  Ref<Recorder> rec = AddRecorder(o, "C");
  Destroy(rec.Get());
  Destroy(rec.Get());  // twice is once
  // A component on its way out is no longer found, but its handle holds until the frame ends.
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
  EXPECT_TRUE(rec);
  Step();
  EXPECT_FALSE(rec);
  EXPECT_TRUE(o->components().empty());
  EXPECT_EQ(TakeLog(), "C.Awake C.OnEnable C.Start C.FixedUpdate C.Update C.LateUpdate C.OnDisable C.OnDestroy");
}

TEST_F(CoreTest, RecycledSlotNeverResolvesThroughAnOldHandle) {
  SceneObject* first = CreateObject("First");
  Ref<SceneObject> old = first;
  Ref<Recorder> oldComponent = AddRecorder(first, "C");
  const uint32_t slot = first->handleIndex();
  const uint32_t componentSlot = oldComponent.Get()->handleIndex();
  Destroy(first);
  Step();

  // New objects take the freed slots; the old handles must stay empty, whatever type sits there now.
  SceneObject* a = CreateObject("A");
  SceneObject* b = CreateObject("B");
  std::vector<uint32_t> reused = {a->handleIndex(), b->handleIndex()};
  ASSERT_TRUE(std::find(reused.begin(), reused.end(), slot) != reused.end()) << "slots are expected to be reused";
  ASSERT_TRUE(std::find(reused.begin(), reused.end(), componentSlot) != reused.end());
  EXPECT_FALSE(old);
  EXPECT_FALSE(oldComponent);
  EXPECT_EQ(handles::Resolve(old.index, old.generation), nullptr);
  Ref<SceneObject> fresh = slot == a->handleIndex() ? a : b;
  EXPECT_TRUE(fresh);
  EXPECT_NE(fresh.generation, old.generation);

  // Many rounds through the same slot keep every earlier handle empty.
  std::vector<Ref<SceneObject>> earlier;
  for (int i = 0; i < 50; ++i) {
    SceneObject* o = CreateObject("Cycle");
    earlier.emplace_back(o);
    Destroy(o);
    Step();
  }
  for (auto& r : earlier) EXPECT_FALSE(r);
  EXPECT_FALSE(Ref<SceneObject>());  // the default handle never resolves
}

// Destroys its own object and then, in the same Update, builds a copy of a template and reads its
// own fields: the object must live on until the frame ends.
class DestroyThenInstantiate : public Component {
  MZ_COMPONENT(DestroyThenInstantiate)
 public:
  const SceneObject* prefab = nullptr;
  int counter = 0;
  bool armed = false;
  void Update() override {
    if (!armed) return;
    armed = false;
    Destroy(gameObject());
    Instantiate(prefab);
    ++counter;  // a use after free if the destruction ran early
    stillThere = gameObject()->activeInHierarchy();
  }
  bool stillThere = false;
};

TEST_F(CoreTest, InstantiateDoesNotBringPendingDestructionForward) {
  SceneObject* prefab = CreateObject("Prefab");
  prefab->SetActive(false);
  SceneObject* doomed = CreateObject("Doomed");
  Ref<SceneObject> rDoomed = doomed;
  AddRecorder(doomed, "D");
  auto* d = doomed->AddComponent<DestroyThenInstantiate>();
  d->prefab = prefab;
  SceneObject* other = CreateObject("Other");
  Ref<SceneObject> rOther = other;
  Step();
  TakeLog();
  d->armed = true;

  Destroy(other);
  Instantiate(prefab);
  EXPECT_TRUE(rOther) << "Instantiate destroyed an object before the end of the frame";
  Step();
  EXPECT_FALSE(rOther);
  EXPECT_FALSE(rDoomed);
  // The doomed object still took its late step in the frame it was destroyed.
  EXPECT_EQ(TakeLog(), "D.FixedUpdate D.Update D.LateUpdate D.OnDisable D.OnDestroy");
}

// A program may keep its engine in a function-local static (a benchmark does) and leave it to exit:
// the engine's objects then leave the handle table after main has returned, and it must still be
// there. Run in a process of its own, so no object was made before the engine.
TEST(HandlesAtExit, EngineKeptInAStaticIsTornDownCleanlyByExit) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        static std::unique_ptr<Engine> kept;
        kept = std::make_unique<Engine>();
        SceneObject* root = kept->activeScene().CreateObject("Root");
        // Enough objects that a freed table would be handed back to the system, not kept for reuse.
        for (int i = 0; i < 20000; ++i) kept->activeScene().CreateObject("Child", &root->transform());
        kept->Frame(1.0f / 60.0f);
        Destroy(root->transform().GetChild(0)->gameObject());  // still waiting for the frame's end
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace mz::test
