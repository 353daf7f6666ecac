#pragma once
// Registers the animation components (Animation, Animator) with the ComponentRegistry, so prefabs
// can name them and Instantiate can copy them. Call once at start-up.
namespace mz {
void RegisterAnimComponents();
}
