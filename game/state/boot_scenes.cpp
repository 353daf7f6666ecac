// The scenes of start-up: "Boot" (splash and notice), "LoadData" (the profile, the loading jobs and
// the progress bar) and "MainGame" (the main menu's scene, filled by the run module).
#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/font.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/ui_factory.h"
#include "game/lang/all_languages.h"
#include "game/lang/language_badges.h"
#include "game/state/audio_sound_player.h"
#include "game/state/boot_scenes.h"
#include "game/state/debug_controller.h"
#include "game/state/game_boot.h"
#include "game/state/list_character_use.h"
#include "game/state/list_resources_game.h"
#include "game/state/load_controller.h"
#include "game/state/load_data_game.h"
#include "game/state/modules.h"
#include "game/state/page_boot.h"
#include "game/state/sound_player.h"
#include "game/state/splash_logo.h"
#include "game/state/text_loading.h"

void RunLoadingSceneExtensions(LoadingSceneParts& parts);  // load_controller.cpp

namespace {

using mz::Color;
using mz::UiFactory;
using mz::Vector2;

// Read only when the Boot scene is built, so a later change does not touch an overlay that already
// exists.
bool gDebugOverlay = false;

// The palette of the start-up screens.
constexpr Color kSkyTop = Color::Hex(0x1D4E89);
constexpr Color kSkyBottom = Color::Hex(0x41B3D3);
// The alpha of 0.82 lets a little of the sky show through the notice.
constexpr Color kPanel{0.06f, 0.12f, 0.24f, 0.82f};
constexpr Color kButton = Color::Hex(0xFF8C1A);
constexpr Color kDiamond = Color::Hex(0x5EE6FF);
constexpr Color kBarBack{0.04f, 0.08f, 0.16f, 0.7f};
constexpr Color kBarStart = Color::Hex(0xFF5A36);
constexpr Color kBarEnd = Color::Hex(0x7CE03C);

constexpr int kSoundPlayers = 8;  // one-shot sounds that can overlap

// The result holds one font per language in the order of AllLanguages::listLangShort, so an index
// into that list also picks the font. The builders take element 0 directly, which requires the
// language list to have at least one entry.
std::vector<std::shared_ptr<mz::Font>> LanguageFonts(mz::FontRole role) {
  std::vector<std::shared_ptr<mz::Font>> fonts;
  for (const std::string& code : AllLanguages::listLangShort) fonts.push_back(mz::Font::ForLanguage(code, role));
  return fonts;
}

mz::Transform* Tr(mz::Component* c) { return &c->gameObject()->transform(); }

void AddBackground(mz::Transform* canvas) {
  mz::Image* sky = UiFactory::CreateImage("Background", canvas, mz::SpriteFactory::VerticalGradient(kSkyTop, kSkyBottom));
  sky->rectTransform()->Stretch();
  // The sky is only decoration, so it is kept out of the raycasts that find what was touched.
  sky->raycastTarget = false;
}

/// The game's title, as the splash and the loading screen show it.
mz::Text* AddTitle(mz::Transform* parent, Vector2 position, int size) {
  // The title uses the EN font whatever the player's language, so it needs no font list and no
  // update when the language changes.
  mz::Text* title = UiFactory::CreateText("Title", parent, AllLanguages::gameName,
                                         mz::Font::ForLanguage("EN", mz::FontRole::kA), size, Color::white());
  title->rectTransform()->SetAnchored({0.5f, 0.5f}, position, {440, 90});
  return title;
}

void AddDebugOverlay(mz::Scene& scene) {
  mz::Canvas* canvas = UiFactory::CreateCanvas(scene, "DebugOverlay", 1000);
  mz::Text* text = UiFactory::CreateText("TextDebug", Tr(canvas), "", mz::Font::Default(mz::FontRole::kB), 14,
                                         Color(1, 1, 0.6f, 1), mz::TextAnchor::kUpperLeft);
  text->rectTransform()->Stretch({8, 8, 8, 8});
  // A long line runs past the edge instead of wrapping, so one logged line stays one row.
  text->horizontalOverflow = mz::HorizontalWrapMode::kOverflow;
  auto* debug = canvas->gameObject()->AddComponent<DebugController>();
  debug->textDebug = text;
  debug->checkFPS = true;
}

// ---- Boot ----------------------------------------------------------------------------------------

}  // namespace

// Builds the notice, the waiting caption and the splash under one canvas, then gives them to a
// PageBoot. The caption and the splash start switched off. The page is made last because its
// fields point at the objects built before it, and it gets both font lists since the labels start
// with the first language's fonts and no text.
void BuildBootScene(mz::Scene& scene) {
  // When Modules::textDebug is already set there is an overlay to write to, so building Boot again
  // does not add a second one.
  if (gDebugOverlay && !Modules::textDebug) AddDebugOverlay(scene);

  mz::Canvas* canvas = UiFactory::CreateCanvas(scene, "CanvasBoot");
  AddBackground(Tr(canvas));
  auto fontsA = LanguageFonts(mz::FontRole::kA);
  auto fontsB = LanguageFonts(mz::FontRole::kB);

  // The notice with its button.
  mz::RectTransform* show = UiFactory::CreateRect("ContentShow", Tr(canvas));
  show->Stretch();
  mz::Image* panel = UiFactory::CreateImage("Panel", Tr(show), mz::SpriteFactory::RoundedRect(40), kPanel);
  panel->rectTransform()->SetAnchored({0.5f, 0.5f}, {0, 30}, {420, 440});
  mz::Text* content = UiFactory::CreateText("TextContent", Tr(panel), "", fontsB[0], 24, Color::white());
  content->rectTransform()->SetAnchored({0.5f, 0.5f}, {0, 50}, {370, 300});
  // The text is filled in later and its length depends on the language, so its size may drop from
  // 24 to 14 to fit the 370 by 300 box.
  content->resizeTextForBestFit = true;
  content->resizeTextMinSize = 14;
  content->resizeTextMaxSize = 24;
  mz::Button* next = UiFactory::CreateButton("ButNext", Tr(panel), {220, 64}, kButton, "", fontsA[0], 28);
  next->rectTransform()->anchoredPosition = {0, -160};

  // The waiting caption.
  mz::RectTransform* load = UiFactory::CreateRect("ContentLoad", Tr(canvas));
  load->Stretch();
  mz::Text* waiting = UiFactory::CreateText("TextLoading", Tr(load), "", fontsB[0], 22, Color::white());
  waiting->rectTransform()->SetAnchored({0.5f, 0}, {0, 60}, {440, 40});
  load->gameObject()->SetActive(false);

  // The splash: a white surface with the logo popping in on it.
  mz::RectTransform* splash = UiFactory::CreateRect("ContentSplash", Tr(canvas));
  splash->Stretch();
  // The rect, the raw image and the SplashLogo share the ContentSplash object. Switching that one
  // object off below therefore hides the gems and the title as well.
  auto* surface = splash->gameObject()->AddComponent<mz::RawImage>();
  surface->color = Color::white();
  auto* logo = surface->gameObject()->AddComponent<SplashLogo>();
  // Gem i sits at x = (i - 2) * 64, so the five stand at -128, -64, 0, 64 and 128, centred on the
  // screen. The colour moves i / 5 of the way to the sky colour: 0 for the first gem and 0.8 for
  // the last, which keeps it apart from the plain kSkyTop of the title.
  for (int i = 0; i < 5; ++i) {
    mz::Image* gem = UiFactory::CreateImage("Gem" + std::to_string(i), Tr(surface), mz::SpriteFactory::RoundedRect(12),
                                            Color::Lerp(kDiamond, kSkyTop, static_cast<float>(i) / 5.0f));
    gem->rectTransform()->SetAnchored({0.5f, 0.5f}, {(static_cast<float>(i) - 2) * 64, 90}, {44, 44});
    // A turn of 45 degrees stands the rounded square on its corner, which gives the diamond shape.
    gem->gameObject()->transform().SetLocalEulerAngles({0, 0, 45});
    logo->pieces.emplace_back(gem->rectTransform());
  }
  mz::Text* title = AddTitle(Tr(surface), {0, -10}, 64);
  title->color = kSkyTop;
  logo->title = title->gameObject()->AddComponent<mz::CanvasGroup>();
  surface->gameObject()->SetActive(false);

  auto* page = scene.CreateObject("PageBoot")->AddComponent<PageBoot>();
  page->contentSplash = surface->gameObject();
  page->contentShow = show->gameObject();
  page->contentLoad = load->gameObject();
  page->mySplashImage = surface;
  page->splashVideo = logo;
  page->textContent = content;
  page->textLoading = waiting;
  page->textButNext = UiFactory::ButtonLabel(next);
  page->listFontLangA = fontsA;
  page->listFontLangB = fontsB;
  page->showVideo = true;
  // The listener keeps a Ref instead of the raw pointer and checks it at each click, so a click
  // without a live page does nothing.
  mz::Ref<PageBoot> pageRef(page);
  next->AddListener([pageRef] {
    if (PageBoot* p = pageRef.Get()) p->NextButtonClick();
  });
}

// ---- LoadData ------------------------------------------------------------------------------------

namespace {
// Falls back to a SilentSoundPlayer both when the hook is not set and when it returns null, so the
// holder gets a player in either case and the callers need no check.
SoundPlayer* MakeSoundPlayer(mz::SceneObject* holder) {
  if (Modules::addSoundPlayer)
    if (SoundPlayer* p = Modules::addSoundPlayer(holder)) return p;
  return holder->AddComponent<SilentSoundPlayer>();
}

}  // namespace

// The order of the steps matters: the profile loader comes first, the resource list and the pools
// follow because the controller and the extensions refer to them, and the extensions run last,
// when the whole scene stands.
void BuildLoadDataScene(mz::Scene& scene) {
  // First root: its Awake loads the profile before anything else of the scene wakes.
  auto* loadData = scene.CreateObject("LoadDataGame")->AddComponent<LoadDataGame>();

  mz::SceneObject* listResources = scene.CreateObject("ListResources");
  auto* resources = listResources->AddComponent<ListResourcesGame>();
  resources->listFontLangA = LanguageFonts(mz::FontRole::kA);
  resources->listFontLangB = LanguageFonts(mz::FontRole::kB);
  resources->listIconLang = LanguageBadges::Make();
  ListCharacterUse::On(listResources);  // the wearable models, filled by the modules that make them
  // The holders are children of ListResources, so the players stay with the object that lists
  // them. The index in audioSource equals the number in the holder's name, 0 to 7.
  for (int i = 0; i < kSoundPlayers; ++i) {
    mz::SceneObject* holder = scene.CreateObject("AudioSource" + std::to_string(i), &listResources->transform());
    resources->audioSource.emplace_back(MakeSoundPlayer(holder));
  }
  loadData->listResources = listResources;

  // Both pools start as empty roots. The controller and the loading extensions receive the same
  // two objects, so what one puts there the other can find.
  mz::SceneObject* poolTerrains = scene.CreateObject("PoolTerrains");
  mz::SceneObject* poolOthers = scene.CreateObject("PoolOthers");

  mz::Canvas* canvas = UiFactory::CreateCanvas(scene, "CanvasLoad");
  AddBackground(Tr(canvas));
  AddTitle(Tr(canvas), {0, 140}, 64);
  mz::Image* barBack = UiFactory::CreateImage("BarBack", Tr(canvas), mz::SpriteFactory::RoundedRect(16), kBarBack);
  barBack->rectTransform()->SetAnchored({0.5f, 0.5f}, {0, -120}, {380, 30});
  mz::Image* bar = UiFactory::CreateImage("BarProgress", Tr(barBack), nullptr, kBarStart);
  bar->rectTransform()->Stretch({4, 4, 4, 4});
  // A filled image shows only the share given by fillAmount, here from the left edge. Progress is
  // therefore a single number from 0 to 1, and the bar's rect never has to be resized.
  bar->type = mz::Image::Type::kFilled;
  bar->fillMethod = mz::Image::FillMethod::kHorizontal;
  bar->fillOrigin = mz::Image::kOriginLeft;
  bar->fillAmount = 0;
  // The first text comes from LoadController::Caption, so the caption's wording is not written a
  // second time here.
  mz::Text* caption = UiFactory::CreateText("TypeStateLoad", Tr(canvas), LoadController::Caption(0, 0),
                                            mz::Font::ForLanguage("EN", mz::FontRole::kA), 22, Color::white());
  caption->rectTransform()->SetAnchored({0.5f, 0.5f}, {0, -80}, {380, 36});
  // Left empty on purpose: ListResourcesGame puts the localized text in at its start, through the
  // reference set below.
  mz::Text* wait = UiFactory::CreateText("TextWaitAMoment", Tr(canvas), "", resources->listFontLangB[0], 20, Color::white());
  wait->rectTransform()->SetAnchored({0.5f, 0}, {0, 60}, {440, 36});
  resources->textWaitAMoment = wait;

  mz::Image* effect = UiFactory::CreateImage("EffectPanel", Tr(canvas), nullptr, Color::black());
  effect->rectTransform()->Stretch();
  // The fade and its CanvasGroup sit on the panel's own object, and the group is assigned before
  // the panel is switched off, so the fade is complete whenever the panel is first shown.
  auto* fade = effect->gameObject()->AddComponent<FadeInPanel>();
  fade->group = effect->gameObject()->AddComponent<mz::CanvasGroup>();
  effect->gameObject()->SetActive(false);

  auto* controller = scene.CreateObject("LoadController")->AddComponent<LoadController>();
  controller->poolTerrains = poolTerrains;
  controller->poolOthers = poolOthers;
  controller->imgProgress = bar;
  // The bar image was created in kBarStart too, so it already has the right colour at zero
  // progress.
  controller->colorStart = kBarStart;
  controller->colorEnd = kBarEnd;
  controller->effectPanel = effect->gameObject();
  controller->typeStateLoad = caption;

  // The values are matched by position, and the last three are all SceneObject pointers, so two
  // swapped ones would still compile. The struct lives only until this function returns: an
  // extension must copy the pointers it needs later and not keep a reference to the struct.
  LoadingSceneParts parts{scene, poolTerrains, poolOthers, listResources};
  RunLoadingSceneExtensions(parts);
}

// ---- MainGame ------------------------------------------------------------------------------------

void BuildMainGameScene(mz::Scene& scene) {
  // Only the backdrop and the title are made here. A builder that extends the scene can call this
  // one first and add its own objects afterwards.
  mz::Canvas* canvas = UiFactory::CreateCanvas(scene, "CanvasMain");
  AddBackground(Tr(canvas));
  AddTitle(Tr(canvas), {0, 200}, 72);
}

void RegisterGameStateComponents() {
  mz::ComponentRegistry::Add<PageBoot>();
  mz::ComponentRegistry::Add<SplashLogo>();
  mz::ComponentRegistry::Add<FadeInPanel>();
  mz::ComponentRegistry::Add<LoadDataGame>();
  mz::ComponentRegistry::Add<ListResourcesGame>();
  mz::ComponentRegistry::Add<ListCharacterUse>();
  mz::ComponentRegistry::Add<LoadController>();
  mz::ComponentRegistry::Add<TextLoading>();
  mz::ComponentRegistry::Add<DebugController>();
  // Both kinds of player are registered, because MakeSoundPlayer may put either on a holder.
  mz::ComponentRegistry::Add<SilentSoundPlayer>();
  mz::ComponentRegistry::Add<AudioSoundPlayer>();
}

void RegisterBootScenes() {
  // The names are the keys by which a scene is asked for, so renaming one here means renaming it
  // wherever it is loaded.
  mz::SceneManager& scenes = mz::Engine::Get().scenes();
  scenes.Register("Boot", BuildBootScene);
  scenes.Register("LoadData", BuildLoadDataScene);
  scenes.Register("MainGame", BuildMainGameScene);
}

// Call this before the Boot scene is built. It only stores the switch and neither creates nor
// removes an overlay.
void SetDebugOverlayEnabled(bool enabled) { gDebugOverlay = enabled; }
bool DebugOverlayEnabled() { return gDebugOverlay; }
