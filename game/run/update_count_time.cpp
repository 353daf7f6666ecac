/*
 * Counts down in unscaled time and, at zero, unfreezes the game and starts what had been put off
 * until then. Update gathers time into beats and UpdateValueCount handles each one; the last beat
 * also destroys the number's object.
 */
#include "game/run/update_count_time.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/run/page_main_game.h"
#include "game/runner/hero_controller.h"
#include "game/runner/runner_hooks.h"
#include "game/state/modules.h"

using namespace mz;

void UpdateCountTime::OnEnable() {
  beat_ = 0;
  done_ = false;
}

void UpdateCountTime::Update() {
  if (done_) return;
  beat_ += Time::unscaledDeltaTime;
  // Each number swells in and settles during its beat.
  const float t = std::min(beat_ / beatSeconds, 1.0f);
  // The scale eases from 1.6 at the start of a beat through 1.15 halfway to 1 at its end.
  const float s = 1.0f + 0.6f * (1 - t) * (1 - t);
  transform()->SetLocalScale({s, s, 1});
  if (beat_ >= beatSeconds) {
    // Subtracting keeps the overshoot, so a beat ending at 1.02 s gives 0.02 s to the next and the
    // count does not drift.
    beat_ -= beatSeconds;
    UpdateValueCount();
  }
}

void UpdateCountTime::UpdateValueCount() {
  // timeBegin is itself the counter, and OnEnable does not restore it. From 3, the beats set 2, 1
  // and 0, and the third ends the pause.
  --timeBegin;
  if (Text* t = myText.Get()) t->text = std::to_string(std::max(timeBegin, 0));
  if (timeBegin > 0) return;
  // Stops Update from counting again, should it still run before the object is gone.
  done_ = true;
  Time::timeScale = 1;
  if (SceneObject* box = parentMe.Get()) box->SetActive(false);
  if (Modules::useBoat) Modules::PlayAudioClipLoop(Modules::audioBoatRun, Modules::containMainGame.Get(), false, false);
  if (Modules::useSkisAfterBuy) {
    // The request flags are cleared before acting on them, so each request is served once.
    Modules::useSkisAfterBuy = false;
    if (HeroController* hero = HeroController::MainHero(); hero && RunnerHooks::useSkis) RunnerHooks::useSkis(*hero);
  }
  if (Modules::reloadItemBuy) {
    Modules::reloadItemBuy = false;
    if (PageMainGame* page = PageMainGame::Get()) page->ReCreateButtonItemBuys();
  }
  Destroy(gameObject());
}

void UpdateCountTime::Visit(FieldVisitor& v) {
  v("parentMe", parentMe);
  v("timeBegin", timeBegin);
  v("myText", myText);
  v("beatSeconds", beatSeconds);
}
