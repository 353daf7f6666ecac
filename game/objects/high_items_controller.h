#pragma once
// The pickups' own effects, on the persistent pickup holder (`poolOthers` of Modules): fixed pools of
// the reveal sparkle, the coin-taken and item-taken bursts and the explosion. Each request takes the
// first effect of its pool that is not playing; when all are busy the picture is skipped (the sound
// of a coin or a blast still plays, so no coin is ever taken in silence).
//
// The air trail: while the runner flies (jetpack, hoverbike, jet ball) or bounces on a trampoline,
// a line of coins is fed high above the lanes, `distance` apart, each attached to the chunk laid
// last so it travels with the track. The trail keeps to a lane for 15 to 29 coins (`rangeChange`),
// then moves (middle to a random side, a side back to the middle), the first coin after a move half
// way between the two lanes. Once per lane run, at coin 8, power-ups may come beside it: one or two
// (always two on a trampoline), drawn from the idle power-ups of `listItems`:
//   - a hoverbike only where hoverbikes are allowed (not in tunnels);
//   - flights never while flying; on a trampoline each flight kind only with a fresh 50 % chance;
//   - two items need two candidates, one needs one, otherwise none comes.
// Pieces come from fixed pools; when a pool is used up the trail waits.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector.h"
#include "game/objects/type_items.h"
#include "game/state/modules_types.h"

class HighItemsController : public mz::Component {
  MZ_COMPONENT(HighItemsController)

 public:
  float heighItems = 21;        // height of the trail: the flights hold the feet at 20, the body's middle 1 up
  float farMaxItems = 50;       // z where trail pieces appear
  mz::Vector2 rangeChange{15, 30};  // bounds of a lane run's length (coins)
  int percentItems = 5;         // chance, in percent, of power-ups at coin 8 of a lane run
  bool lockAllItem = true;      // the trail is cleared and idle
  int oldIndexCoins = 0;        // pool index of the last trail coin placed
  int runCoinLane = 0;          // coins placed in this lane run
  int totalCoinLane = 15;       // length of this lane run
  int indexLane = 0;            // lane of the trail (-1, 0, 1)
  int oldLane = 0;              // lane before the last change
  float distance = 5;           // spacing of trail coins along z
  std::vector<mz::Ref<mz::SceneObject>> listCoins;  // pool of trail coins
  std::vector<mz::Ref<mz::SceneObject>> listItems;  // pool of trail power-ups
  std::vector<mz::Ref<mz::SceneObject>> listParCoins, listParEatCoins, listParEatItems, listParBoom;
  Modules::AudioClipRef audioEatCoins;  // the coin chime; its pitch climbs while coins come quickly
  Modules::AudioClipRef audioEatItems;
  Modules::AudioClipRef audioBoom;

  /// The controller on the pickup holder; null before the loading scene made it.
  static HighItemsController* Find();
  /// Makes the controller on the pickup holder every time the loading scene is built.
  static void AddToLoadingScene();

  /// The chunk the track laid last, which trail pieces are attached to (set by the track).
  static inline std::function<mz::SceneObject*()> lastLaidChunk;

  /// Builds the effect pools, trail pools and sounds a template left empty.
  void Awake() override;
  /// The trail's step: idle on the ground, fed while in the air.
  void FixedUpdate() override;
  /// Draws a lane run's length: rangeChange.x rounded up to rangeChange.y rounded, less one.
  int DrawLaneRun() const;
  /// The power-ups beside the trail at coin 8 of a lane run (see the rules above).
  void PlacePowerUps();
  /// The idle power-ups of listItems that may come now.
  std::vector<mz::SceneObject*> Candidates() const;

  /// The reveal sparkle, attached to `parent` at its centre.
  void PlayEffectCoin(mz::SceneObject* parent);
  /// The coin-taken burst at `point`, with the coin chime.
  void PlayEffectEatCoins(mz::Vector3 point);
  /// The item-taken burst at `point`, with its sound when asked; tinted with the kind's colour.
  void PlayEffectEatItems(mz::Vector3 point, bool playAudio, TypeItems kind = TypeItems::magnet);
  /// The explosion at `point`, with its sound.
  void PlayEffectBoom(mz::Vector3 point);
  /// Hides every trail coin and power-up.
  void ResetAllItems();

  void Visit(mz::FieldVisitor& v) override;

 private:
  /// Makes the trail pieces the pools lack (none the first time, or those gone with their chunk).
  void FillTrailPools();
  /// Shows `piece` at (x, heighItems, farMaxItems) on the chunk laid last and starts its pass.
  void Lay(mz::SceneObject* piece, float x);
};

/// The colour of a kind's pick-up (its burst, its model's glow).
mz::Color ItemKindColor(TypeItems kind);
