#pragma once
// Contacts between steps. During a step the touching points of every reported pair of colliders
// are collected; after it, the pairs are compared with those of the step before, which gives the
// starts, stays and ends that the world then delivers. Pairs are keyed and ordered by collider
// ids, so the same inputs give the same events in the same order.
#include <LinearMath/btTransform.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace mz {
class Collider;
class Rigidbody;
}  // namespace mz

class btManifoldPoint;

namespace mz::physics_detail {

struct ColliderRec;
class WorldState;

struct EventPoint {
  Vector3 point;
  Vector3 normal;  // from the other collider towards the receiving one
  float separation = 0;
};

/// One start, stay or end, for both colliders of a pair.
struct ContactEvent {
  enum class Kind : uint8_t { kEnter, kStay, kExit };
  Kind kind = Kind::kEnter;
  bool trigger = false;
  Ref<Collider> a, b;
  Ref<Rigidbody> bodyA, bodyB;
  std::vector<EventPoint> pointsA;  // seen from a
  std::vector<EventPoint> pointsB;  // seen from b
  Vector3 velocityA, velocityB;
};

class ContactTracker {
 public:
  /// A touching point between r0 and r1 found in `subStep` (1-based); `detect0/1` are where the
  /// objects carrying them stood when it was found.
  void Add(ColliderRec* r0, ColliderRec* r1, int subStep, const btManifoldPoint& pt,
           const btTransform& detect0, const btTransform& detect1);
  /// Compares this step's pairs with the last step's and queues the events.
  void EndStep(WorldState& world);
  /// The collider leaves the world: its touching pairs end now. Appends the bodies it touched.
  void Forget(const ColliderRec* r, std::vector<Rigidbody*>& touchedBodies);
  /// Events queued since the last call, in delivery order.
  std::vector<ContactEvent> TakeEvents();
  bool hasEvents() const { return !events_.empty(); }
  int touchingCount() const { return static_cast<int>(touching_.size()); }

 private:
  static constexpr int kMaxSamples = 8;
  struct Sample {
    btVector3 localA, localB;    // the point in the frames of the objects carrying a and b
    btVector3 normalA, normalB;  // the normal seen from a and from b, in the same frames
    float separation;
  };
  struct Pair {
    uint64_t key;
    ColliderRec* a;  // the lower id
    ColliderRec* b;
    bool trigger;
    int subStep;  // the first sub-step that found it touching; its points are the ones kept
    int count;
    Sample samples[kMaxSamples];
  };
  struct Touching {
    uint64_t key;
    bool trigger;
    Ref<Collider> a, b;
    Ref<Rigidbody> bodyA, bodyB;
  };

  ContactEvent MakeEvent(ContactEvent::Kind kind, const Touching& t) const;

  std::vector<Pair> current_;
  std::unordered_map<uint64_t, uint32_t> index_;
  std::vector<Touching> touching_;  // pairs touching after the last step, sorted by key
  std::vector<ContactEvent> events_;
};

}  // namespace mz::physics_detail
