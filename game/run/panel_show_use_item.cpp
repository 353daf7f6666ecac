/*
 * Times the power-ups in use and ends each one when its time is up. The runner reaches it through
 * the hooks set in SetupItemPanelHooks, which lead to the free functions at the end. These keep no
 * list of their own: the children of Modules::containMesItems are the panels, and they are walked
 * afresh on each call. SetPanelShowItem restarts a panel or copies a template; from then on the
 * panel's FixedUpdate counts, ends the item and starts the close, while Update only moves it.
 * Closing early just marks the panel, and its next fixed step does the work.
 */
#include "game/run/panel_show_use_item.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/dialog_animator.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/objects/item_time_use.h"
#include "game/run/item_icons.h"
#include "game/run/run_ledger.h"
#include "game/runner/hero_controller.h"
#include "game/runner/runner_hooks.h"
#include "game/state/modules.h"

using namespace mz;

namespace {

// Time between the close trigger and the removal; a close animation longer than this would be cut
// off.
constexpr float kCloseSeconds = 0.3f;
constexpr float kColumnX[2] = {6, 122};  // left and right column, in the holder
constexpr float kRowHeight = 60;
constexpr float kDropFrom = 140;  // a new panel starts this far above its row and drops in

bool FlightKind(TypeItems k) { return k == TypeItems::jetpack || k == TypeItems::hoverbike || k == TypeItems::jetball; }

// Takes a snapshot of the holder's panels, so callers can change slots or mark panels while
// looping. Closing panels and those being destroyed are included, and callers filter them as they
// need.
std::vector<PanelShowUseItem*> Panels() {
  std::vector<PanelShowUseItem*> out;
  SceneObject* holder = Modules::containMesItems.Get();
  if (!holder) return out;
  for (int i = 0; i < holder->childCount(); ++i)
    if (auto* p = holder->GetChild(i)->GetComponent<PanelShowUseItem>()) out.push_back(p);
  return out;
}

void SetNumber(SceneObject* panel, const std::string& text) {
  if (SceneObject* n = panel->GetChild("Number"))
    if (auto* t = n->GetComponent<Text>()) t->text = text;
}

// Uses the icon from Modules if the index is in range and the entry is set, otherwise the one from
// itemicons, so a negative or too large index is no error.
void SetIcon(SceneObject* panel, int icon) {
  SceneObject* i = panel->GetChild("Icon");
  auto* img = i ? i->GetComponent<Image>() : nullptr;
  if (!img) return;
  if (icon >= 0 && icon < static_cast<int>(Modules::listIconItem.size()) && Modules::listIconItem[icon])
    img->sprite = Modules::listIconItem[icon];
  else
    img->sprite = itemicons::Icon(icon);
}

// A copy does not carry its images' sprites: they come over from the template, child by child.
void CopySprites(const SceneObject* source, SceneObject* copy) {
  auto* from = source->GetComponent<Image>();
  auto* to = copy->GetComponent<Image>();
  // Only images without a sprite are filled, so one the copy already has is kept.
  if (from && to && !to->sprite) to->sprite = from->sprite;
  // Children are paired by position, and the shorter list sets the limit.
  const int n = std::min(source->childCount(), copy->childCount());
  for (int i = 0; i < n; ++i) CopySprites(source->GetChild(i), copy->GetChild(i));
}

}  // namespace

// ---- one panel --------------------------------------------------------------------------------------

Vector2 PanelShowUseItem::SlotPosition(int slot) {
  // Slot 5 gives 5 % 2 = 1, so x is 122, and 5 / 2 = 2, so y is 120. Even slots take x 6.
  return {kColumnX[slot % 2], static_cast<float>(slot / 2) * kRowHeight};
}

// Draws the time from timeUseItem, so whoever adds the component must set that and codeItemNow
// before Start runs.
void PanelShowUseItem::Start() {
  if (SceneObject* r = gameObject()->GetChild("RunTime")) runTime_ = r->GetComponent<Image>();
  ResetTime(timeUseItem);
}

void PanelShowUseItem::ResetTime(Vector2 newTime) {
  timeUseItem = newTime;
  // Rounded to whole seconds before the conversion, so the ledger entry and the step count rest on
  // the same figure.
  secondsDrawn = std::round(Random::Range(newTime.x, newTime.y));
  totalTime = Modules::SecondsToTimePerFrame(static_cast<int>(secondsDrawn));
  runTimeCool = 0;
  // Undoes a close already under way: the flag lets FixedUpdate count again, and cancelling
  // DestroyPanel keeps the reused panel from vanishing within 0.3 s.
  removingPanel = false;
  handleContent = finishNormal = true;
  CancelInvoke(&PanelShowUseItem::DestroyPanel);
  RunLedger::Item(codeItemNow, secondsDrawn);
}

// The flight kinds return before the flags are read, so useJetBall cannot hold back the jet ball's
// own panel.
bool PanelShowUseItem::Counting() const {
  if (FlightKind(codeItemNow)) return true;
  return Modules::statusGame == StatusGame::play && !Modules::useRocket && !Modules::useJumper && !Modules::useCable &&
         !Modules::useJetBall;
}

void PanelShowUseItem::FixedUpdate() {
  // When the run is over the panel goes at once, without EndItem and without the close animation.
  if (Modules::statusGame == StatusGame::over) {
    Destroy(gameObject());
    return;
  }
  if (removingPanel) return;
  if (runTimeCool < totalTime) {
    if (Counting()) ++runTimeCool;
    // The bar shows the share left: with 500 steps drawn and 125 counted it stands at 0.75. The
    // test of totalTime avoids a division by zero.
    if (runTime_ && totalTime > 0)
      runTime_->fillAmount = std::clamp(static_cast<float>(totalTime - runTimeCool) / static_cast<float>(totalTime), 0.0f, 1.0f);
    if (runTimeCool < totalTime) return;
  }
  // Time-out. A board gone in mid-jump would drop the runner out of its jump: it waits for the landing.
  if (codeItemNow == TypeItems::hoverboard)
    if (HeroController* hero = HeroController::MainHero(); hero && !hero->IsFinishJump()) return;
  // While a board waits for its landing, runTimeCool stays at totalTime, so each fixed step comes
  // back to the check above and LastTime reports true. The item is ended once, because
  // SetClosePanel then sets removingPanel.
  if (handleContent) EndItem();
  if (runTime_) runTime_->fillAmount = 0;
  SetClosePanel();
}

void PanelShowUseItem::EndItem() {
  HeroController* hero = HeroController::MainHero();
  switch (codeItemNow) {
    case TypeItems::sneaker:
      if (hero) hero->RemovePowerItem();
      break;
    case TypeItems::magnet:
      if (hero) hero->RemoveMagnetItem(true);
      break;
    case TypeItems::xpoint:
      if (hero) hero->RemoveXPointItem();
      break;
    case TypeItems::hoverboard:
      // finishNormal tells the hook whether the board's time ran out or the panel was closed early
      // by RemovePanel.
      if (hero && RunnerHooks::removeSkisItem) RunnerHooks::removeSkisItem(*hero, true, finishNormal);
      break;
    case TypeItems::doubleCoin:
      if (hero) hero->RemoveDoubleCoinItem(true);
      break;
    default:
      break;  // flights end themselves once their panel is gone
  }
}

// The panel keeps its slot until DestroyPanel runs, so the panels above it do not drop while it
// shrinks.
void PanelShowUseItem::SetClosePanel() {
  if (auto* anim = gameObject()->GetComponent<DialogAnimator>()) anim->SetTrigger(DialogAnimator::kTriClose);
  Invoke(&PanelShowUseItem::DestroyPanel, kCloseSeconds);
  removingPanel = true;
}

// Slots go down by 2 to stay in the same column. When slot 2 goes, 4 and 6 become 2 and 4, while 3
// stays; Update then slides them down.
void PanelShowUseItem::DestroyPanel() {
  for (PanelShowUseItem* other : Panels())
    if (other != this && other->numberSlot % 2 == numberSlot % 2 && other->numberSlot > numberSlot) other->numberSlot -= 2;
  Destroy(gameObject());
}

// Filling the counter makes the next fixed step treat this as a time-out. A board therefore still
// waits for its landing, and a panel that is already closing is not affected.
void PanelShowUseItem::RemovePanel(bool handleContentInput) {
  handleContent = handleContentInput;
  finishNormal = false;
  runTimeCool = totalTime;
}

bool PanelShowUseItem::LastTime() const { return runTimeCool >= totalTime && !removingPanel; }

void PanelShowUseItem::Update() {
  // The panel drops into its row (and again when a panel below it goes).
  auto* rect = gameObject()->GetComponent<RectTransform>();
  if (!rect) return;
  const Vector2 target = SlotPosition(numberSlot);
  Vector2 p = rect->anchoredPosition;
  p.x = target.x;
  // Moves by a share of the distance left. At 0.02 s the share is 0.28, so a panel 140 above its
  // row moves 39.2 in the first frame. The cap of 1 keeps a long frame from overshooting.
  const float k = std::min(1.0f, Time::deltaTime * 14.0f);
  p.y += (target.y - p.y) * k;
  // Steps by a share never quite arrive, so the last half unit is closed at once.
  if (std::fabs(target.y - p.y) < 0.5f) p.y = target.y;
  rect->anchoredPosition = p;
}

// The bar pointer runTime_ is not visited; Start looks it up by the child's name.
void PanelShowUseItem::Visit(FieldVisitor& v) {
  v("numberSlot", numberSlot);
  v("codeItemNow", codeItemNow);
  v("timeUseItem", timeUseItem);
  v("totalTime", totalTime);
  v("runTimeCool", runTimeCool);
  v("removingPanel", removingPanel);
  v("handleContent", handleContent);
  v("finishNormal", finishNormal);
  v("secondsDrawn", secondsDrawn);
}

// ---- the holder -------------------------------------------------------------------------------------

PanelShowUseItem* FindItemPanel(TypeItems codeItem) {
  for (PanelShowUseItem* p : Panels())
    if (p->codeItemNow == codeItem && !p->removingPanel && !p->gameObject()->isDestroying()) return p;
  return nullptr;
}

void SetPanelShowItem(TypeItems codeItem, int icon) {
  SceneObject* holder = Modules::containMesItems.Get();
  if (!holder) return;
  const bool hoverboard = codeItem == TypeItems::hoverboard;

  // A kind already timed restarts its panel: one timer, one model.
  for (PanelShowUseItem* p : Panels()) {
    // A closing panel is accepted here, unlike in FindItemPanel, because ResetTime can call off
    // its close.
    if (p->codeItemNow != codeItem || p->gameObject()->isDestroying()) continue;
    if (auto* anim = p->gameObject()->GetComponent<DialogAnimator>()) anim->SetTrigger(DialogAnimator::kTriOpen);
    // The new draw replaces the time left and is not added to it.
    p->ResetTime(Modules::GetTimeItemUse(codeItem));
    if (hoverboard) {
      SetIcon(p->gameObject(), icon);
      SetNumber(p->gameObject(), std::to_string(Modules::totalSkis - 1));
    }
    return;
  }

  // A free slot: the right column only while the run-start buttons take the left one's place.
  const SceneObject* buttons = Modules::containButtonBuy.Get();
  const bool buttonsShowing = buttons && buttons->childCount() > 0;
  int slot = buttonsShowing ? 1 : 0;
  // Closing panels still count as occupying their slots, since they are visible until they are
  // destroyed.
  std::vector<int> used;
  for (PanelShowUseItem* p : Panels())
    if (!p->gameObject()->isDestroying()) used.push_back(p->numberSlot);
  if (!used.empty()) {
    std::sort(used.begin(), used.end());
    // Looks for the lowest free slot. Going 2 past the highest one in use ensures a hit even if
    // only odd slots are allowed: with slot 1 taken the search reaches 3. With 0, 1 and 3 taken
    // and both columns open it finds 2.
    for (int s = 0; s <= used.back() + 2; ++s) {
      if (buttonsShowing && s % 2 == 0) continue;
      if (!std::binary_search(used.begin(), used.end(), s)) {
        slot = s;
        break;
      }
    }
  }

  const SceneObject* source = (slot % 2 == 0 ? Modules::panelShowEatItemsLeft : Modules::panelShowEatItemsRight).Get();
  if (!source) return;
  SceneObject* panel = Instantiate(source, &holder->transform());
  CopySprites(source, panel);
  panel->SetActive(true);
  // Slot 2 rests at y 60, so its panel starts at 200 and Update brings it down.
  if (auto* rect = panel->GetComponent<RectTransform>())
    rect->anchoredPosition = PanelShowUseItem::SlotPosition(slot) + Vector2{0, kDropFrom};
  auto* timer = panel->AddComponent<PanelShowUseItem>();
  timer->numberSlot = slot;
  timer->codeItemNow = codeItem;
  timer->timeUseItem = Modules::GetTimeItemUse(codeItem);
  SetIcon(panel, icon);
  if (SceneObject* r = panel->GetChild("RunTime"))
    if (auto* img = r->GetComponent<Image>()) {
      // Full until the first fixed step works out the real share.
      img->fillAmount = 1;
      img->color = itemicons::KindColor(codeItem);
    }
  SetNumber(panel, hoverboard ? std::to_string(Modules::totalSkis - 1) : "");
  if (auto* anim = panel->GetComponent<DialogAnimator>()) anim->SetTrigger(DialogAnimator::kTriOpen);
}

// Only marks the panels, so nothing leaves the holder during the loop.
void RemoveProgress(TypeItems codeItem, bool handleContent) {
  for (PanelShowUseItem* p : Panels())
    if (p->codeItemNow == codeItem) p->RemovePanel(handleContent);
}

void SetupItemPanelHooks() {
  RunnerHooks::setPanelShowItem = [](TypeItems kind, int icon) { SetPanelShowItem(kind, icon); };
  // Closing passes true, so the panel ends the item itself; dropping passes false, so the timer
  // goes and the item is left to the caller.
  RunnerHooks::closeItemPanel = [](TypeItems kind) { RemoveProgress(kind, true); };
  RunnerHooks::dropItemPanel = [](TypeItems kind) { RemoveProgress(kind, false); };
  RunnerHooks::itemPanelShowing = [](TypeItems kind) { return FindItemPanel(kind) != nullptr; };
  // True from the moment the count is full until the close begins, as while a board waits for its
  // landing. It stays false for a kind without a panel.
  RunnerHooks::itemTimeUp = [](TypeItems kind) {
    for (PanelShowUseItem* p : Panels())
      if (p->codeItemNow == kind && p->LastTime()) return true;
    return false;
  };
}
