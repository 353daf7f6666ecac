#include "game/state/load_data_game.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "game/state/device_services.h"
#include "game/state/modules.h"
#include "game/state/saved_keys.h"

void LoadDataGame::Visit(mz::FieldVisitor& v) { v("listResources", listResources); }

void LoadDataGame::Awake() {
  DeviceServices::sleepTimeoutFollowsSystem = true;
  mz::Time::timeScale = 1;

  const SavedKeys::SavedKey& launches = SavedKeys::Find("SaveTotalUseGame");
  SavedKeys::Read(launches);
  Modules::iconAvatarNull = iconAvatarNull;
  if (Modules::totalUseGame == 0) {
    Modules::SaveNewDateTime("GetSkis");
    Modules::SaveNewDateTime("GetKey");
  }
  // Compared before adding, so a hand-edited huge count cannot overflow.
  Modules::totalUseGame = Modules::totalUseGame >= kMaxUseGame ? kMaxUseGame : Modules::totalUseGame + 1;
  SavedKeys::Save(launches);

  Modules::LoadDataSave();
  Modules::listResources = listResources.Get();
}

void LoadDataGame::Start() {
  // The resource list and what it carries stay for the whole process.
  if (listResources) mz::DontDestroyOnLoad(listResources.Get());
}
