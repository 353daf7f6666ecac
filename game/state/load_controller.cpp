/*
 * Carries the loading scene from its first frame to the main scene by polling a set of jobs
 * through timed calls. CallStart publishes the pool holders and collects the jobs, CallRun starts
 * their downloads, and CheckProgress then reschedules itself until the install step is full and
 * NextScene can follow. The step and fill shown are derived afresh from the jobs at each poll. A
 * separate process-wide list keeps the callbacks that add to the scene while it is built.
 */
#include "game/state/load_controller.h"

#include <algorithm>
#include <climits>

#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/state/modules.h"

namespace {
// The list is created on first use, so an extension may register even during static initialization
// of another source file.
std::vector<LoadingSceneExtension>& Extensions() {
  static std::vector<LoadingSceneExtension> list;
  return list;
}
}  // namespace

void AddLoadingSceneExtension(LoadingSceneExtension extension) { Extensions().push_back(std::move(extension)); }
void ClearLoadingSceneExtensions() { Extensions().clear(); }

// Used by the loading scene's builder.
void RunLoadingSceneExtensions(LoadingSceneParts& parts) {
  for (auto& extension : Extensions()) extension(parts);
}

void LoadController::Visit(mz::FieldVisitor& v) {
  v("nameSceneLoad", nameSceneLoad);
  v("poolTerrains", poolTerrains);
  v("poolOthers", poolOthers);
  v("imgProgress", imgProgress);
  v("colorStart", colorStart);
  v("colorEnd", colorEnd);
  v("effectPanel", effectPanel);
  v("typeStateLoad", typeStateLoad);
}

// Halves round to the even neighbour: a fill of 0.125 in step 0 gives "Downloading (12%)".
std::string LoadController::Caption(int loadStep, float fill) {
  int percent = Modules::RoundToInt(static_cast<double>(fill) * 100.0);
  return (loadStep == 0 ? "Downloading (" : "Installing (") + std::to_string(percent) + "%)";
}

void LoadController::CallStart() {
  Modules::poolTerrains = poolTerrains.Get();
  Modules::poolOthers = poolOthers.Get();
  // The pools are built once per process and used by the main scene.
  if (poolTerrains) mz::DontDestroyOnLoad(poolTerrains.Get());
  if (poolOthers) mz::DontDestroyOnLoad(poolOthers.Get());
  GatherJobs();
  Invoke(&LoadController::CallRun, 1.0f);
}

void LoadController::CallRun() {
  for (auto& job : jobs_)
    if (job) job->StartLoading();
  Invoke(&LoadController::CheckProgress, 0.02f);
}

void LoadController::CheckProgress() {
  const float fill = Percent();
  const int step = IndexLoad();
  if (mz::Image* bar = imgProgress.Get()) {
    bar->fillAmount = fill;
    bar->color = mz::Color::Lerp(colorStart, colorEnd, fill);
  }
  if (mz::Text* caption = typeStateLoad.Get()) caption->text = Caption(step, fill);

  if (fill >= 1.0f) {
    if (step > 0) {
      if (mz::Image* bar = imgProgress.Get()) bar->color = mz::Color::clear();
      if (mz::SceneObject* panel = effectPanel.Get()) panel->SetActive(true);  // its fade starts on showing
      Invoke(&LoadController::NextScene, 1.2f);
      // Returning here skips the reschedule below, so the scene change is queued only once.
      return;
    }
    // The download has just finished: the bar starts again for the install step.
    if (mz::Image* bar = imgProgress.Get()) bar->fillAmount = 0;
    // Without jobs this flag alone moves IndexLoad from 0 to 1, letting the next poll finish.
    installRequested_ = true;
    for (auto& job : jobs_)
      if (job && job->GetIndexLoad() == 0) job->CallStart();
  }
  Invoke(&LoadController::CheckProgress, 0.02f);
}

void LoadController::NextScene() {
  CancelInvoke();
  mz::Engine::Get().scenes().LoadSceneAsync(nameSceneLoad);
}

void LoadController::GatherJobs() {
  jobs_.clear();
  std::vector<LoadingJob*> found;
  for (const auto& holder : {poolTerrains, poolOthers})
    if (holder) holder->GetComponentsInChildren(found, true);
  for (LoadingJob* job : found) jobs_.emplace_back(job);
}

// Progress of the step the jobs are in together: a job already past the download step counts as
// downloaded. With no job, each step is complete at once.
float LoadController::Percent() {
  const int step = IndexLoad();
  float sum = 0;
  int count = 0;
  for (auto& job : jobs_) {
    LoadingJob* j = job.Get();
    if (!j) continue;
    // With one job already installing and another at 0.5 of its download, the result is (1 + 0.5)
    // / 2 = 0.75.
    sum += (step == 0 && j->GetIndexLoad() > 0) ? 1.0f : std::clamp(j->GetPercent(), 0.0f, 1.0f);
    ++count;
  }
  return count == 0 ? 1.0f : sum / static_cast<float>(count);
}

// The lowest step among the jobs wins, so the install step shows only once every job has left the
// download.
int LoadController::IndexLoad() {
  int step = INT_MAX;
  for (auto& job : jobs_)
    if (LoadingJob* j = job.Get()) step = std::min(step, j->GetIndexLoad());
  if (step == INT_MAX) return installRequested_ ? 1 : 0;
  return step;
}
