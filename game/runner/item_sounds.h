#pragma once
// The sounds of the power-up items: each power-up's sting as it starts (flights and the trampoline
// sound as their climb starts, in JumpHero), and the loop that plays while a flight is in the air.
#include "game/objects/type_items.h"

namespace mz {
class SceneObject;
}

/// The kind has a sting of its own, so its pick-up burst plays without the common pick-up sound.
bool HasOwnSting(TypeItems kind);
/// Plays the kind's sting once (nothing for a kind without one).
void PlayItemSting(TypeItems kind);
/// Starts the loop of a flight kind on `runner` (on a child of its own), or stops it (any other kind).
void PlayFlightLoop(mz::SceneObject* runner, TypeItems kind);
