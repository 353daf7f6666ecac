// The main page's share of the score and the stock: the score-booster meter and its speed floor,
// the quick-buy box for boosters, the stock pop-ups of the menu, the free-key and free-board boxes,
// the video key, and the weekly prize banner. Also the Modules routines that grant video rewards.
#include <array>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/dialog_animator.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/lang/all_languages.h"
#include "game/run/cooldown_reward.h"
#include "game/run/effect_up_score.h"
#include "game/run/page_main_game.h"
#include "game/run/page_run_results.h"
#include "game/run/run_hooks.h"
#include "game/run/run_ledger.h"
#include "game/run/run_ui.h"
#include "game/state/modules.h"
#include "game/track/terrain_controller.h"

using namespace mz;

namespace {

// The base speed a score booster lifts the world to, by boosters used in the run (1 to 7).
constexpr std::array<float, 7> kBoosterSpeedFloor = {0.8f, 0.9f, 0.95f, 1.0f, 1.05f, 1.1f, 1.15f};
// The needle turns this far (degrees, clockwise) per booster after the first.
constexpr float kNeedleStep = -26.6f;
// The reward kind of the main page's own video key.
constexpr int kRewardMainPage = 5;

}  // namespace

// ---- Modules: the booster's speed floor and video rewards ------------------------------------------

namespace Modules {

// The count runs one ahead of the boosters used, so 2 is taken off to reach the table: a
// countScoreUse of 2 picks 0.8, and 8 picks the last entry, 1.15. A count below 2 or above 8
// changes nothing, which leaves the speed as it was.
void UpdateSpeedScoreBooster() {
  const int index = countScoreUse - 2;
  if (index < 0 || index >= static_cast<int>(kBoosterSpeedFloor.size())) return;
  TerrainController::RaiseSpeedTo(kBoosterSpeedFloor[static_cast<size_t>(index)]);
}

// Grants what itemBonusViewAds names at the moment the reward comes in, so the asking code has to
// set that string beforehand. Boards are clamped to maxHoverboard after the draw, while keys have
// no cap here. A string that is neither of the two grants and saves nothing.
void RewardKeysSkis() {
  if (itemBonusViewAds == "Skis") {
    totalSkis += Random::Range(RoundToInt(numberSkisBonus.x), RoundToInt(numberSkisBonus.y));
    if (totalSkis > maxHoverboard) totalSkis = maxHoverboard;
    SaveSkis();
  } else if (itemBonusViewAds == "Key") {
    totalKey += Random::Range(RoundToInt(numberKeyBonus.x), RoundToInt(numberKeyBonus.y));
    SaveKey();
  }
}

void RewardDoubleCoin() {
  SceneObject* results = containAchievement.Get();
  PageRunResults* page = results ? results->GetComponent<PageRunResults>() : nullptr;
  // A video that comes back after the results page was left finds nothing to double.
  if (!page || !results->activeInHierarchy()) return;
  // The run's coinPlayer goes into the total once more and itself stays unchanged, because
  // ShowDoubleCoins works out the doubled figure from it. With 120 in the run, totalCoin and the
  // ledger each take 120 and the label climbs to 240.
  totalCoin += coinPlayer;
  RunLedger::Reward(coinPlayer);
  SaveCoin();
  page->ShowDoubleCoins();
}

}  // namespace Modules

// ---- the score-booster meter -------------------------------------------------------------------------

void PageMainGame::RunEffectScoreBooster() {
  // Called after countScoreUse has gone up: segments, needle angle and speed floor are all worked
  // out from that count, so calling it again with the same count lights nothing new and only
  // extends the display.
  SceneObject* meter = backgroundMeter.Get();
  if (!meter) return;
  if (!meter->activeSelf()) {
    meter->SetActive(true);
    if (SceneObject* frame = frameScorebooster.Get()) frame->SetActive(true);
  }
  // The meter's children are found by position: 0 holds the segments, 1 their lights, 2 the
  // needle. Reordering them in the scene breaks this method, ResetMeter and StepMeterNeedle.
  SceneObject* segments = meter->childCount() > 0 ? meter->GetChild(0) : nullptr;
  SceneObject* lights = meter->childCount() > 1 ? meter->GetChild(1) : nullptr;
  for (int i = 0; segments && i < segments->childCount(); ++i) {
    SceneObject* segment = segments->GetChild(i);
    SceneObject* light = lights && i < lights->childCount() ? lights->GetChild(i) : nullptr;
    // One segment is lit for each booster used: a count of 4 lights segments 0, 1 and 2.
    if (i < Modules::countScoreUse - 1) {
      // A segment that is already on is skipped, so the change animation plays just for the newly
      // lit one. Hiding the meter does not clear the segments' own flags, so this still holds when
      // the meter comes back.
      if (segment->activeSelf()) continue;
      segment->SetActive(true);
      if (light) light->SetActive(true);
      if (auto* a = segment->GetComponent<Animator>()) a->Play("MeterEffectChangeRun");
    } else {
      // ResetMeter leaves the segments as they are, so it is this branch that puts out those still
      // lit from a higher count.
      segment->SetActive(false);
      if (light) light->SetActive(false);
    }
  }
  // Sets a target only; StepMeterNeedle does the turning. A count of 2 gives 0 degrees, and a
  // count of 5 gives 3 * -26.6 = -79.8.
  angleArrowMeter = static_cast<float>(Modules::countScoreUse - 2) * kNeedleStep;
  Modules::UpdateSpeedScoreBooster();
  // The earlier hide is dropped first, otherwise a second booster used 4 seconds after the first
  // would see the meter vanish after 1 second instead of 5.
  CancelInvoke(&PageMainGame::HideBackgroundMeter);
  Invoke(&PageMainGame::HideBackgroundMeter, 5);
}

// Hides the meter but not its frame, which stays up until ResetMeter.
void PageMainGame::HideBackgroundMeter() {
  if (SceneObject* meter = backgroundMeter.Get()) meter->SetActive(false);
}

// The pending hide is cancelled and the target angle cleared before the null check, so both happen
// even without a meter.
void PageMainGame::ResetMeter() {
  CancelInvoke(&PageMainGame::HideBackgroundMeter);
  angleArrowMeter = 0;
  SceneObject* meter = backgroundMeter.Get();
  if (!meter) return;
  meter->SetActive(false);
  if (SceneObject* frame = frameScorebooster.Get()) frame->SetActive(false);
  // The needle is set straight to rest, since StepMeterNeedle does nothing while the meter is
  // inactive and could not ease it back.
  if (meter->childCount() > 2) meter->GetChild(2)->transform().SetLocalRotation(Quaternion::identity());
}

void PageMainGame::StepMeterNeedle() {
  SceneObject* meter = backgroundMeter.Get();
  if (!meter || !meter->activeInHierarchy() || meter->childCount() < 3) return;
  Transform& needle = meter->GetChild(2)->transform();
  needle.SetLocalRotation(Quaternion::Slerp(needle.localRotation(), Quaternion::Euler(0, 0, angleArrowMeter),
                                            5 * static_cast<float>(Time::deltaTime)));
}

void PageMainGame::BuyScoreBooster() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  SceneObject* box = mesBuyScoreMore.Get();
  if (!box) return;
  box->SetActive(true);
  if (auto* anim = box->GetComponent<DialogAnimator>()) anim->SetTrigger(DialogAnimator::kTriOpen);
  // The world stops while the box is open. This comes after the null check, so a missing box
  // cannot leave the game frozen with nothing to close.
  Time::timeScale = 0;
}

// ---- stock pop-ups on the menu ---------------------------------------------------------------------

void PageMainGame::EffectAddSkisKeys() {
  // Outside the menu the remembered values are left alone here, so a change made there can still
  // appear as one pop-up on a later call in the menu.
  if (Modules::statusGame != StatusGame::menu) return;
  if (Modules::totalSkis != oldValueSkis) {
    Modules::ShowPanelEffectAddPoint(Modules::totalSkis - oldValueSkis, {0, 0, 0}, parentSkis.Get(), 0.3f);
    Invoke(&PageMainGame::UpdateNewTotalSkis, 0.3f);
    // Remembered at once rather than when the label changes, so a second call within the 0.3 s
    // does not show the same gain again. Going from 3 to 5 shows 2, and a stock that shrank gives
    // a negative number.
    oldValueSkis = Modules::totalSkis;
  }
  if (Modules::totalKey != oldValueKeys) {
    Modules::ShowPanelEffectAddPoint(Modules::totalKey - oldValueKeys, {0, 0, 0}, parentKey.Get(), 0.3f);
    Invoke(&PageMainGame::UpdateNewTotalKey, 0.3f);
    oldValueKeys = Modules::totalKey;
  }
}

// Reads the total when the delay ends, so the label shows the stock of that moment even if it
// changed again meanwhile.
void PageMainGame::UpdateNewTotalSkis() {
  if (Text* t = textSkis.Get()) t->text = std::to_string(Modules::totalSkis);
}

void PageMainGame::UpdateNewTotalKey() {
  if (Text* t = textKey.Get()) t->text = std::to_string(Modules::totalKey);
}

// ---- free keys and boards ----------------------------------------------------------------------------

void PageMainGame::ShowFreeBox(bool keys) {
  // Needs the menu with no other message open, so that two boxes do not lie on top of each other.
  if (Modules::statusGame != StatusGame::menu || !CheckNoMessageShow()) return;
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  SceneObject* box = (keys ? getKeysBox : getSkisBox).Get();
  if (!box) return;
  box->SetActive(true);
  if (auto* anim = box->GetComponent<DialogAnimator>()) anim->SetTrigger(DialogAnimator::kTriOpen);
  if (auto* reward = box->GetComponent<CooldownReward>()) reward->ShowMessageBox();
}

void PageMainGame::ButtonViewAdsClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  // Set before the video is asked for, because RewardKeysSkis reads it when the reward arrives.
  Modules::itemBonusViewAds = "Key";
  // The hook may be empty, and calling an empty std::function throws, hence the test.
  if (RunHooks::showRewardedVideo) RunHooks::showRewardedVideo(kRewardMainPage);
}

void PageMainGame::RewardPlayer() { CallReward(true); }

void PageMainGame::CallReward(bool check) {
  if (check) Modules::RewardKeysSkis();
}

// ---- the weekly prize ------------------------------------------------------------------------------

void PageMainGame::StepWeekReward() {
  if (Modules::typeWeekReward == 0) return;
  int amount = 0;
  const char* rank = "1";
  switch (Modules::typeWeekReward) {
    case 1: amount = 250000; rank = "1"; break;
    case 2: amount = 150000; rank = "2"; break;
    case 3: amount = 50000; rank = "3"; break;
    default: break;
  }
  // Cleared before the payment so that the next call returns at the top and the prize is paid
  // once. The money is added and saved before the banner is looked up, so a missing banner does
  // not cost the player the prize.
  Modules::typeWeekReward = 0;
  Modules::totalCoin += amount;
  RunLedger::Reward(amount);
  Modules::SaveCoin();
  SceneObject* banner = mesWeekReward.Get();
  if (!banner) return;
  banner->SetActive(true);
  // The banner's texts are found by child position: 1 is the rank, 2 the title, 3 the detail. A
  // missing child gives null.
  auto label = [banner](int child) -> Text* {
    return child < banner->childCount() ? banner->GetChild(child)->GetComponent<Text>() : nullptr;
  };
  if (Text* t = label(1)) t->text = rank;
  runui::SetLangText(label(2), AllLanguages::menuTitleWeekReward);
  if (Text* t = label(3)) {
    std::string detail = AllLanguages::Text(AllLanguages::menuDetailWeekReward, Modules::indexLanguage);
    const std::string number = std::to_string(amount);
    // Puts the amount in place of each question mark in the translated sentence. The search goes
    // on behind the inserted digits, so for 250000 it skips six characters.
    for (size_t q = detail.find('?'); q != std::string::npos; q = detail.find('?', q + number.size()))
      detail.replace(q, 1, number);
    t->Set(detail, runui::FontOf(FontRole::kB));
  }
  // Drops a hide left from an earlier banner so that this one gets its full 10 seconds.
  CancelInvoke(&PageMainGame::HideMesWeekReward);
  Invoke(&PageMainGame::HideMesWeekReward, 10);
}

void PageMainGame::HideMesWeekReward() {
  if (SceneObject* banner = mesWeekReward.Get()) banner->SetActive(false);
}
