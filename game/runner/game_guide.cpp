#include "game/runner/game_guide.h"

#include "engine/anim/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/lang/all_languages.h"
#include "game/runner/bag_controller.h"
#include "game/runner/hero_controller.h"
#include "game/runner/runner_hooks.h"
#include "game/state/modules.h"

namespace GameGuide {
namespace {

bool At(int step) { return Modules::gameGuide == "YES" && Modules::stepGuide == step; }

mz::SceneObject* Part(const char* name) {
  mz::SceneObject* panel = Modules::panelGameGuide.Get();
  return panel ? Modules::GetChildObject(panel, name) : nullptr;
}

void SetGuideText(const AllLanguages::LangText& text) {
  if (mz::SceneObject* label = Part("TextGuide"))
    if (auto* t = label->GetComponent<mz::Text>()) t->text = AllLanguages::Text(text, Modules::indexLanguage);
}

/// Ends the guide: it counts as played from now on, and its panel goes.
void EndGuide() {
  // The missions shown a second later come with the missions panel; it is not in the game yet.
  Modules::gameGuide = "NO";
  Modules::SaveGameGuide();
  if (mz::SceneObject* panel = Modules::panelGameGuide.Get()) panel->SetActive(false);
}

// Each step's own change of the guide, as the module that teaches it makes it.

void CatchFlyCamStep() {
  Modules::stepGuide = 5;
  SetGuideText(AllLanguages::playUseHoverboard);
  if (HeroController* hero = HeroController::MainHero()) {
    hero->showRemindCatch = false;
    if (mz::SceneObject* arrow = hero->arrowGuide.Get()) arrow->SetActive(false);
  }
  // Played with keys here: the space key beckons.
  if (mz::SceneObject* space = Part("KeySpace")) {
    space->SetActive(true);
    if (auto* a = space->GetComponent<mz::Animator>()) a->SetTrigger("TriPlay");
  }
}

void UseSkisStep() {
  Modules::stepGuide = 6;
  if (mz::SceneObject* space = Part("KeySpace")) space->SetActive(false);
  if (Modules::totalHeadStart < 1) {
    // Nothing left to teach: the rest of the first run pays double, and its last lesson is a
    // delivery (a short cooldown and a second of carrying).
    if (HeroController* hero = HeroController::MainHero()) hero->UseDoubleCoin();
    if (BagController* bag = BagController::Find()) bag->SetCooldown(5, 1);
    EndGuide();
    return;
  }
  Modules::SetAllowHoverbike(true);
  SetGuideText(AllLanguages::playUseHoverbike);
  if (mz::SceneObject* icon = Part("IconItemBuy"))
    if (auto* image = icon->GetComponent<mz::Image>()) image->SetEnabled(true);
}

void HeadStartStep() { EndGuide(); }

bool HeadStartButtonShown() {
  // The booster's button is always there; this step teaches the head start's.
  mz::SceneObject* holder = Modules::containButtonBuy.Get();
  if (!holder) return false;
  for (int i = 0; i < holder->childCount(); ++i) {
    mz::SceneObject* button = holder->GetChild(i);
    if (button->activeSelf() && !button->isDestroying() && button->name() == "ButtonItemBuyHeadStart") return true;
  }
  return false;
}

}  // namespace

bool StepCanBeDone(int step) {
  switch (step) {
    case 4: return RunnerHooks::startFlyCamNow && RunnerHooks::catchFlyCam;
    case 5: return static_cast<bool>(RunnerHooks::useSkis);
    case 6: return HeadStartButtonShown();
    default: return true;
  }
}

void PassOverMissingSteps() {
  // Each pass moves the step on or ends the guide, so this ends by step 6 at the latest.
  while (Modules::gameGuide == "YES" && !StepCanBeDone(Modules::stepGuide)) {
    switch (Modules::stepGuide) {
      case 4: CatchFlyCamStep(); break;
      case 5: UseSkisStep(); break;
      case 6: HeadStartStep(); break;
      default: return;
    }
  }
}

void CatchFlyCamDone() {
  if (!At(4)) return;
  CatchFlyCamStep();
  PassOverMissingSteps();
}

void UseSkisDone() {
  if (!At(5)) return;
  UseSkisStep();
  PassOverMissingSteps();
}

void HeadStartDone() {
  if (At(6)) HeadStartStep();
}

}  // namespace GameGuide
