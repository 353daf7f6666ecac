#pragma once
// The look of each power-up's pick-up: its model (built with the track's models) and the colours
// of its three parts (main, second, glowing details). The track's chunks name the same models in
// their recipes; the air trail makes its power-ups with these.
#include "game/objects/type_items.h"

namespace mz {
class MeshRenderer;
}

/// Gives `renderer` the pick-up model and colours of `kind`; false for a kind without one.
bool ApplyPickupModel(mz::MeshRenderer* renderer, TypeItems kind);
