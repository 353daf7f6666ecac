// Placeholder bodies of the Modules routines that belong to the run, the shop, the rewards and the
// ranking. Each module moves its routines out of here when it is built; until then they do nothing
// (and those that answer give the value that leaves the game unchanged), so every caller can already
// be written against Modules.
//
// The run's routines are built (game/run) but stay here as weak placeholders: modules below the run
// (the runner) call them and link without it in their own tests, while every program that links the
// run takes its bodies over these.
#include "game/state/modules.h"

namespace Modules {

// The run lifecycle (run module): reset, rebirth, game over and the messages at the end of a run.
[[gnu::weak]] void ResetGame() {}
[[gnu::weak]] void RebornGame() {}
[[gnu::weak]] void RebornNow() {}
[[gnu::weak]] bool HandleReborn() { return false; }
[[gnu::weak]] void HandleGameOver() {}
[[gnu::weak]] void CheckNextPageGameOver(mz::SceneObject*) {}
[[gnu::weak]] void ShowMessageWinRunning() {}
[[gnu::weak]] void ShowMessageWinLose(int, const std::string&, int, const std::string&) {}
[[gnu::weak]] void ShowBonusFirst() {}

// Score, multiplier and currency (run module).
[[gnu::weak]] int GetXScoreNow() { return xPointPlayer; }
[[gnu::weak]] void UpdateXPointText() {}
[[gnu::weak]] void UpdateSpeedScoreBooster() {}
[[gnu::weak]] void ShowPanelEffectAddPoint(int, mz::Vector3, mz::SceneObject*, float) {}
[[gnu::weak]] void RewardKeysSkis() {}
[[gnu::weak]] void RewardDoubleCoin() {}

// Rides (runner module). Where the hoverbike may be used (not in a tunnel,
// not under a roof) is stored here; the run-start buttons' lock icons come with them.
[[gnu::weak]] void SetAllowHoverbike(bool valueSet) { allowUseHoverbike = valueSet; }

// The end of a run ends every trial: the tried code leaves its kind's trial list, so each listed
// item is tried in one run only.
void ResetTrialItems() {
  struct Trial {
    std::string* trying;
    StringList* list;
    void (*save)();
  };
  const Trial trials[] = {{&codeHeroTrying, &listHeroTrial, &SaveListHeroTrial},
                          {&codeSkisTrying, &listSkisTrial, &SaveListSkisTrial},
                          {&codeJetpackTrying, &listJetpackTrial, &SaveListJetpackTrial},
                          {&codeBoatTrying, &listBoatTrial, &SaveListBoatTrial}};
  for (const Trial& t : trials) {
    if (t.trying->empty()) continue;
    std::erase(*t.list, *t.trying);
    t.save();
    t.trying->clear();
  }
}

// Missions, challenges and rewards (rewards module; the reward routine itself is the run's).
void ResetMissions() {}
void ResetChallenge() {}
void UpdateValueMissions() {}
void UpdateValueChallenge() {}
[[gnu::weak]] void BonusMissionsChallenge(int, const std::string&, int, mz::Vector3, bool) {}
void SetStatusButWheelSpin() {}
void ShowScratchCardPage() {}

// Ranking (online module).
void PostUpdateTopper(const std::string&, const std::string&, const std::string&) {}
void LoadImageTop(const std::string&) {}
SpriteRef GetIconFlag(const std::string&) { return iconWorld; }
void SetBadges(mz::SceneObject*, int) {}
SpriteRef GetBadgesSprite(int) { return nullptr; }

}  // namespace Modules
