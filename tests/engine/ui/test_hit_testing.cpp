// Pointer routing: the front-most target takes the pointer, non-targets let it through, a release
// elsewhere or a drag cancels a click, and a box hears a click outside itself.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/outside_click.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "ui_test_support.h"

namespace mz {
namespace {

using test::UiWorld;

Image* Img(UiWorld& w, const char* name, RectTransform* parent, Vector2 pos, Vector2 size) {
  auto* rt = w.Rect(name, parent, {0, 0}, {0, 0}, {0, 0}, pos, size);
  return rt->gameObject()->AddComponent<Image>();
}

TEST(HitTesting, FrontMostTargetWinsAndNonTargetsAreSkipped) {
  UiWorld w;
  Image* back = Img(w, "Back", nullptr, {0, 0}, {480, 800});
  Image* cover = Img(w, "Cover", nullptr, {0, 0}, {480, 400});  // drawn over the back, takes nothing
  cover->raycastTarget = false;
  Image* front = Img(w, "Front", nullptr, {100, 100}, {50, 50});
  Image* hidden = Img(w, "Hidden", nullptr, {300, 100}, {50, 50});
  hidden->gameObject()->SetActive(false);
  Image* ghost = Img(w, "Ghost", nullptr, {300, 200}, {50, 50});
  ghost->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  // A child outside its masking parent cannot be hit where the mask hides it.
  Image* window = Img(w, "Window", nullptr, {0, 600}, {100, 100});
  window->gameObject()->AddComponent<Mask>();
  Image* spill = Img(w, "Spill", window->rectTransform(), {50, 0}, {200, 50});
  // A canvas sorted in front wins over everything of the first canvas.
  SceneObject* top = CreateObject("TopCanvas");
  top->AddComponent<RectTransform>();
  top->AddComponent<Canvas>()->sortingOrder = 5;
  auto* badgeRt = top->scene()->CreateObject("Badge", top->transform().root() ? &top->transform() : nullptr)->AddComponent<RectTransform>();
  badgeRt->SetAnchored({0, 0}, {400, 700}, {40, 40});
  Image* badge = badgeRt->gameObject()->AddComponent<Image>();
  w.ui.Layout();

  struct Probe {
    Vector2 at;
    Graphic* want;
  };
  const Probe probes[] = {
      {{120, 120}, front},  {{200, 200}, back},  {{320, 120}, back},   {{320, 220}, back},
      {{80, 620}, spill},   {{160, 620}, back},  {{410, 710}, badge},
  };
  for (const auto& p : probes) {
    UiHit hit = w.ui.events().Raycast(p.at);
    EXPECT_EQ(hit.graphic, p.want) << "at " << p.at.x << "," << p.at.y;
  }
  EXPECT_FALSE(w.ui.IsPointerOverUi({-10, -10}));
}

struct ButtonClick : ::testing::Test {
  UiWorld w;
  Button* button = nullptr;
  int clicks = 0;
  std::vector<std::string> order;
  void SetUp() override {
    button = UiFactory::CreateButton("Play", w.canvas->transform(), {200, 80}, Color::white(), "PLAY",
                                     Font::Default(), 30, [this] { ++clicks; order.push_back("listener"); });
    Button::clickSound = [this](Button&) { order.push_back("sound"); };
    w.ui.Layout();
  }
  void TearDown() override { Button::clickSound = nullptr; }
  Vector2 centre() { return {240, 400}; }
};

TEST_F(ButtonClick, ClickRunsTheSoundHookThenListeners) {
  w.Tap(centre());  // lands on the label first: it takes no hits, the button behind does
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(order, (std::vector<std::string>{"sound", "listener"}));
}

TEST_F(ButtonClick, NoClickWhenReleasedOutsideOrNotInteractable) {
  w.Pointer(PointerPhase::kDown, centre());
  w.Pointer(PointerPhase::kUp, {10, 10});
  EXPECT_EQ(clicks, 0);
  button->interactable = false;
  w.Tap(centre());
  EXPECT_EQ(clicks, 0);
  button->interactable = true;
  button->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
  w.Tap(centre());
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonClick, PressSinksTheButtonWhileHeld) {
  w.Pointer(PointerPhase::kDown, centre());
  for (int i = 0; i < 10; ++i) w.Frame();
  EXPECT_TRUE(button->isPressed());
  EXPECT_LT(button->rectTransform()->effectScale.x, 0.95f);
  EXPECT_LT(button->targetGraphic->stateTint.r, 0.9f);
  w.Pointer(PointerPhase::kUp, centre());
  for (int i = 0; i < 20; ++i) w.Frame();
  EXPECT_NEAR(button->rectTransform()->effectScale.x, 1, 1e-3f);
}

TEST(HitTesting, DragInAListCancelsTheRowButtonAndCoasts) {
  UiWorld w;
  auto list = UiFactory::CreateScrollList("List", w.canvas->transform(), {300, 400});
  int rowClicks = 0;
  for (int i = 0; i < 50; ++i) {
    Button* row = UiFactory::CreateButton("Item", list.content->transform(), {300, 60}, Color::white(), "row", Font::Default(), 20,
                                          [&] { ++rowClicks; });
    row->rectTransform()->sizeDelta = {300, 60};
  }
  w.Frame();
  w.Frame();
  float start = list.content->anchoredPosition.y;
  // A tap on a row clicks it.
  w.Tap({240, 500});
  EXPECT_EQ(rowClicks, 1);
  // A press that travels becomes the list's drag: the row lets go and does not click.
  w.Pointer(PointerPhase::kDown, {240, 300});
  for (int k = 1; k <= 10; ++k) {
    w.Pointer(PointerPhase::kMove, {240, 300.0f + 30 * k});
    w.Frame();
  }
  w.Pointer(PointerPhase::kUp, {240, 600});
  EXPECT_EQ(rowClicks, 1);
  float released = list.content->anchoredPosition.y;
  // The content follows from where the drag began: the first move crossed the threshold.
  EXPECT_NEAR(released - start, 270, 1);
  EXPECT_GT(list.scroll->velocity.y, 100);
  for (int i = 0; i < 30; ++i) w.Frame();
  EXPECT_GT(list.content->anchoredPosition.y, released + 20) << "coasts on after release";
  for (int i = 0; i < 300; ++i) w.Frame();
  EXPECT_EQ(list.scroll->velocity.y, 0) << "and comes to rest";

  // Pulled down past the top, it springs back to the top.
  list.scroll->SetVerticalNormalizedPosition(1);
  w.Frame();
  w.Pointer(PointerPhase::kDown, {240, 500});
  w.Pointer(PointerPhase::kMove, {240, 400});
  w.Pointer(PointerPhase::kMove, {240, 300});
  float pulled = list.content->anchoredPosition.y - start;
  EXPECT_LT(pulled, -20);
  EXPECT_GT(pulled, -200) << "the pull is damped";
  w.Pointer(PointerPhase::kUp, {240, 300});
  for (int i = 0; i < 120; ++i) w.Frame();
  EXPECT_NEAR(list.content->anchoredPosition.y, start, 0.5f);
}

TEST(HitTesting, OutsideClickHearsTapsBesideTheBox) {
  UiWorld w;
  Image* backdrop = Img(w, "Backdrop", nullptr, {0, 0}, {480, 800});
  (void)backdrop;
  Image* box = Img(w, "Box", nullptr, {140, 300}, {200, 200});
  Image* inner = Img(w, "Inner", box->rectTransform(), {20, 20}, {50, 50});
  (void)inner;
  int outside = 0;
  box->gameObject()->AddComponent<OutsideClick>()->onOutsideClick = [&] { ++outside; };
  w.ui.Layout();
  w.Tap({240, 400});  // on the box
  w.Tap({170, 330});  // on a child of the box
  EXPECT_EQ(outside, 0);
  w.Tap({20, 20});
  EXPECT_EQ(outside, 1);
  // A press inside that ends outside is not a click outside.
  w.Pointer(PointerPhase::kDown, {240, 400});
  w.Pointer(PointerPhase::kUp, {20, 20});
  EXPECT_EQ(outside, 1);
  box->gameObject()->SetActive(false);
  w.Tap({20, 20});
  EXPECT_EQ(outside, 1) << "a hidden box hears nothing";
}

}  // namespace
}  // namespace mz
