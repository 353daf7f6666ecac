#pragma once
// Modules: the whole game state as namespace fields, and the routines every part of the game shares.
//
//   Modules::totalCoin += 100;  Modules::SaveCoin();          // change a saved value and save it
//   Modules::PlayAudioClipFree(Modules::audioButton, false);  // a one-shot sound
//
// Fields by group: modules_profile.h (profile, wallet, settings), modules_run.h (the run and its
// tuning), modules_links.h (server addresses), modules_scene.h (scene objects and assets),
// modules_sounds.h (sound players and clips).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/device.h"
#include "engine/math/vector.h"
#include "game/state/modules_links.h"
#include "game/state/modules_profile.h"
#include "game/state/modules_run.h"
#include "game/state/modules_scene.h"
#include "game/state/modules_sounds.h"
#include "game/state/status_game.h"

namespace Modules {

// ---- loading the profile ------------------------------------------------------------------------

/// Fills every persisted field from the store; runs once per launch, from the loading scene.
void LoadDataSave();

// ---- save routines: each writes its keys (plain copy and check copy); on disk at the frame's end ----

#define MZ_SAVE_ROUTINE(name) void name();
#include "game/state/save_routines.inc"
#undef MZ_SAVE_ROUTINE

// ---- encodings of saved values --------------------------------------------------------------------

/// Decimal digits to an int: result = result * 10 + (code - '0') for every character, wrapping like
/// a 32-bit two's-complement integer. No sign, no validation; "" gives 0. Pass digit strings only.
int IntParseFast(const std::string& value);
/// A float kept as signed thousandths: "-2500" for -2.5.
std::string SignedThousandths(float value);
/// Reads signed thousandths back: every "-" is dropped, the digits parsed, and the sign applied when
/// there was a "-".
float ParseSignedThousandths(const std::string& value);
/// Elements joined with ";" (an empty list gives "").
std::string JoinList(const std::vector<std::string>& list);
/// Split on ";" ("" gives one empty element, as the saved encoding reads it).
std::vector<std::string> SplitList(const std::string& value);
/// Rounds to the nearest integer, halves to the even neighbour.
int RoundToInt(double value);

// ---- shared routines ------------------------------------------------------------------------------

/// Number of fixed simulation steps in `seconds` (the ceiling of seconds / fixed step).
int SecondsToTimePerFrame(int seconds);
/// First descendant of `root` (the root itself excluded) named `name`, depth first in child order.
mz::SceneObject* GetChildObject(mz::SceneObject* root, const std::string& name);
/// Puts the object (and, with `includeChildren`, every descendant) on a named layer.
void SetLayer(mz::SceneObject* object, const std::string& layerName, bool includeChildren);
/// A one-shot sound on a free player of the pool; coin sounds rise in pitch while coins come quickly.
void PlayAudioClipFree(const AudioClipRef& clip, bool typeCoin);
/// A looping sound on the holder's own player (given one when it has none).
void PlayAudioClipLoop(const AudioClipRef& clip, mz::SceneObject* holder, bool typeBackground, bool playAwake);
/// Stops the holder's player; nothing when it has none.
void StopAudioClipLoop(mz::SceneObject* holder);
/// Writes the current local date and time as six plain ints prefix+"Year" ... prefix+"Second".
void SaveNewDateTime(const std::string& prefix);
/// Reads them back; each missing one is taken from the current local time.
mz::DateTime LoadOldDateTime(const std::string& prefix);
/// Captures and saves the track's resume point (nothing while no track is there).
void UpdateIndexRunTerrain();
/// Maps valueSensitivity onto the swipe thresholds of the main game page.
void UpdateValueSensitivity();
/// The change of the swipe thresholds for a sensitivity: (50 - value) / 5, halves to even.
int SensitivityStep(int valueSensitivity);

// ---- hooks the later modules set -----------------------------------------------------------------

/// Where the track stands, as the track controller reports it for the resume point.
struct TerrainResumePoint {
  float indexType = 0;       // terrain type (scene) index
  float indexRun = 0;        // chunk index; negative while no chunk qualifies
  float pointRun = 0;        // offset along the chunk
  float pointHero = 0;       // offset of the runner
  std::string listCodeTerrain;  // the terrain code list in use
};
/// Set by the track controller while it exists.
inline std::function<std::optional<TerrainResumePoint>()> getPointRunTerrain;

/// The swipe thresholds of the main game page; the page points these at its own fields when it is
/// created. A page that is gone reads as empty through `owner`.
struct SwipeThresholds {
  mz::Ref<mz::Component> owner;
  float* minSwipeDistY = nullptr;
  float* minSwipeDistX = nullptr;
  const float* originSwipeDistY = nullptr;
  const float* originSwipeDistX = nullptr;
};
inline SwipeThresholds swipeThresholds;

// ---- routines of the run, the shop, the rewards and the ranking ----------------------------------
// Declared here because every module calls them through Modules; their modules fill the bodies in
// (modules_game_routines.cpp holds the placeholders until then).

void ResetGame();
void RebornGame();
void RebornNow();
bool HandleReborn();
void HandleGameOver();
void CheckNextPageGameOver(mz::SceneObject* objectHide);
void ShowMessageWinRunning();
void ShowMessageWinLose(int typeMessage, const std::string& textTitle, int valueBonus, const std::string& textSpecial);
void ShowBonusFirst();
int GetXScoreNow();
void UpdateXPointText();
void UpdateSpeedScoreBooster();
void ShowPanelEffectAddPoint(int pointAdd, mz::Vector3 location, mz::SceneObject* parent, float timeDestroy);
void RewardKeysSkis();
void RewardDoubleCoin();
void SetAllowHoverbike(bool valueSet);
void ExploTrapBoom(int numDeduction);
void ResetTrialItems();
void ResetMissions();
void ResetChallenge();
void UpdateValueMissions();
void UpdateValueChallenge();
/// Grants and shows a reward: kind 0 coins, 1 keys, 2 boards, 3 head starts, 4 score boosters,
/// 5 wheel spins, 6 scratch cards.
void BonusMissionsChallenge(int indexBonus, const std::string& title, int valueBonus, mz::Vector3 pointShow, bool bonusCard);
void SetStatusButWheelSpin();
void ShowScratchCardPage();
void PostUpdateTopper(const std::string& week, const std::string& idToper, const std::string& stToper);
void LoadImageTop(const std::string& url);
SpriteRef GetIconFlag(const std::string& code);
void SetBadges(mz::SceneObject* iconBadge, int score);
SpriteRef GetBadgesSprite(int score);

// ---- process state --------------------------------------------------------------------------------

/// Every field of the profile and of the run back to its initial value, and the check key back to
/// the one used before a profile is loaded: the state of a process that has just started.
void ResetToInitialValues();

}  // namespace Modules
