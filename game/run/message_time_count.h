#pragma once
// The resume countdown after a pause: "Start in" and a big 3, 2, 1, one beat a second of real time
// while game time still stands; at the end the game runs again.
#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace mz {
class Text;
class Transform;
}  // namespace mz

class MessageTimeCount : public mz::Component {
  MZ_COMPONENT(MessageTimeCount)

 public:
  mz::Ref<mz::SceneObject> effectTimeShow;  // the number template (an UpdateCountTime)
  mz::Vector3 pointShow{0, -35, 0};
  int numberBegin = 3;
  mz::Ref<mz::Text> textStartIn;

  /// Shows the box and starts the count from numberBegin.
  void StartCount();

  void Visit(mz::FieldVisitor& v) override;

  static MessageTimeCount* Build(mz::Transform* parent);
};
