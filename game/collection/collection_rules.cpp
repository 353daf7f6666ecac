/*
 * Decides and changes what the player owns, has selected and has on trial. State turns a kind into
 * pointers to its lists and codes in Modules and to the routines that save them, so the other
 * functions run one code path for all four kinds. The queries read through those pointers. Try,
 * Select and Buy write through them and then ask for the page reset that rebuilds the runner.
 */
#include "game/collection/collection_rules.h"

#include <algorithm>

#include "game/state/modules.h"
#include "game/state/run_lifecycle.h"
#include "game/state/task_data.h"

namespace collection {

KindState State(Kind kind) {
  using namespace Modules;
  switch (kind) {
    case Kind::hero:
      return {&listHeroUnlock, &listHeroTrial, &codeHeroUse, &codeHeroTrying, &SaveListHeroUnlock, &SaveListHeroTrial,
              &SaveBodyHero};
    case Kind::skis:
      return {&listSkisUnlock, &listSkisTrial, &codeSkisUse, &codeSkisTrying, &SaveListSkisUnlock, &SaveListSkisTrial,
              &SaveSkisHero};
    case Kind::jetpack:
      return {&listJetpackUnlock, &listJetpackTrial, &codeJetpackUse, &codeJetpackTrying, &SaveListJetpackUnlock,
              &SaveListJetpackTrial, &SaveJetpackHero};
    case Kind::boat:
      return {&listBoatUnlock, &listBoatTrial, &codeBoatUse, &codeBoatTrying, &SaveListBoatUnlock, &SaveListBoatTrial,
              &SaveBoatHero};
  }
  // Reached only by a value outside the enum. It falls back to the heroes, so callers can use the
  // pointers without a null test.
  return State(Kind::hero);
}

namespace {

bool Contains(const Modules::StringList& list, const std::string& code) {
  return std::find(list.begin(), list.end(), code) != list.end();
}

// The page reset rebuilds the runner when the player goes back to the menu.
void AskForRebuild() {
  // Once the status is over, further choices leave it alone.
  if (Modules::statusGame != StatusGame::over)
    RunLifecycle::ChangeStatus(StatusGame::over, "a hero-page action that needs the page reset");
}

// A player without a social-network identity shows the chosen hero as their avatar.
void AvatarRule(Kind kind, const std::string& code) {
  // The test is against the text Null: an empty fbID counts as an identity and leaves the avatar
  // as it is.
  if (kind != Kind::hero || Modules::fbID != "Null") return;
  Modules::fbLinkAvatar = Modules::linkAvatarNull + code + ".jpg";
}

}  // namespace

bool IsUnlocked(Kind kind, const std::string& code) { return Contains(*State(kind).unlock, code); }
bool OnTrialList(Kind kind, const std::string& code) { return Contains(*State(kind).trial, code); }

std::string InUse(Kind kind) {
  const KindState s = State(kind);
  return s.trying->empty() ? *s.selected : *s.trying;
}

PriceLabel LabelFor(Kind kind, const std::string& code) {
  const KindState s = State(kind);
  // The trial test comes first, so an item being tried keeps showing its price and can still be
  // bought.
  if (code == *s.trying) return PriceLabel::price;
  if (code == *s.selected) return PriceLabel::selected;
  if (IsUnlocked(kind, code)) return PriceLabel::unlocked;
  return PriceLabel::price;
}

bool TrialOffered(Kind kind, const std::string& code) {
  return !IsUnlocked(kind, code) && OnTrialList(kind, code) && code != *State(kind).trying;
}

float ScrollOffset(int position, int count) {
  constexpr float kStep = 140;
  if (count < 4) return 0;
  if (position < count - 3) return -kStep * static_cast<float>(position);
  // The offset stops where the last three entries fill the view. With 20 entries, position 5 gives
  // -700, and positions 17 to 19 all give -2380.
  return -kStep * static_cast<float>(count) + 3 * kStep;
}

void Try(Kind kind, const std::string& code) {
  *State(kind).trying = code;
  AskForRebuild();
}

bool Select(Kind kind, const std::string& code) {
  const KindState s = State(kind);
  if (!IsUnlocked(kind, code)) return false;
  *s.selected = code;
  s.saveSelected();
  AskForRebuild();
  AvatarRule(kind, code);
  return true;
}

BuyResult Buy(Kind kind, const std::string& code) {
  const Item* item = FindItem(kind, code);
  if (!item) return BuyResult::unknown;
  const KindState s = State(kind);
  if (IsUnlocked(kind, code)) return BuyResult::owned;
  // The catalogue's whole-number price, the one the label shows: never the label read back.
  const int price = item->price;
  // A price equal to the balance is enough and leaves 0.
  if (price > Modules::totalCoin) return BuyResult::notEnough;

  TaskData::ReportSpending(price);
  switch (kind) {
    case Kind::skis: TaskData::HandleTask(kTaskBuySkis, 1, 1); break;
    case Kind::jetpack: TaskData::HandleTask(kTaskBuyJetpack, 1, 1); break;
    // The size is read before the new code is pushed below: with 2 boats owned, the report carries
    // 2, not 3.
    case Kind::boat: TaskData::HandleTask(kTaskBuyBoat, static_cast<float>(s.unlock->size()), 6); break;
    case Kind::hero: break;
  }
  // Diamonds, unlock and selection are saved in this frame and land in the store's one write.
  Modules::totalCoin -= price;
  Modules::SaveCoin();
  s.unlock->push_back(code);
  s.saveUnlock();
  *s.selected = code;
  s.saveSelected();
  AskForRebuild();
  AvatarRule(kind, code);
  // The trial list is saved only when the code was on it.
  if (auto it = std::find(s.trial->begin(), s.trial->end(), code); it != s.trial->end()) {
    s.trial->erase(it);
    s.saveTrial();
  }
  // With the trial cleared, InUse falls back to the selected code, which is now this item.
  if (*s.trying == code) s.trying->clear();
  return BuyResult::bought;
}

}  // namespace collection
