#pragma once
// One per pickup on the track: coins, keys, power-up boxes, tokens, triggers. At every pass the pickup
// decides whether it is used and hides its coins until they are revealed. This file holds the pickup's
// data; the per-pass and per-frame rules belong to the pickup behaviour.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "game/objects/type_items.h"
#include "game/state/modules_types.h"

class ItemInformation : public mz::Component {
  MZ_COMPONENT(ItemInformation)

 public:
  TypeItems typeItem = TypeItems::coin;
  int percentShow = 100;
  float speedMove = 0;  // own speed along z; negative comes towards the runner
  std::vector<mz::Ref<mz::SceneObject>> objectOther;  // shown instead when the pickup is left out
  std::vector<mz::Ref<mz::SceneObject>> objectMore;   // shown together with the pickup
  mz::Ref<mz::SceneObject> pointFllow;  // what other code follows when it tracks the pickup
  mz::Ref<mz::SceneObject> meshShow;    // the visible model
  float speedRotate = 50;       // degrees per second
  bool heightItem = false;      // high in the air: only revealed to a flying or super-jumping runner
  /// Played once when the pickup comes near; a template names the clip in `audioPlayName` (a clip of
  /// the sound library), which the pickup behaviour looks up.
  Modules::AudioClipRef audioPlay;
  std::string audioPlayName;
  bool playedAudio = false;
  std::string valueText;  // challenge token: the letter or word it carries
  int indexText = -1;
  bool checkShowItems = false;  // children hidden, waiting to be revealed
  bool startNow = false;        // live at this pass

  /// Puts the pickup into its start-of-pass state. Called by the chunk restart for every pickup it
  /// shows; overridable so the pickup behaviour (and tests) can hook the pass.
  virtual void CallStart();
  /// Shows every entry and restarts it as an obstacle, a pickup, or a group of pickups.
  void CallStartObject(const std::vector<mz::Ref<mz::SceneObject>>& listObject);
  /// Leaves the live state and turns the pickup and its model back to their rest rotation.
  void ResetItem();

  void Visit(mz::FieldVisitor& v) override;
};

