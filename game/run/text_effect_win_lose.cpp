/*
 * Shows the win or lose banner of a run with two optional lines under it and a short pop in size.
 * Build creates the hierarchy hidden and stores its parts in the component's fields; Show then
 * fills in the texts, activates the object and restarts the clock that Update runs the pop on.
 */
#include "game/run/text_effect_win_lose.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/lang/all_languages.h"
#include "game/run/run_ui.h"
#include "game/state/modules.h"

using namespace mz;

// Type 0 is a win and every other value a loss. The bonus line needs both a title and a value of
// at least 1: title "A" with 50 gives "A +50" and the word for coins, while a value of 0 hides the
// line. Texts and fonts are set on each call, so a language change since Build is picked up.
void TextEffectWinLose::Show(int typeMessage, const std::string& title, int value, const std::string& special) {
  const int i = Modules::indexLanguage;
  const bool win = typeMessage == 0;
  runui::SetLangText(textTitle, win ? AllLanguages::playYouWin : AllLanguages::playYouLose);
  if (Image* g = gradientEnd.Get()) g->color = win ? runui::kGreen : Color::Hex(0xE63946);
  if (Text* t = textBonus.Get()) {
    const bool bonus = !title.empty() && value >= 1;
    t->gameObject()->SetActive(bonus);
    if (bonus)
      t->Set(title + " +" + std::to_string(value) + " " + AllLanguages::Text(AllLanguages::playCoins, i), runui::FontOf(FontRole::kA));
  }
  if (Text* t = textSpecial.Get()) {
    t->gameObject()->SetActive(!special.empty());
    t->Set(special, runui::FontOf(FontRole::kA));
  }
  gameObject()->SetActive(true);
  time_ = 0;
}

void TextEffectWinLose::Update() {
  // Also covers a `popDuration` of zero or less, so the division below never sees it.
  if (time_ >= popDuration) return;
  // Unscaled time keeps the pop running while game time is slowed or stopped.
  time_ += Time::unscaledDeltaTime;
  // The clamp makes the last step land on exactly 1, where the factor (1 - t) is zero and the
  // scale returns to 1. Halfway through, the scale is 1 + 0.35 * 1 * 0.5 = 1.175.
  const float t = std::min(time_ / popDuration, 1.0f);
  // Swells past full size and settles.
  const float s = 1 + 0.35f * std::sin(t * 3.14159f) * (1 - t);
  transform()->SetLocalScale({s, s, 1});
}

// `time_` is left out because Show resets it.
void TextEffectWinLose::Visit(FieldVisitor& v) {
  v("textTitle", textTitle);
  v("textBonus", textBonus);
  v("textSpecial", textSpecial);
  v("gradientEnd", gradientEnd);
  v("popDuration", popDuration);
}

TextEffectWinLose* TextEffectWinLose::Build(Transform* parent) {
  using namespace runui;
  RectTransform* root = UiFactory::CreateRect("PanelTextEffectWinLose", parent);
  root->SetAnchored({0.5f, 1}, {0, -150}, {420, 150});
  auto* effect = root->gameObject()->AddComponent<TextEffectWinLose>();
  Image* band = UiFactory::CreateImage("Band", root->transform(), SpriteFactory::RoundedRect(40), kYellow);
  band->rectTransform()->SetAnchored({0.5f, 1}, {0, 0}, {420, 70});
  Image* end = UiFactory::CreateImage("GradientEnd", band->transform(), SpriteFactory::RoundedRect(40), kGreen);
  // An inset of 210 on the 420 wide band covers its right half. Show recolours this piece, and the
  // title is created after it so that it is drawn on top.
  end->rectTransform()->Stretch({210, 0, 0, 0});
  effect->gradientEnd = end;
  Text* title = Label(band->transform(), "Title", "", 36, Color::white());
  title->rectTransform()->Stretch();
  Outline(title, Color(0, 0, 0, 0.35f), 2);
  effect->textTitle = title;
  Text* bonus = Label(root->transform(), "Bonus", "", 22, Color::white());
  // The band ends at 70, this line runs from 74 to 108 and the special line from 110 to 144, all
  // within the root's height of 150.
  bonus->rectTransform()->SetAnchored({0.5f, 1}, {0, -74}, {420, 34});
  Outline(bonus, Color(0, 0, 0, 0.45f), 1.5f);
  effect->textBonus = bonus;
  Text* special = Label(root->transform(), "Special", "", 22, kYellow);
  special->rectTransform()->SetAnchored({0.5f, 1}, {0, -110}, {420, 34});
  Outline(special, Color(0, 0, 0, 0.45f), 1.5f);
  effect->textSpecial = special;
  root->gameObject()->SetActive(false);
  return effect;
}
