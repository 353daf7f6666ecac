/*
 * Holds the parts of Component that need the full Engine and SceneObject types: enabling goes
 * through the owning object, while delayed calls and coroutines are passed to the engine with this
 * component as their owner.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace mz {

Component::~Component() = default;

Transform* Component::transform() const { return owner_ ? &owner_->transform() : nullptr; }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The flag is already stored, so a change made without an owner or on an inactive object is
  // remembered, though nothing enters or leaves effect now.
  if (!owner_ || !owner_->activeInHierarchy()) return;
  if (on)
    owner_->EnterEffect(this);
  else
    owner_->LeaveEffect(this);
}

void Component::ScheduleInvoke(const InvokeKey& key, std::function<void()> fn, float delay, float rate) {
  Engine::Get().ScheduleInvoke(this, key, std::move(fn), delay, rate);
}
void Component::CancelInvokeKey(const InvokeKey* key) { Engine::Get().CancelInvoke(this, key); }
bool Component::IsInvokingKey(const InvokeKey* key) const { return Engine::Get().IsInvoking(this, key); }

RoutineId Component::StartCoroutine(Routine r) { return Engine::Get().StartRoutine(this, std::move(r)); }
void Component::StopCoroutine(RoutineId id) { Engine::Get().StopRoutine(id); }
void Component::StopAllCoroutines() { Engine::Get().StopRoutines(this); }

}  // namespace mz
