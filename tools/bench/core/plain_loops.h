#pragma once
// Plain loops over components, kept in their own file so the compiler sees only `Component*` and
// makes a real virtual call for each, as the engine's walk does.
#include <vector>

#include "engine/core/component.h"

namespace mz::bench {

/// One Update per component.
void PlainUpdates(const std::vector<Component*>& cs);
/// FixedUpdate, Update and LateUpdate walks, like a frame with one fixed step.
void PlainThreeWalks(const std::vector<Component*>& cs);

}  // namespace mz::bench
