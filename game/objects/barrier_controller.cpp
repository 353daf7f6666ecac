#include "game/objects/barrier_controller.h"

#include <cmath>
#include <memory>

#include "engine/audio/audio_library.h"
#include "engine/audio/sound_effects.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"
#include "game/objects/item_information.h"
#include "game/state/modules.h"
#include "game/state/task_data.h"

using namespace mz;

namespace {

// The dodging tasks an obstacle reports once it is behind the runner.
struct DodgeTask {
  int index;
  float target;
};
constexpr DodgeTask kBarrierTasks[] = {{14, 20}, {63, 80}, {133, 80}, {149, 100}};
constexpr DodgeTask kTrainTask = {115, 4000};

// How close the runner must be, in height and sideways, for the warning to sound at all.
constexpr float kWarnHeight = 7;
constexpr float kWarnSide = 5;
// Once the run is over, an obstacle behind the runner in its lane hides, so the knock-back of the
// crash cannot slide it back into the runner.
constexpr float kOverSide = 1.5f;
// Obstacles this short are hidden while a flight item carries the runner over the track.
constexpr float kShortWhileFlying = 3;

bool FlightItemInUse() { return Modules::useRocket || Modules::useCable || Modules::useJetBall; }

}  // namespace

void BarrierController::Awake() {
  if (!audioHorn && !audioHornName.empty())
    audioHorn = std::const_pointer_cast<AudioClip>(AudioLibrary::Find(audioHornName));
  // Warning lights belong to trains; a train template that names no sound of its own sounds the horn.
  if (!audioHorn && listLights)
    audioHorn = std::const_pointer_cast<AudioClip>(SoundEffectClip(SoundEffect::kHorn));
}

float BarrierController::NearEnd() const { return transform()->position().z - 0.5f * lengthBarrier; }

float BarrierController::ClearZone() const { return Modules::rangeTakeOff + 100.0f * std::fabs(speedMove); }

void BarrierController::Hide() { gameObject()->SetActive(false); }

// ---- the pass ---------------------------------------------------------------------------------

void BarrierController::CallStart() {
  if (Modules::useTakeBag || Modules::gameGuide == "YES") {
    Hide();
    return;
  }
  switch (Modules::statusGame) {
    case StatusGame::play:
      break;
    case StatusGame::bonusEffect:
      if (Modules::useBonus) break;
      [[fallthrough]];
    case StatusGame::menu:
    case StatusGame::start:
    case StatusGame::flyScene:
      // A run, and the track after a flight between scenes, start on a stretch free of obstacles.
      if (NearEnd() <= ClearZone()) {
        Hide();
        return;
      }
      break;
    case StatusGame::pause:
    case StatusGame::over:
    case StatusGame::stop:
      Hide();
      return;
  }
  if (FlightItemInUse() && lengthBarrier <= kShortWhileFlying) {
    Hide();
    return;
  }
  if (Random::Range(0, 100) < percentShow) {
    CallStartObject(objectMore);
    if (SceneObject* lights = listLights.Get()) lights->SetActive(false);
    statusPlay = false;
    startNow = true;
    if (!listMaterials.empty()) ApplyLivery();
  } else {
    CallStartObject(objectOther);
    Hide();
  }
}

void BarrierController::ApplyLivery() {
  const Modules::MaterialList& liveries = Modules::listMaterTrain;
  if (liveries.empty()) return;
  const Modules::MaterialRef& livery = liveries[static_cast<size_t>(Random::Range(0, static_cast<int>(liveries.size())))];
  if (!livery) return;
  for (const Ref<SceneObject>& ref : listMaterials) {
    SceneObject* o = ref.Get();
    MeshRenderer* r = o ? o->GetComponent<MeshRenderer>() : nullptr;
    // A carriage paints its livery on its second part; a renderer without one has nowhere to show it.
    if (!r || r->materialCount() < 2) continue;
    // Every carriage of one livery shares the livery's material, so they draw together.
    r->SetSharedMaterial(1, livery);
  }
}

void BarrierController::CallStartObject(const std::vector<Ref<SceneObject>>& listObject) {
  StartTrackObjects(listObject);
}

// ---- every frame ------------------------------------------------------------------------------

void BarrierController::Update() {
  if (startNow && Modules::statusGame == StatusGame::play) {
    float near = NearEnd();
    if (near <= Modules::rangeRunObj && speedMove != 0) {
      Vector3 p = transform()->localPosition();
      p.z += Time::deltaTime * speedMove * Modules::speedGameNow * 50.0f;
      transform()->SetLocalPosition(p);
      near = NearEnd();
    }
    if (near <= -lengthBarrier - Modules::rangeHireBack - farMoreHide) {
      CountDodged();
      Hide();
      return;
    }
    if (!statusPlay && near <= distancePlay) {
      statusPlay = true;
      DecideWarning();
    }
    return;
  }
  if (Modules::statusGame != StatusGame::over) return;
  if (SceneObject* runner = Modules::mainCharacter.Get()) {
    Vector3 p = transform()->position();
    if (p.z + 0.5f * lengthBarrier + farMoreHide < 0 && std::fabs(runner->transform().position().x - p.x) < kOverSide)
      Hide();
  }
}

void BarrierController::DecideWarning() {
  // Decided once per pass: a runner who moves into the lane later hears nothing.
  SceneObject* runner = Modules::mainCharacter.Get();
  if (!runner) return;
  Vector3 me = transform()->position();
  Vector3 hero = runner->transform().position();
  if (std::fabs(hero.y - me.y) >= kWarnHeight || std::fabs(hero.x - me.x) >= kWarnSide) return;
  if (Random::Range(0, 100) >= percentPlay) return;
  if (audioHorn) Modules::PlayAudioClipFree(audioHorn, false);
  if (SceneObject* lights = listLights.Get()) lights->SetActive(true);
}

void BarrierController::CountDodged() {
  SceneObject* o = gameObject();
  if (o->CompareTag("Barrier")) {
    for (const DodgeTask& t : kBarrierTasks) TaskData::HandleTask(t.index, 1, t.target);
  } else if (o->CompareTag("MonoTrain") || o->CompareTag("GroundTrain")) {
    TaskData::HandleTask(kTrainTask.index, 1, kTrainTask.target);
  }
}

// ---- shared restart rules ---------------------------------------------------------------------

void StartTrackObjects(const std::vector<Ref<SceneObject>>& listObject) {
  for (const Ref<SceneObject>& ref : listObject) {
    SceneObject* o = ref.Get();
    if (!o) continue;
    o->SetActive(true);
    if (RestartTrackObject(o)) continue;
    // A plain group: every child is a pickup.
    for (int i = 0; i < o->childCount(); ++i) {
      SceneObject* child = o->GetChild(i);
      child->SetActive(true);
      if (auto* item = child->GetComponent<ItemInformation>()) item->CallStart();
    }
  }
}

bool RestartTrackObject(SceneObject* o) {
  if (auto* barrier = o->GetComponent<BarrierController>()) {
    barrier->CallStart();
    return true;
  }
  if (auto* item = o->GetComponent<ItemInformation>()) {
    item->CallStart();
    return true;
  }
  return false;
}

void BarrierController::Visit(FieldVisitor& v) {
  v("lengthBarrier", lengthBarrier);
  v("percentShow", percentShow);
  v("speedMove", speedMove);
  v("objectOther", objectOther);
  v("objectMore", objectMore);
  v("farMoreHide", farMoreHide);
  v("listLights", listLights);
  v("audioHorn", audioHornName);
  v("percentPlay", percentPlay);
  v("distancePlay", distancePlay);
  v("statusPlay", statusPlay);
  v("startNow", startNow);
  v("listMaterials", listMaterials);
}
