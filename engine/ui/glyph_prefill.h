#pragma once
// Glyphs rasterised into the atlas before a scene shows, so no label of it uploads atlas rows while
// the game plays. A first glyph costs little to rasterise, but writing the atlas page it lands on
// makes the driver finish every frame in flight that samples that page before it takes the rows.
#include <cstddef>

#include "engine/math/vector.h"
#include "engine/core/component.h"

namespace mz {

class SceneObject;

/// Rasterises, for every label under `root` (hidden pages too), what it will draw: its own text
/// and the digits (the numbers pages write into their texts) at the size it is drawn in a window
/// of `screen` pixels, and a counting number's digits at every size its swell passes through. A
/// best-fit label is taken at its largest size. A text with a character its font's primary face
/// lacks is left out, so no fallback face is opened ahead. Returns how many glyphs the atlas gained.
size_t PrefillGlyphs(const SceneObject& root, Vector2 screen);

/// Put on an object of a scene: when the scene wakes, after every Awake has given the labels their
/// texts and before its first frame is drawn, prepares the whole interface of the scene
/// (UiModule::Prepare) for what those Awakes changed.
class PrepareUiOnWake : public Component {
  MZ_COMPONENT(PrepareUiOnWake)
 protected:
  void Start() override;
};

}  // namespace mz
