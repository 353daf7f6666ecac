#pragma once
// A whole texture in the element's rect: a downloaded picture, or what a camera rendered into a
// texture (the scratch card's surface), given by the name the render device knows it by.
#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/ui_texture.h"

namespace mz {

class RawImage : public Graphic {
  MZ_COMPONENT(RawImage)
 public:
  std::shared_ptr<UiTexture> texture;  // ours (row 0 at the top)
  uint32_t externalTexture = 0;        // RenderTexture::nativeTexture(); wins over `texture`
  /// Part of the texture to show, in 0..1 with (0, 0) at the bottom-left of the picture as seen.
  Rect uvRect{0, 0, 1, 1};
  /// GL render targets hold their bottom row first; external textures are flipped to stand upright
  /// unless this is cleared.
  bool externalBottomUp = true;

  void Visit(FieldVisitor& v) override;
  void Draw(UiDrawContext& ctx) override;

  /// Shows a render target's colour texture.
  void SetRenderTarget(uint32_t glTexture) { externalTexture = glTexture; }
};

}  // namespace mz
