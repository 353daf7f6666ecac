#pragma once
// The pickups' own effects, on the persistent pickup holder (`poolOthers` of Modules): fixed pools of
// the reveal sparkle, the coin-taken and item-taken bursts and the explosion. Each request takes the
// first effect of its pool that is not playing; when all are busy the picture is skipped (the sound
// of a coin or a blast still plays, so no coin is ever taken in silence).
//
// The air trail of coins and power-ups fed during flights and super jumps belongs here as well; its
// pools (`listCoins`, `listItems`) are cleared by `ResetAllItems`.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "game/state/modules_types.h"

class HighItemsController : public mz::Component {
  MZ_COMPONENT(HighItemsController)

 public:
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

  /// Builds the effect pools and sounds a template left empty.
  void Awake() override;

  /// The reveal sparkle, attached to `parent` at its centre.
  void PlayEffectCoin(mz::SceneObject* parent);
  /// The coin-taken burst at `point`, with the coin chime.
  void PlayEffectEatCoins(mz::Vector3 point);
  /// The item-taken burst at `point`, with its sound when asked.
  void PlayEffectEatItems(mz::Vector3 point, bool playAudio);
  /// The explosion at `point`, with its sound.
  void PlayEffectBoom(mz::Vector3 point);
  /// Hides every trail coin and power-up.
  void ResetAllItems();

  void Visit(mz::FieldVisitor& v) override;
};
