#pragma once
// A scene: a named set of root objects built by a registered builder. While a scene is being built
// its objects get no lifecycle calls; they wake together when the scene is activated.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"

namespace mz {

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();

  const std::string& name() const { return name_; }
  bool isLoaded() const { return loaded_; }

  /// Creates an object at the root of this scene (or under `parent`).
  SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
  int rootCount() const { return static_cast<int>(roots_.size()); }
  SceneObject* GetRoot(int i) const { return roots_[static_cast<size_t>(i)].get(); }
  /// First object with this name anywhere in the scene, depth first; "a/b" paths start at a root.
  SceneObject* Find(std::string_view nameOrPath) const;
  /// The first component of a kind anywhere in the scene, depth first from the roots in order.
  template <class T>
  T* FindComponent(bool includeInactive = false) const {
    for (const auto& root : roots_)
      if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  /// Adds a step of building that runs in a later frame of a background load (one step a frame), so
  /// heavy scenes report real progress. During a load at once, all steps run immediately.
  void AddBuildStep(std::function<void(Scene&)> step) { buildSteps_.push_back(std::move(step)); }

 private:
  friend class Engine;
  friend class SceneManager;
  friend class Transform;
  friend class SceneObject;
  std::unique_ptr<SceneObject> TakeRoot(SceneObject* o);
  void AdoptRoot(std::unique_ptr<SceneObject> o, int index = -1);
  void Activate();

  std::string name_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<std::function<void(Scene&)>> buildSteps_;
  size_t buildStepsDone_ = 0;
};

/// Progress of a background scene load.
struct AsyncOperation {
  float progress = 0;  // 0..1; reaches 1 when the new scene is active
  bool isDone = false;
  bool allowSceneActivation = true;  // while false, the load holds at 0.9
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
 public:
  void Register(std::string name, SceneBuilder builder);
  bool IsRegistered(const std::string& name) const;
  /// Replaces the active scene at the start of the next frame; survivors stay.
  void LoadScene(const std::string& name);
  /// Builds the scene over the following frames and switches when done.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

  Scene& active() { return *active_; }
  /// Objects moved here by DontDestroyOnLoad outlive every switch.
  Scene& persistent() { return *persistent_; }
  void DontDestroyOnLoad(SceneObject* root);

  SceneManager();
  ~SceneManager();

 private:
  friend class Engine;
  /// Step 2 of a frame: a pending switch, or one build step of a background load.
  void ProcessPending();
  void Switch(std::unique_ptr<Scene> next);
  void DestroyAll();

  std::vector<std::pair<std::string, SceneBuilder>> builders_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::string pendingName_;
  std::unique_ptr<Scene> loading_;
  std::shared_ptr<AsyncOperation> loadingOp_;
};

}  // namespace mz
