#pragma once
// The high-score page after a run that beat the best score: the new best counts up under its title
// while the hero walks in; a tap or Escape goes on to the pages that follow a run.
#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace mz {
class CountUpNumber;
class Text;
class Transform;
}  // namespace mz

class PageHighScore : public mz::Component {
  MZ_COMPONENT(PageHighScore)

 public:
  mz::Ref<mz::Text> textTitle, textTapContinue;
  mz::Ref<mz::CountUpNumber> textScore;
  mz::Ref<mz::SceneObject> heroShow;  // the copy of the hero on show
  mz::Vector3 pointBegin{-3.5f, -2.9f, 7}, pointShow{0, -2.9f, 7};  // in front of the camera, camera space
  float angleShow = 200;  // degrees about the vertical, facing the camera
  float scaleShow = 1;
  float speedMove = 4;  // units per second

  /// Opens the page.
  void CallStart();
  /// Every label of the page in the current language (run at each opening).
  void ChangeAllLanguage();
  /// The tap (or Escape): on to the next page.
  void TapToContinue();

  void Update() override;
  void OnDisable() override;
  void Visit(mz::FieldVisitor& v) override;

  static PageHighScore* Build(mz::Transform* parent);

 private:
  void ShowHero();
};
