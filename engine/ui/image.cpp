/*
 * Draws a sprite or a plain colour as quads, or as a triangle fan for radial fills. Draw first
 * narrows the rect for the aspect, leaves early when nothing would show, then either hands over to
 * EmitRadial or builds one to nine quads in own space. Bar fills cut those finished quads, so
 * plain and sliced images share the same cutting code. Positions become screen positions only when
 * vertices are emitted. Throughout, y grows upwards while v grows downwards, so each step has to
 * pair the top edge with the smaller v.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace mz {

void Image::Visit(FieldVisitor& v) {
  Graphic::Visit(v);
  v("type", type);
  v("fillMethod", fillMethod);
  v("fillOrigin", fillOrigin);
  v("fillAmount", fillAmount);
  v("fillClockwise", fillClockwise);
  v("fillCenter", fillCenter);
  v("preserveAspect", preserveAspect);
  v("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
}

bool Image::ContentSize(int axis, float, float& preferred) {
  if (!sprite) return false;
  // The floor keeps a zero or negative pixelsPerUnit from dividing by zero or turning the size
  // negative.
  float ppu = std::max(1e-3f, sprite->pixelsPerUnit);
  preferred = (axis == 0 ? sprite->rect.width : sprite->rect.height) / ppu;
  return true;
}

Rect Image::DrawRect(const Rect& r) const {
  // Sliced images ignore preserveAspect and fill the whole rect. The height tests guard the two
  // divisions below.
  if (!preserveAspect || !sprite || type == Type::kSliced || sprite->rect.height <= 0 || r.height <= 0) return r;
  float aspect = sprite->rect.width / sprite->rect.height;
  Rect out = r;
  // The rect is wider than the sprite, so height is the limit: a 200x100 sprite in a 300x100 rect
  // is drawn 200 wide, moved in by 50.
  if (r.width / r.height > aspect) {
    out.width = r.height * aspect;
    out.x = r.x + (r.width - out.width) * 0.5f;
  } else {
    out.height = r.width / aspect;
    out.y = r.y + (r.height - out.height) * 0.5f;
  }
  return out;
}

void Image::SlicedQuads(const Rect& r, Quad* out, int& count) const {
  const Sprite& s = *sprite;
  float tw = static_cast<float>(s.texture->width()), th = static_cast<float>(s.texture->height());
  // Border pixels divided by k give units, so a 20 pixel border with k = 2 is drawn 10 units
  // thick.
  float k = std::max(1e-3f, s.pixelsPerUnit * std::max(1e-3f, pixelsPerUnitMultiplier));
  // Borders in own units, shrunk together when the rect is smaller than both of them.
  float bl = s.border.left / k, br = s.border.right / k, bt = s.border.top / k, bb = s.border.bottom / k;
  // One factor for both sides keeps their proportion: borders of 30 and 10 in a width of 20 become
  // 15 and 5, leaving no middle column.
  if (bl + br > r.width && bl + br > 0) {
    float f = r.width / (bl + br);
    bl *= f, br *= f;
  }
  if (bt + bb > r.height && bt + bb > 0) {
    float f = r.height / (bt + bb);
    bt *= f, bb *= f;
  }
  float xs[4] = {r.xMin(), r.xMin() + bl, r.xMax() - br, r.xMax()};
  float ys[4] = {r.yMax(), r.yMax() - bt, r.yMin() + bb, r.yMin()};  // top to bottom
  // Texture cuts use the unshrunk borders in pixels, so shrunken corners still show their whole
  // artwork, scaled down.
  float us[4] = {s.rect.x / tw, (s.rect.x + s.border.left) / tw, (s.rect.xMax() - s.border.right) / tw,
                 s.rect.xMax() / tw};
  float vs[4] = {s.rect.y / th, (s.rect.y + s.border.top) / th, (s.rect.yMax() - s.border.bottom) / th,
                 s.rect.yMax() / th};
  count = 0;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !fillCenter) continue;
      // Drops cells with no area, such as those of a missing border or a middle squeezed out
      // above. The caller's array must hold nine quads, the most this loop can write.
      if (xs[col + 1] - xs[col] <= 0 || ys[row] - ys[row + 1] <= 0) continue;
      out[count++] = {xs[col], ys[row + 1], xs[col + 1], ys[row], us[col], vs[row], us[col + 1], vs[row + 1]};
    }
}

void Image::EmitQuad(UiDrawContext& ctx, const Quad& q, uint32_t rgba) const {
  Vector2 p[4] = {ctx.ToScreen({q.x0, q.y0}), ctx.ToScreen({q.x1, q.y0}), ctx.ToScreen({q.x1, q.y1}),
                  ctx.ToScreen({q.x0, q.y1})};
  // Same corner order as the positions, starting at the lower left; y0 is the bottom edge and
  // therefore takes v1.
  Vector2 uv[4] = {{q.u0, q.v1}, {q.u1, q.v1}, {q.u1, q.v0}, {q.u0, q.v0}};
  ctx.list.AddQuad(p, uv, rgba);
}

void Image::EmitRadial(UiDrawContext& ctx, const Rect& r, uint32_t rgba) const {
  float amount = mathf::Clamp01(fillAmount);
  if (amount <= 0) return;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (sprite) {
    float tw = static_cast<float>(sprite->texture->width()), th = static_cast<float>(sprite->texture->height());
    u0 = sprite->rect.x / tw, u1 = sprite->rect.xMax() / tw, v0 = sprite->rect.y / th, v1 = sprite->rect.yMax() / th;
  }
  Vector2 c = r.center();
  float hw = r.width * 0.5f, hh = r.height * 0.5f;
  auto uvOf = [&](Vector2 p) {
    float fx = r.width > 0 ? (p.x - r.x) / r.width : 0, fy = r.height > 0 ? (r.yMax() - p.y) / r.height : 0;
    return Vector2{u0 + (u1 - u0) * fx, v0 + (v1 - v0) * fy};
  };
  // A point on the rect's edge in the direction of `deg` (0 = right, counter-clockwise).
  auto edge = [&](float deg) {
    float a = deg * mathf::kDeg2Rad, dx = std::cos(a), dy = std::sin(a);
    // The ray leaves through whichever side it meets first, so the smaller distance wins. Straight
    // up in a rect with half sizes 50 and 20 gives 20. A direction nearly parallel to a side gets
    // a huge distance instead of a division by almost zero.
    float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f, std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
    return Vector2{c.x + dx * t, c.y + dy * t};
  };
  static constexpr float kStart[4] = {-90, 0, 90, 180};
  float start = kStart[std::clamp(fillOrigin, 0, 3)];
  float sweep = 360 * amount * (fillClockwise ? -1.0f : 1.0f);
  // Corner directions, so the fan follows the rect's outline exactly.
  float corner = std::atan2(hh, hw) * mathf::kRad2Deg;
  float corners[4] = {corner, 180 - corner, 180 + corner, 360 - corner};
  std::vector<float> angles{start};
  float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
  std::vector<float> inside;
  for (int turn = -1; turn <= 1; ++turn)
    for (float a : corners) {
      float x = a + 360.0f * static_cast<float>(turn);
      if (x > lo + 1e-4f && x < hi - 1e-4f) inside.push_back(x);
    }
  std::sort(inside.begin(), inside.end());
  // The fan needs its angles in the order the sweep meets them. On a square, a clockwise half turn
  // from the top goes 90, 45, -45, -90; ascending order would make the triangles overlap.
  if (sweep < 0) std::reverse(inside.begin(), inside.end());
  angles.insert(angles.end(), inside.begin(), inside.end());
  angles.push_back(start + sweep);

  uint32_t center = ctx.list.AddVertex(ctx.ToScreen(c), uvOf(c), rgba);
  Vector2 prev = edge(angles[0]);
  uint32_t prevIdx = ctx.list.AddVertex(ctx.ToScreen(prev), uvOf(prev), rgba);
  for (size_t i = 1; i < angles.size(); ++i) {
    Vector2 p = edge(angles[i]);
    uint32_t idx = ctx.list.AddVertex(ctx.ToScreen(p), uvOf(p), rgba);
    ctx.list.AddTriangle(center, prevIdx, idx);
    prevIdx = idx;
  }
}

void Image::Draw(UiDrawContext& ctx) {
  Rect r = DrawRect(ctx.rect);
  if (r.empty()) return;
  if (ctx.list.Culled(ctx.toScreen.TransformBounds(Rect(r.x + ctx.offset.x, r.y + ctx.offset.y, r.width, r.height))))
    return;
  UiTexture* tex = sprite && sprite->texture ? sprite->texture.get() : UiDrawList::WhiteTexture();
  ctx.list.SetTexture({tex}, UiTexMode::kColor);
  uint32_t rgba = ctx.VertexColor(color);
  if ((rgba >> 24) == 0) return;

  if (type == Type::kFilled && fillMethod == FillMethod::kRadial360) {
    EmitRadial(ctx, r, rgba);
    return;
  }
  Quad quads[9];
  int count = 1;
  // A bordered sprite keeps its corners when sliced, and when filled as a bar.
  bool bordered = sprite && sprite->border.left + sprite->border.right + sprite->border.top + sprite->border.bottom > 0;
  // Radial fills have returned by now, so a filled image here is a bar. One that keeps its aspect
  // is drawn as a single scaled quad, borders included.
  bool sliced = bordered && (type == Type::kSliced || (type == Type::kFilled && !preserveAspect));
  if (sliced) {
    SlicedQuads(r, quads, count);
  } else {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (sprite) {
      float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
      u0 = sprite->rect.x / tw, u1 = sprite->rect.xMax() / tw, v0 = sprite->rect.y / th, v1 = sprite->rect.yMax() / th;
    }
    quads[0] = {r.xMin(), r.yMin(), r.xMax(), r.yMax(), u0, v0, u1, v1};
  }
  if (type == Type::kFilled) {
    // Keep the part of each quad on the filled side of the cut, with texture coordinates cut alike.
    float amount = mathf::Clamp01(fillAmount);
    bool horizontal = fillMethod == FillMethod::kHorizontal;
    bool fromEnd = fillOrigin == 1;  // right, or top
    float a = horizontal ? r.xMin() : r.yMin(), b = horizontal ? r.xMax() : r.yMax();
    // In a bar from 0 to 200 with amount 0.25, the cut is at 50 and 0..50 stays; from the end it
    // is at 150 and 150..200 stays.
    float cut = fromEnd ? b - (b - a) * amount : a + (b - a) * amount;
    int kept = 0;
    for (int i = 0; i < count; ++i) {
      Quad q = quads[i];
      float& lo = horizontal ? q.x0 : q.y0;
      float& hi = horizontal ? q.x1 : q.y1;
      // lo and hi refer into q and are about to change, so the old edges are saved to work out
      // which share of the texture range remains.
      float oldLo = lo, oldHi = hi;
      if (fromEnd) lo = std::max(lo, cut);
      else hi = std::min(hi, cut);
      if (hi - lo <= 1e-5f) continue;
      float span = oldHi - oldLo;
      float t0 = (lo - oldLo) / span, t1 = (hi - oldLo) / span;
      if (horizontal) {
        float u0 = q.u0, u1 = q.u1;
        q.u0 = u0 + (u1 - u0) * t0;
        q.u1 = u0 + (u1 - u0) * t1;
      } else {
        // y grows upwards while v grows downwards: v1 sits at y0.
        float vb = q.v1, vt = q.v0;
        q.v1 = vb + (vt - vb) * t0;
        q.v0 = vb + (vt - vb) * t1;
      }
      // Kept quads are packed to the front of the same array. kept never passes i, so no unread
      // quad is overwritten.
      quads[kept++] = q;
    }
    count = kept;
  }
  for (int i = 0; i < count; ++i) EmitQuad(ctx, quads[i], rgba);
}

}  // namespace mz
