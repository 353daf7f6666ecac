#pragma once
// Modules: the state of the run in progress, with the tuning values the run reads. Nothing here is
// saved; the run reset puts the counters back before each run.
#include <string>
#include <vector>

#include "game/state/modules_profile.h"
#include "game/state/modules_types.h"
#include "game/state/status_game.h"

namespace Modules {

#define MZ_MODULES_FIELD(Type, name, ...) inline Type name{__VA_ARGS__};
#include "game/state/modules_run_fields.inc"
#undef MZ_MODULES_FIELD

/// The chaser distance as the run writes it: while a boat is ridden the chaser cannot come nearer
/// than far (2), so lower values are ignored then.
struct DistanceEnemyProperty {
  operator int() const { return distanEnemy; }
  DistanceEnemyProperty& operator=(int value) {
    if (useBoat && value < 2) return *this;
    distanEnemy = value;
    return *this;
  }
};
inline DistanceEnemyProperty distanceEnemy;

}  // namespace Modules
