#pragma once
// Components carry behaviour. Each gets, in this order: Awake (when its object is first active),
// OnEnable, Start (before its first frame step), FixedUpdate, contacts and triggers, Update,
// LateUpdate, OnDisable, OnDestroy.
#include <array>
#include <cstring>
#include <functional>
#include <string_view>
#include <type_traits>

#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace mz {

class Component;
class SceneObject;
class Transform;
class Collider;   // engine/physics
struct Collision;  // engine/physics

/// Names the component type for the registry, JSON and copying, and tells the engine which frame
/// steps the type overrides. Put it first in every component.
#define MZ_COMPONENT(Type)                                                                      \
 public:                                                                                        \
  static constexpr std::string_view kTypeName = #Type;                                          \
  std::string_view TypeName() const override { return kTypeName; }                              \
  uint8_t StepMask() const override { return ::mz::component_detail::StepMaskOf<Type>(); }

/// The frame steps a component type overrides. The engine skips the others: the base versions do
/// nothing, and skipping them spares a walk over every component's memory for each step.
enum StepFlags : uint8_t { kStepFixed = 1, kStepUpdate = 2, kStepLate = 4, kStepAll = 7 };

namespace component_detail {
// A step a type does not override names Component's own member, so its pointer type is
// Component's. A step that cannot be named from here (a private or protected override, an
// overload) counts as overridden: it is then walked, which is always correct.
using StepMember = void (Component::*)();
template <class T, class = void>
struct OverridesFixed : std::true_type {};
template <class T>
struct OverridesFixed<T, std::void_t<decltype(&T::FixedUpdate)>>
    : std::bool_constant<!std::is_same_v<decltype(&T::FixedUpdate), StepMember>> {};
template <class T, class = void>
struct OverridesUpdate : std::true_type {};
template <class T>
struct OverridesUpdate<T, std::void_t<decltype(&T::Update)>>
    : std::bool_constant<!std::is_same_v<decltype(&T::Update), StepMember>> {};
template <class T, class = void>
struct OverridesLate : std::true_type {};
template <class T>
struct OverridesLate<T, std::void_t<decltype(&T::LateUpdate)>>
    : std::bool_constant<!std::is_same_v<decltype(&T::LateUpdate), StepMember>> {};

template <class T>
constexpr uint8_t StepMaskOf() {
  return static_cast<uint8_t>((OverridesFixed<T>::value ? kStepFixed : 0) |
                              (OverridesUpdate<T>::value ? kStepUpdate : 0) |
                              (OverridesLate<T>::value ? kStepLate : 0));
}
}  // namespace component_detail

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
  /// StepFlags of the overridden frame steps; MZ_COMPONENT fills it in.
  virtual uint8_t StepMask() const { return kStepAll; }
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
  bool stepping_ = false;                // in the engine's step lists: enabled, on an active object
  int32_t stepIndex_[3] = {-1, -1, -1};  // slot in each of the engine's step lists, -1 when not in it
};

}  // namespace mz
