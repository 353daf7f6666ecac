#pragma once
// On a coin while it flies to a magnet. The coin leaves its chunk (the track no longer carries it)
// with its collider off, heads for the target at `speedMove` and is taken when it arrives: within
// `radiusEnd`, or when this frame's step would reach the target, so a fast coin never circles a
// target it keeps overshooting. Then it goes back to its chunk, hidden, and the component goes.
#include "engine/core/component.h"
#include "engine/core/scene_object.h"

class MoveToMagnet : public mz::Component {
  MZ_COMPONENT(MoveToMagnet)

 public:
  mz::Ref<mz::SceneObject> myMagnet;  // what it flies to
  float speedMove = 0.1f;
  float radiusEnd = 0.1f;
  mz::Ref<mz::SceneObject> oldParent;  // its holder before the flight

  void Start() override;
  void Update() override;
  /// Ends the flight: back under its holder, collider on, out of its pass and hidden.
  void DestroyMe();

  void Visit(mz::FieldVisitor& v) override;

 private:
  bool started_ = false;
  bool done_ = false;
};
