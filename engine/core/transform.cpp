/*
 * Keeps a tree of scene objects placed in the world, with each world matrix computed only when
 * read. Setters store local values and mark the subtree dirty, and the next matrix read rebuilds
 * the chain from the top down. World-space setters convert through the parent and then use the
 * local ones. Version numbers let callers notice a change without comparing matrices. Moving a
 * node also moves the owning pointer between a parent's children and a scene's roots.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cassert>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace mz {
namespace {
// Hands out world versions; every change takes a number larger than any handed out before.
uint64_t gLastVersion = 1;
}  // namespace

// The version rises even when the node is already dirty, so a second move before any matrix read
// still shows in worldVersion().
void Transform::MarkDirty() {
  version_ = ++gLastVersion;
  // A clean child implies a clean parent (reading a matrix cleans its ancestors), so a dirty node
  // has only dirty descendants and the walk can stop here.
  if (dirty_) return;
  dirty_ = true;
  for (auto& c : children_) c->transform_.MarkDirty();
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(Quaternion q) {
  localRotation_ = q;
  MarkDirty();
}
void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  MarkDirty();
}

const Matrix4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    Matrix4 local = Matrix4::TRS(localPosition_, localRotation_, localScale_);
    // The recursion cleans every ancestor first, which keeps the rule MarkDirty relies on. The
    // parent goes on the left because points are taken to parent space before world space.
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    dirty_ = false;
  }
  return world_;
}

uint64_t Transform::worldVersion() const {
  // A change anywhere on the chain (a move, or a new parent) takes a fresh, larger number, so the
  // largest one on the chain moves on every change; a sum could come out equal after a re-parent.
  uint64_t v = version_;
  for (Transform* p = parent_; p; p = p->parent_) v = std::max(v, p->version_);
  return v;
}

uint64_t Transform::versionBelow(const Transform* ancestor) const {
  // Versions start at 1, so 0 cannot be mistaken for a real change.
  if (this == ancestor) return 0;
  uint64_t v = version_;
  for (Transform* p = parent_; p && p != ancestor; p = p->parent_) v = std::max(v, p->version_);
  return v;
}

Quaternion Transform::rotation() const {
  Quaternion q = localRotation_;
  // Built from the local rotations and not from the matrix, so scale on the chain does not affect
  // it.
  for (Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
  return q;
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  // A product per axis that leaves out the rotations between levels, so it is approximate when a
  // rotated node sits under an unevenly scaled one.
  for (Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
  return s;
}

void Transform::SetPosition(Vector3 p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion q) {
  // World is parent times local, so local is the parent's inverse times world.
  SetLocalRotation(parent_ ? (parent_->rotation().Inverse() * q).Normalized() : q);
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
  if (worldSpace)
    SetPosition(position() + delta);
  else
    SetLocalPosition(localPosition_ + localRotation_ * delta);
}

void Transform::Rotate(Vector3 eulerDeg, bool worldSpace) {
  Quaternion r = Quaternion::Euler(eulerDeg);
  // A world turn goes on the left of the rotation, a local one on the right.
  if (worldSpace)
    SetRotation((r * rotation()).Normalized());
  else
    SetLocalRotation((localRotation_ * r).Normalized());
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return &children_[static_cast<size_t>(index)]->transform_;
}

// An empty path gives this node. The first child with a matching name is taken at each level with
// no backtracking, so a later sibling of the same name is not searched.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (auto& c : cur->children_)
      if (c->name() == part) {
        next = &c->transform_;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : owner_->scene()->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == owner_) return static_cast<int>(i);
  return -1;
}

void Transform::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : owner_->scene()->roots_;
  int from = GetSiblingIndex();
  if (from < 0) return;
  // The index counts positions after the removal: moving A to 2 in A B C D gives B C A D. The list
  // holds at least this object here, so the upper bound is not negative.
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  auto item = std::move(list[static_cast<size_t>(from)]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + index, std::move(item));
}

void Transform::SetAsLastSibling() {
  const auto& list = parent_ ? parent_->children_ : owner_->scene()->roots_;
  SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

// A node counts as a child of itself; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  assert((!newParent || !newParent->IsChildOf(this)) && "cannot parent an object under its own descendant");
  // Repeats the check for builds where assert compiles to nothing; a cycle would make the parent
  // walks endless.
  if (newParent && newParent->IsChildOf(this)) return;

  // World placement has to be read before parent_ changes, as it is derived from the old chain.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();

  // Detach: take ownership out of the old parent's list (or the scene's roots).
  std::unique_ptr<SceneObject> self;
  if (parent_) {
    auto& list = parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == owner_; });
    assert(it != list.end());
    self = std::move(*it);
    list.erase(it);
  } else {
    self = owner_->scene()->TakeRoot(owner_);
  }

  parent_ = newParent;
  if (newParent) {
    Scene* target = newParent->owner_->scene();
    // Done after the detach, because TakeRoot must be asked of the old scene.
    if (target != owner_->scene()) owner_->SetSceneRecursive(target);
    newParent->children_.push_back(std::move(self));
  } else {
    owner_->scene()->AdoptRoot(std::move(self));
  }

  if (worldPositionStays) {
    if (parent_) {
      localPosition_ = parent_->InverseTransformPoint(worldPos);
      localRotation_ = (parent_->rotation().Inverse() * worldRot).Normalized();
      Vector3 ps = parent_->lossyScale();
      // A world scale of 6 under a parent scale of 2 becomes 3; an axis the parent flattens to 0
      // gets 0 instead of a division by zero.
      localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                     ps.z != 0 ? worldScale.z / ps.z : 0};
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
  }
  dirty_ = false;  // force the walk below
  MarkDirty();
  owner_->RefreshActive();
}

}  // namespace mz
