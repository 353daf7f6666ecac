#include "game/objects/barrier_controller.h"

#include "game/objects/item_information.h"

using namespace mz;

void BarrierController::CallStart() {
  // The pass rules (clear zone, show chance, liveries, warning reset) arrive with the obstacle
  // behaviour; until then an obstacle keeps the visibility its chunk gave it.
}

void BarrierController::CallStartObject(const std::vector<Ref<SceneObject>>& listObject) {
  StartTrackObjects(listObject);
}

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
  v("percentPlay", percentPlay);
  v("distancePlay", distancePlay);
  v("statusPlay", statusPlay);
  v("startNow", startNow);
  v("listMaterials", listMaterials);
}

