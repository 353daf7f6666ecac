#pragma once
// Modules: the player's profile and wallet, the settings and the mission records. The persisted ones
// are filled once per launch by LoadDataSave and written back by their save routine (modules.h) right
// after every change, both driven by the table of saved keys (saved_keys.h).
#include <string>
#include <vector>

#include "game/state/modules_types.h"

namespace Modules {

#define MZ_MODULES_FIELD(Type, name, ...) inline Type name{__VA_ARGS__};
#include "game/state/modules_profile_fields.inc"
#undef MZ_MODULES_FIELD

}  // namespace Modules
