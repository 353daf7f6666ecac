/*
 * Start schedules one delayed call, which destroys the whole object, not just this component.
 */
#include "game/objects/destroy_after_time.h"

#include "engine/core/scene_object.h"

void DestroyAfterTime::Start() { Invoke(&DestroyAfterTime::DestroyMe, timeDestroy); }

void DestroyAfterTime::DestroyMe() { mz::Destroy(gameObject()); }
