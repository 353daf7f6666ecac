#pragma once
// The loading scene's progress: it starts the loading jobs, shows their progress on the bar with the
// caption "Downloading (N%)" and then "Installing (N%)", and switches to the main scene when the
// install step is complete. It waits as long as the jobs take: there is no time-out.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector.h"
#include "game/state/loading_job.h"

namespace mz {
class Image;
class Text;
}  // namespace mz

class LoadController : public mz::Component {
  MZ_COMPONENT(LoadController)
 public:
  std::string nameSceneLoad = "MainGame";
  mz::Ref<mz::SceneObject> poolTerrains;  // holder of the terrain pack loader and the pools
  mz::Ref<mz::SceneObject> poolOthers;    // holder of the pickup rows
  mz::Ref<mz::Image> imgProgress;         // the bar, drawn by its fill amount
  mz::Color colorStart;                   // bar colour at 0 and at 1
  mz::Color colorEnd;
  mz::Ref<mz::SceneObject> effectPanel;   // closing transition
  mz::Ref<mz::Text> typeStateLoad;        // the caption

  void Visit(mz::FieldVisitor& v) override;
  void Start() override { CallStart(); }

  /// Entry point, once the scene is shown: publishes the pool holders and starts after a second.
  void CallStart();
  void CallRun();
  void CheckProgress();
  void NextScene();

  /// The caption of a step at a fill amount: "Downloading (N%)" in step 0, else "Installing (N%)".
  static std::string Caption(int loadStep, float fill);

 private:
  void GatherJobs();
  float Percent();
  int IndexLoad();

  std::vector<mz::Ref<LoadingJob>> jobs_;
  bool installRequested_ = false;  // with no job, the install step is the controller's own
};
