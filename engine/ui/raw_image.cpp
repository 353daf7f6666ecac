/*
 * Draws one textured quad over the element's rect, sampling the external GL texture when one is
 * set and the element's own texture otherwise.
 */
#include "engine/ui/raw_image.h"

namespace mz {

void RawImage::Visit(FieldVisitor& v) {
  Graphic::Visit(v);
  v("externalBottomUp", externalBottomUp);
}

void RawImage::Draw(UiDrawContext& ctx) {
  const Rect& r = ctx.rect;
  if (r.empty()) return;
  if (ctx.list.Culled(ctx.toScreen.TransformBounds(r))) return;
  UiTextureRef ref;
  bool bottomUp = false;
  if (externalTexture) {
    ref.external = externalTexture;
    bottomUp = externalBottomUp;
  } else {
    // With neither texture set, WhiteTexture() is bound instead, so the quad is still drawn.
    ref.texture = texture ? texture.get() : UiDrawList::WhiteTexture();
  }
  ctx.list.SetTexture(ref, UiTexMode::kColor);
  uint32_t rgba = ctx.VertexColor(color);
  // uvRect is "as seen" (y up); texture rows run down for our own textures, up for render targets.
  float u0 = uvRect.x, u1 = uvRect.xMax();
  // For uvRect y 0.25 and height 0.5, our own texture gets vb 0.75 and vt 0.25, a bottom-up one
  // 0.25 and 0.75.
  float vb = bottomUp ? uvRect.y : 1 - uvRect.y, vt = bottomUp ? uvRect.yMax() : 1 - uvRect.yMax();
  Vector2 p[4] = {ctx.ToScreen(r.min()), ctx.ToScreen({r.xMax(), r.yMin()}), ctx.ToScreen(r.max()),
                  ctx.ToScreen({r.xMin(), r.yMax()})};
  Vector2 uv[4] = {{u0, vb}, {u1, vb}, {u1, vt}, {u0, vt}};
  ctx.list.AddQuad(p, uv, rgba);
}

}  // namespace mz
