// Rays and overlap spheres. The broad phase of the simulation names the candidates; the exact
// answer comes from the box tests, so a ray that starts inside a box passes out of it unhindered and
// every collider of a body is tested on its own layer.
#include <algorithm>
#include <cmath>

#include "engine/physics/internal/world_state.h"

namespace mz::physics_detail {

namespace {

/// Calls `test` for every collider an object in the broad phase stands for.
template <class F>
void ForEachRec(const btBroadphaseProxy* proxy, F&& test) {
  const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (o->getUserIndex() == kBodyObject) {
    for (ColliderRec* r : static_cast<const BodyRec*>(o->getUserPointer())->solids) test(r);
  } else if (o->getUserIndex() == kColliderObject) {
    test(static_cast<ColliderRec*>(o->getUserPointer()));
  }
}

bool Wanted(const ColliderRec& r, uint32_t layerMask, bool triggers) {
  return ((layerMask >> (r.layer & 31)) & 1u) && (triggers || !r.trigger);
}

}  // namespace

bool WorldState::Raycast(Vector3 origin, Vector3 dir, float maxDistance, uint32_t layerMask, bool triggers,
                         RayResult& out) {
  Sync();
  const float len = dir.Magnitude();
  if (!(len > 1e-12f) || !(maxDistance > 0) || std::isnan(maxDistance)) return false;
  dir = dir / len;
  if (!std::isfinite(maxDistance)) {
    // Unbounded: as far as the farthest corner of everything in the world.
    btVector3 mn, mx;
    broadphase_.getBroadphaseAabb(mn, mx);
    float reach = 0;
    for (int i = 0; i < 8; ++i) {
      btVector3 corner(i & 1 ? mx.x() : mn.x(), i & 2 ? mx.y() : mn.y(), i & 4 ? mx.z() : mn.z());
      reach = std::max(reach, (corner - ToBt(origin)).length());
    }
    maxDistance = reach + 1;
  }

  struct Callback final : btBroadphaseRayCallback {
    const WorldState* world;
    Vector3 origin, dir;
    float maxDistance;
    uint32_t layerMask;
    bool triggers;
    RayResult best;
    bool process(const btBroadphaseProxy* proxy) override {
      ForEachRec(proxy, [&](ColliderRec* r) {
        if (!Wanted(*r, layerMask, triggers)) return;
        float t;
        Vector3 n;
        if (!RayEntersBox(world->WorldBox(*r), origin, dir, maxDistance, t, n)) return;
        if (best.rec && (t > best.distance || (t == best.distance && r->id > best.rec->id))) return;
        best = {r, t, origin + dir * t, n};
      });
      return true;
    }
  } cb;
  cb.world = this;
  cb.origin = origin;
  cb.dir = dir;
  cb.maxDistance = maxDistance;
  cb.layerMask = layerMask;
  cb.triggers = triggers;
  const btVector3 from = ToBt(origin), d = ToBt(dir);
  for (int i = 0; i < 3; ++i) {
    cb.m_rayDirectionInverse[i] = d[i] == 0 ? BT_LARGE_FLOAT : 1 / d[i];
    cb.m_signs[i] = cb.m_rayDirectionInverse[i] < 0;
  }
  cb.m_lambda_max = maxDistance;
  broadphase_.rayTest(from, from + d * maxDistance, cb);
  if (!cb.best.rec) return false;
  out = cb.best;
  return true;
}

void WorldState::OverlapSphere(Vector3 center, float radius, uint32_t layerMask, bool triggers,
                               std::vector<ColliderRec*>& out) {
  Sync();
  out.clear();
  if (!(radius >= 0)) return;
  struct Callback final : btBroadphaseAabbCallback {
    const WorldState* world;
    Vector3 center;
    float radius;
    uint32_t layerMask;
    bool triggers;
    std::vector<ColliderRec*>* out;
    bool process(const btBroadphaseProxy* proxy) override {
      ForEachRec(proxy, [&](ColliderRec* r) {
        if (Wanted(*r, layerMask, triggers) && BoxTouchesSphere(world->WorldBox(*r), center, radius))
          out->push_back(r);
      });
      return true;
    }
  } cb;
  cb.world = this;
  cb.center = center;
  cb.radius = radius;
  cb.layerMask = layerMask;
  cb.triggers = triggers;
  cb.out = &out;
  const btVector3 c = ToBt(center), r(radius, radius, radius);
  broadphase_.aabbTest(c - r, c + r, cb);
  std::sort(out.begin(), out.end(), [](const ColliderRec* a, const ColliderRec* b) { return a->id < b->id; });
}

}  // namespace mz::physics_detail
