// Anchors, pivots and layout groups turned into rectangles, at the reference size and on a tall
// phone screen where the canvas grows taller than the reference.
#include <gtest/gtest.h>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/vertical_layout_group.h"
#include "ui_test_support.h"

namespace mz {
namespace {

using test::UiWorld;

struct AnchorCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
  Rect at480x800;    // canvas units, origin bottom-left
  Rect at1080x1920;  // the canvas is 480 x 853.33 there
};

constexpr float kTallH = 1920.0f / 2.25f;

const AnchorCase kCases[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 60}, {190, 370, 100, 60},
     {190, kTallH / 2 - 30, 100, 60}},
    {"top-left corner, pivot at its top-left", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {10, 730, 100, 50},
     {10, kTallH - 70, 100, 50}},
    {"bottom-right, pivot at its bottom-right", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {80, 40}, {395, 5, 80, 40},
     {395, 5, 80, 40}},
    {"full stretch with 10 inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10, 460, 780},
     {10, 10, 460, kTallH - 20}},
    {"top bar stretched across", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 90}, {0, 710, 480, 90},
     {0, kTallH - 90, 480, 90}},
    {"pivot off-centre moves the rect, not the anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {50, 50},
     {240, 400, 50, 50}, {240, kTallH / 2, 50, 50}},
    {"left half column", {0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {0, 0, 240, 800}, {0, 0, 240, kTallH}},
};

void ExpectRect(const Rect& want, const Rect& got, const char* what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
  EXPECT_NEAR(got.width, want.width, 0.01f) << what;
  EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

TEST(RectLayout, AnchorsAndPivotsGiveRectsAtTwoScreenSizes) {
  for (Vector2 screen : {Vector2{480, 800}, Vector2{1080, 1920}}) {
    UiWorld w(screen);
    std::vector<RectTransform*> rts;
    for (const auto& c : kCases) rts.push_back(w.Rect(c.name, nullptr, c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta));
    w.ui.Layout();
    bool tall = screen.x > 480;
    EXPECT_NEAR(w.canvas->scaleFactor(), tall ? 2.25f : 1.0f, 1e-5f);
    for (size_t i = 0; i < rts.size(); ++i)
      ExpectRect(tall ? kCases[i].at1080x1920 : kCases[i].at480x800, rts[i]->canvasBounds(), kCases[i].name);
  }
}

TEST(RectLayout, NestedRotationAndScaleFollowTheParentPivot) {
  UiWorld w;
  auto* parent = w.Rect("Parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
  auto* child = w.Rect("Child", parent, {1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {20, 20});
  parent->transform()->SetLocalEulerAngles({0, 0, 90});
  parent->transform()->SetLocalScale({2, 2, 1});
  w.ui.Layout();
  // The child sits on the parent's top-right corner (100, 50) from the centre; turned 90 degrees
  // counter-clockwise and doubled that is (-100, 200) from the canvas centre (240, 400).
  Vector2 c = test::Center(child);
  EXPECT_NEAR(c.x, 140, 0.01f);
  EXPECT_NEAR(c.y, 600, 0.01f);
  EXPECT_NEAR(child->screenBounds().width, 40, 0.01f);
  // The pivot position is written back for code that reads the transform.
  EXPECT_NEAR(child->transform()->localPosition().x, 100, 1e-4f);
}

TEST(RectLayout, VerticalGroupWithFitterSizesItsContent) {
  UiWorld w;
  auto* content = w.Rect("Content", nullptr, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  auto* group = content->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->padding = {10, 10, 8, 12};
  group->spacing = 4;
  group->childControlWidth = true;
  group->childControlHeight = true;  // heights come from the rows' layout sizes
  group->childForceExpandWidth = true;
  auto* fitter = content->gameObject()->AddComponent<ContentSizeFitter>();
  fitter->verticalFit = ContentSizeFitter::FitMode::kPreferredSize;
  std::vector<RectTransform*> rows;
  for (int i = 0; i < 50; ++i) rows.push_back(w.Rect("Row", content, {}, {}, {0.5f, 0.5f}, {}, {300, 40}));
  // One row asks for more room; a hidden row takes none.
  rows[3]->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 80;
  rows[4]->gameObject()->SetActive(false);
  w.ui.Layout();
  w.ui.Layout();  // rows are placed in the first pass; a second pass changes nothing

  float expected = 8 + 12 + 48 * 40 + 80 + 48 * 4;
  EXPECT_NEAR(content->rect().height, expected, 0.01f);
  Rect r0 = rows[0]->canvasBounds(), r5 = rows[5]->canvasBounds();
  EXPECT_NEAR(r0.x, 10, 0.01f);
  EXPECT_NEAR(r0.width, 460, 0.01f);                     // stretched across, inside the padding
  EXPECT_NEAR(r0.yMax(), 800 - 8, 0.01f);                // first row under the top padding
  EXPECT_NEAR(r5.yMax(), 800 - 8 - 3 * 44 - 84, 0.01f);  // after rows 0-2, the tall one, not the hidden one
}

TEST(RectLayout, GridWrapsIntoRowsAndSizesItsContent) {
  UiWorld w;
  auto* content = w.Rect("Grid", nullptr, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {340, 0});
  auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 50};
  grid->spacing = {10, 5};
  grid->padding = {5, 5, 5, 5};
  content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::kPreferredSize;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 7; ++i) cells.push_back(w.Rect("Cell", content));
  w.ui.Layout();
  // 330 inner units take 3 columns of 100 with 10 between; 7 cells make 3 rows.
  EXPECT_NEAR(content->rect().height, 5 + 3 * 50 + 2 * 5 + 5, 0.01f);
  Rect c4 = cells[4]->canvasBounds();
  EXPECT_NEAR(c4.x, 5 + 110, 0.01f);
  EXPECT_NEAR(c4.yMax(), 800 - 5 - 55, 0.01f);
  EXPECT_NEAR(c4.width, 100, 0.01f);
}

}  // namespace
}  // namespace mz
