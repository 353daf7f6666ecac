// The geometry images add to a frame: how much of the rect each fill covers and where, sliced
// corners at their size, kept aspect.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/image.h"
#include "engine/ui/sprite_factory.h"
#include "ui_test_support.h"

namespace mz {
namespace {

using test::UiWorld;

struct Cover {
  float area = 0;
  Rect bounds;
};

Cover Covered(const UiDrawList& list) {
  Cover c;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  auto& v = list.vertices();
  auto& idx = list.indices();
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    const UiVertex &a = v[idx[i]], &b = v[idx[i + 1]], &d = v[idx[i + 2]];
    c.area += std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
    for (const UiVertex* p : {&a, &b, &d}) {
      x0 = std::min(x0, p->x), y0 = std::min(y0, p->y), x1 = std::max(x1, p->x), y1 = std::max(y1, p->y);
    }
  }
  if (!idx.empty()) c.bounds = Rect::MinMax(x0, y0, x1, y1);
  return c;
}

TEST(ImageMesh, FillsCoverTheirShareFromTheirOrigin) {
  struct Case {
    const char* name;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float area;   // share of the 200 x 100 rect
    Rect bounds;  // window pixels; the rect spans (140, 350) to (340, 450)
  };
  using M = Image::FillMethod;
  const Case cases[] = {
      {"horizontal from the left", M::kHorizontal, Image::kOriginLeft, true, 0.5f, 0.5f, {140, 350, 100, 100}},
      {"horizontal from the right", M::kHorizontal, Image::kOriginRight, true, 0.25f, 0.25f, {290, 350, 50, 100}},
      {"vertical from the top", M::kVertical, Image::kOriginTop, true, 0.3f, 0.3f, {140, 420, 200, 30}},
      {"radial quarter clockwise from the top", M::kRadial360, Image::kRadialTop, true, 0.25f, 0.25f, {240, 400, 100, 50}},
      {"radial quarter counter-clockwise from the top", M::kRadial360, Image::kRadialTop, false, 0.25f, 0.25f, {140, 400, 100, 50}},
      {"radial half from the bottom", M::kRadial360, Image::kRadialBottom, true, 0.5f, 0.5f, {140, 350, 100, 100}},
      {"radial full", M::kRadial360, Image::kRadialTop, true, 1.0f, 1.0f, {140, 350, 200, 100}},
      {"empty", M::kHorizontal, Image::kOriginLeft, true, 0.0f, 0.0f, {}},
  };
  for (const auto& c : cases) {
    UiWorld w;
    Image* img = w.Rect("Fill", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100})
                     ->gameObject()->AddComponent<Image>();
    img->type = Image::Type::kFilled;
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillClockwise = c.clockwise;
    img->fillAmount = c.amount;
    Cover got = Covered(w.ui.BuildDrawList());
    EXPECT_NEAR(got.area, c.area * 200 * 100, 1.0f) << c.name;
    if (c.area > 0) {
      EXPECT_NEAR(got.bounds.x, c.bounds.x, 0.01f) << c.name;
      EXPECT_NEAR(got.bounds.y, c.bounds.y, 0.01f) << c.name;
      EXPECT_NEAR(got.bounds.width, c.bounds.width, 0.01f) << c.name;
      EXPECT_NEAR(got.bounds.height, c.bounds.height, 0.01f) << c.name;
    }
  }
}

TEST(ImageMesh, SlicedCornersKeepTheirSizeAndAspectIsKept) {
  UiWorld w;
  auto sprite = SpriteFactory::RoundedRect(20, 2);  // 44 texels, borders of 21 texels = 10.5 units
  Image* img = w.Rect("Panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 120})
                   ->gameObject()->AddComponent<Image>();
  img->sprite = sprite;
  img->type = Image::Type::kSliced;
  const UiDrawList& list = w.ui.BuildDrawList();
  ASSERT_EQ(list.vertices().size(), 9u * 4);
  // The bottom-left corner quad is the border's size, whatever the rect's.
  const UiVertex* v = list.vertices().data();
  float cornerW = v[6 * 4 + 1].x - v[6 * 4].x, cornerH = v[6 * 4 + 2].y - v[6 * 4 + 1].y;
  EXPECT_NEAR(cornerW, 10.5f, 1e-3f);
  EXPECT_NEAR(cornerH, 10.5f, 1e-3f);
  EXPECT_NEAR(Covered(list).area, 300 * 120, 0.5f);
  // A rect smaller than both borders shrinks them together and still covers exactly the rect.
  img->rectTransform()->sizeDelta = {12, 30};
  EXPECT_NEAR(Covered(w.ui.BuildDrawList()).area, 12 * 30, 0.01f);

  // A square sprite kept square in a wide rect: centred, as tall as the rect.
  img->sprite = SpriteFactory::Circle(64);
  img->type = Image::Type::kSimple;
  img->preserveAspect = true;
  img->rectTransform()->sizeDelta = {300, 100};
  Cover c = Covered(w.ui.BuildDrawList());
  EXPECT_NEAR(c.bounds.width, 100, 0.01f);
  EXPECT_NEAR(c.bounds.x, 190, 0.01f);
}

}  // namespace
}  // namespace mz
