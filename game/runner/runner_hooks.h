#pragma once
// Calls the runner makes into modules that are built on top of it: the run lifecycle (the save-me
// dialog, the score display), the rides and items (boards, boats, flights), the flying camera, and
// the device's haptics. Each module points its hook at its own code when it is set up; an empty
// hook does nothing (and a query answers what leaves the run unchanged), so the runner plays on
// without the module.
#include <functional>
#include <optional>

#include "engine/core/scene_object.h"
#include "game/objects/type_items.h"

class HeroController;

namespace RunnerHooks {

// ---- run lifecycle --------------------------------------------------------------------------------
/// Starts the countdown of a save-me box the runner has just opened with "TriOpen".
inline std::function<void(mz::SceneObject* box)> startSaveMeCountdown;
/// Refreshes the score display after a crash.
inline std::function<void()> updateScoreNow;
/// A rewarded video can be shown now (no video service: none is ready).
inline std::function<bool()> rewardedVideoReady;
/// Asks for a hoverboard (two quick taps, the space key): the main page answers it.
inline std::function<void()> useHoverboard;
/// Escape during play or in the menu, when no message is open: the pause dialog or the settings.
inline std::function<void()> escapePressed;

// ---- rides and items ----------------------------------------------------------------------------
/// Puts a board from the stock on the runner (it starts only when none is worn).
inline std::function<void(HeroController&)> useSkis;
/// Ends the board or boat ride: with its end clip, and with the board's item panel closed.
inline std::function<void(HeroController&, bool playAni, bool closePanel)> removeSkisItem;
/// Starts the boat ride on water.
inline std::function<void(HeroController&)> callBoats;
/// Opens the timer panel of a timed item with its icon, or restarts the one of that kind.
inline std::function<void(TypeItems kind, int icon)> setPanelShowItem;
/// Closes the item timer panel of a kind, letting its timer end the item at its next step.
inline std::function<void(TypeItems kind)> closeItemPanel;
/// Closes the item timer panel of a kind without ending its item (a flight another one replaces).
inline std::function<void(TypeItems kind)> dropItemPanel;
/// An item timer of this kind is still showing.
inline std::function<bool(TypeItems kind)> itemPanelShowing;
/// An item timer of this kind is showing with its time run out (the item waits for the jump's end).
inline std::function<bool(TypeItems kind)> itemTimeUp;
/// The rides a pick-up starts: the balloon (a copy of the touched balloon rides on the runner), the
/// bonus road (its gate or its box) and the boat ramp's jump.
inline std::function<void(HeroController&, mz::SceneObject* balloon)> rideBalloon;
inline std::function<void(HeroController&, TypeItems kind)> startBonusRoad;
inline std::function<void(HeroController&)> waterRampJump;
/// A ride pick-up touched while its ride is not in the game: the in-run cue says so.
inline std::function<void()> showRideComing;
/// The falling-out sequences of the bonus road and the temple run (type, delay, stop the camera).
inline std::function<void(int type, float delay, bool stopCamera)> setDownBonusRoad;
inline std::function<void(int type, float delay, bool stopCamera)> setDownTempleRun;
/// Per-frame steps of the balloon ride and the flying-camera carry.
inline std::function<void(HeroController&)> runFlyBalloon;
inline std::function<void(HeroController&)> runFlyCam;
/// The balloon ride's and the drone carry's climbs start once their pick-up clips are over.
inline std::function<void(HeroController&)> flyBalloonStart;
inline std::function<void(HeroController&)> flyCamStart;
/// A board model hidden by a flight comes back with the board's running clip.
inline std::function<void(HeroController&)> showHiddenBoard;
/// For a falling piece of the bonus road: whether its fall has started; none for anything else.
inline std::function<std::optional<bool>(mz::SceneObject* hit)> bonusRoadPieceFalling;
/// Board and boat properties of what the runner wears now.
inline std::function<bool()> isHoverbike;
inline std::function<bool()> jetpackIsBroom;
/// The worn board's own swipe sound (0 left, 1 right, 2 up, 3 down); false when it has none.
inline std::function<bool(int direction)> boardSwipeSound;
/// The boat's spray and its looping run sound, on or off.
inline std::function<void(HeroController&, bool on)> boatSpray;
/// The speed-up of a roll on a boat (the world speed share, its particles, its end, the one-time
/// hint), and the flames of a board that has them.
inline std::function<void(HeroController&)> boatSpeedUp;
/// A landing during the flying scene (the balloon's or the drone's drop).
inline std::function<void(HeroController&, mz::SceneObject* surface)> flySceneLanding;
/// Wall-ride sparks under the board: 1 left, 0 right.
inline std::function<void(int side)> playSparksSkis;

// ---- flying camera ------------------------------------------------------------------------------
/// 0 no drone near, 1 this jump catches it, 2 it misses.
inline std::function<int(HeroController&)> checkCatchFlyCam;
/// The top of a jump catches the drone (when flyCamCatch is set).
inline std::function<void(HeroController&)> catchFlyCam;
/// A flight or the trampoline starts: the drone near the runner flies off.
inline std::function<void()> hideFlyCam;
/// The tutorial's last command step calls a drone at once.
inline std::function<void()> startFlyCamNow;

/// Empties every hook (a process that starts again, tests).
inline void ResetAll() {
  startSaveMeCountdown = nullptr;
  updateScoreNow = nullptr;
  rewardedVideoReady = nullptr;
  useHoverboard = nullptr;
  escapePressed = nullptr;
  useSkis = nullptr;
  removeSkisItem = nullptr;
  callBoats = nullptr;
  setPanelShowItem = nullptr;
  closeItemPanel = nullptr;
  dropItemPanel = nullptr;
  itemPanelShowing = nullptr;
  itemTimeUp = nullptr;
  rideBalloon = nullptr;
  startBonusRoad = nullptr;
  waterRampJump = nullptr;
  showRideComing = nullptr;
  setDownBonusRoad = nullptr;
  setDownTempleRun = nullptr;
  runFlyBalloon = nullptr;
  runFlyCam = nullptr;
  flyBalloonStart = nullptr;
  flyCamStart = nullptr;
  showHiddenBoard = nullptr;
  bonusRoadPieceFalling = nullptr;
  isHoverbike = nullptr;
  jetpackIsBroom = nullptr;
  boardSwipeSound = nullptr;
  boatSpray = nullptr;
  boatSpeedUp = nullptr;
  flySceneLanding = nullptr;
  playSparksSkis = nullptr;
  checkCatchFlyCam = nullptr;
  catchFlyCam = nullptr;
  hideFlyCam = nullptr;
  startFlyCamNow = nullptr;
}

}  // namespace RunnerHooks
