/*
 * Turns the touching points of a step into enter, stay and exit events. Add gathers points into
 * current_, one Pair for two colliders, with index_ finding a pair again; EndStep sorts those
 * pairs, merges them with touching_ from the step before, queues the events and empties both for
 * the next step. Pairs hold raw record pointers, so no collider may leave between Add and EndStep.
 * touching_ keeps Refs and ids instead, which lets Forget and later steps make exits without the
 * records.
 */
#include "engine/physics/internal/contact_tracker.h"

#include <algorithm>
#include <utility>

#include "engine/physics/collider.h"
#include "engine/physics/internal/world_state.h"
#include "engine/physics/rigidbody.h"

namespace mz::physics_detail {

namespace {
// The lower id fills the upper half, so keys sort by lower id first: ids 2 and 5 give
// 0x0000000200000005. Passed the other way round, the same pair would get a second key.
uint64_t KeyOf(uint32_t lo, uint32_t hi) {
  return (static_cast<uint64_t>(lo) << 32) | hi;
}
uint32_t LowId(uint64_t key) {
  return static_cast<uint32_t>(key >> 32);
}
uint32_t HighId(uint64_t key) {
  return static_cast<uint32_t>(key & 0xffffffffu);
}

// A collider without a body never counts as awake, so a pair goes quiet once the bodies in it
// sleep.
bool Awake(const ColliderRec& r) {
  return r.body && r.body->body->getActivationState() != ISLAND_SLEEPING;
}
}  // namespace

void ContactTracker::Add(ColliderRec* r0, ColliderRec* r1, int subStep, const btManifoldPoint& pt,
                         const btTransform& detect0, const btTransform& detect1) {
  const bool swap = r0->id > r1->id;
  ColliderRec* a = swap ? r1 : r0;
  ColliderRec* b = swap ? r0 : r1;
  const uint64_t key = KeyOf(a->id, b->id);
  // A new pair stores the slot it is about to take; a known one keeps its slot. Slots hold only
  // until EndStep sorts current_.
  auto [it, inserted] = index_.try_emplace(key, static_cast<uint32_t>(current_.size()));
  if (inserted) {
    Pair p;
    p.key = key;
    p.a = a;
    p.b = b;
    p.trigger = a->trigger || b->trigger;
    p.subStep = subStep;
    p.count = 0;
    current_.push_back(p);
  }
  Pair& p = current_[it->second];
  // Points of later sub-steps belong to other poses and are dropped, and so is a ninth point,
  // which would not fit in samples.
  if (p.subStep != subStep || p.count >= kMaxSamples) return;

  // The manifold's first object carries r0; its normal points from the second towards the first.
  // Each side is given the point on its own surface, so the face it was touched on reads exactly
  // however deep the two overlapped when the touch was found.
  const btVector3& on0 = pt.getPositionWorldOnA();
  const btVector3& on1 = pt.getPositionWorldOnB();
  const btVector3 normalA = swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
  const btTransform& poseA = swap ? detect1 : detect0;
  const btTransform& poseB = swap ? detect0 : detect1;
  Sample& s = p.samples[p.count++];
  s.localA = poseA.invXform(swap ? on1 : on0);
  s.localB = poseB.invXform(swap ? on0 : on1);
  // The transposed basis is the inverse rotation; a normal is a direction, so the position plays
  // no part.
  s.normalA = poseA.getBasis().transpose() * normalA;
  s.normalB = poseB.getBasis().transpose() * -normalA;
  s.separation = pt.getDistance();
}

ContactEvent ContactTracker::MakeEvent(ContactEvent::Kind kind, const Touching& t) const {
  ContactEvent e;
  e.kind = kind;
  e.trigger = t.trigger;
  e.a = t.a;
  e.b = t.b;
  e.bodyA = t.bodyA;
  e.bodyB = t.bodyB;
  return e;
}

void ContactTracker::EndStep(WorldState& world) {
  // The merge below needs both lists in ascending key order. touching_ already is, because next is
  // filled in this order.
  std::sort(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });

  std::vector<ContactEvent> enters, stays, exits;
  std::vector<Touching> next;
  next.reserve(current_.size());

  auto touchingOf = [](const Pair& p) {
    Touching t;
    t.key = p.key;
    t.trigger = p.trigger;
    t.a = p.a->component;
    t.b = p.b->component;
    t.bodyA = p.a->body ? p.a->body->component : nullptr;
    t.bodyB = p.b->body ? p.b->body->component : nullptr;
    return t;
  };
  auto withPoints = [&](ContactEvent e, const Pair& p) {
    e.velocityA = world.VelocityOf(*p.a);
    e.velocityB = world.VelocityOf(*p.b);
    if (p.trigger) return e;
    // The points were found where the objects stood at the start of their sub-step; they are
    // carried to where those objects are now, so each side reads them against its own transform.
    const btTransform poseA = world.Carrier(*p.a)->getWorldTransform();
    const btTransform poseB = world.Carrier(*p.b)->getWorldTransform();
    e.pointsA.reserve(static_cast<size_t>(p.count));
    e.pointsB.reserve(static_cast<size_t>(p.count));
    for (int i = 0; i < p.count; ++i) {
      const Sample& s = p.samples[i];
      e.pointsA.push_back({ToMz(poseA * s.localA), ToMz(poseA.getBasis() * s.normalA), s.separation});
      e.pointsB.push_back({ToMz(poseB * s.localB), ToMz(poseB.getBasis() * s.normalB), s.separation});
    }
    return e;
  };

  // With keys 3 and 7 in touching_ and 7 and 9 in current_, 3 exits, 7 stays and 9 enters.
  size_t i = 0, j = 0;
  while (i < touching_.size() || j < current_.size()) {
    if (j == current_.size() || (i < touching_.size() && touching_[i].key < current_[j].key)) {
      exits.push_back(MakeEvent(ContactEvent::Kind::kExit, touching_[i++]));
      continue;
    }
    const Pair& p = current_[j++];
    Touching t = touchingOf(p);
    if (i < touching_.size() && touching_[i].key == p.key) {
      const Touching& before = touching_[i++];
      if (before.trigger != p.trigger) {
        // A collider switched between trigger and solid while touching: one kind ends, the other starts.
        exits.push_back(MakeEvent(ContactEvent::Kind::kExit, before));
        enters.push_back(withPoints(MakeEvent(ContactEvent::Kind::kEnter, t), p));
      } else if (Awake(*p.a) || Awake(*p.b)) {
        stays.push_back(withPoints(MakeEvent(ContactEvent::Kind::kStay, t), p));
      }
    } else {
      enters.push_back(withPoints(MakeEvent(ContactEvent::Kind::kEnter, t), p));
    }
    // Kept even if a sleeping pair sent no stay, so that waking up does not start it again.
    next.push_back(std::move(t));
  }
  touching_ = std::move(next);
  current_.clear();
  index_.clear();

  for (auto* list : {&enters, &stays, &exits})
    for (auto& e : *list) events_.push_back(std::move(e));
}

// Matches ids in the key, so it works on either side of a pair. The leaving collider's own body
// may be appended too, and a body can appear more than once.
void ContactTracker::Forget(const ColliderRec* r, std::vector<Rigidbody*>& touchedBodies) {
  const uint32_t id = r->id;
  auto gone = [&](const Touching& t) { return LowId(t.key) == id || HighId(t.key) == id; };
  for (const Touching& t : touching_) {
    if (!gone(t)) continue;
    events_.push_back(MakeEvent(ContactEvent::Kind::kExit, t));
    for (Rigidbody* b : {t.bodyA.Get(), t.bodyB.Get()})
      if (b) touchedBodies.push_back(b);
  }
  std::erase_if(touching_, gone);
}

std::vector<ContactEvent> ContactTracker::TakeEvents() {
  // Leaves an empty queue behind, so an event is handed out once.
  return std::exchange(events_, {});
}

}  // namespace mz::physics_detail
