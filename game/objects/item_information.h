#pragma once
// One per pickup on the track: coins, keys, power-up boxes, tokens, triggers. At every pass the pickup
// decides whether it is used (`CallStart`); a live pickup then turns its model, moves on its own when
// it has a speed, plays its sound once when it comes near, reveals its coins when they come within
// `rangeShowCoin` ahead, and hides once it is `rangeHireBack` behind the runner.
//
// The runner stands at z = 0, so a pickup's world z is its distance ahead. A coin's first child is
// its model: a coin whose model is hidden is not yet revealed (or already taken) and gives nothing.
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
  /// Shows the hidden children of a coin or high pickup once it may be seen: near enough, ahead of
  /// the runner, and (for a high pickup) while the runner is up in the air.
  void UpdateShowItems();

  void Awake() override;
  void Update() override;

  void Visit(mz::FieldVisitor& v) override;

 private:
  void Hide();
  /// A coin's model wears the double-coin look while double coins run, its own look otherwise.
  void UpdateCoinLook();
  bool lookDouble_ = false;
  Modules::MeshRef ownMesh_;        // the model's own mesh and material, kept while the double look
  Modules::MaterialRef ownMaterial_;  // is worn
  /// Replaces the model by a new copy of `model` at the pickup's centre; false without a model.
  bool ReplaceMesh(mz::SceneObject* model);
};

/// A flight item is in use (jetpack, hoverbike, jet ball): only high pickups are shown then.
bool FlyingItemInUse();

