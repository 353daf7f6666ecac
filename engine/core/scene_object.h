#pragma once
// A scene object: name, tag, layer, active flag, a transform and components. Objects are owned by
// their parent (roots by their scene); everyone else holds a Ref that reads as empty once the object
// is destroyed. Destruction takes effect at the end of the frame.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace mz {

class Scene;

class SceneObject : public Object {
 public:
  SceneObject(std::string name, Scene* scene);
  ~SceneObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  /// Sets the layer of this object and every descendant.
  void SetLayerRecursively(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool isDestroying() const { return destroying_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  // ---- components -----------------------------------------------------------------------------
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AddComponent(std::move(c));
    return raw;
  }
  Component* AddComponent(std::unique_ptr<Component> c);
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  /// First T on this object or a descendant, depth first in child order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : transform_.children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (auto& child : transform_.children_) child->GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parentObject())
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // ---- children -------------------------------------------------------------------------------
  SceneObject* parentObject() const;
  /// Direct child by name, or a path "a/b"; null when absent.
  SceneObject* GetChild(std::string_view path) const;
  SceneObject* GetChild(int index) const;
  int childCount() const { return transform_.childCount(); }
  /// First descendant with this name, depth first.
  SceneObject* FindInChildren(std::string_view name) const;

 private:
  friend class Engine;
  friend class Scene;
  friend class SceneManager;
  friend class Transform;
  friend class Component;
  friend void Destroy(SceneObject*);
  friend void Destroy(Component*);

  /// Recomputes activeInHierarchy for this subtree and runs enable/disable callbacks on changes.
  void RefreshActive();
  /// Runs Awake once, when the object is first active, enabled or not. False when Awake took the
  /// component or its object out again.
  bool WakeOnce(Component* c);
  void EnterEffect(Component* c);
  void LeaveEffect(Component* c);
  void SetSceneRecursive(Scene* s);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;
  Scene* scene_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

/// Marks an object (with its subtree) or a component for destruction at the end of the frame.
void Destroy(SceneObject* obj);
void Destroy(Component* c);

template <class T>
T* Component::GetComponent() const {
  return owner_ ? owner_->GetComponent<T>() : nullptr;
}

}  // namespace mz
