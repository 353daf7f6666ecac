// Instantiate with reference remapping, and prefabs in JSON: round trips and broken files.
#include "engine/core/prefab.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "core_fixture.h"
#include "engine/core/component_registry.h"
#include "engine/core/layers.h"

namespace mz::test {
namespace {

using json = nlohmann::json;

// Stored in JSON as a number: "kind": 2 in the sample loads as Train. Changing the order would
// change what stored files mean.
enum class Kind { Coin, Barrier, Train };

// Not a component, just a struct with a Visit of its own. It is stored as a nested JSON object
// such as {"gain": 3.5, "steps": 4}.
struct Tuning {
  float gain = 1;
  int steps = 2;
  void Visit(FieldVisitor& v) {
    v("gain", gain);
    v("steps", steps);
  }
};

// A component with one field of every kind the visitor knows, and a record of what Awake saw.
class Part : public Component {
  MZ_COMPONENT(Part)
 public:
  bool flag = false;
  int hp = 0;
  float speed = 0;
  std::string label;
  Vector2 size2;
  Vector3 offset;
  Quaternion turn;
  Color tint;
  std::vector<int> ints;
  std::vector<float> floats;
  std::vector<std::string> names;
  std::vector<Vector3> path;
  Kind kind = Kind::Coin;
  Tuning tuning;
  Ref<SceneObject> target;
  Ref<Part> buddy;
  std::vector<Ref<SceneObject>> objects;
  std::vector<Ref<Part>> parts;

  // The strings are the JSON keys and also turn up in error messages, as in "R.Part.hp". A field
  // added to the class must be listed here too, or the visitor never sees it. The awake values
  // below are left out on purpose of the record: they tell what this one instance saw.
  void Visit(FieldVisitor& v) override {
    v("flag", flag);
    v("hp", hp);
    v("speed", speed);
    v("label", label);
    v("size2", size2);
    v("offset", offset);
    v("turn", turn);
    v("tint", tint);
    v("ints", ints);
    v("floats", floats);
    v("names", names);
    v("path", path);
    v("kind", kind);
    v("tuning", tuning);
    v("target", target);
    v("buddy", buddy);
    v("objects", objects);
    v("parts", parts);
  }

  // Shared by every Part, so templates and copies add to the same number. Tests set it back to 0
  // at the point from which they want to count.
  static inline int awakeCount = 0;
  bool awoke = false;
  int awakeHp = -1;
  SceneObject* awakeTarget = nullptr;
  // Stays -1 when Awake never ran and is also -1 when buddy was empty, so a real hp shows that the
  // reference led somewhere.
  int awakeBuddyHp = -1;
  size_t awakeObjects = 0;
  Vector3 awakePosition;
  // Takes down what was already in place at the moment of waking. Looking at the fields after the
  // load would not tell whether they had been filled before Awake or after it.
  void Awake() override {
    ++awakeCount;
    awoke = true;
    awakeHp = hp;
    awakeTarget = target.Get();
    // Reads through the reference into another component, so it shows that the other one had its
    // values by then, and not merely that it existed.
    awakeBuddyHp = buddy ? buddy->hp : -1;
    awakeObjects = objects.size();
    // World position, so it also depends on the parents having been placed before the wake.
    awakePosition = transform()->position();
  }
};

// A component without fields. It also gives an object that has a component but no Part, which the
// broken reference case needs.
class Marker : public Component {
  MZ_COMPONENT(Marker)
};

class Prefabs : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // The loader finds types by the name in "type"; without these two lines the sample would fail
    // with an unknown component type.
    ComponentRegistry::Add<Part>();
    ComponentRegistry::Add<Marker>();
    // Gives layer 8 the name that the sample uses, so that "Zev-Terrain" loads as 8 and is saved
    // as that name again.
    LayerMask::Define(8, "Zev-Terrain");
    // A static keeps its value from one test to the next, and the broken-prefab tests expect
    // exactly 0 at their end.
    Part::awakeCount = 0;
  }
  void TearDown() override {
    // The layer table is not reached through the engine, so the name given in SetUp is replaced
    // here and not left to the engine's teardown.
    LayerMask::Define(8, "");
    CoreTest::TearDown();
  }
  Scene& scene() { return engine_->activeScene(); }
};

// The tolerance is absolute and applies to each axis by itself. Callers pass a wider one for
// angles.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// ---- Instantiate -----------------------------------------------------------------------------------

// Root(Part) with children A(Part) and B(Part, Marker) with C(Part) under it, plus an outside object E.
struct Template {
  // Plain pointers into the scene that own nothing; they are good for as long as the template's
  // objects live.
  SceneObject *root, *a, *b, *c, *e;
  Part *rp, *pa, *pb, *pc, *pe;
};

// Builds the tree under an inactive root, fills it, then switches the root on. E is active from
// the start and lies outside the tree, so its Part wakes as soon as it is added. In all, five
// Parts have woken by the return.
Template BuildTemplate() {
  Template t;
  t.e = CreateObject("E");
  t.pe = t.e->AddComponent<Part>();
  t.root = CreateObject("Root");
  t.root->SetActive(false);  // fill the fields before anything wakes
  t.a = CreateObject("A", &t.root->transform());
  t.b = CreateObject("B", &t.root->transform());
  t.c = CreateObject("C", &t.b->transform());
  t.rp = t.root->AddComponent<Part>();
  t.pa = t.a->AddComponent<Part>();
  t.pb = t.b->AddComponent<Part>();
  t.b->AddComponent<Marker>();
  t.pc = t.c->AddComponent<Part>();

  t.rp->hp = 7;
  t.rp->flag = true;
  t.rp->speed = 2.5f;
  t.rp->label = "root";
  t.rp->size2 = {1, 2};
  t.rp->offset = {1, 2, 3};
  t.rp->turn = Quaternion::Euler(10, 20, 30);
  t.rp->tint = Color(0.1f, 0.2f, 0.3f, 0.4f);
  t.rp->ints = {1, 2, 3};
  t.rp->floats = {0.5f};
  t.rp->names = {"x", "y"};
  t.rp->path = {{0, 0, 1}, {0, 1, 0}};
  t.rp->kind = Kind::Train;
  t.rp->tuning = {3.5f, 9};
  t.rp->target = t.a;
  t.rp->buddy = t.pb;
  // One entry for each situation a copy must handle, in this order: an object inside the tree, one
  // outside it, a deeper one, an empty reference and the root itself.
  t.rp->objects = {t.a, t.e, t.c, nullptr, t.root};
  t.rp->parts = {t.pc, t.pe, nullptr};
  // Points upwards, from child to root, while the root's own fields point down. No single order of
  // copying could resolve both kinds as it goes.
  t.pa->target = t.root;
  t.pa->buddy = t.pe;
  t.pb->hp = 42;
  t.pc->target = t.e;
  // With the root at x = 5 and B one unit up inside it, B stands at (5, 1, 0) in the world; later
  // checks rely on these numbers.
  t.root->transform().SetLocalPosition({5, 0, 0});
  t.b->transform().SetLocalPosition({0, 1, 0});
  // Wakes the four Parts of the tree, which now see their finished fields.
  t.root->SetActive(true);
  return t;
}

TEST_F(Prefabs, InstantiateRemapsInsideReferencesAndKeepsOutsideOnes) {
  Template t = BuildTemplate();
  SceneObject* copy = Instantiate(t.root);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, t.root);
  SceneObject* a = copy->GetChild("A");
  // GetChild accepts a path with slashes, so this is C below B.
  SceneObject* c = copy->GetChild("B/C");
  ASSERT_TRUE(a && c);
  auto* rp = copy->GetComponent<Part>();
  auto* pa = a->GetComponent<Part>();
  auto* pb = copy->GetChild("B")->GetComponent<Part>();
  auto* pc = c->GetComponent<Part>();
  ASSERT_NE(copy->GetChild("B")->GetComponent<Marker>(), nullptr);

  // References into the copied tree must lead to the matching object of the copy. Left as they
  // were, they would still point into the template.
  EXPECT_EQ(rp->target.Get(), a);
  EXPECT_EQ(rp->buddy.Get(), pb);
  ASSERT_EQ(rp->objects.size(), 5u);
  EXPECT_EQ(rp->objects[0].Get(), a);
  EXPECT_EQ(rp->objects[1].Get(), t.e);  // outside the copied tree: kept
  EXPECT_EQ(rp->objects[2].Get(), c);
  // An empty entry stays in its place, so the list keeps its five elements and the indexes still
  // match.
  EXPECT_FALSE(rp->objects[3]);
  EXPECT_EQ(rp->objects[4].Get(), copy);
  ASSERT_EQ(rp->parts.size(), 3u);
  EXPECT_EQ(rp->parts[0].Get(), pc);
  EXPECT_EQ(rp->parts[1].Get(), t.pe);
  EXPECT_FALSE(rp->parts[2]);
  EXPECT_EQ(pa->target.Get(), copy);
  EXPECT_EQ(pa->buddy.Get(), t.pe);
  EXPECT_EQ(pc->target.Get(), t.e);

  // Plain values are copied as they are.
  EXPECT_EQ(rp->hp, 7);
  EXPECT_TRUE(rp->flag);
  EXPECT_EQ(rp->speed, 2.5f);
  EXPECT_EQ(rp->label, "root");
  EXPECT_EQ(rp->size2, (Vector2{1, 2}));
  EXPECT_EQ(rp->offset, (Vector3{1, 2, 3}));
  // Compared exactly: a copy must hand over the value itself, with no trip through angles or text
  // that could change its last digits.
  EXPECT_EQ(rp->turn, t.rp->turn);
  EXPECT_EQ(rp->tint, t.rp->tint);
  EXPECT_EQ(rp->ints, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(rp->floats, std::vector<float>{0.5f});
  EXPECT_EQ(rp->names, (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(rp->path.size(), 2u);
  EXPECT_EQ(rp->kind, Kind::Train);
  EXPECT_EQ(rp->tuning.gain, 3.5f);
  EXPECT_EQ(rp->tuning.steps, 9);
  ExpectNear(copy->GetChild("B")->transform().position(), {5, 1, 0});

  // The template is untouched.
  EXPECT_EQ(t.rp->target.Get(), t.a);
  // Remapping must write into the copy's own list. Were the list shared or the wrong side changed,
  // the template would now point at the copy's A.
  EXPECT_EQ(t.rp->objects[0].Get(), t.a);
  EXPECT_EQ(t.pa->target.Get(), t.root);
}

TEST_F(Prefabs, CopyWakesOnlyAfterEveryFieldOfEveryCopyIsIn) {
  Template t = BuildTemplate();
  // Building the template has already woken five Parts; from here on only those of the copy count.
  Part::awakeCount = 0;
  SceneObject* copy = Instantiate(t.root);
  // One for each of the root, A, B and C. Marker does not count, and E is not copied.
  EXPECT_EQ(Part::awakeCount, 4);
  auto* rp = copy->GetComponent<Part>();
  EXPECT_EQ(rp->awakeHp, 7);
  // The reference had been remapped before Awake ran. A late remap would leave the template's A
  // here.
  EXPECT_EQ(rp->awakeTarget, copy->GetChild("A"));
  EXPECT_EQ(rp->awakeBuddyHp, 42);  // a child's component, copied before the root woke
  EXPECT_EQ(rp->awakeObjects, 5u);
  EXPECT_EQ(copy->GetChild("A")->GetComponent<Part>()->awakeTarget, copy);
}

TEST_F(Prefabs, CopyPlacedByInstantiateIsInPlaceWhenItWakes) {
  Template t = BuildTemplate();
  // The given position replaces the template's own (5, 0, 0) and is not added to it.
  SceneObject* copy = Instantiate(t.root, Vector3{0, 0, 40}, Quaternion::Euler(0, 90, 0));
  ExpectNear(copy->transform().position(), {0, 0, 40});
  // Checks the position seen during Awake and not just the final one: a copy that woke first and
  // was moved afterwards would report (5, 0, 0).
  ExpectNear(copy->GetComponent<Part>()->awakePosition, {0, 0, 40});
  // B sits one unit up inside the copy, turned with it.
  ExpectNear(copy->GetChild("B")->GetComponent<Part>()->awakePosition, {0, 1, 40});
}

TEST_F(Prefabs, CopyUnderAParentKeepsLocalOrWorldPlacement) {
  Template t = BuildTemplate();
  SceneObject* holder = CreateObject("Holder");
  holder->transform().SetLocalPosition({0, 10, 0});
  // Without the third argument the local position (5, 0, 0) is kept, and the holder's 10 units of
  // height are added to it in the world.
  SceneObject* local = Instantiate(t.root, &holder->transform());
  EXPECT_EQ(local->parentObject(), holder);
  ExpectNear(local->transform().localPosition(), {5, 0, 0});
  ExpectNear(local->transform().position(), {5, 10, 0});
  // With true the world position is kept, so the copy stays at (5, 0, 0) although its parent
  // stands 10 units up.
  SceneObject* world = Instantiate(t.root, &holder->transform(), true);
  EXPECT_EQ(world->parentObject(), holder);
  ExpectNear(world->transform().position(), {5, 0, 0});
  // The component overload hands back the copy's component.
  Part* part = Instantiate(t.pb);
  ASSERT_NE(part, nullptr);
  EXPECT_NE(part, t.pb);
  EXPECT_EQ(part->hp, 42);
  // The object of the given component is what gets copied, and its name carries over with nothing
  // added.
  EXPECT_EQ(part->gameObject()->name(), "B");
}

TEST_F(Prefabs, CopyOfAnInactiveTemplateSleepsUntilActivated) {
  Template t = BuildTemplate();
  // Both switches are set on the template, since a copy is expected to take over the object's
  // active flag as well as the component's enabled flag.
  t.root->SetActive(false);
  t.pb->SetEnabled(false);
  Part::awakeCount = 0;
  SceneObject* copy = Instantiate(t.root);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(Part::awakeCount, 0);
  copy->SetActive(true);
  // The disabled Part of B is among the four: Awake follows the object becoming active and does
  // not ask whether the component is enabled.
  EXPECT_EQ(Part::awakeCount, 4);
  auto* pb = copy->GetChild("B")->GetComponent<Part>();
  EXPECT_FALSE(pb->enabled());
  // The object is active by now, so it is the component's own flag that keeps this false.
  EXPECT_FALSE(pb->isActiveAndEnabled());
}

// ---- JSON --------------------------------------------------------------------------------------------

const char* kChunk = R"({
  "name": "Chunk", "tag": "Barrier", "layer": "Zev-Terrain",
  "position": [1, 2, 3], "rotation": [10, 90, 0], "scale": [1, 1, 2],
  "components": [{
    "type": "Part", "flag": true, "hp": 5, "speed": 2.5, "label": "root", "size2": [1, 2],
    "offset": [1, 2, 3], "turn": [10, 20, 30], "tint": "#ff8000", "ints": [1, 2, 3], "floats": [0.5, 1.5],
    "names": ["a", "b"], "path": [[0, 0, 1], [0, 1, 0]], "kind": 2, "tuning": {"gain": 3.5, "steps": 4},
    "target": "Ground/Rail", "buddy": "Ground", "objects": ["", "Ground", null, "Ground/Rail"],
    "parts": ["Ground/Rail", null]
  }],
  "children": [
    {"name": "Ground", "active": false, "position": [0, -1, 0],
     "components": [{"type": "Part", "hp": 1, "target": "", "tint": [0.5, 0.25, 1]}, {"type": "Marker"}],
     "children": [{"name": "Rail", "components": [{"type": "Part", "enabled": false, "buddy": ""}]}]},
    {"name": "Deco", "layer": 3, "scale": [2, 2, 2]}
  ]
})";

// Numbers compare within a small tolerance; everything else exactly.
::testing::AssertionResult JsonNear(const json& a, const json& b, const std::string& where = "$") {
  // Has to come before the comparison of types, because the library keeps integers and
  // floating-point numbers as different types. A 1 that comes back as 1.0 would otherwise count as
  // a mismatch.
  if (a.is_number() && b.is_number()) {
    if (std::abs(a.get<double>() - b.get<double>()) < 1e-3) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << where << ": " << a << " vs " << b;
  }
  if (a.type() != b.type()) return ::testing::AssertionFailure() << where << ": " << a << " vs " << b;
  if (a.is_array()) {
    // Equal sizes are also what allows the loop to index b with a's positions.
    if (a.size() != b.size()) return ::testing::AssertionFailure() << where << ": sizes differ";
    for (size_t i = 0; i < a.size(); ++i)
      if (auto r = JsonNear(a[i], b[i], where + "[" + std::to_string(i) + "]"); !r) return r;
    return ::testing::AssertionSuccess();
  }
  if (a.is_object()) {
    // Equal sizes, together with every key of a being found in b, mean that the key sets are the
    // same, so b need not be searched for extra keys.
    if (a.size() != b.size()) return ::testing::AssertionFailure() << where << ": keys differ: " << a << " vs " << b;
    for (auto& [k, v] : a.items()) {
      // Must be asked before b[k]: on a constant JSON object, operator[] with a key that is not
      // there is undefined.
      if (!b.contains(k)) return ::testing::AssertionFailure() << where << ": no key " << k;
      // The path grows on the way down, so a difference deep in the tree is reported as something
      // like $.children[0].name.
      if (auto r = JsonNear(v, b[k], where + "." + k); !r) return r;
    }
    return ::testing::AssertionSuccess();
  }
  // What is left here is text, booleans and null, which must match exactly.
  if (a == b) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << where << ": " << a << " vs " << b;
}

TEST_F(Prefabs, JsonRoundTripKeepsTreeFieldsAndReferences) {
  PrefabLoad first = LoadPrefab(json::parse(kChunk), scene());
  ASSERT_EQ(first.error, "");
  ASSERT_NE(first.root, nullptr);
  // The second tree is loaded from this saved form and not from the sample, so whatever the writer
  // loses is also missing there.
  json saved = SavePrefab(first.root);
  PrefabLoad second = LoadPrefab(saved, scene());
  ASSERT_EQ(second.error, "");
  // Compares two saves with each other. A field lost in both would pass here, which is why the
  // loop below checks both trees against the sample's values.
  EXPECT_TRUE(JsonNear(saved, SavePrefab(second.root)));

  // Both trees are in the scene at the same time, so the reference checks also show that each tree
  // points into itself and not into its twin.
  for (SceneObject* root : {first.root, second.root}) {
    SCOPED_TRACE(root == first.root ? "first load" : "second load");
    EXPECT_EQ(root->name(), "Chunk");
    EXPECT_EQ(root->tag(), "Barrier");
    EXPECT_EQ(root->layer(), 8);
    ExpectNear(root->transform().localPosition(), {1, 2, 3});
    // Angles go through a quaternion and back, which costs precision, hence the wider tolerance.
    ExpectNear(root->transform().localEulerAngles(), {10, 90, 0}, 1e-3f);
    ExpectNear(root->transform().localScale(), {1, 1, 2});
    ASSERT_EQ(root->childCount(), 2);
    SceneObject* ground = root->GetChild("Ground");
    SceneObject* rail = root->GetChild("Ground/Rail");
    SceneObject* deco = root->GetChild("Deco");
    ASSERT_TRUE(ground && rail && deco);
    EXPECT_FALSE(ground->activeSelf());
    EXPECT_EQ(deco->layer(), 3);

    auto* p = root->GetComponent<Part>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->hp, 5);
    EXPECT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->label, "root");
    EXPECT_EQ(p->size2, (Vector2{1, 2}));
    EXPECT_LT(Quaternion::Angle(p->turn, Quaternion::Euler(10, 20, 30)), 0.1f);  // float noise only
    // In "#ff8000" the green byte is 80 in hexadecimal, 128 of 255, or about 0.502.
    EXPECT_NEAR(p->tint.g, 128 / 255.0f, 1e-5f);
    EXPECT_EQ(p->ints, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p->floats, (std::vector<float>{0.5f, 1.5f}));
    EXPECT_EQ(p->names, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(p->path.size(), 2u);
    EXPECT_EQ(p->path[1], (Vector3{0, 1, 0}));
    EXPECT_EQ(p->kind, Kind::Train);
    EXPECT_EQ(p->tuning.gain, 3.5f);
    EXPECT_EQ(p->tuning.steps, 4);
    // Paths start at the prefab's root, so "Ground/Rail" is the grandchild.
    EXPECT_EQ(p->target.Get(), rail);
    // The file names just the object; the type of the field, a reference to a Part, decides which
    // component on it is meant.
    EXPECT_EQ(p->buddy.Get(), ground->GetComponent<Part>());
    ASSERT_EQ(p->objects.size(), 4u);
    // An empty path means the root of the prefab, whereas null in the next but one entry means no
    // object at all.
    EXPECT_EQ(p->objects[0].Get(), root);
    EXPECT_EQ(p->objects[1].Get(), ground);
    EXPECT_FALSE(p->objects[2]);
    EXPECT_EQ(p->objects[3].Get(), rail);
    ASSERT_EQ(p->parts.size(), 2u);
    EXPECT_EQ(p->parts[0].Get(), rail->GetComponent<Part>());
    EXPECT_FALSE(p->parts[1]);
    // Awake ran once the references were in.
    EXPECT_EQ(p->awakeTarget, rail);

    auto* gp = ground->GetComponent<Part>();
    EXPECT_EQ(gp->target.Get(), root);
    // A colour given as three numbers gets an alpha of 1.
    EXPECT_EQ(gp->tint, Color(0.5f, 0.25f, 1, 1));
    EXPECT_NE(ground->GetComponent<Marker>(), nullptr);
    EXPECT_FALSE(gp->awoke);  // its object is inactive
    auto* rp = rail->GetComponent<Part>();
    EXPECT_FALSE(rp->enabled());
    // The path "" is again read from the prefab's root and not from the object that holds the
    // field, so Rail's buddy is the root's Part.
    EXPECT_EQ(rp->buddy.Get(), p);
  }
  // Children are saved in their order in the tree: 0 is Ground and 1 is Deco.
  EXPECT_EQ(saved["children"][0]["active"], false);
  EXPECT_EQ(saved["children"][0]["children"][0]["components"][0]["enabled"], false);
  // Layer 3 was given as a number and is written as one, while layer 8 has a name and is saved by
  // that name in the next check.
  EXPECT_EQ(saved["children"][1]["layer"], 3);
  EXPECT_EQ(saved["layer"], "Zev-Terrain");
}

TEST_F(Prefabs, SavedReferencesOutsideTheTreeBecomeNull) {
  SceneObject* outside = CreateObject("Outside");
  SceneObject* root = CreateObject("Root");
  auto* p = root->AddComponent<Part>();
  p->target = outside;
  // A list with one reference inside the tree and one outside it. The outside one is saved as null
  // and not dropped, so the other entries keep their positions.
  p->objects = {root, outside};
  json j = SavePrefab(root);
  EXPECT_TRUE(j["components"][0]["target"].is_null());
  EXPECT_EQ(j["components"][0]["objects"], json::parse(R"(["", null])"));
}

TEST_F(Prefabs, PrefabLoadsUnderAParent) {
  SceneObject* parent = CreateObject("Track");
  parent->transform().SetLocalPosition({0, 0, 100});
  PrefabLoad r = LoadPrefab(json::parse(kChunk), scene(), &parent->transform());
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.root->parentObject(), parent);
  // The position in the file is local to the parent: z is 3 + 100 = 103.
  ExpectNear(r.root->transform().position(), {1, 2, 103});
}

struct BrokenCase {
  const char* name;
  // Must be well-formed JSON, because the test parses it outside the check for exceptions. What is
  // broken is the content.
  const char* json;
  const char* error;  // a part the message must contain
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

// Inherits the fixture's SetUp, so Part and Marker are registered and the sole type that counts as
// unknown is the one a case makes up.
class BrokenPrefab : public Prefabs, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenPrefab, ReportsTheFieldAndBuildsNothing) {
  SceneObject* before = CreateObject("Before");
  Ref<SceneObject> rBefore = before;
  Destroy(before);  // pending: a failed load must not bring it forward
  // Both counts are taken after the destroy request, so the pending object is on the same footing
  // before and after the load.
  const int roots = scene().rootCount();
  // Counts live handles and so catches half-built objects that the scene's list of roots would not
  // show, such as children or components left behind.
  const size_t live = handles::LiveCount();
  json j = json::parse(GetParam().json);
  PrefabLoad r;
  // Bad content must come back in the error text. An exception that gets out fails the test here.
  ASSERT_NO_THROW(r = LoadPrefab(j, scene()));
  EXPECT_EQ(r.root, nullptr);
  EXPECT_NE(r.error.find(GetParam().error), std::string::npos) << "error: " << r.error;
  EXPECT_EQ(scene().rootCount(), roots);
  EXPECT_EQ(handles::LiveCount(), live);
  // No Part may wake in a tree that is going to be thrown away, not even one whose own fields were
  // fine.
  EXPECT_EQ(Part::awakeCount, 0);
  // The object is still alive although its destruction was requested: cleaning up after the failed
  // load must not run the pending destructions early.
  EXPECT_TRUE(rBefore);
}

// Messages name the object by its path with slashes, then the component type, then the field, as
// in "R/K.Part.speed". Problems outside a component leave the type out, as in "R.position". In
// "#12345z" the first five digits are valid, so a conversion that stops quietly at the first bad
// character would let it through.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenPrefab,
    ::testing::Values(
        BrokenCase{"UnknownType", R"({"name": "R", "components": [{"type": "Nope"}]})",
                   "R.components: unknown component type \"Nope\""},
        BrokenCase{"TypeNotText", R"({"name": "R", "components": [{"type": 5}]})", "R.components"},
        BrokenCase{"WrongFieldType", R"({"name": "R", "components": [{"type": "Part", "hp": "many"}]})",
                   "R.Part.hp"},
        BrokenCase{"FractionForInteger", R"({"name": "R", "components": [{"type": "Part", "hp": 1.5}]})",
                   "R.Part.hp"},
        BrokenCase{"WrongFieldTypeInAChild",
                   R"({"name": "R", "children": [{"name": "K", "components": [{"type": "Part", "speed": "fast"}]}]})",
                   "R/K.Part.speed"},
        BrokenCase{"BadReferencePath",
                   R"({"name": "R", "components": [{"type": "Part", "target": "Missing/Thing"}]})", "R.Part.target"},
        BrokenCase{"ReferenceToAnObjectWithoutTheComponent",
                   R"({"name": "R", "components": [{"type": "Part", "buddy": "M"}],
                       "children": [{"name": "M", "components": [{"type": "Marker"}]}]})",
                   "R.Part.buddy"},
        BrokenCase{"BadReferenceInAList",
                   R"({"name": "R", "components": [{"type": "Part", "objects": ["", 5]}]})", "R.Part.objects"},
        BrokenCase{"ShortVector", R"({"name": "R", "components": [{"type": "Part", "offset": [1, 2]}]})",
                   "R.Part.offset"},
        BrokenCase{"ListOfWrongElements",
                   R"({"name": "R", "components": [{"type": "Part", "names": ["a", 1]}]})", "R.Part.names"},
        BrokenCase{"NestedFieldWrong",
                   R"({"name": "R", "components": [{"type": "Part", "tuning": {"gain": "loud"}}]})", "gain"},
        BrokenCase{"ColourNotHex", R"({"name": "R", "components": [{"type": "Part", "tint": "#GGGGGG"}]})",
                   "R.Part.tint"},
        BrokenCase{"ColourTrailingJunk", R"({"name": "R", "components": [{"type": "Part", "tint": "#12345z"}]})",
                   "R.Part.tint"},
        BrokenCase{"ColourWrongSize", R"({"name": "R", "components": [{"type": "Part", "tint": [1, 2]}]})",
                   "R.Part.tint"},
        BrokenCase{"PositionNotNumbers", R"({"name": "R", "position": [1, "x", 3]})", "R.position"},
        BrokenCase{"UnknownLayer", R"({"name": "R", "layer": "NoSuchLayer"})", "R.layer"},
        BrokenCase{"NameNotText", R"({"name": 5})", "name"},
        BrokenCase{"TagNotText", R"({"name": "R", "tag": 5})", "R.tag"},
        BrokenCase{"ActiveNotBool", R"({"name": "R", "active": "yes"})", "R.active"},
        BrokenCase{"EnabledNotBool", R"({"name": "R", "components": [{"type": "Part", "enabled": 1}]})",
                   "R.Part.enabled"},
        BrokenCase{"ChildrenNotAList", R"({"name": "R", "children": {"name": "K"}})", "R.children"},
        BrokenCase{"ChildNotAnObject", R"({"name": "R", "children": [3]})", "R"},
        BrokenCase{"NotAnObject", R"([1, 2, 3])", "object"},
        // A reference failure is found only after the whole tree is built; all of it must go.
        BrokenCase{"LateReferenceFailure",
                   R"({"name": "R", "components": [{"type": "Part", "hp": 3}],
                       "children": [{"name": "A", "components": [{"type": "Part"}]},
                                    {"name": "B", "components": [{"type": "Part", "target": "Nowhere"}]}]})",
                   "R/B.Part.target"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Prefabs, FileErrorsNameTheFile) {
  namespace fs = std::filesystem;
  // mkdtemp overwrites the six X characters in place, so the path must be held in a string whose
  // buffer can be written to.
  std::string dir = (fs::temp_directory_path() / "mz-prefab-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  auto write = [&](const char* name, const char* text) {
    std::string p = dir + "/" + name;
    // The stream is a temporary and closes at the end of this statement, so the text is on disk
    // before anyone loads the file.
    std::ofstream(p) << text;
    return p;
  };
  std::string missing = dir + "/missing.json";
  // Cut off after the colon, so the parser itself fails, before any object could be built.
  std::string garbled = write("garbled.json", "{\"name\": ");
  // Well-formed JSON with a wrong field, to show that errors from building the tree get the file
  // name too.
  std::string broken = write("broken.json", R"({"name": "R", "components": [{"type": "Part", "hp": "x"}]})");
  std::string good = write("good.json", kChunk);

  PrefabLoad r = LoadPrefabFile(missing, scene());
  EXPECT_EQ(r.root, nullptr);
  // rfind with position 0 tests for a prefix: the result is 0 only if the message begins with the
  // path.
  EXPECT_EQ(r.error.rfind(missing, 0), 0u) << r.error;
  r = LoadPrefabFile(garbled, scene());
  EXPECT_EQ(r.root, nullptr);
  EXPECT_EQ(r.error.rfind(garbled, 0), 0u) << r.error;
  r = LoadPrefabFile(broken, scene());
  EXPECT_EQ(r.root, nullptr);
  // The one place where the whole message is fixed: the path, a colon, then the same text that
  // LoadPrefab gives for this content.
  EXPECT_EQ(r.error, broken + ": R.Part.hp: wrong value");
  // The result object is reused after three failures, so the empty error below must come from this
  // load.
  r = LoadPrefabFile(good, scene());
  EXPECT_EQ(r.error, "");
  EXPECT_NE(r.root, nullptr);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace mz::test
