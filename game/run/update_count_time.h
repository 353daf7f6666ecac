#pragma once
// One number of the resume countdown. Each beat (a second of real time, so it runs while the game
// is frozen) it counts down and shows the number; at 0 the game runs again and the number goes.
#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace mz {
class Text;
}

class UpdateCountTime : public mz::Component {
  MZ_COMPONENT(UpdateCountTime)

 public:
  mz::Ref<mz::SceneObject> parentMe;  // the countdown box, hidden at the end
  int timeBegin = 3;
  mz::Ref<mz::Text> myText;
  float beatSeconds = 1;

  /// One beat: the next number, or the end of the pause.
  void UpdateValueCount();

  void OnEnable() override;
  void Update() override;
  void Visit(mz::FieldVisitor& v) override;

 private:
  float beat_ = 0;
  bool done_ = false;
};
