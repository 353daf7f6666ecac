/*
 * Decides at the start of a pass whether a pickup takes part, then runs it frame by frame until it
 * is collected or left behind. CallStart checks the delivery, tutorial, game status, flight and
 * chance in that order, and sets startNow only for a pickup that gets through them all. Update
 * does nothing without startNow. It turns and moves the pickup, plays its sound, and hands coins
 * and high pickups to UpdateShowItems until their children are revealed. Game-wide state is read
 * from Modules on each call, so a flight item picked up in mid-pass changes what is revealed from
 * the next frame on.
 */
#include "game/objects/item_information.h"

#include <cmath>

#include "engine/audio/audio_library.h"
#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"
#include "game/objects/barrier_controller.h"
#include "game/objects/high_items_controller.h"
#include "game/state/modules.h"
#include "game/state/task_data.h"

using namespace mz;

namespace {

// A barrel that passes the runner counts as dodged for these tasks.
struct DodgeTask {
  int index;
  float target;
};
// Each pair is a task index and its target. One barrel left behind adds 1 to tasks 37, 40 and 97,
// whose targets are 10, 30 and 200.
constexpr DodgeTask kBarrelDodgeTasks[] = {{37, 10}, {40, 30}, {97, 200}};

// Sideways reach of the reveal and of the approach sound.
constexpr float kNearSideways = 50;

float RunnerZ() {
  SceneObject* runner = Modules::mainCharacter.Get();
  return runner ? runner->transform().position().z : 0.0f;
}

}  // namespace

bool FlyingItemInUse() { return Modules::useRocket || Modules::useCable || Modules::useJetBall; }

void ItemInformation::Awake() {
  // A clip that is already set wins over the name; the library is searched only when there is a
  // name and no clip.
  if (!audioPlay && !audioPlayName.empty())
    audioPlay = std::const_pointer_cast<AudioClip>(AudioLibrary::Find(audioPlayName));
}

void ItemInformation::Hide() { gameObject()->SetActive(false); }

// ---- the pass ---------------------------------------------------------------------------------

void ItemInformation::CallStart() {
  // 1. A delivery's final stretch shows only its delivery point; the tutorial only traps and
  //    sound markers.
  if (Modules::useTakeBag && typeItem != TypeItems::endBag) return Hide();
  // The returns up to the chance check start neither objectOther nor objectMore, so a pickup ruled
  // out here brings no replacement.
  if (Modules::gameGuide == "YES" && typeItem != TypeItems::trap && typeItem != TypeItems::playAudio)
    return Hide();

  // 2. Outside a run the stretch ahead of the runner stays clear, so a run starts on an empty track
  //    and the menu's runner stands in the open.
  if (Modules::statusGame != StatusGame::play && typeItem != TypeItems::playAudio) {
    switch (Modules::statusGame) {
      case StatusGame::bonusEffect:
        // With useBonus set, the bonus effect keeps pickups at every distance; without it the
        // clear stretch of the menu applies.
        if (Modules::useBonus) break;
        [[fallthrough]];
      case StatusGame::menu:
      case StatusGame::start:
      case StatusGame::flyScene:
        // A pickup with its own speed needs a longer clear stretch: at speedMove -0.5 it is hidden
        // up to rangeTakeOff + 50.
        if (transform()->position().z <= Modules::rangeTakeOff + 100.0f * std::fabs(speedMove)) return Hide();
        break;
      default:
        return Hide();
    }
  }

  // 3. In flight only what can be met up there stays.
  if (FlyingItemInUse() && !heightItem && typeItem != TypeItems::trap && typeItem != TypeItems::endBag)
    return Hide();

  // 4. Tokens without anything to collect.
  if (typeItem == TypeItems::missions && Modules::dataMissionsUse.empty()) return Hide();
  if (typeItem == TypeItems::challenge && Modules::dataChallengeUse.empty()) return Hide();

  // 5. The chance of the pass.
  if (Random::Range(0, 100) >= percentShow) {
    // With percentShow 30, a draw of 29 keeps the pickup, while a draw of 30 hides it and starts
    // objectOther in its place.
    CallStartObject(objectOther);
    return Hide();
  }
  CallStartObject(objectMore);
  if (typeItem == TypeItems::coin || heightItem) {
    // The object itself stays active so that Update keeps running; only its children wait for
    // UpdateShowItems.
    for (int i = 0; i < gameObject()->childCount(); ++i) gameObject()->GetChild(i)->SetActive(false);
    checkShowItems = true;
  } else if (typeItem == TypeItems::challenge) {
    // The number of entries collected so far is also the index of the next one needed: with 2
    // collected, the token carries listTextRequire[2]. Once all are collected the token hides.
    const size_t n = Modules::listTextColect.size();
    if (n >= Modules::listTextRequire.size()) return Hide();
    valueText = Modules::listTextRequire[n];
    indexText = static_cast<int>(n);
    SceneObject* model = nullptr;
    for (const ListChallengeClass& c : Modules::listChallenge)
      if (c.value == valueText) {
        model = c.model.Get();
        break;
      }
    // A challenge token without a model has nothing to show and is dropped, whereas a mission
    // token below keeps the model it already has.
    if (!ReplaceMesh(model)) return Hide();
  } else if (typeItem == TypeItems::missions) {
    const int i = Modules::indexItemMissions;
    if (i >= 0 && static_cast<size_t>(i) < Modules::listMissions.size())
      ReplaceMesh(Modules::listMissions[static_cast<size_t>(i)].model.Get());
  }
  playedAudio = false;
  startNow = true;
}

bool ItemInformation::ReplaceMesh(SceneObject* model) {
  // Checked before the old model is destroyed, so a call without a model leaves the pickup as it
  // was.
  if (!model) return false;
  if (SceneObject* old = meshShow.Get()) Destroy(old);
  SceneObject* copy = Instantiate(model, &gameObject()->transform());
  copy->transform().SetLocalPosition(Vector3::zero());
  copy->SetActive(true);
  meshShow = copy;
  return true;
}

void ItemInformation::CallStartObject(const std::vector<Ref<SceneObject>>& listObject) {
  StartTrackObjects(listObject);
}

void ItemInformation::ResetItem() {
  // Update ignores the pickup from here until CallStart lets it in again.
  startNow = false;
  playedAudio = false;
  transform()->SetLocalRotation(Quaternion::identity());
  if (SceneObject* mesh = meshShow.Get()) mesh->transform().SetLocalRotation(Quaternion::identity());
}

// ---- every frame ------------------------------------------------------------------------------

void ItemInformation::UpdateCoinLook() {
  // Work is done only when the double state differs from the look worn. The look is marked as
  // changed only once a renderer is found, so a coin without one tries again next frame.
  if (Modules::useDouble == lookDouble_ || !Modules::matCoinDouble) return;
  SceneObject* mesh = meshShow.Get();
  auto* r = mesh ? mesh->GetComponent<mz::MeshRenderer>() : nullptr;
  if (!r) return;
  lookDouble_ = Modules::useDouble;
  if (lookDouble_) {
    // The coin's own mesh and material must be saved before they are overwritten, because the
    // other branch restores them from here.
    ownMesh_ = r->mesh();
    ownMaterial_ = r->sharedMaterial(0);
    if (Modules::mesCoinDouble) r->SetMesh(Modules::mesCoinDouble);
    r->SetSharedMaterial(0, Modules::matCoinDouble);
  } else {
    if (ownMesh_) r->SetMesh(ownMesh_);
    if (ownMaterial_) r->SetSharedMaterial(0, ownMaterial_);
  }
}

void ItemInformation::Update() {
  if (!startNow) return;
  if (typeItem == TypeItems::coin) UpdateCoinLook();
  SceneObject* mesh = meshShow.Get();
  if (mesh && mesh->activeSelf() && typeItem != TypeItems::challenge)
    mesh->transform().Rotate({0, speedRotate * static_cast<float>(Time::deltaTime), 0});

  if (Modules::statusGame == StatusGame::play) {
    Vector3 p = transform()->position();
    if (speedMove != 0 && p.z <= Modules::rangeRunObj) {
      // Pickups keep to the base speed: a boost of the world does not hurry them.
      Vector3 local = transform()->localPosition();
      // At speedMove -0.5 and speedGame 1 this adds -25 units per second along local z.
      local.z += static_cast<float>(Time::deltaTime) * speedMove * Modules::speedGame * 50.0f;
      transform()->SetLocalPosition(local);
      // The position is read again because the sound and the end of the pass are judged by where
      // the pickup is after its move.
      p = transform()->position();
    }
    if (!playedAudio && p.z <= Modules::rangeShowCoin && std::fabs(p.x) < kNearSideways) {
      // Marked even when there is no clip, so the check is made once per pass.
      playedAudio = true;
      if (audioPlay) Modules::PlayAudioClipFree(audioPlay, false);
    }
    if (p.z <= -Modules::rangeHireBack) {
      if (typeItem == TypeItems::boomTNT)
        for (const DodgeTask& t : kBarrelDodgeTasks) TaskData::HandleTask(t.index, 1, t.target);
      startNow = false;
      return Hide();
    }
  }
  if (checkShowItems) UpdateShowItems();
}

void ItemInformation::UpdateShowItems() {
  const bool up = Modules::useJumper || FlyingItemInUse();
  // A high pickup needs the jumper or a flight item, an ordinary coin needs the absence of a
  // flight item. With only the jumper in use, both kinds can be revealed.
  if (heightItem ? !up : FlyingItemInUse()) return;
  const Vector3 p = transform()->position();
  // Too far ahead, too far sideways, or level with or behind the runner: checkShowItems stays set
  // and the test is repeated next frame.
  if (p.z > Modules::rangeShowCoin || std::fabs(p.x) >= kNearSideways || p.z <= RunnerZ()) return;
  if (Modules::reducedEffect < 2 && Modules::statusGame == StatusGame::play)
    if (HighItemsController* effects = HighItemsController::Find()) effects->PlayEffectCoin(gameObject());
  for (int i = 0; i < gameObject()->childCount(); ++i) gameObject()->GetChild(i)->SetActive(true);
  checkShowItems = false;
}

void ItemInformation::Visit(FieldVisitor& v) {
  v("typeItem", typeItem);
  v("percentShow", percentShow);
  v("speedMove", speedMove);
  v("objectOther", objectOther);
  v("objectMore", objectMore);
  v("pointFllow", pointFllow);
  v("meshShow", meshShow);
  v("speedRotate", speedRotate);
  v("heightItem", heightItem);
  // The stored key "audioPlay" holds the clip's name, which Awake turns into the clip.
  v("audioPlay", audioPlayName);
  v("playedAudio", playedAudio);
  v("valueText", valueText);
  v("indexText", indexText);
  v("checkShowItems", checkShowItems);
  v("startNow", startNow);
}
