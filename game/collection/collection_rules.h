#pragma once
// The collection's rules over the saved state: what is owned, selected, offered and tried, and the
// three things the price and trial buttons do. The page only shows; these write.
//
//   collection::Buy(Kind::hero, "002");   // charges the catalogue price, unlocks, selects
//   collection::InUse(Kind::skis);        // the board the next run uses (trial, else selected)
//
// Everything a purchase changes is written in the same frame, and the preference store writes once
// at the end of the frame: a purchase is on disk whole or not at all.
#include <string>

#include "game/collection/collection_items.h"
#include "game/state/modules_types.h"

namespace collection {

/// The kind's lists and codes in Modules, and the routines that save them.
struct KindState {
  Modules::StringList* unlock;
  Modules::StringList* trial;
  std::string* selected;
  std::string* trying;
  void (*saveUnlock)();
  void (*saveTrial)();
  void (*saveSelected)();
};
KindState State(Kind kind);

bool IsUnlocked(Kind kind, const std::string& code);
bool OnTrialList(Kind kind, const std::string& code);
/// The code a run uses: the one on trial when there is one, else the selected one.
std::string InUse(Kind kind);

/// What the price button reads for an item: its price, "SELECTED" or "UNLOCKED".
enum class PriceLabel { price, selected, unlocked };
PriceLabel LabelFor(Kind kind, const std::string& code);
/// The trial button is offered: not owned, on the trial list and not the one being tried.
bool TrialOffered(Kind kind, const std::string& code);

/// The list's scroll offset (entries 140 apart) that keeps entry `position` of `count` in view.
float ScrollOffset(int position, int count);

/// Puts the item on trial for the next run in place of any earlier one; charges nothing.
void Try(Kind kind, const std::string& code);
/// Selects an owned item (false when it is not owned).
bool Select(Kind kind, const std::string& code);

enum class BuyResult { bought, notEnough, owned, unknown };
/// Buys a locked item for its catalogue price: the spending report and the kind's task, the
/// diamonds, the unlock, the selection, and the end of its trial.
BuyResult Buy(Kind kind, const std::string& code);

/// The tasks a kind's purchase reports to: boards 66, jetpacks 59, boats 121 (counting the boats
/// owned before), heroes none.
inline constexpr int kTaskBuySkis = 66, kTaskBuyJetpack = 59, kTaskBuyBoat = 121;

}  // namespace collection
