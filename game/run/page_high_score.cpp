/*
 * Celebrates a new best score, then hands over to the pages that follow a run. CallStart switches
 * the page on, starts the score counting and has ShowHero hang a hero under the main camera, which
 * Update slides into place. A tap and Escape both end in TapToContinue, which has
 * Modules::CheckNextPageGameOver hide the page and open the next; the hiding takes the hero away
 * through OnDisable. The number shown is Modules::totalScore, so the new best must be stored
 * before CallStart.
 */
#include "game/run/page_high_score.h"

#include <algorithm>
#include <vector>

#include "engine/core/prefab.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/count_up_number.h"
#include "engine/ui/pulse_effect.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/lang/all_languages.h"
#include "game/run/page_main_game.h"
#include "game/run/run_ui.h"
#include "game/runner/hero_controller.h"
#include "game/runner/runner_setup.h"
#include "game/state/modules.h"
#include "game/state/task_data.h"

using namespace mz;

namespace {
// The task of beating one's best score.
constexpr int kTaskBeatHighScore = 24;
}  // namespace

void PageHighScore::ChangeAllLanguage() {
  runui::SetLangText(textTitle, AllLanguages::otherNewHighScore);
  runui::SetLangText(textTapContinue, AllLanguages::otherTapContinue);
}

void PageHighScore::CallStart() {
  gameObject()->SetActive(true);
  TaskData::HandleTask(kTaskBeatHighScore, 1, TaskData::targetTask[kTaskBeatHighScore]);
  ChangeAllLanguage();  // opened: never a stale language
  // The count ends on the stored best, rounded to a whole number.
  if (CountUpNumber* n = textScore.Get()) n->StartCount(Modules::RoundToInt(Modules::totalScore));
  ShowHero();
  // The tune plays on the camera's object; without a main camera the page opens with neither tune
  // nor hero.
  if (Camera* cam = Camera::main()) Modules::PlayAudioClipLoop(Modules::audioBGOpenBox, cam->gameObject(), true, false);
}

void PageHighScore::ShowHero() {
  // Opening the page again must not leave two heroes in front of the camera. The reference is
  // emptied too, as the returns below may leave without a new one.
  if (SceneObject* old = heroShow.Get()) Destroy(old);
  heroShow = {};
  Camera* cam = Camera::main();
  if (!cam) return;
  // The equipped hero's show model when the collection has one, else a fresh hero of the runner's.
  const SceneObject* model = nullptr;
  // The first listed model is kept as a fallback and gives way to the one in use. With A, B, C
  // listed and B in use, A is taken, B replaces it, and the search stops.
  for (const Ref<SceneObject>& m : Modules::listHeroUse)
    if (const SceneObject* o = m.Get()) {
      const auto* hero = o->GetComponent<HeroController>();
      if (!model || (hero && hero->idHero == Modules::codeHeroUse)) model = o;
      if (hero && hero->idHero == Modules::codeHeroUse) break;
    }
  SceneObject* copy = nullptr;
  if (model) {
    // A child of the camera, so the positions set below are in camera space and the hero stays in
    // view wherever the camera is.
    copy = Instantiate(model, &cam->gameObject()->transform());
  } else if (HeroController* made = CreateHero(*gameObject()->scene())) {
    copy = made->gameObject();
    // A hero on show never crashes: its crash burst, made beside it in the scene, would outlive it.
    if (SceneObject* burst = made->effectCrash.Get()) Destroy(burst);
    // The burst is gone, so the hero must not keep a reference to it.
    made->effectCrash = {};
    copy->transform().SetParent(&cam->gameObject()->transform(), false);
  }
  if (!copy) return;
  // A model on show: no body, no contacts with the track.
  std::vector<Collider*> colliders;
  copy->GetComponentsInChildren(colliders, true);
  for (Collider* c : colliders) c->SetEnabled(false);
  if (auto* hero = copy->GetComponent<HeroController>()) {
    hero->SetupShowMenu(1);
    hero->CallAniMenu(hero->aniIdleMenu, 1, true);
  }
  // From here Update covers the 3.5 units to pointShow at 4 units a second, in about 0.9 seconds
  // with the default values.
  copy->transform().SetLocalPosition(pointBegin);
  copy->transform().SetLocalEulerAngles({0, angleShow, 0});
  copy->transform().SetLocalScale({scaleShow, scaleShow, scaleShow});
  // Switched on only when placed, turned and scaled, so it never shows in its raw pose.
  copy->SetActive(true);
  heroShow = copy;
}

void PageHighScore::Update() {
  if (SceneObject* hero = heroShow.Get()) {
    Transform& t = hero->transform();
    // Real time, so the walk-in goes on even while game time is frozen. MoveTowards stops exactly
    // at the target, and further frames change nothing.
    t.SetLocalPosition(Vector3::MoveTowards(t.localPosition(), pointShow, speedMove * Time::unscaledDeltaTime));
  }
  // Asked through the shared helper, so a press the main page has already taken in this frame does
  // not also close this page.
  if (TakeEscapeKey()) TapToContinue();
}

// The hero hangs under the camera, not under the page, so hiding the page would not hide it; it
// has to be destroyed here.
void PageHighScore::OnDisable() {
  if (SceneObject* hero = heroShow.Get()) Destroy(hero);
  heroShow = {};
}

void PageHighScore::TapToContinue() {
  // A tap and Escape can come in the same frame. The first one hides the page, and this check
  // stops the second from moving the chain on again.
  if (!gameObject()->activeSelf()) return;
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  Modules::CheckNextPageGameOver(gameObject());
}

void PageHighScore::Visit(FieldVisitor& v) {
  v("textTitle", textTitle);
  v("textTapContinue", textTapContinue);
  v("textScore", textScore);
  v("heroShow", heroShow);
  v("pointBegin", pointBegin);
  v("pointShow", pointShow);
  v("angleShow", angleShow);
  v("scaleShow", scaleShow);
  v("speedMove", speedMove);
}

PageHighScore* PageHighScore::Build(Transform* parent) {
  using namespace runui;
  RectTransform* root = UiFactory::CreateRect("ContainHighScore", parent);
  root->Stretch();
  auto* page = root->gameObject()->AddComponent<PageHighScore>();
  // The listener below holds this reference instead of the bare pointer, so a tap after the page
  // is destroyed finds nothing and does nothing.
  Ref<PageHighScore> self(page);

  // The whole page is the tap target.
  Button* tap = UiFactory::CreateButton("TapArea", root->transform(), {0, 0}, Color(0.05f, 0.08f, 0.25f, 0.35f), "",
                                        FontOf(FontRole::kA), 10);
  tap->rectTransform()->Stretch();
  if (auto* img = tap->GetComponent<Image>()) img->sprite = SpriteFactory::VerticalGradient(Color(0.3f, 0.1f, 0.6f, 0.55f), Color(0.05f, 0.1f, 0.3f, 0.2f));
  // TapToContinue plays the button sound itself, for Escape as well; the button's own would double
  // it.
  tap->playClickSound = false;
  tap->AddListener([self] {
    if (PageHighScore* p = self.Get()) p->TapToContinue();
  });

  Image* ribbon = UiFactory::CreateImage("Ribbon", root->transform(), SpriteFactory::RoundedRect(40), kOrange);
  ribbon->rectTransform()->SetAnchored({0.5f, 1}, {0, -120}, {400, 76});
  // The ribbon and its gloss let taps through to the tap area behind them.
  ribbon->raycastTarget = false;
  Image* gloss = UiFactory::CreateImage("Gloss", ribbon->transform(), SpriteFactory::Gloss());
  gloss->rectTransform()->Stretch({8, 8, 4, 34});
  gloss->raycastTarget = false;
  Text* title = Label(ribbon->transform(), "TextHighScore", "NEW HIGH SCORE", 34, Color::white());
  title->rectTransform()->Stretch({10, 10, 0, 0});
  // Longer translations shrink to fit the ribbon; 34 is the upper limit, the size of the English
  // title.
  title->resizeTextForBestFit = true;
  title->resizeTextMaxSize = 34;
  Outline(title, kOrangeDeep, 2);
  page->textTitle = title;
  ribbon->gameObject()->AddComponent<PulseEffect>()->amplitude = 0.04f;

  Text* score = Label(root->transform(), "Score", "0", 72, kYellow);
  score->rectTransform()->SetAnchored({0.5f, 1}, {0, -230}, {440, 100});
  // A score too wide for its box runs over the sides and is not wrapped onto a second line.
  score->horizontalOverflow = HorizontalWrapMode::kOverflow;
  Outline(score, kOrangeDeep, 3);
  auto* count = score->gameObject()->AddComponent<CountUpNumber>();
  count->duration = 1.2f;
  page->textScore = count;

  Text* hint = Label(root->transform(), "TextTapContinue", "Tap to continue", 24, Color::white());
  hint->rectTransform()->SetAnchored({0.5f, 0}, {0, 90}, {420, 40});
  Outline(hint, Color(0, 0, 0, 0.45f), 1.5f);
  hint->gameObject()->AddComponent<PulseEffect>();
  page->textTapContinue = hint;

  // Stays hidden until CallStart switches it on.
  root->gameObject()->SetActive(false);
  return page;
}
