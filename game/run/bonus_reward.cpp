/*
 * Turns one prize into stock and feedback: BonusMissionsChallenge adds the amount to the counter
 * of its kind, then fills and wakes the bonus panel if there is one. BuildBonusPanel makes that
 * panel, and the two meet through child names ("TextTitle", "TextAmount", "Icon0" to "Icon6"), so
 * a child renamed on one side is silently skipped. The counters and the panel reference are shared
 * state in Modules, and the grant does not depend on the panel.
 */
#include "game/run/bonus_reward.h"

#include <algorithm>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rising_text.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/lang/all_languages.h"
#include "game/run/run_ledger.h"
#include "game/run/run_ui.h"
#include "game/state/modules.h"

using mz::Color;
using mz::SceneObject;

namespace bonusreward {

// 317 gives 3 hundreds and 17 left over, so 300; 250 stays at 200 because 2 is even, while 350
// moves up to 400 because 3 is odd. Zero and negative amounts are lifted to 100 first, so the
// remainder cannot be negative.
int RoundCoinReward(int amount) {
  const int n = std::max(amount, 100);
  int hundreds = n / 100;
  const int rest = n % 100;
  if (rest > 50 || (rest == 50 && hundreds % 2 == 1)) ++hundreds;
  return hundreds * 100;
}

SceneObject* BuildBonusPanel(mz::Transform* parent) {
  mz::Image* card = mz::UiFactory::CreateImage("PanelBonus", parent, mz::SpriteFactory::RoundedRect(30),
                                               Color(0.08f, 0.1f, 0.18f, 0.82f));
  card->rectTransform()->SetAnchored({0.5f, 0.5f}, {0, 90}, {420, 130});
  card->raycastTarget = false;
  mz::Text* title = runui::Label(card->transform(), "TextTitle", "", 30, Color::Hex(0xFFC23C));
  title->rectTransform()->SetAnchored({0.5f, 1}, {0, -8}, {400, 44});
  title->horizontalOverflow = mz::HorizontalWrapMode::kOverflow;
  runui::Outline(title, Color(0, 0, 0, 0.5f), 2);
  // One icon per reward kind; the kinds without a drawn icon share the gift disc.
  const runui::Icon drawn[] = {runui::Icon::kDiamond, runui::Icon::kKey, runui::Icon::kBoard};
  for (int kind = 0; kind < 7; ++kind) {
    const std::string name = "Icon" + std::to_string(kind);
    mz::RectTransform* icon = nullptr;
    // The array holds three entries, so this test also keeps the index inside it.
    if (kind < 3) {
      icon = runui::MakeIcon(card->transform(), name, drawn[kind], 56);
    } else {
      icon = mz::UiFactory::CreateRect(name, card->transform());
      mz::Image* gift = mz::UiFactory::CreateImage("Gift", icon->transform(), mz::SpriteFactory::RoundedRect(10),
                                                   Color::Hex(0x9B51E0));
      gift->rectTransform()->SetAnchored({0.5f, 0.5f}, {0, 0}, {40, 40});
      mz::Image* ribbon = mz::UiFactory::CreateImage("Ribbon", icon->transform(), mz::SpriteFactory::RoundedRect(4),
                                                     Color::Hex(0xFFC23C));
      ribbon->rectTransform()->SetAnchored({0.5f, 0.5f}, {0, 0}, {8, 42});
    }
    icon->SetAnchored({0.5f, 0}, {-50, 40}, {56, 56});
    // All seven icons share one spot, so they start hidden until a reward picks its own.
    icon->gameObject()->SetActive(false);
  }
  mz::Text* amount = runui::Label(card->transform(), "TextAmount", "x0", 40, Color::white(), mz::TextAnchor::kMiddleLeft);
  amount->rectTransform()->SetAnchored({0.5f, 0}, {50, 40}, {140, 56});
  amount->horizontalOverflow = mz::HorizontalWrapMode::kOverflow;
  runui::Outline(amount, Color(0, 0, 0, 0.5f), 2);
  auto* rise = card->gameObject()->AddComponent<mz::RisingText>();
  rise->duration = 2.4f;
  rise->riseDistance = 30;
  rise->fadeFrom = 0.75f;
  rise->popScale = 1.2f;
  card->gameObject()->SetActive(false);
  return card->gameObject();
}

}  // namespace bonusreward

namespace Modules {

void BonusMissionsChallenge(int indexBonus, const std::string& title, int valueBonus, mz::Vector3, bool bonusCard) {
  int granted = valueBonus;
  switch (indexBonus) {
    case 0:
      // Rounding comes before the sum, the ledger and the label, so all three use one figure: 317
      // adds 300 and shows "x300".
      granted = bonusreward::RoundCoinReward(valueBonus);
      totalCoin += granted;
      RunLedger::Reward(granted);
      SaveCoin();
      break;
    case 1:
      totalKey += granted;
      SaveKey();
      break;
    case 2:
      // The stock stops at its cap: with 8 held, 5 granted and a cap of 10 it becomes 10. Keys and
      // wheel spins have no cap here.
      totalSkis = std::min(totalSkis + granted, maxHoverboard);
      SaveSkis();
      break;
    case 3:
      totalHeadStart = std::min(totalHeadStart + granted, maxHeadstart);
      SaveHeadStart();
      break;
    case 4:
      totalScoreBooster = std::min(totalScoreBooster + granted, maxScorebooster);
      SaveScoreBooster();
      break;
    case 5:
      totalWheelSpin += granted;
      SaveSpinWheel();
      break;
    case 6:
      totalScratchCard += granted;
      break;
    default:
      break;
  }
  if (SceneObject* panel = panelBonus.Get()) {
    if (SceneObject* t = panel->GetChild("TextTitle")) {
      t->SetActive(!title.empty());
      if (auto* text = t->GetComponent<mz::Text>()) text->Set(title, AllLanguages::FontA(indexLanguage));
    }
    // Going through every kind also hides the previous reward's icon; an index outside 0 to 6
    // leaves them all hidden.
    for (int kind = 0; kind < 7; ++kind)
      if (SceneObject* icon = panel->GetChild("Icon" + std::to_string(kind))) icon->SetActive(kind == indexBonus);
    if (SceneObject* a = panel->GetChild("TextAmount"))
      if (auto* text = a->GetComponent<mz::Text>()) text->text = "x" + std::to_string(granted);
    // Read before the panel is woken, since afterwards it would be active either way. Activating a
    // panel that is already up changes nothing, so its animation has to be restarted for the new
    // reward.
    const bool shown = panel->activeSelf();
    panel->SetActive(true);
    if (shown)
      if (auto* rise = panel->GetComponent<mz::RisingText>()) rise->Restart();
  }
  effectBonusCard = bonusCard;
}

}  // namespace Modules
