#include "game/scenes/game_runtime.h"

#include "engine/anim/register_anim_components.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/register_audio_components.h"
#include "engine/net/web_request.h"
#include "engine/physics/physics.h"
#include "engine/core/component_registry.h"
#include "engine/physics/physics_world.h"
#include "engine/render/register_render_components.h"
#include "engine/render/render_system.h"
#include "engine/ui/gallery/ui_gallery.h"
#include "engine/ui/glyph_prefill.h"
#include "engine/ui/ui_components.h"
#include "engine/render/mesh.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_texture.h"
#include "game/collection/collection_setup.h"
#include "game/objects/register_objects_components.h"
#include "game/online/get_country_player.h"
#include "game/run/page_main_game.h"
#include "game/run/run_setup.h"
#include "game/state/audio_sound_player.h"
#include "game/runner/runner_setup.h"
#include "game/services/services_setup.h"
#include "game/shop/shop_setup.h"
#include "game/state/boot_scenes.h"
#include "game/state/game_boot.h"
#include "game/state/modules.h"
#include "game/state/saved_data_notice.h"
#include "game/track/track_setup.h"

void RegisterGameComponents() {
  mz::RegisterPhysicsComponents();
  mz::RegisterRenderComponents();
  mz::RegisterAnimComponents();
  mz::RegisterAudioComponents();
  mz::RegisterUiComponents();
  RegisterGameStateComponents();
  RegisterTrackComponents();
  RegisterObjectsComponents();
  mz::ComponentRegistry::Add<GetCountryPlayer>();
  RegisterRunnerComponents();
  RegisterRunComponents();
  RegisterCollectionComponents();
  RegisterServicesComponents();
  RegisterShopComponents();
}

void RegisterGameScenes() {
  RegisterBootScenes();
  AddTerrainPoolsToLoadingScene();
  auto& scenes = mz::Engine::Get().scenes();
  // The main scene: the page and its parts from the game state, the streamed track, the runner,
  // then the main page of the run, the shop beside it and the settings on it.
  scenes.Register("MainGame", [](mz::Scene& scene) {
    BuildMainGameScene(scene);
    AddTrackToScene(scene);
    AddRunnerToScene(scene);
    if (PageMainGame* page = AddRunToScene(scene)) {
      AddShopToScene(scene, *page);
      AddServicesToScene(scene, *page);
      AddCollectionToScene(scene, *page);
    }
    // Build steps of their own, before the scene wakes: the meshes and textures of what the menu
    // and the run show go to the GPU in a frame before the menu's first, which a loaded scene
    // wakes in the frame of its last step (the empty one).
    // The interface's glyphs and pictures, hidden pages included, are made in the same step (a
    // step more would start the menu a frame later), and again as the scene wakes for the texts
    // its pages only set in Awake (a few, so little is left).
    scene.AddBuildStep([](mz::Scene& s) {
      if (mz::RenderSystem* render = mz::RenderSystem::Current()) {
        for (int i = 0; i < s.rootCount(); ++i) render->Prepare(*s.GetRoot(i));
        // A look a run swaps in and no renderer holds yet: the double diamonds' gem.
        if (Modules::mesCoinDouble) render->device().PrepareMesh(*Modules::mesCoinDouble);
      }
      if (mz::UiModule* ui = mz::UiModule::Current(); ui && s.rootCount() > 0) {
        s.GetRoot(0)->AddComponent<mz::PrepareUiOnWake>();
        for (int i = 0; i < s.rootCount(); ++i) ui->Prepare(*s.GetRoot(i));
        // Pictures a timer panel only puts on its image when a power-up starts.
        for (const Modules::SpriteRef& icon : Modules::listIconItem)
          if (icon && icon->texture) ui->PrepareTexture(*icon->texture);
      }
    });
    scene.AddBuildStep([](mz::Scene&) {});
  });
  scenes.Register("UiGallery", [](mz::Scene& scene) { mz::BuildUiGallery(scene); });
}

GameRuntime::GameRuntime(const Options& o) {
  engine_ = std::make_unique<mz::Engine>();
  web_ = std::make_unique<mz::WebModule>();
  physics_ = std::make_unique<mz::PhysicsWorld>();
  ui_ = std::make_unique<mz::UiModule>();
  savedDataNotice_ = std::make_unique<SavedDataNotice>();
  mz::AudioSystem::Open({.silent = !o.sound});
  // Every sound player of the game is a source of that output (silent or not, it keeps the time).
  Modules::addSoundPlayer = &AudioSoundPlayer::AddTo;
  if (o.drawing) {
    render_ = mz::RenderSystem::CreateGl(&renderError_);
    if (render_) ui_->InitRenderer(render_->device());
  }
  if (!render_) render_ = mz::RenderSystem::CreateNull();
  // The order of the frame's module steps: web replies, physics, then drawing the world and the
  // interface over it; last, a look at whether saved data reaches the disk.
  engine_->AddModule(web_.get());
  engine_->AddModule(physics_.get());
  engine_->AddModule(render_.get());
  engine_->AddModule(ui_.get());
  engine_->AddModule(savedDataNotice_.get());
  RunLedger::Reset();  // a runtime's first run is run 1
  engine_->AddModule(&ledger_);
}

GameRuntime::~GameRuntime() {
  // Scenes go before the modules their components talk to.
  engine_->RemoveModule(&ledger_);
  engine_.reset();
  savedDataNotice_.reset();
  ui_.reset();
  render_.reset();
  physics_.reset();
  web_.reset();
  Modules::addSoundPlayer = nullptr;
  mz::AudioSystem::Close();
}
