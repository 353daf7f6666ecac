/*
 * Holds a scene's root objects and moves the game from one scene to the next. LoadScene and
 * LoadSceneAsync only prepare a change; ProcessPending carries it out, either all at once or one
 * build step per call. Both ways end in Switch, which tears down the old scene before it activates
 * the new one. Objects of a scene that is not yet loaded stay inactive, because RefreshActive
 * checks the scene's loaded flag.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <cassert>

#include "engine/core/engine.h"

namespace mz {

Scene::~Scene() { roots_.clear(); }

SceneObject* Scene::CreateObject(std::string name, Transform* parent) {
  auto obj = std::make_unique<SceneObject>(std::move(name), this);
  SceneObject* raw = obj.get();
  if (parent) {
    // The parent's scene wins over this one, so a subtree never spans two scenes.
    raw->scene_ = parent->gameObject()->scene();
    raw->transform_.parent_ = parent;
    parent->children_.push_back(std::move(obj));
  } else {
    roots_.push_back(std::move(obj));
  }
  // Must follow the linking above, since the active state is derived from the parent and the
  // scene.
  raw->RefreshActive();
  return raw;
}

// For "Ground/Rail", each root named "Ground" is tried until one has a child "Rail"; a plain name
// is searched depth first. Inactive objects are found too.
SceneObject* Scene::Find(std::string_view nameOrPath) const {
  size_t slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    std::string_view first = nameOrPath.substr(0, slash);
    for (auto& r : roots_)
      if (r->name() == first)
        if (auto* f = r->GetChild(nameOrPath.substr(slash + 1))) return f;
    return nullptr;
  }
  for (auto& r : roots_) {
    if (r->name() == nameOrPath) return r.get();
    if (auto* f = r->FindInChildren(nameOrPath)) return f;
  }
  return nullptr;
}

// Hands ownership to the caller. The object must be a root here, and its scene pointer stays
// unchanged until AdoptRoot sets it.
std::unique_ptr<SceneObject> Scene::TakeRoot(SceneObject* o) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == o; });
  assert(it != roots_.end());
  auto owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

// With three roots, index 1 inserts before the second, while -1 or 3 appends. Active state is not
// refreshed here.
void Scene::AdoptRoot(std::unique_ptr<SceneObject> o, int index) {
  o->SetSceneRecursive(this);
  if (index < 0 || index >= static_cast<int>(roots_.size()))
    roots_.push_back(std::move(o));
  else
    roots_.insert(roots_.begin() + index, std::move(o));
}

void Scene::Activate() {
  loaded_ = true;
  // Awake may move a root to the survivors and shift the list; walk a copy.
  std::vector<Ref<SceneObject>> roots(roots_.size());
  // Roots created during the walk are missing from this copy, but CreateObject refreshes them
  // itself because loaded_ is already true.
  for (size_t i = 0; i < roots.size(); ++i) roots[i] = roots_[i].get();
  for (auto& ref : roots)
    if (SceneObject* o = ref.Get()) o->RefreshActive();
}

// ---- SceneManager -------------------------------------------------------------------------------

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("")), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
  active_->loaded_ = true;
  persistent_->loaded_ = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, SceneBuilder builder) {
  for (auto& [n, b] : builders_)
    if (n == name) {
      b = std::move(builder);
      return;
    }
  builders_.emplace_back(std::move(name), std::move(builder));
}

bool SceneManager::IsRegistered(const std::string& name) const {
  return std::any_of(builders_.begin(), builders_.end(), [&](auto& p) { return p.first == name; });
}

void SceneManager::LoadScene(const std::string& name) {
  assert(IsRegistered(name) && "scene not registered");
  pendingName_ = name;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  assert(IsRegistered(name) && "scene not registered");
  auto op = std::make_shared<AsyncOperation>();
  auto it = std::find_if(builders_.begin(), builders_.end(), [&](auto& p) { return p.first == name; });
  // Where asserts are compiled out, an unknown name gives an operation that is done at once, with
  // no load started.
  if (it == builders_.end()) {
    op->isDone = true;
    return op;
  }
  loading_ = std::make_unique<Scene>(name);
  loadingOp_ = op;
  it->second(*loading_);  // the builder itself runs now; its build steps run one a frame
  return op;
}

void SceneManager::DontDestroyOnLoad(SceneObject* root) {
  if (!root) return;
  // TakeRoot searches only the root list, so a child has to be detached first.
  if (root->parentObject()) root->transform().SetParent(nullptr, true);
  if (root->scene() == persistent_.get()) return;
  persistent_->AdoptRoot(root->scene()->TakeRoot(root));
  // Marked while its scene was still being built, it was asleep; the survivors' scene is live.
  root->RefreshActive();
}

void SceneManager::ProcessPending() {
  if (!pendingName_.empty()) {
    // Cleared before the builder runs, so a LoadScene call made during the build or the switch is
    // kept for the next call.
    std::string name = std::exchange(pendingName_, {});
    auto it = std::find_if(builders_.begin(), builders_.end(), [&](auto& p) { return p.first == name; });
    auto next = std::make_unique<Scene>(name);
    it->second(*next);
    for (size_t i = 0; i < next->buildSteps_.size(); ++i) next->buildSteps_[i](*next);
    next->buildSteps_.clear();
    // An immediate load abandons a background one. This happens before Switch, so a background
    // load started by an Awake in the new scene survives.
    loading_.reset();
    if (loadingOp_) loadingOp_->isDone = true;
    loadingOp_.reset();
    Switch(std::move(next));
    return;
  }
  if (!loading_) return;
  auto& steps = loading_->buildSteps_;
  if (loading_->buildStepsDone_ < steps.size()) {
    steps[loading_->buildStepsDone_++](*loading_);
  }
  size_t total = steps.size();
  // With four steps, the first brings progress to 0.9 * 0.25 = 0.225 and the last to 0.9. A scene
  // without steps counts as fully built.
  float built = total ? static_cast<float>(loading_->buildStepsDone_) / static_cast<float>(total) : 1.0f;
  loadingOp_->progress = 0.9f * built;
  if (loading_->buildStepsDone_ >= steps.size() && loadingOp_->allowSceneActivation) {
    steps.clear();
    // Both members are emptied before callbacks run in Switch, leaving them free for a new
    // background load; the local keeps this operation alive to be completed afterwards.
    auto op = std::move(loadingOp_);
    Switch(std::move(loading_));
    op->progress = 1;
    op->isDone = true;
  }
}

void SceneManager::Switch(std::unique_ptr<Scene> next) {
  Engine& e = Engine::Get();
  std::unique_ptr<Scene> old = std::move(active_);
  // Teardown callbacks that ask for the active scene already get the new one, whose objects are
  // still asleep.
  active_ = std::move(next);
  e.NotifySceneWillUnload(*old);
  // The old scene's objects go now: disable and destroy callbacks run before the new scene wakes.
  for (int i = 0; i < old->rootCount(); ++i) Destroy(old->GetRoot(i));
  e.FlushDestroyed();
  old.reset();
  active_->Activate();
}

void SceneManager::DestroyAll() {
  // A half-built scene can be dropped directly, as its objects never woke and need no disable
  // callbacks.
  if (loading_) loading_.reset();
  for (Scene* s : {active_.get(), persistent_.get()})
    for (int i = 0; i < s->rootCount(); ++i) Destroy(s->GetRoot(i));
  Engine::Get().FlushDestroyed();
}

}  // namespace mz
