// Slider and toggle values from the pointer, and the presets that run on real time.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/count_up_number.h"
#include "engine/ui/dialog_animator.h"
#include "engine/ui/rising_text.h"
#include "engine/ui/ui_factory.h"
#include "ui_test_support.h"

namespace mz {
namespace {

using test::UiWorld;

TEST(Controls, SliderFollowsThePointerAndReportsChanges) {
  UiWorld w;
  Slider* s = UiFactory::CreateSlider("Sensitivity", w.canvas->transform(), {300, 40}, Color::white(), Color::white());
  std::vector<float> heard;
  s->onValueChanged.push_back([&](float v) { heard.push_back(v); });
  w.Frame();
  // The handle's slide area runs from 110 to 370 (the slider is 300 wide, inset by half its height).
  w.Pointer(PointerPhase::kDown, {110 + 260 * 0.25f, 400});
  EXPECT_NEAR(s->value(), 0.25f, 1e-3f);
  w.Pointer(PointerPhase::kMove, {110 + 260 * 0.75f, 400});
  EXPECT_NEAR(s->value(), 0.75f, 1e-3f) << "follows at once, no drag threshold";
  // Far past the area's right end at 370: (1000 - 110) / 260 is about 3.4, which has to come out
  // as exactly 1.
  w.Pointer(PointerPhase::kMove, {1000, 400});
  EXPECT_EQ(s->value(), 1.0f) << "clamped at the end";
  w.Pointer(PointerPhase::kUp, {1000, 400});
  // One call each for the press and the two moves. The release at the same spot leaves the value
  // at 1 and adds none.
  EXPECT_EQ(heard.size(), 3u);
  w.Frame();
  EXPECT_NEAR(s->fillRect->anchorMax.x, 1, 1e-5f);
  s->SetValue(1);  // no change, no call
  // Setting these two fields reports nothing by itself. SetValue then rounds 2.6 to 3, which is 3
  // / 4 = 0.75 of the new range, and makes the fourth call in the list.
  s->wholeNumbers = true;
  s->maxValue = 4;
  s->SetValue(2.6f);
  EXPECT_EQ(s->value(), 3);
  EXPECT_NEAR(s->normalizedValue(), 0.75f, 1e-5f);
  EXPECT_EQ(heard.size(), 4u);
}

TEST(Controls, ToggleFlipsOnClickAndShowsItsCheck) {
  UiWorld w;
  Toggle* t = UiFactory::CreateToggle("Music", w.canvas->transform(), 60, Color::white(), Color::white());
  std::vector<bool> heard;
  t->onValueChanged.push_back([&](bool on) { heard.push_back(on); });
  w.Frame();
  EXPECT_TRUE(t->isOn());
  w.Tap({240, 400});
  EXPECT_FALSE(t->isOn());
  EXPECT_FALSE(t->graphic->enabled());
  w.Tap({240, 400});
  EXPECT_TRUE(t->graphic->enabled());
  // The second argument keeps the listeners quiet: the toggle goes off again, yet the list below
  // holds just the two taps.
  t->SetIsOn(false, false);
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST(Presets, DialogOpensAndClosesOnRealTimeWhilePaused) {
  UiWorld w;
  Image* box = UiFactory::CreateImage("Box", w.canvas->transform());
  Button* ok = UiFactory::CreateButton("Ok", box->transform(), {80, 40}, Color::white(), "OK", Font::Default(), 20);
  int clicks = 0;
  ok->AddListener([&] { ++clicks; });
  auto* anim = box->gameObject()->AddComponent<DialogAnimator>();
  // The box starts hidden, so the open trigger has to activate the object itself.
  box->gameObject()->SetActive(false);
  EXPECT_EQ(anim->currentState(), DialogAnimator::kClosed);
  std::vector<std::string> ends;
  anim->onTransitionEnd = [&](std::string_view s) { ends.emplace_back(s); };

  Time::timeScale = 0;  // the game is paused; dialogs still move
  anim->SetTrigger("TriOpen");
  EXPECT_TRUE(box->gameObject()->activeSelf());
  EXPECT_EQ(anim->currentState(), DialogAnimator::kOpening);
  // The start scale is already in place before a frame has run, so the box is not first shown at
  // full size.
  EXPECT_NEAR(box->transform()->localScale().x, anim->startScale, 1e-4f);
  float peak = 0;
  // The peak is gathered frame by frame because the swing is over by the end of the loop, when the
  // scale has settled at 1.
  for (int i = 0; i < 30; ++i) {
    w.Frame();
    peak = std::max(peak, box->transform()->localScale().x);
  }
  EXPECT_EQ(anim->currentState(), DialogAnimator::kOpen);
  EXPECT_GT(peak, 1.01f) << "the pop swings past full size";
  EXPECT_NEAR(box->transform()->localScale().x, 1, 1e-4f);
  EXPECT_NEAR(box->GetComponent<CanvasGroup>()->alpha, 1, 1e-4f);
  w.Tap({240, 400});
  EXPECT_EQ(clicks, 1);

  // The tap follows the trigger directly, while the box is still active and closing. The same tap
  // counted as a click when it was open.
  anim->SetTrigger("TriClose");
  w.Tap({240, 400});
  EXPECT_EQ(clicks, 1) << "a closing box takes no presses";
  anim->SetTrigger("TriJump");  // unknown triggers are ignored
  EXPECT_EQ(anim->currentState(), DialogAnimator::kClosing);
  for (int i = 0; i < 20; ++i) w.Frame();
  EXPECT_EQ(anim->currentState(), DialogAnimator::kClosed);
  EXPECT_FALSE(box->gameObject()->activeSelf());
  EXPECT_EQ(ends, (std::vector<std::string>{"Open", "Closed"}));
  // The time scale is static and outlives this world, so it is put back for whatever runs next.
  // The checks above are all EXPECTs, which carry on after a failure and still reach this line.
  Time::timeScale = 1;
}

TEST(Presets, CountUpLandsOnTheNumberAndRestoresTheLabel) {
  UiWorld w;
  Text* label = UiFactory::CreateText("Score", w.canvas->transform(), "0", Font::Default(), 30, Color::white());
  auto* count = label->gameObject()->AddComponent<CountUpNumber>();
  count->duration = 0.5f;
  count->StartCount(1234);
  int biggest = 0;
  // Below any count from zero, so the first frame's comparison holds. Equal values in a row also
  // pass.
  double last = -1;
  bool monotonic = true;
  for (int i = 0; i < 40; ++i) {
    w.Frame();
    biggest = std::max(biggest, label->fontSize);
    monotonic = monotonic && count->shown() >= last;
    last = count->shown();
  }
  EXPECT_TRUE(monotonic);
  EXPECT_FALSE(count->counting());
  EXPECT_EQ(label->text, "1234");
  // The swell works on the label's own font size, so the starting 30 and white must return once
  // counting stops.
  EXPECT_EQ(label->fontSize, 30);
  EXPECT_EQ(label->color, Color::white());
  EXPECT_GT(biggest, 32) << "it swells on the way";
}

TEST(Presets, RisingTextRisesFadesAndHides) {
  UiWorld w;
  Text* plus = UiFactory::CreateText("Plus", w.canvas->transform(), "+50", Font::Default(), 30);
  auto* rise = plus->gameObject()->AddComponent<RisingText>();
  rise->duration = 0.5f;
  float y0 = plus->rectTransform()->anchoredPosition.y;
  // Stops partway: far enough for over half the rise and some fade, with the object not yet
  // hidden. The second run of 20 frames takes it past the end.
  for (int i = 0; i < 20; ++i) w.Frame();
  EXPECT_GT(plus->rectTransform()->anchoredPosition.y, y0 + rise->riseDistance * 0.5f);
  EXPECT_LT(plus->GetComponent<CanvasGroup>()->alpha, 1);
  for (int i = 0; i < 20; ++i) w.Frame();
  EXPECT_TRUE(rise->finished());
  EXPECT_FALSE(plus->gameObject()->activeSelf());
}

}  // namespace
}  // namespace mz
