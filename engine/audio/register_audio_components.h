#pragma once
// Registers the audio components (AudioSource, AudioListener, TunePlayer) with the
// ComponentRegistry, so prefabs can name them and Instantiate can copy them. Call once at start-up.
namespace mz {
void RegisterAudioComponents();
}
