/*
 * Builds the run's user interface in code, along with the trap pools, train liveries and coin
 * looks. RegisterRunComponents enters the component types, and AddRunToScene puts the objects
 * together: shared looks and traps first, then an inactive page root with its menu layer, play
 * layer, boxes and sleeping templates, and last the switch that wakes it. The builders pass their
 * results on through fields of PageMainGame and through the Modules globals, so their order
 * matters wherever one reads what another has filled. Button handlers hold a Ref to the page and
 * do nothing when it no longer resolves.
 */
#include "game/run/run_setup.h"

#include <memory>
#include <string>

#include "engine/anim/anim_library.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/component_registry.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dialog_animator.h"
#include "engine/ui/pulse_effect.h"
#include "engine/ui/rising_text.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/ui_factory.h"
#include "game/lang/all_languages.h"
#include "game/objects/trap_controller.h"
#include "game/objects/trap_template.h"
#include "game/run/bonus_reward.h"
#include "game/run/cooldown_reward.h"
#include "game/run/effect_up_score.h"
#include "game/run/item_icons.h"
#include "game/run/load_run_sounds.h"
#include "game/run/message_bonus_first.h"
#include "game/run/message_buy_keys.h"
#include "game/run/message_pause_game.h"
#include "game/run/message_result_online.h"
#include "game/run/message_save_me.h"
#include "game/run/message_time_count.h"
#include "game/run/page_high_score.h"
#include "game/run/page_main_game.h"
#include "game/run/page_run_results.h"
#include "game/run/run_hooks.h"
#include "game/run/run_ui.h"
#include "game/run/text_effect_win_lose.h"
#include "game/run/update_count_time.h"
#include "game/runner/bag_controller.h"
#include "game/state/modules.h"

using namespace mz;
using namespace runui;

namespace {

// Traps in each pool the flying camera drops from.
constexpr int kTrapsPerPool = 4;

// ---- animations of the page ---------------------------------------------------------------------

// The page's play transition: a ring bursts out of the play button, then the run starts
// ("StartMainGame" at its end). "TriReset" brings the menu state back.
ControllerHandle PageController() {
  // The library keeps controllers by name, so a second page takes the one made earlier and the
  // clips below are not built again.
  if (ControllerHandle c = AnimLibrary::FindController("PageMainGame")) return c;
  auto play = std::make_shared<AnimationClip>("PagePlay", WrapMode::kOnce);
  // The clip path is the name of a child of the animated object, so it has to match the "Burst"
  // image that AddRunToScene puts under the page root. In 0.45 seconds the 120-unit ring grows
  // from 0.5 to 6 times its size, that is from 60 to 720 units, and the last key switches it off.
  play->Active("Burst").Key(0.0f, true).Key(0.45f, false);
  play->Scale("Burst").Key(0.0f, Vector3(0.5f, 0.5f, 1)).Key(0.45f, Vector3(6, 6, 1));
  auto menu = std::make_shared<AnimationClip>("PageMenu", WrapMode::kOnce);
  menu->Active("Burst").Key(0.0f, false);
  auto controller = std::make_shared<AnimatorController>("PageMainGame");
  controller->AddState("Menu", menu);
  // The event comes at the end of the clip, so the clip's length is also the wait between
  // "TriPlay" and the start of the run: 0.45 seconds.
  controller->AddState("Play", play).endEvent = "StartMainGame";
  // Run shares the menu clip because both states only have to keep the ring hidden. It is still a
  // state of its own: "TriPlay" leads out of Menu alone, so it does nothing here until "TriReset"
  // has brought the page back.
  controller->AddState("Run", menu);
  controller->AddTransition("Menu", "TriPlay", "Play");
  controller->AddExitTransition("Play", "Run");
  controller->AddTransition(std::string(kAnyState), "TriReset", "Menu");
  AnimLibrary::AddControllerIfAbsent(controller);
  return controller;
}

// The tutorial's key hints: "TriPlay" makes one beckon, "TriIdle" calms it.
ControllerHandle GuideKeyController() {
  if (ControllerHandle c = AnimLibrary::FindController("GuideKey")) return c;
  auto beckon = std::make_shared<AnimationClip>("GuideKeyBeckon", WrapMode::kLoop);
  // An empty path means the animated object itself. The first and last keys are both 1, so the
  // loop starts again without a jump, and the swell peaks at 1.25 halfway through.
  beckon->Scale("").Key(0.0f, Vector3(1, 1, 1)).Key(0.35f, Vector3(1.25f, 1.25f, 1)).Key(0.7f, Vector3(1, 1, 1)).Smooth();
  auto idle = std::make_shared<AnimationClip>("GuideKeyIdle", WrapMode::kOnce);
  // Idle writes the scale back to 1 because "TriIdle" can cut the beckon at any point, for example
  // at 0.35 seconds, when the key stands at 1.25.
  idle->Scale("").Key(0.0f, Vector3(1, 1, 1));
  auto controller = std::make_shared<AnimatorController>("GuideKey");
  controller->AddState("Idle", idle);
  controller->AddState("Play", beckon);
  // Both triggers work from any state, so the caller need not know whether a key is beckoning or
  // calm.
  controller->AddTransition(std::string(kAnyState), "TriPlay", "Play");
  controller->AddTransition(std::string(kAnyState), "TriIdle", "Idle");
  AnimLibrary::AddControllerIfAbsent(controller);
  return controller;
}

// A meter segment lighting up: a quick swell back to its size.
ControllerHandle MeterSegmentController() {
  if (ControllerHandle c = AnimLibrary::FindController("MeterSegment")) return c;
  auto lit = std::make_shared<AnimationClip>("MeterEffectChangeRun", WrapMode::kOnce);
  lit->Scale("").Key(0.0f, Vector3(0.4f, 0.4f, 1)).Key(0.15f, Vector3(1.35f, 1.35f, 1)).Key(0.3f, Vector3(1, 1, 1)).Smooth();
  auto idle = std::make_shared<AnimationClip>("MeterSegmentIdle", WrapMode::kOnce);
  idle->Scale("").Key(0.0f, Vector3(1, 1, 1));
  auto controller = std::make_shared<AnimatorController>("MeterSegment");
  controller->AddState("Idle", idle);
  // No trigger leads to this state. It has to be played by its name, so renaming it here means
  // renaming it where a segment is lit.
  controller->AddState("MeterEffectChangeRun", lit);
  AnimLibrary::AddControllerIfAbsent(controller);
  return controller;
}

// Makes a label with an outline. Overflow lets a long word run past its rectangle instead of
// wrapping, so callers whose text has to stay inside set wrapping, best fit or both afterwards.
Text* OutlinedLabel(Transform* parent, const std::string& name, const std::string& text, int size, Color color, Color outline,
                    float width) {
  Text* t = Label(parent, name, text, size, color);
  t->horizontalOverflow = HorizontalWrapMode::kOverflow;
  Outline(t, outline, width);
  return t;
}

// ---- the menu layer -----------------------------------------------------------------------------

void BuildMenuLayer(PageMainGame& page, Transform* root) {
  // The menu's parts hang under one stretched rectangle, so switching containUIMenu shows or hides
  // the layer as a whole.
  RectTransform* menu = UiFactory::CreateRect("ContainUIMenu", root);
  menu->Stretch();
  page.containUIMenu = menu->gameObject();
  Transform* m = menu->transform();

  // The three pills stand in a row with gaps of 8: the first ends at 12 + 150 = 162 and the second
  // starts at 170, ends at 274 and leaves 282 for the third. A changed width therefore means new
  // offsets for the pills after it.
  page.textTotalCoin = StockPill(m, "PillDiamonds", Icon::kDiamond, {0, 1}, {12, -12}, 150);
  page.textTotalKeys = StockPill(m, "PillKeys", Icon::kKey, {0, 1}, {170, -12}, 104);
  page.textTotalSkis = StockPill(m, "PillBoards", Icon::kBoard, {0, 1}, {282, -12}, 96);
  // The pills of keys and boards open their free-reward boxes; the pop-ups of a change rise from them.
  page.textKey = page.textTotalKeys;
  // Like textKey, this is a second reference to a label that exists already, so a count written
  // through either field shows in the same pill.
  page.textSkis = page.textTotalSkis;
  // The handlers ask the Ref for the page at each click. A plain pointer captured here would
  // dangle if the page were destroyed before the button's listener.
  Ref<PageMainGame> freeRef(&page);
  for (bool keys : {true, false}) {
    // StockPill returns the number's label, so the pill is reached as its parent. This holds only
    // while the label is a direct child of the object that carries the pill's image.
    SceneObject* pill = (keys ? page.textTotalKeys : page.textTotalSkis)->transform()->parent()->gameObject();
    (keys ? page.parentKey : page.parentSkis) = pill;
    auto* image = pill->GetComponent<Image>();
    // The pill has to take the pointer to work as a button. The plus badge on its corner lets the
    // pointer through, so a press on the badge still reaches the pill.
    image->raycastTarget = true;
    Button* open = pill->AddComponent<Button>();
    open->playClickSound = false;
    open->targetGraphic = image;
    // keys is captured by value, so each button keeps the value of its own turn of the loop: true
    // opens the box for keys, false the one for boards.
    open->AddListener([freeRef, keys] {
      if (PageMainGame* p = freeRef.Get()) p->ShowFreeBox(keys);
    });
    Image* plus = UiFactory::CreateImage(keys ? "ButtonFreeKeys" : "ButtonFreeSkis", &pill->transform(),
                                         SpriteFactory::Circle(64), kGreen);
    plus->rectTransform()->SetAnchored({1, 0}, {6, -6}, {22, 22});
    plus->raycastTarget = false;
    Text* sign = Label(plus->transform(), "Plus", "+", 20, Color::white());
    sign->rectTransform()->Stretch();
  }
  Button* setting = RoundButton(m, "ButtonSetting", 50, kPurple);
  setting->rectTransform()->SetAnchored({1, 1}, {-12, -8}, {50, 50});
  setting->playClickSound = false;
  MakeIcon(setting->transform(), "Gear", Icon::kGear, 36)->SetAnchored({0.5f, 0.5f}, {0, 0}, {36, 36});
  Ref<PageMainGame> pageRef(&page);
  setting->AddListener([pageRef] {
    if (PageMainGame* p = pageRef.Get()) p->ButtonSettingClick();
  });

  // The title, with the best score on a ribbon below it.
  Text* title = OutlinedLabel(m, "Title", AllLanguages::gameName, 66, Color::white(), kBlueDeep, 3);
  // The title takes the band from 78 to 168 units below the top edge and the ribbon starts at 172,
  // so a taller title needs the ribbon moved down as well.
  title->rectTransform()->SetAnchored({0.5f, 1}, {0, -78}, {460, 90});
  auto* titleShadow = title->gameObject()->AddComponent<PulseEffect>();
  titleShadow->amplitude = 0.025f;
  titleShadow->period = 2.4f;
  Image* best = UiFactory::CreateImage("PanelBestScore", m, SpriteFactory::RoundedRect(40), kPillBack);
  best->rectTransform()->SetAnchored({0.5f, 1}, {0, -172}, {250, 64});
  best->raycastTarget = false;
  Text* bestTitle = Label(best->transform(), "TextButHighScore", "HIGH SCORE", 16, kYellow);
  bestTitle->rectTransform()->SetAnchored({0.5f, 1}, {0, -4}, {240, 22});
  page.textButHighScore = bestTitle;
  Text* bestScore = Label(best->transform(), "TextBestScore", "0", 28, Color::white());
  bestScore->rectTransform()->SetAnchored({0.5f, 0}, {0, 4}, {240, 36});
  Outline(bestScore, Color(0, 0, 0, 0.35f), 1);
  page.textBestScore = bestScore;

  Button* play = CandyButton(m, "ButtonPlay", {270, 88}, kOrange, kOrangeDeep, "PLAY", 44);
  play->rectTransform()->SetAnchored({0.5f, 0}, {0, 150}, {270, 88});
  play->playClickSound = false;
  play->gameObject()->AddComponent<PulseEffect>();
  play->AddListener([pageRef] {
    if (PageMainGame* p = pageRef.Get()) p->ClickPlayGame(true);
  });
  page.textButPlay = UiFactory::ButtonLabel(play);
  Button* shop = CandyButton(m, "ButtonShopClick", {130, 60}, kPink, kPinkDeep, "SHOP", 24);
  shop->rectTransform()->SetAnchored({0, 0}, {16, 28}, {130, 60});
  shop->playClickSound = false;
  shop->AddListener([pageRef] {
    if (PageMainGame* p = pageRef.Get()) p->ButtonShopClick();
  });
  page.textButShop = UiFactory::ButtonLabel(shop);
  Text* tap = OutlinedLabel(m, "TextTapToPlay", "Tap to play", 22, Color::white(), Color(0, 0, 0, 0.45f), 1.5f);
  // The label ends at 108 + 34 = 142 units from the bottom, 8 below the play button, which starts
  // at 150.
  tap->rectTransform()->SetAnchored({0.5f, 0}, {0, 108}, {420, 34});
  page.textTapToPlay = tap;
}

// ---- the in-run layer ---------------------------------------------------------------------------

SceneObject* BuildGuidePanel(Transform* parent) {
  // The text, the arrow and the key caps share this stretched parent, so one switch shows or hides
  // the guide while its parts keep their own state.
  RectTransform* guide = UiFactory::CreateRect("PanelGameGuide", parent);
  guide->Stretch();
  Transform* g = guide->transform();
  Image* back = UiFactory::CreateImage("TextBack", g, SpriteFactory::RoundedRect(40), kPillBack);
  back->rectTransform()->SetAnchored({0.5f, 0.5f}, {0, 150}, {380, 64});
  back->raycastTarget = false;
  Text* text = OutlinedLabel(g, "TextGuide", "", 28, Color::white(), Color(0, 0, 0, 0.5f), 2);
  text->rectTransform()->SetAnchored({0.5f, 0.5f}, {0, 150}, {370, 60});
  // Wrapping replaces the overflow that OutlinedLabel set, and best fit then shrinks a long hint
  // from 28 until it stays inside 370 by 60.
  text->horizontalOverflow = HorizontalWrapMode::kWrap;
  text->resizeTextForBestFit = true;
  text->resizeTextMaxSize = 28;
  Text* arrow = OutlinedLabel(g, "ArrowGuide", "\u2190", 90, kYellow, kOrangeDeep, 3);
  arrow->rectTransform()->SetAnchored({0.5f, 0.5f}, {0, 40}, {140, 120});

  struct Cap {
    const char* name;
    const char* glyph;
    Vector2 pos, size;
  };
  // The arrow keys below the runner's feet, as they sit on a keyboard.
  const Cap caps[] = {{"KeyUp", "\u2191", {0, 88}, {54, 54}},
                      {"KeyLeft", "\u2190", {-60, 28}, {54, 54}},
                      {"KeyDown", "\u2193", {0, 28}, {54, 54}},
                      {"KeyRight", "\u2192", {60, 28}, {54, 54}},
                      {"KeySpace", "SPACE", {150, 28}, {120, 46}}};
  // The arrow caps are 54 wide and stand 60 apart, which leaves 6 between them, and KeyUp sits one
  // such step above KeyDown. The height picks the size of the glyph: a cap 54 high gets 32, while
  // the space bar, 46 high, gets 20 for its longer word.
  for (const Cap& c : caps) {
    Image* key = UiFactory::CreateImage(c.name, g, SpriteFactory::RoundedRect(24), Color(1, 1, 1, 0.92f));
    key->rectTransform()->SetAnchored({0.5f, 0}, c.pos, c.size);
    key->raycastTarget = false;
    Text* glyph = Label(key->transform(), "Glyph", c.glyph, c.size.y > 50 ? 32 : 20, kInk);
    glyph->rectTransform()->Stretch();
    // The keys share one controller but each has its own animator, so one can beckon while the
    // others stay calm. The glyph is a child of the cap and swells with it.
    key->gameObject()->AddComponent<Animator>()->SetController(GuideKeyController());
  }
  Image* item = UiFactory::CreateImage("IconItemBuy", g, SpriteFactory::Circle(128), Color(kYellow.r, kYellow.g, kYellow.b, 0.5f));
  item->rectTransform()->SetAnchored({1, 0}, {-40, 180}, {90, 90});
  item->raycastTarget = false;
  // Only the image component is switched off here, while the whole panel is put to sleep below.
  // Waking the guide therefore does not show this mark; its image has to be enabled separately.
  item->SetEnabled(false);
  guide->gameObject()->SetActive(false);
  return guide->gameObject();
}

// The text effects over the track: one plays at a time, as a copy under ParentTextEffect. The call
// of a delivery has a sleeping template per language, each in its language's font.
void BuildTextEffects(Transform* play) {
  // A holder that is still alive is kept. A new one is made only when the reference is empty or
  // its object is gone.
  if (!Modules::parentTextEffect.Get()) {
    RectTransform* holder = UiFactory::CreateRect("ParentTextEffect", play);
    holder->SetAnchored({0.5f, 0.5f}, {0, 200}, {500, 90});
    Modules::parentTextEffect = holder->gameObject();
  }
  // The list is indexed by language, so it is emptied and refilled in the order of the language
  // numbers. Without the clear, a second build would append its templates at the end and index i
  // would still lead to one from the earlier build.
  Modules::textDelivery.clear();
  for (int i = 0; i < AllLanguages::kLanguageCount; ++i) {
    Text* t = OutlinedLabel(play, "TextDelivery", AllLanguages::Text(AllLanguages::playDelivery, i), 52,
                            Color::Hex(0xFFC23C), Color::Hex(0x7A2E00), 3);
    // Set after the label is made, because the template needs the font of language i and not the
    // one the label came with.
    t->font = AllLanguages::FontA(i);
    t->rectTransform()->SetAnchored({0.5f, 0.5f}, {0, 0}, {500, 90});
    auto* rise = t->gameObject()->AddComponent<RisingText>();
    // This removes the copy that has played. The template itself remains, since it sleeps and its
    // effect does not run.
    rise->destroyWhenDone = true;
    rise->duration = 2.0f;
    rise->riseDistance = 40;
    rise->fadeFrom = 0.7f;
    rise->popScale = 1.4f;
    t->gameObject()->SetActive(false);
    Modules::textDelivery.push_back(t->gameObject());
  }
}

// The score-booster meter under the score: a half dial of 7 segments from green to red, a light
// over each, and a needle that turns one segment further per booster. The frame stays behind the
// meter for the rest of the run.
void BuildScoreMeter(PageMainGame& page, Transform* parent) {
  constexpr int kSegments = 7;
  // The first segment points left at 0 degrees and each further one turns by 26.6, so the seventh
  // stands at 6 * 26.6 = 159.6, a little short of a half turn. The code that turns the needle has
  // to use the same step to land on the segments.
  constexpr float kStep = 26.6f, kRadius = 62;
  Image* frame = UiFactory::CreateImage("FrameScorebooster", parent, SpriteFactory::RoundedRect(30), kPillBack);
  frame->rectTransform()->SetAnchored({0, 1}, {12, -82}, {170, 96});
  frame->raycastTarget = false;
  frame->gameObject()->SetActive(false);
  // The frame is a sibling of the meter and not its parent, so switching the meter off leaves the
  // frame as it is.
  page.frameScorebooster = frame->gameObject();

  RectTransform* meter = UiFactory::CreateRect("BackgroundMeter", parent);
  // The meter has no size; its origin is the hub of the dial. 97 is the middle of the frame, 12 +
  // 170 / 2, and -158 lies 20 above the frame's lower edge at -82 - 96 = -178. Moving or resizing
  // the frame means working both out again.
  meter->SetAnchored({0, 1}, {97, -158}, {0, 0});
  Transform* mt = meter->transform();
  RectTransform* segments = UiFactory::CreateRect("Segments", mt);
  RectTransform* lights = UiFactory::CreateRect("Lights", mt);
  for (int i = 0; i < kSegments; ++i) {
    // Segment i sits where the needle points after i + 1 boosters: from the left, clockwise.
    const float angle = static_cast<float>(i) * -kStep;
    // The divisor is 6 and not 7, so the colors reach both ends: t is 0 for segment 0, 0.5 for
    // segment 3 and 1 for segment 6.
    const float t = static_cast<float>(i) / (kSegments - 1);
    const Color color = Color::Lerp(Color::Hex(0x3DDC84), Color::Hex(0xFF3B3B), t);
    RectTransform* arm = UiFactory::CreateRect("Segment" + std::to_string(i), segments->transform());
    arm->SetAnchored({0.5f, 0.5f}, {0, 0}, {0, 0});
    // Turning the arm swings its piece around the hub, where turning the piece itself would only
    // spin it in place. The piece turns along, so its long side keeps pointing at the hub.
    arm->transform()->SetLocalRotation(Quaternion::Euler(0, 0, angle));
    Image* piece = UiFactory::CreateImage("Piece", arm->transform(), SpriteFactory::RoundedRect(8), color);
    piece->rectTransform()->SetAnchored({0.5f, 0.5f}, {-kRadius, 0}, {26, 16});
    piece->raycastTarget = false;
    // The animator sits on the arm, so the swell also moves the piece along its radius: at the
    // peak of 1.35 its middle is about 84 units from the hub instead of 62.
    arm->gameObject()->AddComponent<Animator>()->SetController(MeterSegmentController());
    arm->gameObject()->SetActive(false);
    RectTransform* lamp = UiFactory::CreateRect("Light" + std::to_string(i), lights->transform());
    lamp->SetAnchored({0.5f, 0.5f}, {0, 0}, {0, 0});
    lamp->transform()->SetLocalRotation(Quaternion::Euler(0, 0, angle));
    Image* glow = UiFactory::CreateImage("Glow", lamp->transform(), SpriteFactory::Circle(64), Color(color.r, color.g, color.b, 0.9f));
    // The light stands outside its segment: the piece covers the radius from 49 to 75, and the
    // light, 12 wide around 84, covers 78 to 90. It hangs under a parent of its own, so the swell
    // of the segment does not move it.
    glow->rectTransform()->SetAnchored({0.5f, 0.5f}, {-kRadius - 22, 0}, {12, 12});
    glow->raycastTarget = false;
    lamp->gameObject()->SetActive(false);
  }
  RectTransform* needle = UiFactory::CreateRect("Needle", mt);
  needle->SetAnchored({0.5f, 0.5f}, {0, 0}, {0, 0});
  Image* arm = UiFactory::CreateImage("Arm", needle->transform(), SpriteFactory::RoundedRect(6), Color::white());
  // Centered at -26 with a length of 52, the bar runs from the hub to the left, so turning the
  // needle swings it around that end. Its tip at 52 just passes the inner edge of the segments at
  // 49.
  arm->rectTransform()->SetAnchored({0.5f, 0.5f}, {-26, 0}, {52, 7});
  arm->raycastTarget = false;
  Image* hub = UiFactory::CreateImage("Hub", mt, SpriteFactory::Circle(64), kYellow);
  hub->rectTransform()->SetAnchored({0.5f, 0.5f}, {0, 0}, {18, 18});
  hub->raycastTarget = false;
  meter->gameObject()->SetActive(false);
  page.backgroundMeter = meter->gameObject();
}

// The weekly prize banner: a medal (child 0) with the rank over it (child 1), a title (child 2)
// and the detail (child 3).
SceneObject* BuildWeekBanner(Transform* parent) {
  Image* banner = UiFactory::CreateImage("MesWeekReward", parent, SpriteFactory::RoundedRect(30), kPurple);
  banner->rectTransform()->SetAnchored({0.5f, 0.5f}, {0, 40}, {420, 150});
  banner->raycastTarget = false;
  Outline(banner, kPurpleDeep, 3);
  Transform* b = banner->transform();
  // The order of creation gives the child numbers, so a new part belongs after the detail text.
  // Put in between, it would shift the numbers listed above.
  Image* medal = UiFactory::CreateImage("Medal", b, SpriteFactory::Circle(128), kYellow);
  medal->rectTransform()->SetAnchored({0, 0.5f}, {18, 0}, {96, 96});
  medal->raycastTarget = false;
  Text* rank = OutlinedLabel(b, "TextRank", "1", 54, Color::white(), kOrangeDeep, 3);
  rank->rectTransform()->SetAnchored({0, 0.5f}, {18, 0}, {96, 96});
  Text* title = OutlinedLabel(b, "TextTitle", "", 28, kYellow, kPurpleDeep, 2);
  // The title and the detail fill the height almost completely: 12 + 40 + 84 + 12 = 148 of 150. In
  // width the texts start at 420 - 14 - 280 = 126, and the medal ends at 114. Making either text
  // box larger therefore means a larger banner.
  title->rectTransform()->SetAnchored({1, 1}, {-14, -12}, {280, 40});
  title->resizeTextForBestFit = true;
  title->resizeTextMaxSize = 28;
  Text* detail = Label(b, "TextDetail", "", 19, Color::white(), TextAnchor::kMiddleCenter, FontRole::kB);
  detail->rectTransform()->SetAnchored({1, 0}, {-14, 12}, {280, 84});
  detail->horizontalOverflow = HorizontalWrapMode::kWrap;
  detail->resizeTextForBestFit = true;
  detail->resizeTextMaxSize = 19;
  banner->gameObject()->SetActive(false);
  return banner->gameObject();
}

// Fills the play layer with the holders for messages and effects, the guide, the pause button and
// the score display, and leaves the parts that change during a run in fields of the page or in
// Modules. The layer is left asleep at the end, since the page opens on the menu.
void BuildPlayLayer(PageMainGame& page, Transform* root) {
  RectTransform* play = UiFactory::CreateRect("ContainUIPlay", root);
  play->Stretch();
  page.containUIPlay = play->gameObject();
  Transform* p = play->transform();

  // A holder draws nothing. It only fixes the place and size of the area in which its children
  // will appear.
  auto holder = [&](const char* name, Vector2 anchor, Vector2 pos, Vector2 size) {
    RectTransform* h = UiFactory::CreateRect(name, p);
    h->SetAnchored(anchor, pos, size);
    return h->gameObject();
  };
  page.containMesItems = holder("ContainMesItems", {0, 0.5f}, {0, 0}, {240, 300});
  page.containButtonBuy = holder("ContainButtonBuy", {1, 0}, {-20, 120}, {120, 240});
  page.containEffectAddPoint = holder("ContainEffectAddPoint", {1, 1}, {-60, -150}, {100, 60});
  page.containMesBoom = holder("ContainMesBoom", {0.5f, 0.5f}, {0, 90}, {200, 80});
  page.panelGameGuide = BuildGuidePanel(p);
  // The board key's cue while there are no boards to ride: a copy rises and fades over the track.
  Image* coming = UiFactory::CreateImage("MesBoardsComing", p, SpriteFactory::RoundedRect(40), kPillBack);
  coming->rectTransform()->SetAnchored({0.5f, 0.5f}, {0, 40}, {400, 56});
  coming->raycastTarget = false;
  Text* comingText = OutlinedLabel(coming->transform(), "TextComing", "", 26, kYellow, Color(0, 0, 0, 0.5f), 2);
  comingText->rectTransform()->Stretch({12, 12, 4, 4});
  comingText->horizontalOverflow = HorizontalWrapMode::kWrap;
  comingText->resizeTextForBestFit = true;
  comingText->resizeTextMaxSize = 26;
  // The effect sits on the pill and not on the text, so the two rise together.
  auto* rise = coming->gameObject()->AddComponent<RisingText>();
  rise->destroyWhenDone = true;
  rise->duration = 1.8f;
  rise->riseDistance = 30;
  rise->fadeFrom = 0.7f;
  rise->popScale = 1.1f;
  coming->gameObject()->SetActive(false);
  page.mesBoardsComing = coming->gameObject();

  Ref<PageMainGame> pageRef(&page);
  Button* pause = RoundButton(p, "ButtonPause", 58, kBlue);
  pause->rectTransform()->SetAnchored({0, 1}, {12, -12}, {58, 58});
  pause->playClickSound = false;
  MakeIcon(pause->transform(), "Bars", Icon::kPause, 44)->SetAnchored({0.5f, 0.5f}, {0, 0}, {44, 44});
  pause->AddListener([pageRef] {
    if (PageMainGame* pg = pageRef.Get()) pg->ButtonPauseGameClick();
  });

  Text* score = OutlinedLabel(p, "TextScorePlay", "00000000", 40, Color::white(), kInk, 2.5f);
  // Right alignment keeps the last digit in place when the number gets wider.
  score->alignment = TextAnchor::kMiddleRight;
  score->rectTransform()->SetAnchored({1, 1}, {-16, -10}, {260, 52});
  page.textScorePlay = score;
  Image* multi = UiFactory::CreateImage("PanelXPoint", p, SpriteFactory::RoundedRect(30), kYellow);
  // The score's rectangle reaches from 16 to 276 units off the right edge, so this pill, whose
  // right side is at 282, stands 6 to the left of it. A wider score needs a new offset here.
  multi->rectTransform()->SetAnchored({1, 1}, {-282, -16}, {62, 40});
  multi->raycastTarget = false;
  Text* x = Label(multi->transform(), "TextXPointPlay", "x1", 24, kInk);
  x->rectTransform()->Stretch();
  x->horizontalOverflow = HorizontalWrapMode::kOverflow;
  page.textXPointPlay = x;
  page.textCoinPlay = StockPill(p, "PillCoinPlay", Icon::kDiamond, {1, 1}, {-16, -66}, 140);
  BuildScoreMeter(page, p);
  // The counter has to read 0 before the first coin is taken. textCoinPlay is a reference that may
  // be empty, hence the check.
  if (Text* coins = page.textCoinPlay.Get()) coins->text = "0";

  BuildTextEffects(p);
  BagController::Build(p);

  play->gameObject()->SetActive(false);
}

// ---- boxes and pages --------------------------------------------------------------------------

// A power-up's timer panel: the item's icon in a white disc and a bar that drains, on a dark pill.
// A sleeping template; the panel holder copies it for each item in use (left and right columns).
SceneObject* BuildItemPanelTemplate(Transform* parent, const char* name) {
  Image* pill = UiFactory::CreateImage(name, parent, SpriteFactory::RoundedRect(26), kPillBack);
  pill->rectTransform()->SetAnchored({0, 0}, {0, 0}, {112, 52});
  pill->raycastTarget = false;
  Image* disc = UiFactory::CreateImage("IconBack", pill->transform(), SpriteFactory::Circle(96), Color::white());
  // The disc leaves 3 above and below in the pill of 52, since (52 - 46) / 2 = 3, and the icon
  // leaves another 3 inside the disc, which gives its offset of 6. A change to one of these sizes
  // means working out the others again.
  disc->rectTransform()->SetAnchored({0, 0.5f}, {3, 0}, {46, 46});
  disc->raycastTarget = false;
  // The image starts without a sprite because the template stands for no particular item.
  Image* icon = UiFactory::CreateImage("Icon", pill->transform());
  icon->rectTransform()->SetAnchored({0, 0.5f}, {6, 0}, {40, 40});
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  Image* track = UiFactory::CreateImage("RunTimeBack", pill->transform(), SpriteFactory::RoundedRect(8), Color(0, 0, 0, 0.45f));
  track->rectTransform()->SetAnchored({0, 0.5f}, {54, -8}, {50, 14});
  track->raycastTarget = false;
  Image* bar = UiFactory::CreateImage("RunTime", pill->transform(), SpriteFactory::RoundedRect(8), kYellow);
  bar->rectTransform()->SetAnchored({0, 0.5f}, {54, -8}, {50, 14});
  // A fill cuts the bar off from one side instead of squeezing it, so its rounded end keeps its
  // shape. A fillAmount of 1 shows all 50 units and 0.5 shows 25. The dark track behind has the
  // same rectangle and becomes visible where the bar has drained.
  bar->type = Image::Type::kFilled;
  bar->fillMethod = Image::FillMethod::kHorizontal;
  bar->fillOrigin = 0;
  bar->fillAmount = 1;
  bar->raycastTarget = false;
  Text* number = Label(pill->transform(), "Number", "", 18, Color::white(), TextAnchor::kMiddleLeft);
  number->rectTransform()->SetAnchored({0, 0.5f}, {56, 10}, {50, 22});
  number->horizontalOverflow = HorizontalWrapMode::kOverflow;
  auto* anim = pill->gameObject()->AddComponent<DialogAnimator>();
  anim->useUnscaledTime = false;  // a paused run holds its timers still, and their motion too
  anim->openDuration = 0.28f;
  anim->closeDuration = 0.25f;
  pill->gameObject()->SetActive(false);
  return pill->gameObject();
}

// The "+N" pop-up over the multiplier: the number rises and fades; the copy destroys itself.
SceneObject* BuildAddPointTemplate(Transform* parent) {
  RectTransform* root = UiFactory::CreateRect("PanelEffectAddPoint", parent);
  root->SetAnchored({0.5f, 0.5f}, {0, 0}, {100, 50});
  Text* t = OutlinedLabel(root->transform(), "TextXPoint", "+1", 34, kYellow, kInk, 2.5f);
  t->rectTransform()->Stretch();
  t->horizontalOverflow = HorizontalWrapMode::kOverflow;
  // The effect sits on the root, and the number is a stretched child that moves with it.
  auto* rise = root->gameObject()->AddComponent<RisingText>();
  rise->duration = 0.5f;
  rise->riseDistance = 36;
  rise->popScale = 1.25f;
  root->gameObject()->SetActive(false);
  return root->gameObject();
}

// Makes the sleeping template of a red number that rises for 1.1 seconds. A copy destroys itself
// when it has played, so the template can be copied again and again.
SceneObject* BuildDeductionTemplate(Transform* parent) {
  Text* minus = OutlinedLabel(parent, "MesDiamondDeduction", "-0", 40, Color::Hex(0xFF4D6D), Color::white(), 2.5f);
  minus->rectTransform()->SetAnchored({0.5f, 0.5f}, {0, 0}, {200, 60});
  auto* rise = minus->gameObject()->AddComponent<RisingText>();
  rise->destroyWhenDone = true;
  rise->duration = 1.1f;
  minus->gameObject()->SetActive(false);
  return minus->gameObject();
}

// The secret box's message: big gold letters rising over the track; its words are the outcome's,
// in the language of the moment, set as it is shown.
SceneObject* BuildSecretBoxTemplate(Transform* parent) {
  Text* label = OutlinedLabel(parent, "MesMultiplySecretBox", "x30", 44, Color::Hex(0xFFD23F), Color::Hex(0x3E1466), 3);
  label->rectTransform()->SetAnchored({0.5f, 0.5f}, {0, 40}, {420, 70});
  // The words differ by outcome and language, so best fit starts at 44 and goes down until they
  // fit into 420 by 70.
  label->resizeTextForBestFit = true;
  label->resizeTextMaxSize = 44;
  auto* rise = label->gameObject()->AddComponent<RisingText>();
  rise->destroyWhenDone = true;
  rise->duration = 1.8f;
  rise->popScale = 1.25f;
  label->gameObject()->SetActive(false);
  return label->gameObject();
}

// The diamonds' double-coin look: a taller gem with more facets, in glowing magenta.
void FillCoinLooks(Scene& scene) {
  // Each look is made only while its slot is empty, so a later scene shares the same materials and
  // mesh, and a look set beforehand is kept. The holder at the end is made anew on each call
  // because it belongs to the scene.
  if (!Modules::matCoinNormal) Modules::matCoinNormal = RenderResources::FindMaterial("CoinGem");
  if (!Modules::matCoinDouble) {
    auto m = std::make_shared<Material>(Shader::kLit, Color::Hex(0xFF4FD8));
    m->SetColor("_Emission", Color::Hex(0x7A0F66));
    m->SetName("CoinGemDouble");
    Modules::matCoinDouble = m;
  }
  if (!Modules::mesCoinDouble) Modules::mesCoinDouble = MeshBuilder::Gem({1.0f, 1.3f, 1.0f}, 12, 0.45f);
  // The double look is worn only during play: a sleeping holder of it goes through the main
  // scene's preparation with the rest, so the first coin that wears it uploads nothing.
  SceneObject* holder = scene.CreateObject("CoinLookDouble");
  holder->SetActive(false);
  auto* look = holder->AddComponent<MeshRenderer>();
  // The mesh and the material come from the slots filled above, so the holder cannot be dressed
  // any earlier: it would get empty ones.
  look->SetMesh(Modules::mesCoinDouble);
  look->SetSharedMaterial(0, Modules::matCoinDouble);
}

// Fills the list of train materials only while it is empty; without that guard a second scene
// would double it from 6 entries to 12. A color's place in the table is also its index in the
// list, so reordering the table changes which index gives which color.
void FillTrainLiveries() {
  if (!Modules::listMaterTrain.empty()) return;
  struct Livery {
    const char* name;
    unsigned rgb;
  };
  const Livery liveries[] = {{"LiveryRed", 0xE63946}, {"LiveryBlue", 0x1D6FD8}, {"LiveryYellow", 0xFFB703},
                             {"LiveryGreen", 0x2A9D8F}, {"LiveryPurple", 0x7B2CBF}, {"LiveryOrange", 0xF77F00}};
  for (const Livery& l : liveries) {
    MaterialPtr m = RenderResources::FindMaterial(l.name);
    // The lookup can hand back a material of another name, so a check for null alone is not
    // enough: such a material would end up in the list in place of the livery.
    if (!m || m->name() != l.name) {
      // The table's color is used only for a livery that has to be made. One that is registered
      // already keeps its own.
      m = std::make_shared<Material>(Shader::kLit, Color::Hex(l.rgb));
      m->SetName(l.name);
      RenderResources::RegisterMaterial(l.name, m);
    }
    Modules::listMaterTrain.push_back(m);
  }
}

// Makes four land traps and four sea traps, each group under a parent of its own, and leaves the
// lists and the parents in Modules, where the page and the run can reach them.
void BuildTrapPools(Scene& scene) {
  SceneObject* traps = scene.CreateObject("ContainTraps");
  SceneObject* seaTraps = scene.CreateObject("ContainSeaTraps");
  SceneObject* flyCams = scene.CreateObject("ContainFlyCam");
  // The lists are globals and outlive the scene. Without the clear, a second build would leave 8
  // entries in each, the first 4 of them from the earlier scene.
  Modules::listTrap.clear();
  Modules::listSeaTrap.clear();
  for (int i = 0; i < kTrapsPerPool; ++i) {
    // i % 2 == 1 gives false, true, false, true, so with four traps each pool holds two of either
    // variant. The last argument sets the sea traps apart.
    Modules::listTrap.emplace_back(CreateTrapTemplate(scene, &traps->transform(), i % 2 == 1, false));
    Modules::listSeaTrap.emplace_back(CreateTrapTemplate(scene, &seaTraps->transform(), i % 2 == 1, true));
  }
  Modules::containTraps = traps;
  Modules::containSeaTraps = seaTraps;
  Modules::containFlyCam = flyCams;
}

}  // namespace

// Registers each component type once, either through runui::AddPage or straight with
// ComponentRegistry. The sound loader is registered before AddToLoadingScene puts it to use.
void RegisterRunComponents() {
  runui::AddPage<PageMainGame>();
  runui::AddPage<MessageSaveMe>();
  runui::AddPage<MessageBuyKeys>();
  ComponentRegistry::Add<MessageBonusFirst>();
  runui::AddPage<MessageResultOnline>();
  runui::AddPage<MessagePauseGame>();
  ComponentRegistry::Add<MessageTimeCount>();
  ComponentRegistry::Add<UpdateCountTime>();
  runui::AddPage<PageHighScore>();
  runui::AddPage<PageRunResults>();
  ComponentRegistry::Add<TextEffectWinLose>();
  runui::AddPage<CooldownKey>();
  runui::AddPage<CooldownSkis>();
  ComponentRegistry::Add<EffectUpScore>();
  ComponentRegistry::Add<LoadRunSounds>();
  LoadRunSounds::AddToLoadingScene();
}

// Puts the run's page on the main canvas and returns it already active. Each call makes a new page
// and new trap pools, while the shared materials and meshes are reused, so a scene needs one call
// and no more.
PageMainGame* AddRunToScene(Scene& scene) {
  Canvas* canvas = nullptr;
  if (SceneObject* main = scene.Find("CanvasMain")) {
    canvas = main->GetComponent<Canvas>();
    // The placeholder backdrop of the main scene would hide the track behind the page.
    for (const char* placeholder : {"Background", "Title"})
      if (SceneObject* o = main->GetChild(placeholder)) o->SetActive(false);
  }
  // canvas is still null when the scene has no "CanvasMain" or when that object carries no Canvas;
  // both cases get a new one.
  if (!canvas) canvas = UiFactory::CreateCanvas(scene, "CanvasMain");

  FillTrainLiveries();
  FillCoinLooks(scene);
  BuildTrapPools(scene);

  // Built inactive so the page wakes with every reference filled in.
  RectTransform* root = UiFactory::CreateRect("PageMainGame", canvas->transform());
  root->Stretch();
  root->gameObject()->SetActive(false);
  auto* page = root->gameObject()->AddComponent<PageMainGame>();
  page->containMainGame = root->gameObject();
  auto* animator = root->gameObject()->AddComponent<Animator>();
  animator->SetController(PageController());
  page->pageAnimator = animator;
  // These are the parents BuildTrapPools has just made. Read before that call, they would be empty
  // or belong to an earlier scene.
  page->containTraps = Modules::containTraps;
  page->containSeaTraps = Modules::containSeaTraps;
  page->containFlyCam = Modules::containFlyCam;
  Transform* r = root->transform();

  // The menu layer has to exist before the free-reward boxes further down, which are given its
  // labels textTotalKeys and textTotalSkis.
  BuildMenuLayer(*page, r);
  BuildPlayLayer(*page, r);
  // The burst of the play transition, over the play button.
  Image* burst = UiFactory::CreateImage("Burst", r, SpriteFactory::Ring(256, 18), Color(1, 1, 1, 0.75f));
  burst->rectTransform()->SetAnchored({0.5f, 0}, {0, 194}, {120, 120});
  burst->raycastTarget = false;
  // The ring starts hidden. The PagePlay clip switches it on at its first key and off at its last.
  burst->gameObject()->SetActive(false);

  page->mesDiamondDeduction = BuildDeductionTemplate(r);
  SceneObject* secretBox = BuildSecretBoxTemplate(r);
  // The five outcomes share one template, since the words are set on showing. A slot that already
  // holds a live object keeps it, so a template set for a single outcome before this call is not
  // overwritten.
  for (Modules::ObjectRef* slot : {&Modules::mesMultiplyX30, &Modules::mesMultiplyX50, &Modules::mesMultiplyX80,
                                   &Modules::mesMultiplyX100, &Modules::mesMultiplyX150})
    if (!slot->Get()) *slot = secretBox;
  // Both columns get the same panel under different names, so a change in the builder shows on
  // both sides.
  page->panelShowEatItemsLeft = BuildItemPanelTemplate(r, "PanelShowEatItemsLeft");
  page->panelShowEatItemsRight = BuildItemPanelTemplate(r, "PanelShowEatItemsRight");
  page->panelEffectAddPoint = BuildAddPointTemplate(r);
  page->panelBonus = bonusreward::BuildBonusPanel(r);
  itemicons::FillItemIcons();
  TextEffectWinLose* winLose = TextEffectWinLose::Build(r);
  page->panelTextEffectWinLose = winLose->gameObject();
  RectTransform* resultPanel = UiFactory::CreateRect("ParentResultOnline", r);
  resultPanel->Stretch();
  Image* resultGlow = UiFactory::CreateImage("Background", resultPanel->transform(),
                                             SpriteFactory::VerticalGradient(Color(1, 0.8f, 0.2f, 0.45f), Color(0.2f, 0.8f, 0.4f, 0.1f)));
  resultGlow->rectTransform()->Stretch();
  // The glow covers the whole page, so it has to let the pointer through to what lies under it.
  resultGlow->raycastTarget = false;
  resultPanel->gameObject()->SetActive(false);
  page->parentResultOnline = resultPanel->gameObject();
  page->resultOnlineBox = MessageResultOnline::Build(r)->gameObject();

  // The countdown is built before the pause box because the box is given it as countTimeResume.
  // The page and the pause box then refer to the same object, so there is one countdown and not
  // two.
  MessageTimeCount* count = MessageTimeCount::Build(r);
  page->mesCountTime = count->gameObject();
  MessagePauseGame* pause = MessagePauseGame::Build(r);
  pause->countTimeResume = count->gameObject();
  page->mesPauseGame = pause->gameObject();
  // The two save-me boxes come from the same builder and differ by its flag. The page keeps them
  // in separate fields, so a change in MessageSaveMe::Build has to suit both.
  page->mesSaveMeBox = MessageSaveMe::Build(r, false)->gameObject();
  page->mesSaveMeFullBox = MessageSaveMe::Build(r, true)->gameObject();
  // This box and the first-run bonus box are given the page itself. Fields set further down, such
  // as getKeysBox, are still empty while the two are built, so their builders cannot read them
  // yet.
  page->mesNotEnoughKey = MessageBuyKeys::Build(r, *page)->gameObject();
  page->bonusFirstBox = MessageBonusFirst::Build(r, *page)->gameObject();
  page->mesWeekReward = BuildWeekBanner(r);
  CooldownKey* freeKeys = CooldownKey::Build(r);
  // The box gets the very label of the menu's pill, so a number it writes there shows on the menu
  // at once. The boards' box below is tied to its pill in the same way.
  freeKeys->textNumMenu = page->textTotalKeys;
  page->getKeysBox = freeKeys->gameObject();
  CooldownSkis* freeSkis = CooldownSkis::Build(r);
  freeSkis->textNumMenu = page->textTotalSkis;
  page->getSkisBox = freeSkis->gameObject();

  // The pages after a run sit beside the main page, which they hide.
  page->containHighScore = PageHighScore::Build(canvas->transform())->gameObject();
  // Like the record page above, this one hangs from the canvas and not from the root: as a child
  // of the root it would vanish together with the main page.
  page->containAchievement = PageRunResults::Build(canvas->transform())->gameObject();

  // The page wakes here, so whatever it reads on waking has to be set above this line.
  root->gameObject()->SetActive(true);
  return page;
}
