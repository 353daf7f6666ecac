// The saved-value vocabulary of Modules: the save routines and the load pass of a launch, both
// driven by the table of saved keys (saved_keys.cpp).
#include <string>

#include "engine/device/device.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "game/state/saved_keys.h"
#include "game/state/task_data.h"

namespace Modules {

// ---- save routines ------------------------------------------------------------------------------

#define MZ_SAVE_ROUTINE(name) \
  void name() { SavedKeys::SaveRoutine(#name); }
#include "game/state/save_routines.inc"
#undef MZ_SAVE_ROUTINE

// ---- the load pass ------------------------------------------------------------------------------

void LoadDataSave() {
  // 1. Every protected value of this launch is checked with this device's key.
  SaveLoadData::khoaBiMat = mz::device::UniqueIdentifier().substr(0, 5);

  // 2. Every key of the load pass, in the table's order: wallet, equipment, levels, unlocks and
  //    trials, likes, the language (from the device the first time), the settings, the data
  //    version (which may drop the track resume point first), the resume point, the guide, the new
  //    day, missions and challenges, the first-run bonus, the boat hint.
  SavedKeys::LoadAll();

  // 3. The task ladder loads its own records.
  TaskData::LoadDataTask();
}

}  // namespace Modules
