#pragma once
// A small world for physics scenarios: a fresh engine with a physics world per test, boxes made in
// one line, and a component that writes down every contact its object hears of.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace mz::physics_testing {

/// The point of a contact in its own collider's coordinates, centred on the box (x sideways, y up,
/// z forward): the way game code reads which side of the body was touched.
inline Vector3 LocalToCollider(const ContactPoint& p) {
  auto* box = dynamic_cast<BoxCollider*>(p.thisCollider);
  return p.thisCollider->transform()->InverseTransformPoint(p.point) - (box ? box->center() : Vector3());
}

inline Vector3 AverageLocal(const std::vector<Vector3>& points) {
  Vector3 sum;
  for (auto& p : points) sum += p;
  return points.empty() ? sum : sum / static_cast<float>(points.size());
}

/// Records the contact and trigger callbacks of its object, and optionally appends them to a text.
class ContactLog : public Component {
  MZ_COMPONENT(ContactLog)

 public:
  struct Entry {
    std::string kind;   // "enter", "stay", "exit", "trigger enter", "trigger stay", "trigger exit"
    std::string other;  // name of the other collider's object
    Collision collision;
    int64_t frame = 0;
    std::vector<Vector3> local;  // the points in this side's collider coordinates, read at the callback
  };
  std::vector<Entry> entries;
  std::string* text = nullptr;

  void OnCollisionEnter(const Collision& c) override { Add("enter", c); }
  void OnCollisionStay(const Collision& c) override { Add("stay", c); }
  void OnCollisionExit(const Collision& c) override { Add("exit", c); }
  void OnTriggerEnter(Collider* o) override { AddTrigger("trigger enter", o); }
  void OnTriggerStay(Collider* o) override { AddTrigger("trigger stay", o); }
  void OnTriggerExit(Collider* o) override { AddTrigger("trigger exit", o); }

  int Count(std::string_view kind, std::string_view other = {}) const {
    int n = 0;
    for (auto& e : entries)
      if (e.kind == kind && (other.empty() || e.other == other)) ++n;
    return n;
  }
  const Entry* First(std::string_view kind, std::string_view other = {}) const {
    for (auto& e : entries)
      if (e.kind == kind && (other.empty() || e.other == other)) return &e;
    return nullptr;
  }

 private:
  void Add(const char* kind, const Collision& c) {
    entries.push_back({kind, c.gameObject ? c.gameObject->name() : "?", c, Time::frameCount, {}});
    for (auto& p : c.contacts) entries.back().local.push_back(LocalToCollider(p));
    if (!text) return;
    char buf[160];
    *text += gameObject()->name() + " " + kind + " " + entries.back().other;
    for (auto& p : c.contacts) {
      std::snprintf(buf, sizeof buf, " (%.5f %.5f %.5f | %.4f %.4f %.4f | %.5f)", p.point.x, p.point.y,
                    p.point.z, p.normal.x, p.normal.y, p.normal.z, p.separation);
      *text += buf;
    }
    *text += "\n";
  }
  void AddTrigger(const char* kind, Collider* o) {
    Entry e{kind, o ? o->gameObject()->name() : "?", {}, Time::frameCount, {}};
    e.collision.collider = o;
    entries.push_back(std::move(e));
    if (text) *text += gameObject()->name() + " " + kind + " " + entries.back().other + "\n";
  }
};

/// Makes a scene object with a box collider (and a body when asked).
inline SceneObject* MakeBox(const char* name, Vector3 position, Vector3 size, Transform* parent = nullptr) {
  SceneObject* o = CreateObject(name, parent);
  o->transform().SetPosition(position);
  o->AddComponent<BoxCollider>()->SetSize(size);
  return o;
}

inline SceneObject* MakeBody(const char* name, Vector3 position, Vector3 size, bool gravity = true) {
  SceneObject* o = CreateObject(name);
  o->transform().SetPosition(position);
  auto* body = o->AddComponent<Rigidbody>();
  body->SetUseGravity(gravity);
  o->AddComponent<BoxCollider>()->SetSize(size);
  return o;
}

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    RegisterPhysicsComponents();
    engine.AddModule(&world);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(0.02f);
  }

  Engine engine;
  PhysicsWorld world;
};

}  // namespace mz::physics_testing
