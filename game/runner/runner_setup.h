#pragma once
// How the runner joins the game: its components, and in the main scene the runner "001", the
// chaser, the follow camera with its menu-to-run move, the light, the input and the cracked-glass
// overlay.
#include <string>

namespace mz {
class Scene;
class SceneObject;
}  // namespace mz
class HeroController;
class EnemyController;

/// Registers the runner's components for prefabs and copies (again is harmless).
void RegisterRunnerComponents();

/// The folder of the runner's templates (content/runner).
std::string RunnerContentDir();

/// Builds hero "001" from its template (content/runner/hero_001.json) with its block figure and
/// clips, at the origin, not yet published. Null (with `error`) when the template is broken.
HeroController* CreateHero(mz::Scene& scene, std::string* error = nullptr);
/// Builds the chaser from content/runner/enemy_left.json with its figure and clips.
EnemyController* CreateEnemy(mz::Scene& scene, std::string* error = nullptr);

struct RunnerParts {
  HeroController* hero = nullptr;
  EnemyController* enemy = nullptr;
  mz::SceneObject* camera = nullptr;
  mz::SceneObject* panelCrackGlass = nullptr;
};

/// Adds the runner and what hangs over it to the main scene, and publishes them to Modules
/// (mainCharacter, panelCrackGlass) and to the track (its ground probe). A broken built-in template
/// stops the game with a message naming the file.
RunnerParts AddRunnerToScene(mz::Scene& scene);
