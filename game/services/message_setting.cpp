/*
 * Builds the settings dialog, fills it from the values in Modules and turns presses into changes
 * of those values. Build makes the box hidden and stores references to its labels; an opener then
 * activates it and calls StartShowMessage, which settles the reading direction in rtl_, mirrors
 * the rows and calls ShowValues. A button that changes a setting writes the Modules value, redraws
 * through ShowValues and saves. The layout helpers find their parts by child name ("Row...",
 * "Caption", "Knob", "Bar0"), so the names given while building must match the names looked up
 * here.
 */
#include "game/services/message_setting.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/render/camera.h"
#include "engine/ui/dialog_animator.h"
#include "engine/ui/shadow.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/ui_factory.h"
#include "game/lang/all_languages.h"
#include "game/run/page_main_game.h"
#include "game/run/run_ui.h"
#include "game/services/message_list_language.h"
#include "game/services/plane_hooks.h"
#include "game/state/content_folder.h"
#include "game/state/modules.h"
#include "game/state/sound_player.h"
#include "game/track/terrain_controller.h"

using namespace mz;

namespace {

// Tint of a switch that is off. Pill also starts with it, until ShowValues tints the pill by its
// setting.
constexpr Color kOff = Color::Hex(0xB9BDCC);
constexpr Color kRowLine = Color::Hex(0xE6E8F0);
constexpr Color kCaption = Color::Hex(0x3A3D57);

// ---- the look of a value: a pill with a knob (on/off, two sources) or level bars ------------------

/// Moves the knob of a two-way pill to the right (`right`) or left and tints the pill; the value
/// label takes the other side.
void ShowSwitch(Text* value, bool right, Color color) {
  // The label is the handle to the whole pill: its parent holds the background image and the
  // "Knob" child, so callers need to keep just the label.
  if (!value) return;
  SceneObject* pill = value->gameObject()->parentObject();
  // A missing pill or image is skipped, and the label is still laid out below.
  if (auto* img = pill ? pill->GetComponent<Image>() : nullptr) img->color = color;
  if (SceneObject* knob = pill ? pill->GetChild("Knob") : nullptr)
    knob->GetComponent<RectTransform>()->SetAnchored({right ? 1.0f : 0.0f, 0.5f}, {right ? -4.0f : 4.0f, 0}, {32, 32});
  // The label gives up 42 units on the knob's side: 4 of inset, 32 of knob and 6 of air. In a pill
  // 156 wide that leaves 156 - 42 - 10 = 104 for the text.
  value->rectTransform()->Stretch(right ? Edges{10, 42, 0, 0} : Edges{42, 10, 0, 0});
}

/// Lights `lit` of the three level bars of the effects pill; the bars sit at the end the text reads
/// towards.
void ShowLevel(Text* value, int lit, Color color, bool rtl) {
  // As in ShowSwitch, the pill is reached through the label's parent; without one there are no
  // bars to place.
  if (!value) return;
  SceneObject* pill = value->gameObject()->parentObject();
  if (!pill) return;
  for (int i = 0; i < 3; ++i)
    if (SceneObject* bar = pill->GetChild("Bar" + std::to_string(i))) {
      // With lit = 2, Bar0 and Bar1 take the level's colour and Bar2 stays a faint white, so the
      // unlit steps can still be seen.
      bar->GetComponent<Image>()->color = i < lit ? color : Color(1, 1, 1, 0.45f);
      // Offset from the pill's end, in steps of 11 for bars 8 wide. Left to right, Bar0, Bar1 and
      // Bar2 lie 34, 23 and 12 in from the right edge; right to left, they lie 12, 23 and 34 in
      // from the left edge. Either way the shortest bar is leftmost and the heights rise 12, 19,
      // 26.
      const float x = 12 + 11 * static_cast<float>(rtl ? i : 2 - i);
      bar->GetComponent<RectTransform>()->SetAnchored({rtl ? 0.0f : 1.0f, 0}, {rtl ? x : -x, 8},
                                                       {8, 12 + 7 * static_cast<float>(i)});
    }
  // The bars reach 34 + 8 = 42 units in from the edge, so 52 keeps the text 10 clear of them.
  value->rectTransform()->Stretch(rtl ? Edges{52, 10, 0, 0} : Edges{10, 52, 0, 0});
  // The background stays dark at all three levels; the level shows in the number and colour of the
  // bars.
  if (auto* img = pill->GetComponent<Image>()) img->color = Color(0.23f, 0.24f, 0.34f, 1);
}

/// Lays the rows out for the reading direction: caption at the start, control at the end.
void MirrorRows(SceneObject* card, bool rtl) {
  // Safe to run again on the same card in either direction: positions are set from the distance to
  // the edge, not flipped from the previous side.
  if (!card) return;
  for (int c = 0; c < card->childCount(); ++c) {
    SceneObject* row = card->GetChild(c);
    // rfind with position 0 matches at the start of the name alone, so it works as a prefix test
    // and passes over the title, the buttons and other children of the card.
    if (row->name().rfind("Row", 0) != 0) continue;
    for (int k = 0; k < row->childCount(); ++k) {
      SceneObject* part = row->GetChild(k);
      auto* rt = part->GetComponent<RectTransform>();
      // The separating line spans the row and looks the same in both directions.
      if (!rt || part->name() == "Line") continue;
      if (part->name() == "Caption") {
        // 156 is the pill's width and 12 the gap beside it, the same space Row reserves with
        // kPill.x + 12. The two must change together, or captions will run under the controls
        // after the first opening.
        rt->Stretch(rtl ? Edges{156 + 12, 4, 0, 0} : Edges{4, 156 + 12, 0, 0});
        if (auto* t = part->GetComponent<Text>()) t->alignment = rtl ? TextAnchor::kMiddleRight : TextAnchor::kMiddleLeft;
        continue;
      }
      // The absolute value drops the sign left by the last layout. The slider stands at -4 from
      // the right edge; it becomes 4 from the left edge for right to left, and -4 again on the way
      // back.
      const float x = std::fabs(rt->anchoredPosition.x);
      // Anchor and pivot move together, so the offset is measured from the same edge of the row
      // and of the control.
      rt->anchorMin = rt->anchorMax = rt->pivot = {rtl ? 0.0f : 1.0f, 0.5f};
      rt->anchoredPosition.x = rtl ? x : -x;
      // The slider has to fill from the side the language starts at, as well as change its place
      // in the row.
      if (auto* slider = part->GetComponent<Slider>())
        slider->direction = rtl ? Slider::Direction::kRightToLeft : Slider::Direction::kLeftToRight;
    }
  }
  // The two buttons at the bottom swap sides too.
  for (auto [name, x] : {std::pair{"ButtonPrivacyPolicy", -98.0f}, std::pair{"ButtonQuitGame", 98.0f}})
    if (SceneObject* b = card->GetChild(name)) b->GetComponent<RectTransform>()->anchoredPosition.x = rtl ? -x : x;
}

/// Sets a value label to a text of the table in the current language's font A.
void SetValue(const Ref<Text>& label, const AllLanguages::LangText& text) { runui::SetLangText(label.Get(), text); }

// Null when there is no main camera; ButtonVolumeBGClick checks for that before looking for a
// SoundPlayer on it.
SceneObject* MainCameraObject() {
  Camera* cam = Camera::main();
  return cam ? cam->gameObject() : nullptr;
}

std::string ServicesContentDir() { return ContentFolder::Path() + "/services"; }

}  // namespace

// ---- lifecycle ------------------------------------------------------------------------------------

void MessageSetting::Awake() {
  // An address that is already set is kept; the page in the content folder is just the default.
  if (privacyPolicyUrl.empty()) privacyPolicyUrl = DefaultPrivacyPolicyUrl();
}

// A file address needs a full path, so the content path is made absolute first. The overload with
// an error code is used so that a failure doesn't throw, and lexically_normal folds away "." and
// ".." parts without reading the disk.
std::string MessageSetting::DefaultPrivacyPolicyUrl() {
  std::error_code ec;
  std::filesystem::path page = std::filesystem::absolute(ServicesContentDir() + "/privacy_policy.html", ec);
  return "file://" + page.lexically_normal().string();
}

// Open means active in the scene and, when there is a DialogAnimator, also reported as shown by
// it. The button handlers test this first, so a press is ignored while the animator does not
// report the box as shown.
bool MessageSetting::IsOpen() const {
  auto* anim = GetComponent<DialogAnimator>();
  return gameObject()->activeInHierarchy() && (!anim || anim->isShown());
}

void MessageSetting::Update() {
  // The order of the tests matters: TakeEscapeKey is not asked until this box is known to be open
  // and the list over it inactive, which leaves the key to the list.
  if (!IsOpen()) return;
  // The language list over this box takes Escape itself: one press closes only the top box.
  if (SceneObject* list = listLanguages.Get(); list && list->activeSelf()) return;
  if (TakeEscapeKey()) ButtonCloseMessage();
}

// ---- showing ----------------------------------------------------------------------------------------

void MessageSetting::StartShowMessage() {
  using namespace AllLanguages;
  using runui::SetLangText;
  // 1. The language's icon, hidden when the icon list has none for it.
  if (Image* flag = iconFlag.Get()) {
    const int i = Modules::indexLanguage;
    // The sign is tested before the cast, because a negative index would turn into a huge size_t.
    // An index past the end and an empty entry both count as having no icon.
    const bool has = i >= 0 && static_cast<size_t>(i) < listIconLang.size() && listIconLang[static_cast<size_t>(i)];
    flag->gameObject()->SetActive(has);
    if (has) flag->sprite = listIconLang[static_cast<size_t>(i)];
  }
  // 2. Captions, on the side the language reads from.
  rtl_ = listLangShort[static_cast<size_t>(std::clamp(Modules::indexLanguage, 0, kLanguageCount - 1))] == "SA";
  // Two steps up from the caption: its parent is the language row, and that row's parent is the
  // card with all the rows. rtl_ has to be settled before this call and before ShowValues, which
  // places knobs, bars and the flag by it.
  if (mz::Text* caption = textLanguage.Get())
    if (SceneObject* row = caption->gameObject()->parentObject()) MirrorRows(row->parentObject(), rtl_);
  // Build leaves the captions empty, so they get their text here, and calling this again after a
  // change of language relabels the box.
  SetLangText(textTitle.Get(), menuSetting);
  SetLangText(textLanguage.Get(), menuLanguage);
  SetLangText(textBGMusic.Get(), menuBGMusic);
  SetLangText(textAGMusic.Get(), menuActionSound);
  SetLangText(textLevelEffect.Get(), menuLevelEffect);
  SetLangText(textSkyEffect.Get(), menuSkyEffect);
  SetLangText(textSensitivity.Get(), menuSensitivity);
  SetLangText(textCompetitor.Get(), menuCompititor);
  SetLangText(textCurvedWorld.Get(), menuCurvedWorld);
  SetLangText(textButtonPrivacyPolicy.Get(), menuPrivacyPolicy);
  SetLangText(textButtonQuitGame.Get(), menuQuitGame);
  // 3. Values.
  ShowValues();
  // 4. The slider, without the save a player's move makes.
  if (Slider* slider = sliderSensitivity.Get()) {
    // Moving the slider can run its listener, which ends in SliderSensitivity. While showing_ is
    // set that handler returns at once, so displaying the stored value doesn't write and save it
    // again.
    showing_ = true;
    // The setting runs 0..100 and the slider 0..1, so a stored 35 puts the slider at 0.35.
    slider->SetValue(static_cast<float>(Modules::valueSensitivity) / 100.0f);
    showing_ = false;
  }
}

// Redraws the value labels, switches and level bars from Modules, reading rtl_ as StartShowMessage
// last set it. The slider is left alone, since it is itself the source of its value while the
// player drags it.
void MessageSetting::ShowValues() {
  using namespace AllLanguages;
  if (mz::Text* lang = valueLanguage.Get()) {
    // The clamp keeps the table lookup in range: an index of -1 shows the first language's code,
    // and one past the end shows the last.
    lang->Set(listLangShort[static_cast<size_t>(std::clamp(Modules::indexLanguage, 0, kLanguageCount - 1))],
              runui::FontOf(FontRole::kA));
    // The 46 units on the flag's side hold its inset of 5, its width of 32 and 9 of air.
    lang->rectTransform()->Stretch(rtl_ ? Edges{12, 46, 0, 0} : Edges{46, 12, 0, 0});
  }
  if (Image* flag = iconFlag.Get())
    flag->rectTransform()->SetAnchored({rtl_ ? 1.0f : 0.0f, 0.5f}, {rtl_ ? -5.0f : 5.0f, 0}, {32, 32});
  // A switch is on with its knob at the end the text reads towards.
  auto on = [this](bool value) { return value != rtl_; };
  // A value other than 1 shows as off.
  SetValue(valueVolumeBG, Modules::volumeBackground == 1 ? menuOn : menuOff);
  // The knob's side depends on the setting and the direction together. Left to right, on gives
  // true != false, so the knob goes right; right to left, on gives true != true, so it goes left.
  // The colour follows the setting alone.
  ShowSwitch(valueVolumeBG.Get(), on(Modules::volumeBackground == 1), Modules::volumeBackground == 1 ? runui::kGreen : kOff);
  SetValue(valueVolumeAT, Modules::volumeAction == 1 ? menuOn : menuOff);
  ShowSwitch(valueVolumeAT.Get(), on(Modules::volumeAction == 1), Modules::volumeAction == 1 ? runui::kGreen : kOff);
  // The number counts how much is taken away, so it runs against the bars: 2 is low with one bar
  // lit, 1 is medium with two, and anything else is high with three.
  const int level = Modules::reducedEffect;
  SetValue(valueReducedEffect, level == 2 ? menuLow : level == 1 ? menuMedium : menuHigh);
  ShowLevel(valueReducedEffect.Get(), level == 2 ? 1 : level == 1 ? 2 : 3,
            level == 2 ? runui::kOrange : level == 1 ? runui::kYellow : runui::kGreen, rtl_);
  SetValue(valueSkyEffect, Modules::skyEffect == 1 ? menuOn : menuOff);
  ShowSwitch(valueSkyEffect.Get(), on(Modules::skyEffect == 1), Modules::skyEffect == 1 ? runui::kGreen : kOff);
  // Here the two sides are two sources of rivals rather than on and off, so both get a full colour
  // and neither uses kOff.
  SetValue(valueCountryEnemy, Modules::countryEnemy == 1 ? menuCountry : menuFriend);
  ShowSwitch(valueCountryEnemy.Get(), on(Modules::countryEnemy == 1), Modules::countryEnemy == 1 ? runui::kBlue : runui::kPurple);
  SetValue(valueCurvedWorld, Modules::curvedWorld == 1 ? menuOn : menuOff);
  ShowSwitch(valueCurvedWorld.Get(), on(Modules::curvedWorld == 1), Modules::curvedWorld == 1 ? runui::kGreen : kOff);
}

// ---- rows -------------------------------------------------------------------------------------------

void MessageSetting::ButtonLanguageClick() {
  if (!IsOpen()) return;
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  SceneObject* list = listLanguages.Get();
  // Without a list box the press ends after its sound.
  if (!list) return;
  // The list is built hidden, so it is activated before its animator gets the trigger to open.
  list->SetActive(true);
  list->transform().SetAsLastSibling();  // over this box
  if (auto* anim = list->GetComponent<DialogAnimator>()) anim->SetTrigger(DialogAnimator::kTriOpen);
  // The rows are asked for at each opening, so they are set up for the language in force at that
  // moment.
  if (auto* box = list->GetComponent<MessageListLanguage>()) box->StartShowMessage();
}

// Switches the music between 1 and 0; a stored value other than 1 counts as off and becomes 1. The
// setting changes before the clip is started again, because the restart is what brings the new
// volume in.
void MessageSetting::ButtonVolumeBGClick() {
  if (!IsOpen()) return;
  Modules::volumeBackground = Modules::volumeBackground == 1 ? 0 : 1;
  ShowValues();
  // The music that loops now starts again at the new volume (the run's tune when none does).
  SceneObject* camera = MainCameraObject();
  // Both the camera and its player may be absent; the clip then falls back to
  // Modules::audioBackgrond.
  SoundPlayer* player = camera ? camera->GetComponent<SoundPlayer>() : nullptr;
  const Modules::AudioClipRef clip = player && player->clip ? player->clip : Modules::audioBackgrond;
  Modules::PlayAudioClipLoop(clip, camera, true, false);
  Modules::SaveSettingValue();
  Modules::PlayAudioClipFree(Modules::audioButton, false);
}

// The setting is flipped before the click sound is asked for, so the sound follows the new value
// and not the old one.
void MessageSetting::ButtonVolumeATClick() {
  if (!IsOpen()) return;
  Modules::volumeAction = Modules::volumeAction == 1 ? 0 : 1;
  ShowValues();
  Modules::SaveSettingValue();
  Modules::PlayAudioClipFree(Modules::audioButton, false);  // heard only when effects are now on
}

void MessageSetting::ButtonReducedEffects() {
  if (!IsOpen()) return;
  // May be null; it is passed on to the hooks as it stands.
  SceneObject* planes = callPlane.Get();
  // Planes in flight go first, whichever level comes next, so none carries over from the old
  // level. Each hook is tested before its call, because calling an empty std::function throws.
  if (PlaneHooks::removeAllPlane) PlaneHooks::removeAllPlane(planes);
  // Low -> medium -> high -> low.
  Modules::reducedEffect = Modules::reducedEffect == 2 ? 1 : Modules::reducedEffect == 1 ? 0 : 2;
  // Tested after the step to the next level: arriving at low stops the schedule, while medium and
  // high start it again.
  if (Modules::reducedEffect == 2) {
    if (PlaneHooks::removeCallPlane) PlaneHooks::removeCallPlane(planes);
  } else if (PlaneHooks::callPlaneStart) {
    PlaneHooks::callPlaneStart(planes);
  }
  // What is laid already changes with the level, not only the chunks laid from now on.
  if (TerrainController* track = gameObject()->scene()->FindComponent<TerrainController>()) track->ApplyEffectsLevel();
  ShowValues();
  Modules::SaveSettingValue();
  Modules::PlayAudioClipFree(Modules::audioButton, false);
}

// Runs whenever the slider's value changes, including while the player drags. It has no IsOpen
// test; showing_ is what holds back the changes made by StartShowMessage.
void MessageSetting::SliderSensitivity() {
  if (showing_) return;
  Slider* slider = sliderSensitivity.Get();
  if (!slider) return;
  // Rounded because a float fraction may fall just short: 0.35f times 100 is about 34.999999,
  // which a plain cast would cut to 34.
  Modules::valueSensitivity = Modules::RoundToInt(slider->value() * 100.0);
  // Called after the new value is stored and before it is saved.
  Modules::UpdateValueSensitivity();
  Modules::SaveSettingValue();
}

// The test is against 0 here, so a value other than 0 goes to 0, and 0 goes to 1.
void MessageSetting::ButtonCountryEnemy() {
  if (!IsOpen()) return;
  Modules::countryEnemy = Modules::countryEnemy == 0 ? 1 : 0;
  ShowValues();
  Modules::SaveSettingValue();
  Modules::PlayAudioClipFree(Modules::audioButton, false);
}

void MessageSetting::ButtonCurvedWorld() {
  if (!IsOpen()) return;
  Modules::curvedWorld = Modules::curvedWorld == 1 ? 0 : 1;
  // The horizon object is switched directly, so the view follows at once. AddServicesToScene
  // applies the same rule, active when the setting is 1, when it creates the object.
  if (SceneObject* bend = curvedWorld.Get()) bend->SetActive(Modules::curvedWorld == 1);
  ShowValues();
  Modules::SaveSettingValue();
  Modules::PlayAudioClipFree(Modules::audioButton, false);
}

// Reached from the close button and from Escape in Update. With an animator the box is told to
// play its closing; without one it is hidden on the spot.
void MessageSetting::ButtonCloseMessage() {
  if (!IsOpen()) return;
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  if (auto* anim = GetComponent<DialogAnimator>()) anim->SetTrigger(DialogAnimator::kTriClose);
  else gameObject()->SetActive(false);
}

void MessageSetting::ButtonPrivacyPolicy() {
  if (!IsOpen()) return;
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  // A failure to open the page is reported on the error stream, and the dialog stays as it is.
  if (!device::OpenUrl(privacyPolicyUrl)) std::cerr << "mizzletrek: cannot open " << privacyPolicyUrl << "\n";
}

void MessageSetting::ButtonQuitGame() {
  if (!IsOpen()) return;
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  // The loop ends after this frame; what was saved is written on the way out.
  Engine::Get().Quit();
}

// Hands the visitor the references and the address under fixed names. showing_ and rtl_ are left
// out: they are working state that StartShowMessage sets again.
void MessageSetting::Visit(FieldVisitor& v) {
  v("valueLanguage", valueLanguage);
  v("valueVolumeBG", valueVolumeBG);
  v("valueVolumeAT", valueVolumeAT);
  v("valueReducedEffect", valueReducedEffect);
  v("valueSkyEffect", valueSkyEffect);
  v("valueCountryEnemy", valueCountryEnemy);
  v("valueCurvedWorld", valueCurvedWorld);
  v("iconFlag", iconFlag);
  v("sliderSensitivity", sliderSensitivity);
  v("listLanguages", listLanguages);
  v("curvedWorld", curvedWorld);
  v("callPlane", callPlane);
  v("textTitle", textTitle);
  v("textLanguage", textLanguage);
  v("textBGMusic", textBGMusic);
  v("textAGMusic", textAGMusic);
  v("textLevelEffect", textLevelEffect);
  v("textSkyEffect", textSkyEffect);
  v("textSensitivity", textSensitivity);
  v("textCompetitor", textCompetitor);
  v("textCurvedWorld", textCurvedWorld);
  v("textButtonPrivacyPolicy", textButtonPrivacyPolicy);
  v("textButtonQuitGame", textButtonQuitGame);
  v("privacyPolicyUrl", privacyPolicyUrl);
}

// ---- building ---------------------------------------------------------------------------------------

namespace {

// The height has to hold eight rows and the bottom buttons. The rows start 76 below the top edge
// and end at 76 + 8 * 54 = 508; the buttons take 22 + 54 = 76 from the bottom, so they begin at
// 612 - 76 = 536. That leaves 28 between them, less than another row needs.
constexpr float kCardW = 420, kCardH = 612;
constexpr float kRowH = 54, kRowsTop = -76;  // from the card's top edge
// Size of the control at a row's end. MirrorRows repeats the width as the plain number 156, so a
// change here must be made there too.
constexpr Vector2 kPill{156, 40};

/// A row of the card: its line, its caption (returned) on the left; the control goes on the right.
Text* Row(Transform* card, int index, const char* name, RectTransform** rowOut) {
  // The name must begin with "Row", or MirrorRows will skip the row.
  RectTransform* row = UiFactory::CreateRect(name, card);
  row->anchorMin = {0, 1};
  row->anchorMax = {1, 1};
  row->pivot = {0.5f, 1};
  // The row stretches with the card and is 32 narrower, 16 on each side: 420 - 32 = 388 units
  // wide.
  row->sizeDelta = {-32, kRowH};
  // Rows hang from the card's top edge, so positions grow downwards as negative numbers: index 3
  // gives -76 - 3 * 54 = -238.
  row->anchoredPosition = {0, kRowsTop - kRowH * static_cast<float>(index)};
  // The line is drawn along a row's top edge, so the first row goes without and the lines fall
  // between rows.
  if (index > 0) {
    Image* line = UiFactory::CreateImage("Line", row->transform(), nullptr, kRowLine);
    line->rectTransform()->anchorMin = {0, 1};
    line->rectTransform()->anchorMax = {1, 1};
    line->rectTransform()->pivot = {0.5f, 1};
    line->rectTransform()->sizeDelta = {0, 2};
    line->rectTransform()->anchoredPosition = {0, 0};
    line->raycastTarget = false;
  }
  Text* caption = runui::Label(row->transform(), "Caption", "", 19, kCaption, TextAnchor::kMiddleLeft);
  caption->rectTransform()->Stretch({4, kPill.x + 12, 0, 0});
  // Translations differ in length, so the text may shrink from 19 down to 11 to fit beside the
  // control.
  caption->resizeTextForBestFit = true;
  caption->resizeTextMinSize = 11;
  caption->resizeTextMaxSize = 19;
  *rowOut = row;
  return caption;
}

/// The pill button of a row, with its value label; `knob` adds the sliding knob of a switch.
Button* Pill(RectTransform* row, const char* name, Text** value, bool knob) {
  // Starts with an empty label and the off colour; the value and the final look come when the
  // dialog is shown.
  Button* b = UiFactory::CreateButton(name, row->transform(), kPill, kOff, "", runui::FontOf(FontRole::kA), 18);
  b->rectTransform()->SetAnchored({1, 0.5f}, {0, 0}, kPill);
  // The handlers play Modules::audioButton themselves, so the button's own sound is off to avoid
  // hearing two.
  b->playClickSound = false;
  if (auto* img = b->GetComponent<Image>()) img->sprite = SpriteFactory::RoundedRect(40);
  Text* label = UiFactory::ButtonLabel(b);
  label->color = Color::white();
  label->resizeTextForBestFit = true;
  label->resizeTextMinSize = 10;
  label->resizeTextMaxSize = 18;
  runui::Outline(label, Color(0, 0, 0, 0.25f), 1);
  if (knob) {
    // ShowSwitch looks this child up as "Knob" and gives it its side and size, so neither is set
    // here.
    Image* k = UiFactory::CreateImage("Knob", b->transform(), SpriteFactory::Circle(64), Color::white());
    // The knob lies over the button and would otherwise take the presses meant for it.
    k->raycastTarget = false;
    auto* drop = k->gameObject()->AddComponent<Shadow>();
    drop->effectColor = Color(0, 0, 0, 0.22f);
    drop->effectDistance = {0, -2};
  }
  *value = label;
  return b;
}

// Ties a button to a handler of the dialog. The listener keeps a Ref and looks the dialog up at
// each press, so a press does nothing when the Ref gives null.
template <class F>
void OnClick(Button* b, Ref<MessageSetting> self, F handler) {
  b->AddListener([self, handler] {
    if (MessageSetting* m = self.Get()) (m->*handler)();
  });
}

}  // namespace

MessageSetting* MessageSetting::Build(Transform* parent) {
  using namespace runui;
  // The root covers the whole parent. The dimming is added before the card, so the card is drawn
  // over it.
  RectTransform* root = UiFactory::CreateRect("MesSetting", parent);
  root->Stretch();
  // The component is added before the widgets, because the rows below store their labels in it and
  // the listeners need a Ref to it.
  auto* box = root->gameObject()->AddComponent<MessageSetting>();
  Ref<MessageSetting> self(box);
  DimBehind(root->transform());

  Image* card = Card(root->transform(), "Card", {0.5f, 0.5f}, {0, 0}, {kCardW, kCardH});
  Transform* ct = card->transform();
  box->textTitle = TitleBand(ct, kPurple, kPurpleDeep, 56, "TextTitle", "", 28, 2);

  RectTransform* row = nullptr;
  Text* value = nullptr;

  // Language: the badge and the code; opens the list.
  box->textLanguage = Row(ct, 0, "RowLanguage", &row);
  Button* lang = Pill(row, "ButtonLanguage", &value, false);
  lang->GetComponent<Image>()->color = kBlue;
  // Room on the left for the flag; ShowValues swaps the sides when the language reads right to
  // left.
  value->rectTransform()->Stretch({46, 12, 0, 0});
  box->valueLanguage = value;
  // Has no sprite yet; StartShowMessage sets one or hides the image.
  Image* flag = UiFactory::CreateImage("IconFlag", lang->transform(), nullptr, Color::white());
  flag->rectTransform()->SetAnchored({0, 0.5f}, {5, 0}, {32, 32});
  flag->raycastTarget = false;
  box->iconFlag = flag;
  OnClick(lang, self, &MessageSetting::ButtonLanguageClick);

  // Describes one switch row through pointers to members, so a single loop can create the row,
  // store its caption and value label, and connect its handler.
  struct SwitchRow {
    const char* row;
    const char* button;
    Ref<Text> MessageSetting::*caption;
    Ref<Text> MessageSetting::*value;
    void (MessageSetting::*click)();
  };
  const SwitchRow switches[] = {
      {"RowBGMusic", "ButtonVolumeBG", &MessageSetting::textBGMusic, &MessageSetting::valueVolumeBG,
       &MessageSetting::ButtonVolumeBGClick},
      {"RowActionSound", "ButtonVolumeAT", &MessageSetting::textAGMusic, &MessageSetting::valueVolumeAT,
       &MessageSetting::ButtonVolumeATClick},
  };
  // Row 0 is the language. The running index sets a row's height on the card, so the order of the
  // Row calls below is the order on screen.
  int index = 1;
  for (const SwitchRow& s : switches) {
    box->*s.caption = Row(ct, index++, s.row, &row);
    OnClick(Pill(row, s.button, &value, true), self, s.click);
    box->*s.value = value;
  }

  // The level of effects: three bars beside the level's name.
  box->textLevelEffect = Row(ct, index++, "RowLevelEffect", &row);
  Button* level = Pill(row, "ButtonReducedEffects", &value, false);
  // Bars get just a name and a shape here; ShowLevel finds them as "Bar0" to "Bar2" and sets their
  // place, size and colour.
  for (int i = 0; i < 3; ++i) {
    Image* bar = UiFactory::CreateImage("Bar" + std::to_string(i), level->transform(), SpriteFactory::RoundedRect(8));
    bar->raycastTarget = false;
  }
  box->valueReducedEffect = value;
  OnClick(level, self, &MessageSetting::ButtonReducedEffects);

  // Sky effects: shown, not changed here.
  box->textSkyEffect = Row(ct, index++, "RowSkyEffect", &row);
  Button* sky = Pill(row, "ValueSkyEffect", &value, true);
  // Drawn with a knob like the other switches, but it can't be pressed and gets no handler.
  sky->interactable = false;
  box->valueSkyEffect = value;

  // Sensitivity: a slider.
  box->textSensitivity = Row(ct, index++, "RowSensitivity", &row);
  // Eight units narrower than a pill and set 4 in from the edge, so the 148 wide slider is centred
  // in the column of pills.
  Slider* slider = UiFactory::CreateSlider("SliderSensitivity", row->transform(), {kPill.x - 8, 26},
                                           Color::Hex(0xDADDEA), kPurple);
  slider->rectTransform()->SetAnchored({1, 0.5f}, {-4, 0}, {kPill.x - 8, 26});
  // The value passed in is dropped, as SliderSensitivity reads it from the slider.
  slider->onValueChanged.push_back([self](float) {
    if (MessageSetting* m = self.Get()) m->SliderSensitivity();
  });
  box->sliderSensitivity = slider;

  // A second table, because these two rows come after the slider and the index must already have
  // moved past it.
  const SwitchRow more[] = {
      {"RowCompetitor", "ButtonCountryEnemy", &MessageSetting::textCompetitor, &MessageSetting::valueCountryEnemy,
       &MessageSetting::ButtonCountryEnemy},
      {"RowCurvedWorld", "ButtonCurvedWorld", &MessageSetting::textCurvedWorld, &MessageSetting::valueCurvedWorld,
       &MessageSetting::ButtonCurvedWorld},
  };
  for (const SwitchRow& s : more) {
    box->*s.caption = Row(ct, index++, s.row, &row);
    OnClick(Pill(row, s.button, &value, true), self, s.click);
    box->*s.value = value;
  }

  // The two buttons at the bottom.
  Button* privacy = CandyButton(ct, "ButtonPrivacyPolicy", {184, 54}, kBlue, kBlueDeep, "", 20);
  // Centres 98 either side of the middle with a width of 184 leave 2 * (98 - 92) = 12 between the
  // two buttons. MirrorRows repeats the 98 when it swaps them.
  privacy->rectTransform()->SetAnchored({0.5f, 0}, {-98, 22}, {184, 54});
  privacy->playClickSound = false;
  box->textButtonPrivacyPolicy = UiFactory::ButtonLabel(privacy);
  OnClick(privacy, self, &MessageSetting::ButtonPrivacyPolicy);
  Button* quit = CandyButton(ct, "ButtonQuitGame", {184, 54}, kPink, kPinkDeep, "", 20);
  quit->rectTransform()->SetAnchored({0.5f, 0}, {98, 22}, {184, 54});
  quit->playClickSound = false;
  box->textButtonQuitGame = UiFactory::ButtonLabel(quit);
  OnClick(quit, self, &MessageSetting::ButtonQuitGame);

  Button* close = RoundButton(ct, "ButtonClose", 48, kPink);
  close->rectTransform()->SetAnchored({1, 1}, {10, 10}, {48, 48});
  close->playClickSound = false;
  MakeIcon(close->transform(), "Cross", Icon::kClose, 40)->SetAnchored({0.5f, 0.5f}, {0, 0}, {40, 40});
  OnClick(close, self, &MessageSetting::ButtonCloseMessage);

  auto* anim = root->gameObject()->AddComponent<DialogAnimator>();
  // The box can be opened over a paused run, so its animation must not depend on the game's scaled
  // time.
  anim->useUnscaledTime = true;
  // Hidden once everything is in place; the opener activates it.
  root->gameObject()->SetActive(false);
  return box;
}
