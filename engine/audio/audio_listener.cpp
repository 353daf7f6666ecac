/*
 * Passes the object's position, forward and up vectors to whichever output is current.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/core/scene_object.h"

namespace mz {

void AudioListener::Place() {
  const Transform& t = gameObject()->transform();
  AudioSystem::Get().backend().SetListener(t.position(), t.forward(), t.up());
}

}  // namespace mz
