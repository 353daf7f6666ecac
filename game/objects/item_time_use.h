#pragma once
// How long a timed item lasts: its window of seconds (shortest, longest) at the current upgrade
// level. Each level adds `timeAddPerLevel` (3 s) to both ends, half of it for the three flights.
//
//   Modules::levelUpgradeMagnet = 10;
//   Modules::GetTimeItemUse(TypeItems::magnet);   // (35, 40)
#include "engine/math/vector.h"
#include "game/objects/type_items.h"

namespace Modules {

mz::Vector2 GetTimeItemUse(TypeItems codeItem);

}  // namespace Modules
