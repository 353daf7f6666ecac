#pragma once
// The reward routine every prize goes through (missions, challenges, the task ladder, deliveries,
// chests): the stock of the reward's kind grows and is saved, and the bonus panel shows the title,
// the kind's icon and the amount ("x500"). Kinds: 0 diamonds, 1 keys, 2 hoverboards, 3 head
// starts, 4 score boosters, 5 wheel spins, 6 scratch cards.
//
//   Modules::BonusMissionsChallenge(0, "DELIVERY COMPLETE", 317, {}, false);   // +300 diamonds
namespace mz {
class Transform;
class SceneObject;
}  // namespace mz

namespace bonusreward {

/// Diamonds are given in hundreds: at least 100, the nearest hundred, a half to the even hundred.
int RoundCoinReward(int amount);
/// Builds the sleeping bonus panel under `parent`.
mz::SceneObject* BuildBonusPanel(mz::Transform* parent);

}  // namespace bonusreward
