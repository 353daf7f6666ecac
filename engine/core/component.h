#pragma once
// Components carry behaviour. Each gets, in this order: Awake (when its object is first active),
// OnEnable, Start (before its first frame step), FixedUpdate, contacts and triggers, Update,
// LateUpdate, OnDisable, OnDestroy.
#include <array>
#include <cstring>
#include <functional>
#include <string_view>

#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace mz {

class SceneObject;
class Transform;
class Collider;   // engine/physics
struct Collision;  // engine/physics

/// Names the component type for the registry, JSON and copying. Put it first in every component.
#define MZ_COMPONENT(Type)                                     \
 public:                                                       \
  static constexpr std::string_view kTypeName = #Type;         \
  std::string_view TypeName() const override { return kTypeName; }

/// The identity of a delayed call: the bytes of the member pointer that names it.
using InvokeKey = std::array<char, 16>;

template <class C>
InvokeKey MakeInvokeKey(void (C::*method)()) {
  static_assert(sizeof(method) <= sizeof(InvokeKey), "member pointer too large for an invoke key");
  InvokeKey key{};
  std::memcpy(key.data(), &method, sizeof(method));
  return key;
}

class Component : public Object {
 public:
  ~Component() override;
  virtual std::string_view TypeName() const = 0;
  /// Lists every field once; see FieldVisitor.
  virtual void Visit(FieldVisitor& v) {}

  SceneObject* gameObject() const { return owner_; }
  Transform* transform() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const { return inEffect_; }
  bool isDestroying() const { return destroying_; }

  template <class T>
  T* GetComponent() const;

  // ---- lifecycle -------------------------------------------------------------------------------
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision& c) {}
  virtual void OnCollisionStay(const Collision& c) {}
  virtual void OnCollisionExit(const Collision& c) {}
  virtual void OnTriggerEnter(Collider* other) {}
  virtual void OnTriggerStay(Collider* other) {}
  virtual void OnTriggerExit(Collider* other) {}

  // ---- delayed calls by name (scaled game time) ---------------------------------------------
  template <class C>
  void Invoke(void (C::*method)(), float seconds) {
    ScheduleInvoke(MakeInvokeKey(method), BindMethod(method), seconds, -1);
  }
  template <class C>
  void InvokeRepeating(void (C::*method)(), float delay, float rate) {
    ScheduleInvoke(MakeInvokeKey(method), BindMethod(method), delay, rate);
  }
  template <class C>
  void CancelInvoke(void (C::*method)()) {
    auto key = MakeInvokeKey(method);
    CancelInvokeKey(&key);
  }
  void CancelInvoke() { CancelInvokeKey(nullptr); }
  template <class C>
  bool IsInvoking(void (C::*method)()) const {
    auto key = MakeInvokeKey(method);
    return IsInvokingKey(&key);
  }
  bool IsInvoking() const { return IsInvokingKey(nullptr); }

  // ---- routines ---------------------------------------------------------------------------------
  /// Runs `r` at once up to its first wait; it then resumes in the routine step of later frames.
  RoutineId StartCoroutine(Routine r);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

 private:
  friend class SceneObject;
  friend class Engine;
  friend void Destroy(Component*);

  template <class C>
  std::function<void()> BindMethod(void (C::*method)()) {
    static_assert(std::is_base_of_v<Component, C>);
    C* self = static_cast<C*>(this);
    return [self, method] { (self->*method)(); };
  }
  void ScheduleInvoke(const InvokeKey& key, std::function<void()> fn, float delay, float rate);
  void CancelInvokeKey(const InvokeKey* key);
  bool IsInvokingKey(const InvokeKey* key) const;

  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool destroying_ = false;
  bool inEffect_ = false;      // OnEnable ran and OnDisable has not: the component takes its steps
  int32_t activeIndex_ = -1;   // slot in the engine's list of components that take steps
};

}  // namespace mz
