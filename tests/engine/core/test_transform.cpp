// Placement through parent chains, re-parenting, and the cached world matrix.
#include <functional>

#include "core_fixture.h"

namespace mz::test {
namespace {

// The tolerance is absolute and applies to each axis by itself. The label tells which axis failed.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps) << "x";
  EXPECT_NEAR(a.y, b.y, eps) << "y";
  EXPECT_NEAR(a.z, b.z, eps) << "z";
}
// Angle() works in floats, so two equal rotations can read a few hundredths of a degree apart.
void ExpectSameRotation(Quaternion a, Quaternion b) { EXPECT_LT(Quaternion::Angle(a, b), 0.1f); }

// The world point of `p` given in `t`'s local space, worked out from local values alone (no cache).
Vector3 WorldFromLocals(const Transform& t, Vector3 p) {
  // Each pass takes p from x's local space into its parent's: scale first, then turn, then shift.
  // Any other order gives a different point once the scale or rotation is not neutral. After the
  // root's pass, p is in world space.
  for (const Transform* x = &t; x; x = x->parent())
    p = x->localPosition() + x->localRotation() * Vector3::Scale(x->localScale(), p);
  return p;
}

struct Level {
  // Values are local to the level above, with the angles in degrees.
  Vector3 position;
  Vector3 euler;
  Vector3 scale;
};

struct ChainCase {
  const char* name;
  std::vector<Level> levels;  // root first
  // Given in the space of the last level, the leaf.
  Vector3 localPoint;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures, where
// it would otherwise dump the raw bytes of the struct.
void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class TransformChain : public CoreTest, public ::testing::WithParamInterface<ChainCase> {};

// Builds the chain from the root down while composing the expected rotation and scale beside it.
// Positions are checked against WorldFromLocals(), which never reads a cached matrix.
TEST_P(TransformChain, WorldPlacementComposesTheParentChain) {
  Transform* parent = nullptr;
  Transform* leaf = nullptr;
  // The product below relies on a default Quaternion being the identity.
  Quaternion rotation;
  Vector3 scale = Vector3::one();
  for (const Level& l : GetParam().levels) {
    SceneObject* o = CreateObject("L", parent);
    o->transform().SetLocalPosition(l.position);
    o->transform().SetLocalEulerAngles(l.euler);
    o->transform().SetLocalScale(l.scale);
    // The parent's rotation stays on the left, so the leaf's own turn applies first. Quaternion
    // products do not commute, and the cases turning about several axes would fail with the
    // factors swapped.
    rotation = rotation * Quaternion::Euler(l.euler);
    // A product per axis describes the world scale of a turned chain only while the levels above
    // the leaf scale uniformly. The cases keep to that: just NonUniformLeaf has uneven scale, and
    // only on its last level.
    scale = Vector3::Scale(scale, l.scale);
    parent = leaf = &o->transform();
  }
  const Vector3 p = GetParam().localPoint;
  ExpectNear(leaf->position(), WorldFromLocals(*leaf, {}));
  ExpectNear(leaf->TransformPoint(p), WorldFromLocals(*leaf, p));
  // Going out to world space and back must return the starting point, which tests the inverse
  // without a second formula.
  ExpectNear(leaf->InverseTransformPoint(leaf->TransformPoint(p)), p);
  ExpectSameRotation(leaf->rotation(), rotation);
  ExpectNear(leaf->lossyScale(), scale);
  ExpectNear(leaf->forward(), rotation * Vector3::forward());
  // Directions take the rotation alone, so the result keeps length 1 even under a scale of 2.
  ExpectNear(leaf->TransformDirection({0, 1, 0}), rotation * Vector3::up());

  // Setting the world placement lands exactly there, whatever the chain above.
  leaf->SetPosition({3, -4, 5});
  ExpectNear(leaf->position(), {3, -4, 5});
  Quaternion want = Quaternion::Euler(20, 50, 10);
  leaf->SetRotation(want);
  ExpectSameRotation(leaf->rotation(), want);
  // Checked a second time because turning the leaf must leave its world position where it was.
  ExpectNear(leaf->position(), {3, -4, 5});
}

// The chains run from one level to four. The single root has nothing above it to compose with, and
// FourLevelsAllAxes mixes turns about every axis with scales above and below 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformChain,
    ::testing::Values(
        ChainCase{"Root", {{{1, 2, 3}, {0, 0, 0}, {1, 1, 1}}}, {1, 1, 1}},
        ChainCase{"TurnedAndScaled", {{{1, 2, 3}, {0, 90, 0}, {2, 2, 2}}}, {1, 0, 0}},
        ChainCase{"ThreeLevels",
                  {{{0, 0, 10}, {0, 90, 0}, {2, 2, 2}}, {{1, 0, 0}, {30, 0, 0}, {1, 1, 1}},
                   {{0, 2, 0}, {0, 0, 45}, {0.5f, 0.5f, 0.5f}}},
                  {1, 2, 3}},
        ChainCase{"NonUniformLeaf",
                  {{{5, 0, 0}, {0, 180, 0}, {1, 1, 1}}, {{0, 1, 0}, {10, 20, 30}, {1, 2, 3}}},
                  {1, 1, 1}},
        ChainCase{"FourLevelsAllAxes",
                  {{{1, 1, 1}, {15, 25, 35}, {1.5f, 1.5f, 1.5f}},
                   {{-2, 0, 3}, {-40, 10, 0}, {1, 1, 1}},
                   {{0, 0, -1}, {0, -70, 5}, {0.8f, 0.8f, 0.8f}},
                   {{4, 4, 0}, {90, 0, 0}, {1, 1, 1}}},
                  {-1, 0.5f, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreTest, TurnedParentPlacesChildByHand) {
  // A worked example, independent of any helper: +X turned a quarter about +Y points to -Z.
  SceneObject* parent = CreateObject("P");
  parent->transform().SetLocalPosition({1, 2, 3});
  parent->transform().SetLocalEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  SceneObject* child = CreateObject("C", &parent->transform());
  child->transform().SetLocalPosition({1, 0, 0});
  // The child's {1, 0, 0} is doubled to {2, 0, 0}, turned to {0, 0, -2}, then shifted by {1, 2,
  // 3}, giving {1, 2, 1}.
  ExpectNear(child->transform().position(), {1, 2, 1});
  // The same quarter turn takes +Z to +X, and the parent's scale of 2 does not lengthen it.
  ExpectNear(child->transform().forward(), {1, 0, 0});
}

TEST_F(CoreTest, SetParentKeepsWorldPlacementOrLocalValues) {
  struct Case {
    bool worldPositionStays;
  } cases[] = {{true}, {false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.worldPositionStays ? "world stays" : "local stays");
    // Starts each case with an empty scene. The P and X of the first case would otherwise still
    // count in rootCount().
    Restart();
    SceneObject* p = CreateObject("P");
    p->transform().SetLocalPosition({0, 5, 0});
    p->transform().SetLocalEulerAngles({0, 90, 0});
    p->transform().SetLocalScale({2, 2, 2});
    SceneObject* x = CreateObject("X");
    Transform& t = x->transform();
    t.SetLocalPosition({1, 0, 0});
    t.SetLocalEulerAngles({0, 45, 0});
    t.SetLocalScale({3, 3, 3});
    // The world values have to be read before the re-parenting, which is what they are compared
    // against.
    const Vector3 worldPos = t.position();
    const Quaternion worldRot = t.rotation();

    t.SetParent(&p->transform(), c.worldPositionStays);
    EXPECT_EQ(t.parent(), &p->transform());
    EXPECT_EQ(x->parentObject(), p);
    // X has left the list of roots, so only P is counted.
    EXPECT_EQ(engine_->activeScene().rootCount(), 1);
    if (c.worldPositionStays) {
      ExpectNear(t.position(), worldPos);
      ExpectSameRotation(t.rotation(), worldRot);
      ExpectNear(t.lossyScale(), {3, 3, 3});
      // The parent already scales by 2, so keeping a world scale of 3 needs a local scale of 3 / 2
      // = 1.5.
      ExpectNear(t.localScale(), {1.5f, 1.5f, 1.5f});
    } else {
      ExpectNear(t.localPosition(), {1, 0, 0});
      ExpectNear(t.localScale(), {3, 3, 3});
      // The unchanged local {1, 0, 0} now passes through P: doubled to {2, 0, 0}, turned to {0, 0,
      // -2}, raised by 5.
      ExpectNear(t.position(), {0, 5, -2});
    }
    ExpectNear(t.position(), WorldFromLocals(t, {}));

    // And back to the root of the scene.
    const Vector3 before = t.position();
    const Vector3 localBefore = t.localPosition();
    t.SetParent(nullptr, c.worldPositionStays);
    EXPECT_EQ(t.parent(), nullptr);
    EXPECT_EQ(engine_->activeScene().rootCount(), 2);
    // Without a parent, local and world position are the same. In the second case X therefore
    // jumps from {0, 5, -2} back to {1, 0, 0}.
    ExpectNear(t.position(), c.worldPositionStays ? before : localBefore);
  }
}

TEST_F(CoreTest, ObjectCannotBecomeItsOwnDescendantsChild) {
  SceneObject* a = CreateObject("A");
  SceneObject* b = CreateObject("B", &a->transform());
  EXPECT_TRUE(b->transform().IsChildOf(&a->transform()));
  EXPECT_FALSE(a->transform().IsChildOf(&b->transform()));
  EXPECT_EQ(b->transform().root(), &a->transform());
  // GetChild() takes the name of a child, while FindObject() also follows a path of names
  // separated by slashes.
  EXPECT_EQ(a->GetChild("B"), b);
  EXPECT_EQ(FindObject("A/B"), b);
}

// Each case changes something above or at the leaf after its world matrix was read (and cached);
// the next read must see the change, and the world version must move.
struct CacheCase {
  const char* name;
  // Receives all four objects so that every case has the same signature. A case uses the ones it
  // needs.
  std::function<void(SceneObject* grand, SceneObject* parent, SceneObject* leaf, SceneObject* other)> change;
};

void PrintTo(const CacheCase& c, std::ostream* os) { *os << c.name; }

class WorldCache : public CoreTest, public ::testing::WithParamInterface<CacheCase> {};

// G, P and L form one chain and O is a separate root, there for the cases that re-parent. Expected
// positions come from the local values, so a stale matrix cannot hide in both sides of a
// comparison.
TEST_P(WorldCache, ReadAfterAChangeAboveSeesTheChange) {
  SceneObject* grand = CreateObject("G");
  SceneObject* parent = CreateObject("P", &grand->transform());
  SceneObject* leaf = CreateObject("L", &parent->transform());
  SceneObject* other = CreateObject("O");
  grand->transform().SetLocalPosition({0, 0, 10});
  grand->transform().SetLocalEulerAngles({0, 30, 0});
  parent->transform().SetLocalPosition({2, 0, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  leaf->transform().SetLocalPosition({0, 1, 1});
  other->transform().SetLocalPosition({-5, 0, 0});
  // O is shifted and turned so that landing under it gives the leaf a clearly different world
  // placement.
  other->transform().SetLocalEulerAngles({0, 0, 90});

  Transform& t = leaf->transform();
  // P's scale makes {0, 1, 1} into {0, 2, 2} and its shift {2, 2, 2}. G's 30 degree turn and shift
  // then give about {2.73, 2, 10.73}.
  const Vector3 before = t.position();  // fills the cache along the chain
  ExpectNear(before, WorldFromLocals(t, {}));
  (void)other->transform().position();
  // Taken after the reads above, so that a later difference comes from the change and not from
  // filling the cache.
  const uint64_t version = t.worldVersion();

  GetParam().change(grand, parent, leaf, other);
  // The first read after the change is the one that matters, as it is where an outdated cache
  // would show.
  ExpectNear(t.position(), WorldFromLocals(t, {}));
  ExpectNear(t.TransformPoint({1, 1, 1}), WorldFromLocals(t, {1, 1, 1}));
  EXPECT_NE(t.worldVersion(), version);
  // Reading again changes nothing.
  const uint64_t settled = t.worldVersion();
  (void)t.position();
  // A version that moved on plain reads would make its users refresh for nothing.
  EXPECT_EQ(t.worldVersion(), settled);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorldCache,
    ::testing::Values(
        CacheCase{"GrandparentMoves", [](auto* g, auto*, auto*, auto*) { g->transform().SetLocalPosition({1, 2, 3}); }},
        CacheCase{"GrandparentTurns", [](auto* g, auto*, auto*, auto*) { g->transform().Rotate({0, 45, 0}); }},
        CacheCase{"ParentScales", [](auto*, auto* p, auto*, auto*) { p->transform().SetLocalScale({1, 3, 1}); }},
        CacheCase{"ParentMovesInWorldSpace",
                  [](auto*, auto* p, auto*, auto*) { p->transform().Translate({0, 0, 4}, true); }},
        CacheCase{"LeafMovesItself", [](auto*, auto*, auto* l, auto*) { l->transform().SetLocalPosition({7, 0, 0}); }},
        CacheCase{"ParentReadBetweenTwoMovesOfTheGrandparent",
                  [](auto* g, auto* p, auto*, auto*) {
                    // The leaf is not read between the two moves, so it never sees the middle
                    // state. It must still end up with the second one, although its parent was
                    // brought up to date in between.
                    g->transform().SetLocalPosition({1, 0, 0});
                    (void)p->transform().position();  // cleans the parent while the leaf stays stale
                    g->transform().SetLocalPosition({0, 9, 0});
                  }},
        CacheCase{"ParentMovedUnderAnotherObject",
                  [](auto*, auto* p, auto*, auto* o) { p->transform().SetParent(&o->transform(), false); }},
        CacheCase{"LeafMovedUnderAnotherObject",
                  [](auto*, auto*, auto* l, auto* o) { l->transform().SetParent(&o->transform(), false); }},
        CacheCase{"LeafMovedToTheRoot", [](auto*, auto*, auto* l, auto*) { l->transform().SetParent(nullptr, false); }},
        CacheCase{"LeafMovedUnderAnotherObjectThatThenMoves",
                  [](auto*, auto*, auto* l, auto* o) {
                    // The read after the re-parenting fills the leaf's cache under O. Its {0, 1,
                    // 1} turns to {-1, 0, 1}, so it stands at {-6, 0, 1} and must follow O to {-1,
                    // -3, 1}.
                    l->transform().SetParent(&o->transform(), false);
                    (void)l->transform().position();
                    o->transform().SetLocalPosition({0, -3, 0});
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreTest, WorldVersionMovesOnEveryReparentWhateverTheVersionsAbove) {
  // Two parents whose own version counters differ by one: a plain sum over the chain could come out
  // the same before and after the move.
  SceneObject* a = CreateObject("A");
  SceneObject* b = CreateObject("B");
  SceneObject* leaf = CreateObject("Leaf", &a->transform());
  // Say each call counts one and the leaf's own counter is n. Under A the sum is 4 + n. A move to
  // B that adds one to the leaf gives 3 + n + 1, the same number, and the move would go unnoticed.
  for (int i = 0; i < 4; ++i) a->transform().SetLocalPosition({float(i), 0, 0});
  for (int i = 0; i < 3; ++i) b->transform().SetLocalPosition({0, float(i), 0});
  // The leaf starts under A and even rounds go to B, so each round is a real change of parent, in
  // alternating directions.
  for (int round = 0; round < 6; ++round) {
    uint64_t v = leaf->transform().worldVersion();
    leaf->transform().SetParent(round % 2 == 0 ? &b->transform() : &a->transform(), false);
    EXPECT_NE(leaf->transform().worldVersion(), v) << "round " << round;
  }
}

}  // namespace
}  // namespace mz::test
