/*
 * Puts three audio component types into the static ComponentRegistry; each type needs its own Add
 * call, as nothing is discovered automatically.
 */
#include "engine/audio/register_audio_components.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/tune_player.h"
#include "engine/core/component_registry.h"

namespace mz {

void RegisterAudioComponents() {
  ComponentRegistry::Add<AudioSource>();
  ComponentRegistry::Add<AudioListener>();
  ComponentRegistry::Add<TunePlayer>();
}

}  // namespace mz
