#include "game/objects/item_information.h"

#include "game/objects/barrier_controller.h"

using namespace mz;

void ItemInformation::CallStart() {
  // The pass rules (clear zone, show chance, coin reveal, tokens) arrive with the pickup behaviour;
  // until then a pickup keeps the visibility its chunk gave it.
}

void ItemInformation::CallStartObject(const std::vector<Ref<SceneObject>>& listObject) {
  StartTrackObjects(listObject);
}

void ItemInformation::ResetItem() {
  startNow = false;
  playedAudio = false;
  transform()->SetLocalRotation(Quaternion::identity());
  if (SceneObject* mesh = meshShow.Get()) mesh->transform().SetLocalRotation(Quaternion::identity());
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
  v("audioPlay", audioPlayName);
  v("playedAudio", playedAudio);
  v("valueText", valueText);
  v("indexText", indexText);
  v("checkShowItems", checkShowItems);
  v("startNow", startNow);
}

