/*
 * Joins the collection to the main scene. AddCollectionToScene fills in missing sounds, builds the
 * page beside the main page, adds the menu button that opens it, queues the building of the models
 * and sets two hooks for the runner. The button goes through OpenCollection, which refuses outside
 * the menu or under an open box. The hooks look up the item in use when they are called, so a
 * later choice needs no new wiring.
 */
#include "game/collection/collection_setup.h"

#include "engine/audio/sound_effects.h"
#include "engine/core/component_registry.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/collection/change_mesh_items.h"
#include "game/collection/collection_items.h"
#include "game/collection/collection_models.h"
#include "game/collection/collection_rules.h"
#include "game/collection/page_construct_hero.h"
#include "game/lang/all_languages.h"
#include "game/run/page_main_game.h"
#include "game/run/run_hooks.h"
#include "game/run/run_ui.h"
#include "game/runner/hero_controller.h"
#include "game/runner/runner_hooks.h"
#include "game/state/modules.h"

using namespace mz;

void MenuHeroButton::ChangeAllLanguage() {
  if (Text* t = label.Get()) {
    runui::SetLangText(t, AllLanguages::heroCharacters);
    // Best fit lets a longer translation shrink to the button, and 24 limits how large a short one
    // grows.
    t->resizeTextForBestFit = true;
    t->resizeTextMaxSize = 24;
  }
}

void RegisterCollectionComponents() {
  runui::AddPage<PageConstructHero>();
  runui::AddPage<MenuHeroButton>();
  ComponentRegistry::Add<SkisController>();
  ComponentRegistry::Add<JetpackController>();
  ComponentRegistry::Add<BoatController>();
  ComponentRegistry::Add<ChangeImageClick>();
  ComponentRegistry::Add<ChangeMeshHoverboard>();
  ComponentRegistry::Add<ChangeMeshJetpack>();
  ComponentRegistry::Add<CheckMatUnlock>();
}

namespace {

void FillMissing(Modules::AudioClipRef& clip, SoundEffect effect) {
  // A clip that is already set stays. The cast only drops the const: the clip itself is shared,
  // not copied.
  if (!clip) clip = std::const_pointer_cast<AudioClip>(SoundEffectClip(effect));
}

void OpenCollection(PageMainGame& main, PageConstructHero& page) {
  // Only from the menu, with no box open over it.
  if (Modules::statusGame != StatusGame::menu || !main.CheckNoMessageShow()) return;
  SceneObject* menu = main.containUIMenu.Get();
  // Only a menu object that exists and is hidden blocks the opening; a missing one does not.
  if (menu && !menu->activeInHierarchy()) return;
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  // The page's play and home buttons show this object again when they leave.
  if (SceneObject* m = main.containMainGame.Get()) m->SetActive(false);
  page.CallStart();
}

// The menu's hero button, in the bottom right corner (the shop's is in the other).
void AddHeroButton(PageMainGame& main, PageConstructHero& page) {
  SceneObject* menu = main.containUIMenu.Get();
  if (!menu) return;
  Button* hero = runui::CandyButton(&menu->transform(), "ButtonHeroClick", {128, 56}, runui::kPurple, runui::kPurpleDeep,
                                    "HERO", 24);
  hero->rectTransform()->SetAnchored({1, 0}, {-16, 28}, {128, 56});
  // OpenCollection plays the button sound itself, so the built-in click would double it.
  hero->playClickSound = false;
  auto* label = menu->AddComponent<MenuHeroButton>();
  label->label = UiFactory::ButtonLabel(hero);
  label->ChangeAllLanguage();
  Ref<PageMainGame> mainRef(&main);
  Ref<PageConstructHero> pageRef(&page);
  hero->AddListener([mainRef, pageRef] {
    if (mainRef && pageRef) OpenCollection(*mainRef.Get(), *pageRef.Get());
  });
}

}  // namespace

PageConstructHero* AddCollectionToScene(Scene& scene, PageMainGame& main) {
  FillMissing(Modules::audioBuyCoin, SoundEffect::kCoin);
  FillMissing(Modules::audioSkisJumpStart, SoundEffect::kSwipeUp);
  FillMissing(Modules::audioUnlockFanfare, SoundEffect::kStingMultiplier);

  Transform* canvas = main.gameObject()->transform().parent();
  // Without a parent canvas the function stops here: no page, no models queued and no hooks set.
  if (!canvas) return nullptr;
  PageConstructHero* page = PageConstructHero::Build(canvas, scene);
  // The page object is published in two places, and both must name the same page.
  main.containHeroConstruct = page->gameObject();
  Modules::containHeroConstruct = page->gameObject();
  AddHeroButton(main, *page);

  // The models: one kind a build step, behind the loading bar.
  scene.AddBuildStep([](Scene& s) { collection::FillModelLists(s); });

  RunHooks::dressRunner = [](HeroController& hero) {
    // The codes are compared first because DressRunner builds the figure anew and restarts its
    // clips.
    const std::string code = collection::InUse(collection::Kind::hero);
    // (The main page's choice of the hero in use sets the run's speed bonus from the hero models.)
    if (hero.idHero != code) collection::DressRunner(hero, code);
  };
  // A broom flies with its own clips: the jetpack in use (trial, else selected) says which.
  RunnerHooks::jetpackIsBroom = [] {
    // A code missing from the catalogue gives null, which counts as no broom.
    const collection::Item* jetpack = collection::FindItem(collection::Kind::jetpack, collection::InUse(collection::Kind::jetpack));
    return jetpack && jetpack->isBroom;
  };
  return page;
}
