#pragma once
// The power-ups' icons on their timer panels, painted in code: each kind its own silhouette and
// colour, so a glance at the side of the screen tells which item is running out.
//
//   index  0 board  1 sneaker  2 magnet  3 jetpack  4 multiplier  5 hoverbike  6 jet ball  7 double coins
#include <memory>

#include "engine/math/vector.h"
#include "game/objects/type_items.h"

namespace mz {
struct Sprite;
}

namespace itemicons {

inline constexpr int kCount = 8;
/// The icon of `index` (table above); the board's for any other index.
std::shared_ptr<mz::Sprite> Icon(int index);
/// The colour that marks the kind: its icon's main colour, used for its timer's bar.
mz::Color KindColor(TypeItems kind);
/// Fills the item icons of Modules (listIconItem) when the scene gave none.
void FillItemIcons();

}  // namespace itemicons
