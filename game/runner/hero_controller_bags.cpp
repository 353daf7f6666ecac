// The runner's side of a bag delivery: a courier hands the bag over (a clip that looks back and
// takes it), the runner carries it, and running through the delivery point pays the prize and
// starts the next cycle. The cycle itself is BagController's.
#include "engine/audio/sound_effects.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "game/lang/all_languages.h"
#include "game/runner/bag_content.h"
#include "game/runner/bag_controller.h"
#include "game/runner/hero_controller.h"
#include "game/state/debug_controller.h"
#include "game/state/modules.h"

namespace {

void PlayRunMusic(const Modules::AudioClipRef& clip) {
  mz::Camera* cam = mz::Camera::main();
  if (cam && clip) Modules::PlayAudioClipLoop(clip, cam->gameObject(), true, false);
}

}  // namespace

void HeroController::SetTakeBag(const Modules::MaterialRef& materBag) {
  bagcontent::PaintBag(myBagTake.Get(), materBag);
  bagcontent::PaintBag(myBagUse.Get(), materBag);
  if (mz::SceneObject* b = myBagTake.Get()) b->SetActive(true);
  if (mz::SceneObject* b = myBagUse.Get()) b->SetActive(false);

  // The ride's own hand-over clip where it has one; on foot (and for rides without one) the free one.
  const Clip* clip = &aniTakeBagFree;
  if (Modules::useBoat || OnHoverbikeBoard()) {
    if (aniTakeBagHoverbike) clip = &aniTakeBagHoverbike;
  } else if (OnHoverboard() && aniTakeBagHoverboard) {
    clip = &aniTakeBagHoverboard;
  }
  CallAniNew(*clip, TypeAniRun::takeBag, false, 0.5f, 0, -1);

  const Modules::AudioClipList& tunes = bagcontent::DeliveryTunes();
  if (!tunes.empty())
    PlayRunMusic(tunes[static_cast<size_t>(mz::Random::Range(0, static_cast<int>(tunes.size())))]);
  if (!audioJumpJumper) audioJumpJumper = std::const_pointer_cast<mz::AudioClip>(mz::SoundEffectClip(mz::SoundEffect::kSwipeUp));
  Modules::PlayAudioClipFree(audioJumpJumper, false);
  useBag = true;
  takeBag = true;
}

void HeroController::CheckFinishTakeBag() {
  if (!takeBag) return;
  if (mz::SceneObject* b = myBagTake.Get()) b->SetActive(false);
  if (mz::SceneObject* b = myBagUse.Get()) b->SetActive(true);
  Modules::lockControll = false;
  takeBag = false;
}

void HeroController::DropBag() {
  useBag = false;
  takeBag = false;
  if (mz::SceneObject* b = myBagTake.Get()) b->SetActive(false);
  if (mz::SceneObject* b = myBagUse.Get()) b->SetActive(false);
}

void HeroController::SetDoneBag() {
  DropBag();
  if (BagController* cycle = BagController::Find()) cycle->ResetBag();
  PlayRunMusic(Modules::useDouble ? Modules::audioDiamondFrenzy : Modules::audioBackgrond);
}

void HeroController::DeliverBag(mz::SceneObject* point) {
  DebugController::Log("thuc hien thuong sau khi giao hang thanh cong");
  SetDoneBag();
  const int prize = mz::Random::Range(200, 500);
  Modules::BonusMissionsChallenge(0, AllLanguages::Text(AllLanguages::playDeliveryComplete, Modules::indexLanguage),
                                  prize, mz::Vector3::zero(), false);
  if (point) mz::Destroy(point);
}
