// A fixed seed and a fixed number of steps give the same world, bit for bit.
#include <cstring>

#include "core_fixture.h"
#include "engine/core/random.h"

namespace mz::test {
namespace {

class Wanderer : public Component {
  MZ_COMPONENT(Wanderer)
 public:
  Vector3 velocity;
  int turns = 0;
  // Braces evaluate left to right, so x is drawn before z on every compiler; plain function
  // arguments would leave that order open.
  void Start() override { velocity = {Random::Range(-1.0f, 1.0f), 0, Random::Range(0.5f, 2.0f)}; }
  void FixedUpdate() override {
    transform()->Translate(velocity * Time::deltaTime);
    // A hit draws one more number for the angle, so a single different outcome shifts every later
    // draw in the world.
    if (Random::Percent(5)) {
      velocity.x = -velocity.x;
      transform()->Rotate({0, Random::Range(-30.0f, 30.0f), 0});
      ++turns;
    }
    if (Random::Percent(1)) Destroy(gameObject());
  }
};

// Spawns wanderers from delayed calls and routines, so every scheduler of the frame draws numbers.
class Spawner : public Component {
  MZ_COMPONENT(Spawner)
 public:
  int spawned = 0;
  // The 8 s of a run give about 32 calls, at 0.1 s, 0.35 s and so on.
  void Start() override { InvokeRepeating(&Spawner::Spawn, 0.1f, 0.25f); }
  void Update() override {
    if (Random::Percent(10)) StartCoroutine(Later());
  }
  void Spawn() {
    for (int n = Random::Range(0, 3); n > 0; --n) Make();
  }
  Routine Later() {
    // The delay is drawn at once inside Update, but the draw below happens only on resuming.
    co_await Seconds(Random::Range(0.0f, 0.5f));
    if (Random::Percent(50)) Make();
  }
  void Make() {
    SceneObject* o = CreateObject("W" + std::to_string(spawned++));
    o->transform().SetLocalPosition({Random::Range(-5.0f, 5.0f), 0, 0});
    o->AddComponent<Wanderer>();
  }
};

// Mixes byte by byte, so order matters; overflow wraps, as the type is unsigned.
uint64_t Mix(uint64_t h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
  return h;
}
// Hashes the raw bytes, so T must have no padding or pointers; even 0.0 and -0.0 count as
// different.
template <class T>
uint64_t Mix(uint64_t h, const T& v) {
  return Mix(h, &v, sizeof(v));
}

uint64_t HashScene(Scene& s) {
  uint64_t h = 1469598103934665603ull;
  // Visiting the roots is enough, as Make creates its objects without a parent; their order also
  // affects the hash.
  for (int i = 0; i < s.rootCount(); ++i) {
    SceneObject* o = s.GetRoot(i);
    h = Mix(h, o->name().data(), o->name().size());
    h = Mix(h, o->transform().position());
    h = Mix(h, o->transform().rotation());
    if (auto* w = o->GetComponent<Wanderer>()) {
      h = Mix(h, w->velocity);
      h = Mix(h, w->turns);
    }
    if (auto* sp = o->GetComponent<Spawner>()) h = Mix(h, sp->spawned);
  }
  return Mix(h, Time::frameCount);
}

class Determinism : public CoreTest {
 protected:
  uint64_t Run(uint64_t seed, int* objects = nullptr) {
    Restart();
    // Seeded after the restart and before the first object exists, so both runs begin from the
    // same point in the sequence.
    Random::Seed(seed);
    CreateObject("Spawner")->AddComponent<Spawner>();
    Step(400, 0.02f);
    if (objects) *objects = engine_->activeScene().rootCount();
    return HashScene(engine_->activeScene());
  }
};

TEST_F(Determinism, SameSeedSameStepsSameStateHash) {
  int objects = 0;
  uint64_t a = Run(1234, &objects);
  EXPECT_GT(objects, 10) << "the scene should be busy enough to show a difference";
  uint64_t b = Run(1234);
  EXPECT_EQ(a, b);
  // Shows that the hash does react to a different world, without which the equality above would
  // prove little.
  EXPECT_NE(Run(4321), a);
}

}  // namespace
}  // namespace mz::test
