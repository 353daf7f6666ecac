#pragma once
// The shop's own icons, painted in code like the timer panels' icons: the mystery box, the score
// booster, the wheel spin and the head start, each its own silhouette and colour; and the padlock
// over a run-start button that cannot be used just now.
#include <memory>

namespace mz {
struct Sprite;
}

namespace shopicons {

enum class Kind { kMysteryBox, kScoreBooster, kWheelSpin, kHeadStart, kLock };
std::shared_ptr<mz::Sprite> Icon(Kind kind);

}  // namespace shopicons
