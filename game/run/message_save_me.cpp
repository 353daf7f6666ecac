/*
 * Runs the save-me offer: a countdown in fixed steps during which the player can pay with keys,
 * watch a video or decline. StartShowMessage fills in the numbers and arms the count, and
 * FixedUpdate ends the run when it is used up. mesShow says that the count is running; clickReborn
 * says that the player has accepted, which keeps a later tap on the background from ending the
 * run. A press on the key button is settled at once through HandleReborn, while a finished video
 * comes back through CallReward.
 */
#include "game/run/message_save_me.h"

#include <algorithm>
#include <string>

#include "engine/ui/dialog_animator.h"
#include "engine/ui/image.h"
#include "engine/ui/pulse_effect.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/lang/all_languages.h"
#include "game/run/message_buy_keys.h"
#include "game/run/run_hooks.h"
#include "game/run/run_routines.h"
#include "game/run/run_ui.h"
#include "game/state/modules.h"

using namespace mz;

namespace {
// The reward kind of a save-me video.
constexpr int kRewardSaveMe = 3;
}  // namespace

// Resets the texts and the count but does not switch the box on: it is built hidden, so whoever
// shows it must activate the object too.
void MessageSaveMe::StartShowMessage() {
  runui::SetLangText(textSaveMe, AllLanguages::playSaveMe);
  runui::SetLangText(textSaveMeAds, AllLanguages::playSaveMeAds);
  if (Text* t = totalTextKey.Get()) t->text = std::to_string(Modules::totalKey);
  if (Text* t = textKey.Get()) t->text = std::to_string(Modules::SaveMePrice());
  if (Image* ring = iconCooldown.Get()) ring->fillAmount = 1;
  // The cooldown is turned into a whole number of steps, and FixedUpdate adds one per call.
  totalTime = Modules::SecondsToTimePerFrame(timeCooldown);
  tunTime = 0;
  mesShow = true;
  clickReborn = false;
}

void MessageSaveMe::FixedUpdate() {
  if (!mesShow) return;
  // The limit is tested before the step is added, so the empty ring is held for one step: with
  // totalTime 4 the ring goes to 0.75, 0.5, 0.25 and 0, and the fifth call ends the run. During
  // that last step the press handlers already refuse, as tunTime has reached totalTime.
  if (tunTime >= totalTime) {
    mesShow = false;
    gameObject()->SetActive(false);
    Modules::EndRunSequence();
    return;
  }
  ++tunTime;
  if (Image* ring = iconCooldown.Get())
    ring->fillAmount = std::clamp(1.0f - static_cast<float>(tunTime) / static_cast<float>(std::max(totalTime, 1)), 0.0f, 1.0f);
}

// Puts the offer away without ending the run, as the callers have already settled what comes next.
// Clearing mesShow keeps FixedUpdate from timing the offer out while the closing animation plays.
void MessageSaveMe::Close() {
  if (auto* anim = GetComponent<DialogAnimator>()) anim->SetTrigger(DialogAnimator::kTriClose);
  else gameObject()->SetActive(false);
  mesShow = false;
  tunTime = 0;
}

void MessageSaveMe::ButtonSaveMeClick() {
  // Only a running offer takes a press: a second press on a closing box must not pay twice.
  if (!mesShow || tunTime >= totalTime) return;
  clickReborn = true;
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  // When HandleReborn fails, the not-enough-keys box takes over the decision, which is why the run
  // is not ended here.
  if (!Modules::HandleReborn())
    if (SceneObject* box = Modules::mesNotEnoughKey.Get())
      if (auto* buyKeys = box->GetComponent<MessageBuyKeys>()) buyKeys->StartShowMessage();
  Close();
}

void MessageSaveMe::ButtonSaveMeAdsClick() {
  if (!mesShow || tunTime >= totalTime) return;
  // The count stops but the box stays active: a video may outlast the offer, and
  // HandleClickAdsDone accepts the reward only while the object is active.
  mesShow = false;
  tunTime = 0;
  clickReborn = true;
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  if (RunHooks::showRewardedVideo) RunHooks::showRewardedVideo(kRewardSaveMe);
}

void MessageSaveMe::HandleClickAdsDone() {
  // A video that comes back after the offer is gone finds nothing to revive.
  if (!clickReborn || !gameObject()->activeSelf() || Modules::statusGame != StatusGame::over) return;
  // RebornNow is called directly, as the video stands in for the keys and there is no failure to
  // handle here.
  Modules::RebornNow();
  Close();
}

void MessageSaveMe::CallReward(bool check) {
  if (!check) return;
  mesShow = false;
  tunTime = 0;
  // The conditions are tested after the half second, not now, because the offer or the game state
  // may change meanwhile.
  Invoke(&MessageSaveMe::HandleClickAdsDoneLater, 0.5f);
}

void MessageSaveMe::HandleClickAdsDoneLater() { HandleClickAdsDone(); }

// With check true, as the background sends it, the call is ignored once a save-me has been
// accepted; with false it ends the run regardless.
void MessageSaveMe::PanelOutsideClick(bool check) {
  if (check && clickReborn) return;
  mesShow = false;
  gameObject()->SetActive(false);
  Modules::EndRunSequence();
}

void MessageSaveMe::Visit(FieldVisitor& v) {
  v("iconCooldown", iconCooldown);
  v("textKey", textKey);
  v("totalTextKey", totalTextKey);
  v("timeCooldown", timeCooldown);
  v("mesShow", mesShow);
  v("totalTime", totalTime);
  v("tunTime", tunTime);
  v("clickReborn", clickReborn);
  v("textSaveMe", textSaveMe);
  v("textSaveMeAds", textSaveMeAds);
}

// ---- the box ------------------------------------------------------------------------------------------

MessageSaveMe* MessageSaveMe::Build(Transform* parent, bool withVideo) {
  using namespace runui;
  RectTransform* root = UiFactory::CreateRect(withVideo ? "MesSaveMeFullBox" : "MesSaveMeBox", parent);
  root->Stretch();
  auto* box = root->gameObject()->AddComponent<MessageSaveMe>();
  Ref<MessageSaveMe> self(box);

  // The dim background is the "beside the offer" that declines it; it reaches well past the screen
  // so the opening pop never shows its edge.
  Button* dim = UiFactory::CreateButton("Background", root->transform(), {0, 0}, kDim, "", FontOf(FontRole::kA), 10);
  dim->rectTransform()->Stretch({-480, -480, -480, -480});
  if (auto* img = dim->GetComponent<Image>()) img->sprite = nullptr;
  dim->playClickSound = false;
  dim->AddListener([self] {
    if (MessageSaveMe* m = self.Get()) m->PanelOutsideClick(true);
  });

  // The video variant is 70 taller to hold a second button: SAVE ME moves up from 24 to 96 and the
  // video button takes the place at 24.
  const float height = withVideo ? 410 : 340;
  Image* card = Card(root->transform(), "Card", {0.5f, 0.5f}, {0, 20}, {330, height});
  Transform* ct = card->transform();

  // The ring counts the offer down around the key price.
  const float ringY = height / 2 - 102;
  // ringY is 103 on the 410 card and 68 on the 340 one, the same distance below the top edge, so
  // the extra height all goes to the buttons.
  Image* track = UiFactory::CreateImage("RingTrack", ct, SpriteFactory::Ring(256, 36), Color(kBlue.r, kBlue.g, kBlue.b, 0.18f));
  track->rectTransform()->SetAnchored({0.5f, 0.5f}, {0, ringY}, {170, 170});
  track->raycastTarget = false;
  Image* ring = UiFactory::CreateImage("IconCooldown", ct, SpriteFactory::Ring(256, 36), kBlue);
  ring->rectTransform()->SetAnchored({0.5f, 0.5f}, {0, ringY}, {170, 170});
  ring->type = Image::Type::kFilled;
  // The fill runs counterclockwise from the top, so as fillAmount falls the gap opens clockwise
  // from twelve.
  ring->fillMethod = Image::FillMethod::kRadial360;
  ring->fillOrigin = Image::kRadialTop;
  ring->fillClockwise = false;
  ring->raycastTarget = false;
  box->iconCooldown = ring;
  RectTransform* keyIcon = MakeIcon(ring->transform(), "Key", Icon::kKey, 62);
  keyIcon->SetAnchored({0.5f, 0.5f}, {-18, 6}, {62, 62});
  Text* price = Label(ring->transform(), "TextKey", "1", 44, kInk, TextAnchor::kMiddleLeft);
  price->rectTransform()->SetAnchored({0.5f, 0.5f}, {42, 4}, {80, 60});
  box->textKey = price;

  // Keys owned, under the ring.
  RectTransform* owned = UiFactory::CreateRect("KeysOwned", ct);
  owned->SetAnchored({0.5f, 0.5f}, {0, ringY - 104}, {160, 34});
  RectTransform* smallKey = MakeIcon(owned->transform(), "Key", Icon::kKey, 30);
  smallKey->SetAnchored({0, 0.5f}, {36, 0}, {30, 30});
  Text* total = Label(owned->transform(), "TotalTextKey", "0", 24, kInk, TextAnchor::kMiddleLeft);
  total->rectTransform()->Stretch({72, 0, 0, 0});
  box->totalTextKey = total;

  Button* save = CandyButton(ct, "ButtonSaveMe", {250, 62}, kGreen, kGreenDeep, "SAVE ME", 28);
  save->rectTransform()->SetAnchored({0.5f, 0}, {0, withVideo ? 96.0f : 24.0f}, {250, 62});
  // ButtonSaveMeClick plays audioButton itself, so the button's own click sound is off to avoid
  // hearing two.
  save->playClickSound = false;
  save->gameObject()->AddComponent<PulseEffect>();
  save->AddListener([self] {
    if (MessageSaveMe* m = self.Get()) m->ButtonSaveMeClick();
  });
  box->textSaveMe = UiFactory::ButtonLabel(save);
  if (withVideo) {
    Button* video = CandyButton(ct, "ButtonSaveMeAds", {250, 58}, kPurple, kPurpleDeep, "FREE", 26);
    video->rectTransform()->SetAnchored({0.5f, 0}, {0, 24}, {250, 58});
    video->playClickSound = false;
    video->AddListener([self] {
      if (MessageSaveMe* m = self.Get()) m->ButtonSaveMeAdsClick();
    });
    box->textSaveMeAds = UiFactory::ButtonLabel(video);
  }

  root->gameObject()->AddComponent<DialogAnimator>();
  root->gameObject()->SetActive(false);
  return box;
}
