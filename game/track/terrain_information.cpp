/*
 * Gathers a chunk's movable objects into a shown list and a hidden list, records where each one
 * stands, and later puts them back from that record. GetStart has to run first, because the reset
 * methods use one index for both an object list and its position list. Restart either resets
 * everything within the call or just arms counters that Update works through on later frames. Both
 * routes end in ResetInstead and ResetDisplay, hidden objects before shown ones.
 */
#include "game/track/terrain_information.h"

#include "game/objects/barrier_controller.h"
#include "game/objects/item_information.h"
#include "game/state/modules.h"

using namespace mz;

namespace {

void AddChildren(SceneObject* holder, std::vector<Ref<SceneObject>>& out) {
  if (!holder) return;
  for (int i = 0; i < holder->childCount(); ++i) out.emplace_back(holder->GetChild(i));
}

void AddGrandchildren(SceneObject* holder, std::vector<Ref<SceneObject>>& out) {
  if (!holder) return;
  for (int i = 0; i < holder->childCount(); ++i) AddChildren(holder->GetChild(i), out);
}

// An empty reference still gets a zero vector, so index i means the same object in both lists.
void RecordPoints(const std::vector<Ref<SceneObject>>& objects, std::vector<Vector3>& out) {
  out.clear();
  out.reserve(objects.size());
  for (const Ref<SceneObject>& o : objects) out.push_back(o ? o->transform().localPosition() : Vector3{});
}

}  // namespace

void TerrainInformation::GetStart() {
  listDisplays.clear();
  listInsteads.clear();
  AddChildren(containDisplays.Get(), listDisplays);
  AddGrandchildren(coinDisplays.Get(), listDisplays);
  for (const Ref<SceneObject>& ref : listObjectChilds) {
    SceneObject* o = ref.Get();
    if (!o) continue;
    // An entry that is itself a barrier or item is reset as one object; another entry counts as a
    // holder, and its direct children are taken instead.
    if (o->GetComponent<BarrierController>() || o->GetComponent<ItemInformation>())
      listDisplays.emplace_back(o);
    else
      AddChildren(o, listDisplays);
  }
  AddChildren(containInsteads.Get(), listInsteads);
  AddGrandchildren(coinInsteads.Get(), listInsteads);
  RecordPoints(listDisplays, listOriginPointDisplays);
  RecordPoints(listInsteads, listOriginPointInsteads);
}

void TerrainInformation::ApplyEffectsLevel() {
  // Level 0 shows both decorations, 1 hides the water, 2 hides both.
  if (SceneObject* o = objectTwoSide.Get()) o->SetActive(Modules::reducedEffect != 2);
  if (SceneObject* o = objectWater.Get()) o->SetActive(Modules::reducedEffect == 0);
}

void TerrainInformation::Restart(bool handleSafe) {
  if (SceneObject* r = objectRotate.Get()) r->transform().SetLocalRotation(Quaternion::identity());
  ApplyEffectsLevel();
  // Arming again while a spread reset is under way starts it over from the first alternate.
  if (handleSafe) {
    runReset = 0;
    typeReset = 0;
    startReset = true;
    return;
  }
  // Everything is put back below; a spread reset left over from an earlier pass would only restart
  // the same objects a second time.
  startReset = false;
  for (size_t i = 0; i < listInsteads.size(); ++i) ResetInstead(i);
  for (size_t i = 0; i < listDisplays.size(); ++i) ResetDisplay(i);
}

void TerrainInformation::ResetInstead(size_t i) {
  SceneObject* o = listInsteads[i].Get();
  if (!o) return;
  o->transform().SetLocalPosition(listOriginPointInsteads[i]);
  o->SetActive(false);
}

void TerrainInformation::ResetDisplay(size_t i) {
  SceneObject* o = listDisplays[i].Get();
  if (!o) return;
  o->transform().SetLocalPosition(listOriginPointDisplays[i]);
  o->SetActive(true);
  // Runs last, once the object is back in place and active.
  RestartTrackObject(o);
}

void TerrainInformation::Update() {
  // Changing phase and finishing each use up a step. With 3 alternates, 2 displays and 2 steps a
  // frame, that makes 7 steps, so the reset ends in the fourth frame.
  for (int step = 0; startReset && step < handelPerTime; ++step) {
    if (typeReset == 0) {
      if (runReset < static_cast<int>(listInsteads.size())) {
        ResetInstead(static_cast<size_t>(runReset));
        ++runReset;
      } else {
        typeReset = 1;
        runReset = 0;
      }
    } else if (runReset >= static_cast<int>(listDisplays.size())) {
      runReset = 0;
      typeReset = 0;
      startReset = false;
      return;
    } else {
      ResetDisplay(static_cast<size_t>(runReset));
      ++runReset;
    }
  }
}

void TerrainInformation::Visit(FieldVisitor& v) {
  v("codeTerrain", codeTerrain);
  v("lengthTerrain", lengthTerrain);
  v("listTerrainRan", listTerrainRan);
  v("percentRan", percentRan);
  v("supportMenu", supportMenu);
  v("isWaterTerrain", isWaterTerrain);
  v("fakeFogWater", fakeFogWater);
  v("highFogWater", highFogWater);
  v("objectRotate", objectRotate);
  v("objectTwoSide", objectTwoSide);
  v("objectWater", objectWater);
  v("containDisplays", containDisplays);
  v("containInsteads", containInsteads);
  v("coinDisplays", coinDisplays);
  v("coinInsteads", coinInsteads);
  v("listObjectChilds", listObjectChilds);
  v("listDisplays", listDisplays);
  v("listInsteads", listInsteads);
  v("listOriginPointDisplays", listOriginPointDisplays);
  v("listOriginPointInsteads", listOriginPointInsteads);
  v("runReset", runReset);
  v("typeReset", typeReset);
  v("startReset", startReset);
  v("handelPerTime", handelPerTime);
}

