#include "engine/core/scene_object.h"

#include <cassert>

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace mz {

SceneObject::SceneObject(std::string name, Scene* scene)
    : name_(std::move(name)), scene_(scene), transform_(this) {}

SceneObject::~SceneObject() {
  // Children go first (they are owned by the transform), then our components.
  transform_.children_.clear();
  for (auto& c : components_)
    if (Engine::Exists()) Engine::Get().RemoveStepping(c.get());
  components_.clear();
}

SceneObject* SceneObject::parentObject() const {
  return transform_.parent_ ? transform_.parent_->owner_ : nullptr;
}

void SceneObject::SetLayerRecursively(int layer) {
  layer_ = layer;
  for (auto& c : transform_.children_) c->SetLayerRecursively(layer);
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

void SceneObject::SetSceneRecursive(Scene* s) {
  scene_ = s;
  for (auto& c : transform_.children_) c->SetSceneRecursive(s);
}

bool SceneObject::WakeOnce(Component* c) {
  if (c->awoken_) return true;
  c->awoken_ = true;
  c->Awake();
  // Awake may have deactivated the object or destroyed the component.
  return activeInHierarchy_ && !c->destroying_;
}

void SceneObject::EnterEffect(Component* c) {
  if (!WakeOnce(c) || !c->enabled_) return;
  if (c->inEffect_) return;
  c->inEffect_ = true;
  Engine::Get().AddStepping(c);
  c->OnEnable();
}

void SceneObject::LeaveEffect(Component* c) {
  if (!c->inEffect_) return;
  c->inEffect_ = false;
  Engine::Get().RemoveStepping(c);
  Engine::Get().StopRoutines(c);
  c->OnDisable();
}

void SceneObject::RefreshActive() {
  SceneObject* parent = parentObject();
  bool now = activeSelf_ && !destroying_ && scene_ && scene_->isLoaded() &&
             (parent ? parent->activeInHierarchy_ : true);
  // Descendants depend only on their parent's state, so an unchanged object has unchanged children.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Index loops: callbacks may add components or children.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroying_) continue;
    if (!now)
      LeaveEffect(c);
    else if (c->enabled_)
      EnterEffect(c);
    else
      WakeOnce(c);
    if (activeInHierarchy_ != now) return;  // a callback flipped us again; that call finished the job
  }
  if (transform_.children_.empty()) return;
  // A callback may move a child away (a survivor leaving in its Awake), which would shift the list
  // under an index; walk a copy and skip whoever is no longer ours.
  std::vector<Ref<SceneObject>> children(transform_.children_.size());
  for (size_t i = 0; i < children.size(); ++i) children[i] = transform_.children_[i].get();
  for (auto& ref : children)
    if (SceneObject* child = ref.Get(); child && child->parentObject() == this) child->RefreshActive();
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> c) {
  assert(c && !c->owner_);
  c->owner_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  if (activeInHierarchy_) {
    if (raw->enabled_)
      EnterEffect(raw);
    else
      WakeOnce(raw);
  }
  return raw;
}

SceneObject* SceneObject::GetChild(std::string_view path) const {
  Transform* t = transform_.Find(path);
  return t && t != &transform_ ? t->owner_ : nullptr;
}

SceneObject* SceneObject::GetChild(int index) const {
  Transform* t = transform_.GetChild(index);
  return t ? t->owner_ : nullptr;
}

SceneObject* SceneObject::FindInChildren(std::string_view name) const {
  for (auto& c : transform_.children_) {
    if (c->name_ == name) return c.get();
    if (auto* f = c->FindInChildren(name)) return f;
  }
  return nullptr;
}

void Destroy(SceneObject* obj) {
  if (!obj || obj->destroying_) return;
  Engine::Get().QueueDestroy(obj);
}

void Destroy(Component* c) {
  if (!c || c->destroying_) return;
  Engine::Get().QueueDestroy(c);
}

}  // namespace mz
