/*
 * Builds the gallery screen as a tree of UI objects. The sky hangs directly on the canvas, while
 * the cards sit on a fixed-size page whose coordinates come from UiGalleryLayout. Small helpers
 * place rects and make cards, outlines and labels, and one function builds each section. A
 * director component on the canvas keeps references to the dialog, score and bonus, and replays
 * them in a cycle once the scene runs.
 */
#include "engine/ui/gallery/ui_gallery.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/count_up_number.h"
#include "engine/ui/dialog_animator.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/pulse_effect.h"
#include "engine/ui/rising_text.h"
#include "engine/ui/shadow.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/ui_factory.h"

namespace mz {

namespace {

using L = UiGalleryLayout;

// Bright, friendly colours: sky backdrop, white cards, candy accents.
constexpr Color kInk = Color::Hex(0x2B2D42);
// Slightly see-through, so a little of the sky shows through the cards.
constexpr Color kCard{1, 1, 1, 0.94f};
constexpr Color kOrange = Color::Hex(0xFF8A1F);
constexpr Color kGreen = Color::Hex(0x2ECC71);
constexpr Color kPink = Color::Hex(0xFF5C8A);
constexpr Color kBlue = Color::Hex(0x3D8BFF);
constexpr Color kPurple = Color::Hex(0x7B5CFF);
constexpr Color kYellow = Color::Hex(0xFFC933);
constexpr Color kTeal = Color::Hex(0x18C5B5);

// The name is the text on the pill; the code picks the font and ends the pill's object name.
struct Language {
  const char* name;
  const char* code;
};
// BuildLanguages takes one pill colour per entry by position, and its heading states the count as
// fixed text, so a new language means changing both.
constexpr Language kLanguages[] = {
    {"English", "EN"}, {"Русский", "RU"}, {"Français", "FR"}, {"Deutsche", "DE"},
    {"Español", "ES"}, {"Português", "PT"}, {"عربى", "SA"},     {"日本語", "JP"},
    {"한국어", "KR"},   {"中文", "CN"},      {"Tiếng Việt", "VN"},
};

// A rect placed by its edges in canvas units (origin bottom-left of the 480 x 800 canvas).
RectTransform* Place(RectTransform* rt, float left, float bottom, float right, float top) {
  // Both anchors sit on the parent's bottom-left corner, so sizeDelta is the plain size and the
  // position is the centre. The title ribbon, 90 to 390 by 736 to 790, becomes 300 x 54 at (240,
  // 763).
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->pivot = {0.5f, 0.5f};
  rt->sizeDelta = {right - left, top - bottom};
  rt->anchoredPosition = {(left + right) * 0.5f, (bottom + top) * 0.5f};
  return rt;
}

// A white card with a soft shadow under it; returns the card.
Image* Card(Transform* parent, const char* name, float left, float bottom, float right, float top, Color color = kCard) {
  // The shadow is a sibling created before the card, because a child would draw over its parent.
  // It reaches 10 units below the card but only 2 above, so it seems to fall downwards. Moving or
  // hiding the returned card alone leaves the shadow behind; to animate both, put them under a
  // common parent, as BuildDialog does.
  Image* shadow = UiFactory::CreateImage(std::string(name) + "Shadow", parent, SpriteFactory::SoftShadow(26, 14), Color(0.1f, 0.1f, 0.35f, 0.35f));
  Place(shadow->rectTransform(), left - 6, bottom - 10, right + 6, top + 2);
  shadow->raycastTarget = false;
  Image* card = UiFactory::CreateImage(name, parent, SpriteFactory::RoundedRect(30), color);
  Place(card->rectTransform(), left, bottom, right, top);
  return card;
}

// An outline is the Shadow component in outline mode, with the same distance on both axes.
Shadow* Outline(Component* c, Color color, float width) {
  auto* s = c->gameObject()->AddComponent<Shadow>();
  s->outline = true;
  s->effectColor = color;
  s->effectDistance = {width, width};
  return s;
}

// The font follows from the language code and role, not from the text, so the code has to match
// the script being shown.
Text* Label(Transform* parent, const char* name, std::string text, const char* lang, FontRole role, int size,
            Color color, TextAnchor align) {
  return UiFactory::CreateText(name, parent, std::move(text), Font::ForLanguage(lang, role), size, color, align);
}

// Opens and closes the dialog on real time, so the gallery shows both transitions.
class GalleryDirector : public Component {
  MZ_COMPONENT(GalleryDirector)
 public:
  Ref<DialogAnimator> dialog;
  Ref<CountUpNumber> score;
  Ref<RisingText> bonus;

 protected:
  // Runs the first opening and count; later rounds start in Update. Each reference is tested, so a
  // gallery without one of these parts still works.
  void Start() override {
    if (dialog) dialog->SetTrigger(DialogAnimator::kTriOpen);
    if (score) score->StartCount(24680);
  }
  // The clock runs on unscaled time, so the cycle goes on when game time is slowed or paused. Past
  // 3.2 s an open dialog is told to close; past 4.2 s a closed one reopens and the clock restarts.
  // Closing it by button at 1 s therefore still leaves it closed until 4.2 s.
  void Update() override {
    clock_ += Time::unscaledDeltaTime;
    if (dialog && clock_ > 3.2f && dialog->IsInState(DialogAnimator::kOpen)) dialog->SetTrigger(DialogAnimator::kTriClose);
    if (dialog && clock_ > 4.2f && dialog->IsInState(DialogAnimator::kClosed)) {
      dialog->SetTrigger(DialogAnimator::kTriOpen);
      if (score) score->StartCount(24680);
      if (bonus) {
        // Activated before the restart, so the new run starts on an active object whatever state
        // the last one left.
        bonus->gameObject()->SetActive(true);
        bonus->Restart();
      }
      clock_ = 0;
    }
  }

 private:
  // Seconds since the scene started or the dialog was last told to reopen.
  float clock_ = 0;
};

// Nothing here takes the pointer, so the backdrop never catches a press meant for something else.
void BuildBackdrop(Transform* root) {
  Image* sky = UiFactory::CreateImage("Sky", root, SpriteFactory::VerticalGradient(Color::Hex(0x4FC8FF), Color::Hex(0x6A5CFF)));
  sky->rectTransform()->Stretch();
  sky->raycastTarget = false;
  // Soft bubbles drifting in the sky.
  struct Bubble {
    // Centre, diameter and alpha, in canvas units. The first bubble, centred at (40, 760) and 120
    // wide, spans -20 to 100 across and 700 to 820 up, so it runs past the canvas's left edge.
    float x, y, d, a;
  };
  const Bubble bubbles[] = {{40, 760, 120, 0.14f}, {430, 690, 160, 0.10f}, {380, 420, 90, 0.12f},
                            {60, 470, 70, 0.10f},  {250, 90, 200, 0.08f}};
  for (auto& b : bubbles) {
    Image* img = UiFactory::CreateImage("Bubble", root, SpriteFactory::Circle(128), Color(1, 1, 1, b.a));
    Place(img->rectTransform(), b.x - b.d / 2, b.y - b.d / 2, b.x + b.d / 2, b.y + b.d / 2);
    img->raycastTarget = false;
  }
}

// The gloss is created before the title text, so the letters draw over the shine.
void BuildTitle(Transform* root) {
  Image* ribbon = Card(root, "TitleRibbon", 90, 736, 390, 790, kOrange);
  Image* gloss = UiFactory::CreateImage("Gloss", ribbon->transform(), SpriteFactory::Gloss());
  gloss->rectTransform()->Stretch({6, 6, 3, 20});
  gloss->raycastTarget = false;
  Text* t = Label(ribbon->transform(), "Title", "UI GALLERY", "EN", FontRole::kA, 34, Color::white(), TextAnchor::kMiddleCenter);
  t->rectTransform()->Stretch();
  Outline(t, Color::Hex(0xB3470A), 2);
}

void BuildLanguages(Transform* root) {
  Image* card = Card(root, "Languages", 14, L::kLanguagesBottom, 466, L::kLanguagesTop);
  Text* head = Label(card->transform(), "Heading", "11 LANGUAGES", "EN", FontRole::kA, 18, kPurple, TextAnchor::kMiddleLeft);
  // Anchored along the card's whole top edge: the width is the card's less 36, and the top pivot
  // with -6 leaves a 6 unit gap above the heading.
  head->rectTransform()->anchorMin = {0, 1};
  head->rectTransform()->anchorMax = {1, 1};
  head->rectTransform()->pivot = {0.5f, 1};
  head->rectTransform()->sizeDelta = {-36, 30};
  head->rectTransform()->anchoredPosition = {0, -6};
  RectTransform* grid = UiFactory::CreateRect("Grid", card->transform());
  // The 36 is the heading's 6 unit gap plus its height of 30, so the grid starts where the heading
  // ends.
  grid->Stretch({12, 12, 36, 6});
  auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
  // Eleven cells in three columns make four rows: 4 * 32 + 3 * 5 = 143 units, just inside the 186
  // - 36 - 6 = 144 the card leaves. Taller cells or a fifth row would need a taller card.
  g->cellSize = {138, 32};
  g->spacing = {8, 5};
  g->constraint = GridLayoutGroup::Constraint::kFixedColumnCount;
  g->constraintCount = 3;
  g->childAlignment = TextAnchor::kUpperCenter;
  // Read by index in step with kLanguages, with no bounds check, so it needs at least as many
  // colours as there are languages.
  const Color pills[] = {kPink, kOrange, kTeal, kBlue, kPurple, kGreen, Color::Hex(0xE8930C), kPink, kTeal, kOrange, kBlue};
  int i = 0;
  for (const auto& lang : kLanguages) {
    Image* pill = UiFactory::CreateImage(std::string("Lang") + lang.code, grid->transform(), SpriteFactory::RoundedRect(36), pills[i++]);
    Text* name = Label(pill->transform(), "Name", lang.name, lang.code, FontRole::kA, 20, Color::white(), TextAnchor::kMiddleCenter);
    name->rectTransform()->Stretch({4, 4, 0, 2});
    // Overflow both ways lets a long name or a tall script draw past its rect instead of being
    // wrapped or cut.
    name->horizontalOverflow = HorizontalWrapMode::kOverflow;
    name->verticalOverflow = VerticalWrapMode::kOverflow;
    auto* sh = name->gameObject()->AddComponent<Shadow>();
    sh->effectColor = Color(0, 0, 0, 0.28f);
    sh->effectDistance = {0, -1.5f};
  }
}

void BuildTexts(Transform* root) {
  Image* dark = Card(root, "RichText", 14, 446, 466, 530, Color::Hex(0x27214F, 0.92f));
  Text* rich = Label(dark->transform(), "Hint", "Double tap to\nuse <color=lime>HOVERBOARD</color>, get <color=#FFD23FFF>300</color> diamonds",
                     "EN", FontRole::kA, 22, Color::white(), TextAnchor::kMiddleCenter);
  rich->rectTransform()->Stretch({14, 14, 6, 6});
  // The text may shrink from 22 down to 14 to fit its two lines into the card.
  rich->resizeTextForBestFit = true;
  rich->resizeTextMinSize = 14;
  rich->resizeTextMaxSize = 22;

  Image* card = Card(root, "Arabic", 14, 382, 466, 436);
  // "You got 250 diamonds this week": reads right to left, the number left to right.
  Text* ar = Label(card->transform(), "Sentence", "حصلت على 250 ماسة هذا الأسبوع", "SA", FontRole::kB, 24, kInk, TextAnchor::kMiddleRight);
  ar->rectTransform()->Stretch({18, 18, 2, 4});
}

// Besides drawing the card, this hands the score and bonus components to the director, which must
// therefore exist already.
void BuildFills(Transform* root, GalleryDirector* director) {
  // Layout constants are page units, but children are placed from the card's corner at (14, 250),
  // so that corner is subtracted below: the radial centre (84, 318) becomes (70, 68). If the card
  // moves, those subtractions must change with it.
  Image* card = Card(root, "Fills", 14, 250, 466, 372);
  Transform* ct = card->transform();
  // Radial countdown: a faint ring, the filled ring over it, the seconds in the middle.
  Vector2 c{L::kRadialCenterX - 14, L::kRadialCenterY - 250};
  float r = L::kRadialRadius;
  Image* track = UiFactory::CreateImage("RingTrack", ct, SpriteFactory::Ring(256, 44), Color(kBlue.r, kBlue.g, kBlue.b, 0.18f));
  Place(track->rectTransform(), c.x - r, c.y - r, c.x + r, c.y + r);
  Image* ring = UiFactory::CreateImage("RingFill", ct, SpriteFactory::Ring(256, 44), kBlue);
  Place(ring->rectTransform(), c.x - r, c.y - r, c.x + r, c.y + r);
  ring->type = Image::Type::kFilled;
  ring->fillMethod = Image::FillMethod::kRadial360;
  // The sweep starts at the top of the ring, and fillAmount is the share of the full circle drawn.
  ring->fillOrigin = Image::kRadialTop;
  ring->fillAmount = L::kRadialFill;
  Text* secs = Label(ring->transform(), "Seconds", "3", "EN", FontRole::kA, 40, kBlue, TextAnchor::kMiddleCenter);
  secs->rectTransform()->Stretch();

  // Loading bar: a rounded track with a sliced fill cut at the amount.
  float bl = L::kBarLeft - 14, br = L::kBarRight - 14, by = L::kBarY - 250;
  // The 65% is fixed text; keep it in step with kBarFill.
  Text* cap = Label(ct, "Caption", "Installing (65%)", "EN", FontRole::kA, 18, kInk, TextAnchor::kMiddleLeft);
  Place(cap->rectTransform(), bl, by + 18, br, by + 42);
  Image* barBg = UiFactory::CreateImage("BarTrack", ct, SpriteFactory::RoundedRect(28), Color::Hex(0xE3E6F3));
  Place(barBg->rectTransform(), bl, by - 14, br, by + 14);
  Image* bar = UiFactory::CreateImage("BarFill", ct, SpriteFactory::RoundedRect(28), kGreen);
  // The rect matches the track's full width; the fill amount alone decides how much of it is
  // drawn.
  Place(bar->rectTransform(), bl, by - 14, br, by + 14);
  bar->type = Image::Type::kFilled;
  bar->fillMethod = Image::FillMethod::kHorizontal;
  bar->fillAmount = L::kBarFill;
  Image* gloss = UiFactory::CreateImage("Gloss", bar->transform(), SpriteFactory::Gloss());
  // The gloss must stop with the visible fill, not with the full rect. The bar is 280 wide and
  // filled to 0.65, so the right inset is 280 * 0.35 + 4 = 102, ending the shine 4 units before
  // the cut.
  gloss->rectTransform()->Stretch({4, (br - bl) * (1 - L::kBarFill) + 4, 2, 12});
  gloss->raycastTarget = false;

  // A counting score and a rising bonus beside the bar.
  Text* score = Label(ct, "Score", "0", "EN", FontRole::kA, 26, kOrange, TextAnchor::kMiddleLeft);
  // The score spans 158 to 318 and the bonus 348 to 438 in card units, so the two never share
  // space.
  Place(score->rectTransform(), bl, 8, bl + 160, 44);
  Outline(score, Color::white(), 1.5f);
  director->score = score->gameObject()->AddComponent<CountUpNumber>();
  Text* bonus = Label(ct, "Bonus", "+50", "EN", FontRole::kA, 26, kGreen, TextAnchor::kMiddleCenter);
  Place(bonus->rectTransform(), br - 90, 10, br, 44);
  Outline(bonus, Color::white(), 1.5f);
  auto* rise = bonus->gameObject()->AddComponent<RisingText>();
  rise->riseDistance = 24;
  rise->duration = 2.4f;
  rise->fadeFrom = 0.8f;
  director->bonus = rise;
}

void BuildList(Transform* root) {
  Image* card = Card(root, "Board", L::kListLeft, L::kListBottom, L::kListRight, L::kListTop);
  Text* head = Label(card->transform(), "Heading", "TOP 50", "EN", FontRole::kA, 18, kPurple, TextAnchor::kMiddleCenter);
  head->rectTransform()->anchorMin = {0, 1};
  head->rectTransform()->anchorMax = {1, 1};
  head->rectTransform()->pivot = {0.5f, 1};
  head->rectTransform()->sizeDelta = {0, 30};
  head->rectTransform()->anchoredPosition = {0, -4};
  auto list = UiFactory::CreateScrollList("List", card->transform(), {0, 0}, 5);
  // The 34 clears the heading, which sits 4 units down and is 30 high.
  list.scroll->rectTransform()->Stretch({8, 8, 34, 8});
  list.layout->padding = {2, 2, 2, 2};
  const Color medal[] = {kYellow, Color::Hex(0xB8C2D6), Color::Hex(0xE0915A)};
  // Rows alternate between two tints, and the first three badges take medal colours, the rest
  // purple.
  for (int i = 0; i < 50; ++i) {
    Color rowColor = i % 2 ? Color::Hex(0xF1F3FF) : Color::Hex(0xE4E9FF);
    Image* row = UiFactory::CreateImage("Item", list.content->transform(), SpriteFactory::RoundedRect(20), rowColor);
    row->rectTransform()->sizeDelta = {0, 34};
    // Asks the list's layout for the same 34 that the rect has; change the two together.
    row->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 34;
    Image* badge = UiFactory::CreateImage("Index", row->transform(), SpriteFactory::Circle(64), i < 3 ? medal[i] : kPurple);
    badge->rectTransform()->SetAnchored({0, 0.5f}, {4, 0}, {26, 26});
    Text* num = Label(badge->transform(), "Number", std::to_string(i + 1), "EN", FontRole::kA, 14, Color::white(), TextAnchor::kMiddleCenter);
    num->rectTransform()->Stretch();
    Text* name = Label(row->transform(), "Name", "Player " + std::to_string(i + 1), "EN", FontRole::kB, 15, kInk, TextAnchor::kMiddleLeft);
    // The left inset of 36 clears the badge, which ends at 4 + 26 = 30.
    name->rectTransform()->Stretch({36, 60, 0, 0});
    // Made-up scores that fall in rank order, from 98000 in the first row to 98000 - 49 * 1370 =
    // 30870 in the last.
    Text* score = Label(row->transform(), "Score", std::to_string(98000 - i * 1370), "EN", FontRole::kA, 15, kBlue, TextAnchor::kMiddleRight);
    score->rectTransform()->Stretch({120, 8, 0, 0});
  }
}

// The animator goes on an outer holder instead of the box, so the box and its sibling shadow open,
// close and hide together.
DialogAnimator* BuildDialog(Transform* root) {
  RectTransform* holder = UiFactory::CreateRect("PauseBox", root);
  Place(holder, L::kDialogLeft, L::kDialogBottom, L::kDialogRight, L::kDialogTop);
  Image* box = Card(holder->transform(), "Box", 0, 0, L::kDialogRight - L::kDialogLeft, L::kDialogTop - L::kDialogBottom);
  box->rectTransform()->anchorMin = box->rectTransform()->anchorMax = {0, 0};
  Image* band = UiFactory::CreateImage("TitleBand", box->transform(), SpriteFactory::RoundedRect(30), kPink);
  band->rectTransform()->anchorMin = {0, 1};
  band->rectTransform()->anchorMax = {1, 1};
  band->rectTransform()->pivot = {0.5f, 1};
  band->rectTransform()->sizeDelta = {-16, 46};
  band->rectTransform()->anchoredPosition = {0, -8};
  Text* title = Label(band->transform(), "Title", "PAUSED", "EN", FontRole::kA, 24, Color::white(), TextAnchor::kMiddleCenter);
  title->rectTransform()->Stretch();
  Outline(title, Color::Hex(0xB02A55), 1.5f);
  Text* body = Label(box->transform(), "Body", "Take a breath.\nThe road waits.", "EN", FontRole::kB, 17, kInk, TextAnchor::kMiddleCenter);
  body->rectTransform()->Stretch({12, 12, 60, 86});
  auto font = Font::ForLanguage("EN", FontRole::kA);
  Button* home = UiFactory::CreateButton("ButtonHome", box->transform(), {88, 42}, kBlue, "Home", font, 20);
  // The buttons mirror each other from the two bottom corners: 14 + 88 on each side of a box 216
  // wide leaves 12 units between them.
  home->rectTransform()->SetAnchored({0, 0}, {14, 16}, {88, 42});
  Button* resume = UiFactory::CreateButton("ButtonResume", box->transform(), {88, 42}, kGreen, "Resume", font, 20);
  resume->rectTransform()->SetAnchored({1, 0}, {-14, 16}, {88, 42});
  resume->gameObject()->AddComponent<PulseEffect>();
  for (Button* b : {home, resume}) Outline(UiFactory::ButtonLabel(b), Color(0, 0, 0, 0.25f), 1);
  auto* anim = holder->gameObject()->AddComponent<DialogAnimator>();
  anim->hideWhenClosed = true;
  // Both buttons only close the dialog; the director opens it again. The captured raw pointer
  // holds because the buttons live under the object that owns the animator.
  home->AddListener([anim] { anim->SetTrigger(DialogAnimator::kTriClose); });
  resume->AddListener([anim] { anim->SetTrigger(DialogAnimator::kTriClose); });
  return anim;
}

}  // namespace

// The order matters: the director comes first because later steps fill in its references, and the
// backdrop precedes the page so that everything else draws over it.
void BuildUiGallery(Scene& scene) {
  Canvas* canvas = UiFactory::CreateCanvas(scene, "GalleryCanvas");
  auto* director = canvas->gameObject()->AddComponent<GalleryDirector>();
  // Parented to the canvas, not the page, so the sky covers the whole window even where the page
  // does not reach.
  BuildBackdrop(canvas->transform());
  // The page keeps the reference 480 x 800 in the middle of taller or wider windows.
  RectTransform* page = UiFactory::CreateRect("Page", canvas->transform());
  page->SetAnchored({0.5f, 0.5f}, {0, 0}, {480, 800});
  Transform* root = page->transform();
  BuildTitle(root);
  BuildLanguages(root);
  BuildTexts(root);
  BuildFills(root, director);
  BuildList(root);
  director->dialog = BuildDialog(root);
}

}  // namespace mz
