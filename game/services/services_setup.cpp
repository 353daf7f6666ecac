#include "game/services/services_setup.h"

#include "engine/core/component_registry.h"
#include "engine/core/scene.h"
#include "engine/render/horizon_bend.h"
#include "game/run/page_main_game.h"
#include "game/run/run_hooks.h"
#include "game/run/run_ui.h"
#include "game/services/call_notifications.h"
#include "game/services/message_list_language.h"
#include "game/services/message_setting.h"
#include "game/state/modules.h"

void RegisterServicesComponents() {
  runui::AddPage<MessageSetting>();
  runui::AddPage<MessageListLanguage>();
  mz::ComponentRegistry::Add<ButtonLanguage>();
  mz::ComponentRegistry::Add<CallNotifications>();
}

void AddServicesToScene(mz::Scene& scene, PageMainGame& page) {
  // The bend of the horizon, held still until the bonus scenes take it over and let it wander.
  mz::SceneObject* bend = scene.CreateObject("CurvedWorld");
  bend->AddComponent<mz::HorizonBend>()->SetParameters(-1.2f, -0.9f, 12, 8);
  bend->SetActive(Modules::curvedWorld == 1);

  // Built last on the page, so they draw over the pause box the settings can be opened from, and
  // the list over the settings.
  mz::Transform* root = &page.gameObject()->transform();
  MessageSetting* setting = MessageSetting::Build(root);
  MessageListLanguage* list = MessageListLanguage::Build(root);
  setting->listLanguages = list->gameObject();
  setting->curvedWorld = bend;
  list->settingBox = setting->gameObject();
  list->pauseBox = page.mesPauseGame;
  page.mesSetting = setting->gameObject();
  page.listLanguageBox = list->gameObject();

  // The reminder left with the device, made anew each time the scene starts.
  scene.CreateObject("CallNotifications")->AddComponent<CallNotifications>();

  RunHooks::startSetting = [](mz::SceneObject* box) {
    if (auto* s = box ? box->GetComponent<MessageSetting>() : nullptr) s->StartShowMessage();
  };
}
