#pragma once
// Where the run reaches modules built after it: the rewarded videos, the settings dialog and the
// pages that follow a run (scratch card, wheel, mystery box, results and rankings). Each module
// points its hook at its own code when it is set up. An empty hook means the module is not there:
// no video is ever ready, the menu has no settings box to fill, and the end of a run skips the
// prize pages and opens the run's own results page.
#include <functional>

namespace mz {
class SceneObject;
}
class HeroController;

namespace RunHooks {

// ---- rewarded videos ------------------------------------------------------------------------------
/// A rewarded video can be shown now.
inline std::function<bool()> hasRewardVideo;
/// Shows a video for reward kind `rewardNum` (3: a save-me); the video service calls back the
/// asking component's RewardPlayer when it was watched to the end.
inline std::function<void(int rewardNum)> showRewardedVideo;

// ---- menu ---------------------------------------------------------------------------------------
/// Gives the menu's runner the look of the hero in use (the tried one, else the selected one).
inline std::function<void(HeroController& hero)> dressRunner;
/// Fills and starts the settings dialog that has just been shown.
inline std::function<void(mz::SceneObject* box)> startSetting;

// ---- the run-start item buttons ----------------------------------------------------------------
/// Makes the buttons that spend a stocked head start or score booster at the start of a run (the
/// shop's; PageMainGame::CreateButtonItemBuys calls it).
inline std::function<void()> createButtonItemBuys;

// ---- pages after a run ------------------------------------------------------------------------
/// Each opens its page (the page that follows is already in Modules::nextPage...).
inline std::function<void()> openScratchCardPage;
inline std::function<void()> openWheelSpinPage;
inline std::function<void()> openMysteryBoxPage;
/// The results and rankings page; without it the run's own results page opens.
inline std::function<void()> openResultsPage;

/// Whether a rewarded video is ready (false without a video service).
inline bool RewardVideoReady() { return hasRewardVideo && hasRewardVideo(); }

}  // namespace RunHooks
