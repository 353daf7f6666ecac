// The track streamer: start, the menu reset, laying chunks, the speed ramp and the resume point.
// The frame step is in terrain_controller_frame.cpp, the scene switches in
// terrain_controller_scenes.cpp.
#include "game/track/terrain_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/ui/text.h"
#include "game/objects/high_items_controller.h"
#include "game/track/create_pool_terrains.h"
#include "game/track/modules_track.h"
#include "game/track/terrain_code_list.h"
#include "game/track/terrain_information.h"

using namespace mz;

namespace {

float ChunkZ(const TerrainInformation* t) { return t->transform()->position().z; }

}  // namespace

void TerrainController::Start() {
  Pool();
  originMaxShowFront = maxShowTerrainFront;
  originMaxShowBack = maxShowTerrainBack;
  Ref<TerrainController> self(this);
  Modules::getPointRunTerrain = [self]() -> std::optional<Modules::TerrainResumePoint> {
    if (TerrainController* t = self.Get()) return t->GetPointRunTerrain();
    return std::nullopt;
  };
  HighItemsController::lastLaidChunk = [self]() -> SceneObject* {
    TerrainController* t = self.Get();
    if (!t || t->listShowTerrain.empty() || !t->listShowTerrain.back()) return nullptr;
    return t->listShowTerrain.back()->gameObject();
  };
}

void TerrainController::OnDestroy() {
  // The hooks must not outlive the track they ask.
  Modules::getPointRunTerrain = nullptr;
  HighItemsController::lastLaidChunk = nullptr;
}

CreatePoolTerrains* TerrainController::Pool() {
  if (!poolTerrains)
    if (SceneObject* holder = Modules::poolTerrains.Get()) poolTerrains = holder->GetComponent<CreatePoolTerrains>();
  return poolTerrains.Get();
}

const std::vector<Ref<TerrainInformation>>* TerrainController::PoolNow() const {
  const CreatePoolTerrains* pool = poolTerrains.Get();
  const ListUseTerrain* use = pool ? pool->Pool(indexScenesNow) : nullptr;
  return use ? &use->listTerrain : nullptr;
}

bool TerrainController::IsNormalScene(int indexScene) const {
  return std::find(listIndexScenesNormal.begin(), listIndexScenesNormal.end(), indexScene) != listIndexScenesNormal.end();
}

void TerrainController::HideLaidChunks() {
  for (const Ref<TerrainInformation>& t : listShowTerrain)
    if (t) t->gameObject()->SetActive(false);
  listShowTerrain.clear();
}

// ---- the menu reset -----------------------------------------------------------------------------

void TerrainController::ResetTerrain() {
  CancelInvoke(&TerrainController::UpdateSpeedBack);
  CancelInvoke(&TerrainController::UpdateSpeedMap);
  oldIndexScenesNow = -1;
  ApplySceneLook(SceneLook::normal, true);
  maxShowTerrainFront = originMaxShowFront;
  maxShowTerrainBack = originMaxShowBack;

  indexScenesNow = Modules::indexTypeTerrain;
  runCodeTerrain = Modules::indexRunTerrain;
  pointCodeTerrain = Modules::pointRunTerrain;
  listCodeTerrain = Modules::listCodeTerrain;
  runFront = 1;
  // A saved point from other content (or edited by hand) falls back to the start of a normal scene.
  if (!IsNormalScene(indexScenesNow) && !listIndexScenesNormal.empty()) {
    indexScenesNow = listIndexScenesNormal.front();
    runCodeTerrain = 0;
    listCodeTerrain.clear();
  }
  if (runCodeTerrain < 0) runCodeTerrain = 0;
  if (!std::isfinite(pointCodeTerrain) || std::fabs(pointCodeTerrain) > 1000) pointCodeTerrain = 0;

  Pool();
  HideLaidChunks();
  for (int i = 0; i < maxShowTerrainFront; ++i) AddNewTerrain(false);

  Invoke(&TerrainController::UpdateSpeedMap, timeChangeSpeed);
  indexMarkPoint = 0;
  changeScoreTop = false;
  if (mz::Text* world = Modules::textWorldScore.Get())
    if (SceneObject* group = world->gameObject()->parentObject()) group->SetActive(true);
}

// ---- laying a chunk -----------------------------------------------------------------------------

void TerrainController::AddNewTerrain(bool handleSafe) {
  // A pool entry without an instance (or one already laid, which only broken content gives) is
  // passed over, so bad data costs a chunk of variety instead of the track.
  const auto* pool = PoolNow();
  const size_t tries = pool ? pool->size() + 1 : 0;
  for (size_t attempt = 0; attempt < tries; ++attempt)
    if (LayOne(handleSafe)) return;
}

bool TerrainController::LayOne(bool handleSafe) {
  const auto* poolPtr = PoolNow();
  if (!poolPtr || poolPtr->empty()) return true;
  const std::vector<Ref<TerrainInformation>>& pool = *poolPtr;
  const int length = static_cast<int>(pool.size());

  // 1. End of the scene: a normal scene repeats; a bonus road or temple run ends in open air.
  if (runCodeTerrain >= length) {
    if (Modules::useBonus || Modules::useTemple) return true;
    runCodeTerrain = 0;
  }
  // 2. The run-back of a bonus road has laid its first chunk.
  if (runCodeTerrain < 0) {
    EndRunBack(handleSafe);
    return true;
  }
  // 3. The tutorial cycles over the first chunks of the scene.
  if (Modules::gameGuide == "YES" && runCodeTerrain >= maxShowTerrainFront) runCodeTerrain = 0;

  // 4. The pool index: the chunk of this position, or one of its substitutes.
  int k = runCodeTerrain;
  if (runFront >= 1) {
    const TerrainInformation* base = pool[static_cast<size_t>(runCodeTerrain)].Get();
    static const std::vector<std::string> kNone;
    const std::vector<std::string>& subs = base ? base->listTerrainRan : kNone;
    int choice = -1;
    if (!listCodeTerrain.empty()) {
      // Replay: the first code is used up whether it names a substitute or not.
      std::vector<std::string> codes = SplitTerrainCodes(listCodeTerrain);
      if (!subs.empty()) {
        auto it = std::find(subs.begin(), subs.end(), codes.front());
        if (it != subs.end()) choice = static_cast<int>(it - subs.begin());
      }
      codes.erase(codes.begin());
      listCodeTerrain = JoinTerrainCodes(codes);
    } else {
      int r = Random::Range(0, 100);
      if (base && r < base->percentRan && !subs.empty()) choice = Random::Range(0, static_cast<int>(subs.size()));
    }
    if (choice >= 0) {
      // The window skipped holds the chunks about to be laid next, so a substitute taken from the
      // pool has always been hidden again before its own turn comes.
      const std::string& code = subs[static_cast<size_t>(choice)];
      auto usable = [&](int i) {
        const TerrainInformation* t = pool[static_cast<size_t>(i)].Get();
        return t && t->codeTerrain == code && !t->gameObject()->activeSelf();
      };
      int found = -1;
      for (int i = 0; i < runCodeTerrain && found < 0; ++i)
        if (usable(i)) found = i;
      for (int i = runCodeTerrain + maxShowTerrainFront; i < length && found < 0; ++i)
        if (usable(i)) found = i;
      if (found >= 0) k = found;
    }
  }

  TerrainInformation* chunk = pool[static_cast<size_t>(k)].Get();
  if (!chunk || chunk->gameObject()->activeSelf()) {
    runCodeTerrain += runFront >= 1 ? 1 : -1;
    return false;
  }

  // 5. Position: abutting the last laid chunk, or at the resume point.
  float z = pointCodeTerrain;
  if (!listShowTerrain.empty())
    if (const TerrainInformation* last = listShowTerrain.back().Get())
      z = ChunkZ(last) + runFront * 0.5f * last->lengthTerrain + runFront * 0.5f * chunk->lengthTerrain;
  chunk->transform()->SetPosition({0, 0, z});
  chunk->gameObject()->SetActive(true);

  // 6. The water-fog plane follows the chunks that want it, and lingers for one chunk after them.
  if (SceneObject* fog = fakeFogWater.Get(); Modules::reducedEffect >= 1) {
    if (fog && fog->activeSelf()) fog->SetActive(false);
  } else if (chunk->fakeFogWater) {
    if (fog) {
      Vector3 p = fog->transform().position();
      fog->transform().SetPosition({p.x, chunk->highFogWater, p.z});
      fog->SetActive(true);
    }
    checkFakeWaterBefore = true;
  } else if (checkFakeWaterBefore) {
    checkFakeWaterBefore = false;
  } else if (fog) {
    fog->SetActive(false);
  }

  // 7. Bring the chunk's objects back and count it as laid.
  chunk->Restart(handleSafe);
  listShowTerrain.emplace_back(chunk);
  Modules::waterTerrain = chunk->isWaterTerrain;

  // 8.
  runCodeTerrain += runFront >= 1 ? 1 : -1;
  return true;
}

void TerrainController::EndRunBack(bool handleSafe) {
  runCodeTerrain = static_cast<int>(listShowTerrain.size());
  std::reverse(listShowTerrain.begin(), listShowTerrain.end());
  CancelInvoke(&TerrainController::UpdateSpeedBack);
  Modules::speedGame = oldSpeedGame;
  Modules::startBonusRoad = true;
  runFront = 1;
  AddNewTerrain(handleSafe);
  ShowTextEffect(Modules::textRoadBonus);
}

// ---- world speed --------------------------------------------------------------------------------

void TerrainController::ResetRunSpeed() {
  Modules::maxSpeedGame = Modules::maxSpeedOrigin;
  Modules::speedGame = 0.75f;
  Modules::speedAddMoreUse = 1;
}

void TerrainController::SlowDown(float multiplier) { Modules::speedAddMoreUse = multiplier; }

void TerrainController::RemoveSlowDown() {
  if (Modules::speedAddMoreUse < 1) Modules::speedAddMoreUse = 1;
}

void TerrainController::ClearSpeedMultiplier() { Modules::speedAddMoreUse = 1; }

void TerrainController::SetFlightMultiplier(float multiplier) { Modules::speedAddMoreUse = multiplier; }

void TerrainController::SetItemBaseSpeed(float speed) { Modules::speedGame = speed; }

void TerrainController::RaiseSpeedTo(float floor) {
  if (Modules::speedGame < floor) Modules::speedGame = floor;
}

void TerrainController::UpdateSpeedMap() {
  if (Modules::statusGame == StatusGame::play) {
    if (Modules::speedGame > Modules::maxSpeedGame) {
      Modules::speedGame = Modules::maxSpeedGame;
      return;  // the ramp is done until the next reset
    }
    Modules::speedGame += stepSpeedMove;
  }
  Invoke(&TerrainController::UpdateSpeedMap, timeChangeSpeed);
}

// ---- resume point -------------------------------------------------------------------------------

Modules::TerrainResumePoint TerrainController::GetPointRunTerrain() {
  Modules::TerrainResumePoint point;
  const auto* pool = PoolNow();
  if (!IsNormalScene(indexScenesNow) || !pool) {
    point.listCodeTerrain = listCodeTerrain;
    return point;
  }
  const int length = static_cast<int>(pool->size());
  point.indexType = static_cast<float>(indexScenesNow);
  int y = runCodeTerrain - maxShowTerrainFront;  // the pool index of listShowTerrain[0]
  if (y < 0) y += Modules::gameGuide == "YES" ? maxShowTerrainFront : length;
  point.pointHero = getGroundNear ? getGroundNear() : 0.0f;
  listCodeTerrain.clear();

  const TerrainInformation* first = listShowTerrain.empty() ? nullptr : listShowTerrain[0].Get();
  const TerrainInformation* second = listShowTerrain.size() < 2 ? nullptr : listShowTerrain[1].Get();
  if (listShowTerrain.size() < 2 || !first || !second ||
      (first->supportMenu &&
       (second->supportMenu || ChunkZ(second) >= destanShowMore + 0.5f * second->lengthTerrain))) {
    point.pointRun = first ? ChunkZ(first) : 0.0f;
    GetListCodeTerrainNow();
  } else if (first->supportMenu) {
    // The next chunk may not lie under the menu and is close: the first one is laid at the runner.
    point.pointRun = 0;
    point.pointHero = 0;
    GetListCodeTerrainNow();
  } else {
    // Back to the nearest earlier chunk that may lie under the menu; nothing to replay.
    int found = -1;
    for (int i = std::min(y, length) - 1; i >= 0 && found < 0; --i)
      if (const TerrainInformation* t = (*pool)[static_cast<size_t>(i)].Get(); t && t->supportMenu) found = i;
    y = found;
    point.pointRun = 0;
    point.pointHero = 0;
  }
  point.indexRun = static_cast<float>(y);
  point.listCodeTerrain = listCodeTerrain;
  return point;
}

void TerrainController::GetListCodeTerrainNow() {
  std::vector<std::string> codes = SplitTerrainCodes(listCodeTerrain);
  for (const Ref<TerrainInformation>& t : listShowTerrain)
    if (t) codes.push_back(t->codeTerrain);
  listCodeTerrain = JoinTerrainCodes(codes);
}

// ---- fields -------------------------------------------------------------------------------------

void TerrainController::ApplyEffectsLevel() {
  const TerrainInformation* watery = nullptr;  // the laid chunk nearest the runner that wants the fog
  const TerrainInformation* last = nullptr;
  for (const Ref<TerrainInformation>& ref : listShowTerrain)
    if (TerrainInformation* chunk = ref.Get()) {
      chunk->ApplyEffectsLevel();
      if (chunk->fakeFogWater && !watery) watery = chunk;
      last = chunk;
    }
  SceneObject* fog = fakeFogWater.Get();
  if (!fog) return;
  if (Modules::reducedEffect >= 1 || !watery) {
    fog->SetActive(false);
    checkFakeWaterBefore = false;
    return;
  }
  Vector3 p = fog->transform().position();
  fog->transform().SetPosition({p.x, watery->highFogWater, p.z});
  fog->SetActive(true);
  checkFakeWaterBefore = last && last->fakeFogWater;
}

void TerrainController::Visit(FieldVisitor& v) {
  v("indexScenesNow", indexScenesNow);
  v("listIndexScenesNormal", listIndexScenesNormal);
  v("listIndexScenesBonus", listIndexScenesBonus);
  v("listIndexScenesTemple", listIndexScenesTemple);
  v("maxShowTerrainFront", maxShowTerrainFront);
  v("maxShowTerrainBack", maxShowTerrainBack);
  v("originMaxShowFront", originMaxShowFront);
  v("originMaxShowBack", originMaxShowBack);
  v("runFront", runFront);
  v("listShowTerrain", listShowTerrain);
  v("runCodeTerrain", runCodeTerrain);
  v("pointCodeTerrain", pointCodeTerrain);
  v("listCodeTerrain", listCodeTerrain);
  v("numEditSpeed", numEditSpeed);
  v("pointBySpeed", pointBySpeed);
  v("timeChangeSpeed", timeChangeSpeed);
  v("stepSpeedMove", stepSpeedMove);
  v("destanShowMore", destanShowMore);
  v("effectAvatar", effectAvatar);
  v("containEffectAvatar", containEffectAvatar);
  v("poolTerrains", poolTerrains);
  v("fakeFogWater", fakeFogWater);
  v("oldSpeedGame", oldSpeedGame);
  v("oldIndexScenesNow", oldIndexScenesNow);
  v("pointFirst", pointFirst);
  v("distanEffect", distanEffect);
  v("speedEffect", speedEffect);
  v("indexMarkPoint", indexMarkPoint);
  v("changeScoreTop", changeScoreTop);
  v("oldTimeEffect", oldTimeEffect);
  v("oldTimeLoad", oldTimeLoad);
  v("checkFakeWaterBefore", checkFakeWaterBefore);
}
