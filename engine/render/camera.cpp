/*
 * Keeps the process-wide list of enabled cameras and derives the matrices that take a world point
 * to the picture. The view matrix comes from the object's transform, the projection from the lens
 * fields and an aspect ratio; WorldToViewportPoint chains the two. OnEnable and OnDisable maintain
 * the list that main searches.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/process_static.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_resources.h"
#include "engine/render/render_system.h"

namespace mz {
namespace {
std::vector<Camera*>& Registry() {
  return ProcessStatic<std::vector<Camera*>>::Get();  // outlives every camera
}
}  // namespace

Camera::~Camera() {
  if (listIndex_ >= 0) OnDisable();
}

void Camera::Visit(FieldVisitor& v) {
  v("fieldOfView", fieldOfView);
  v("nearClipPlane", nearClipPlane);
  v("farClipPlane", farClipPlane);
  v("clearFlags", clearFlags);
  v("backgroundColor", backgroundColor);
  int mask = static_cast<int>(cullingMask);
  v("cullingMask", mask);
  // The mask passes through the visitor as an int; a set top bit makes it negative there, and the
  // cast back restores the same bits.
  cullingMask = static_cast<uint32_t>(mask);
  v("depth", depth);
  v("viewportPosition", viewportPosition);
  v("viewportSize", viewportSize);
  std::string before = skyName_;
  v("sky", skyName_);
  // Only a changed name triggers a lookup, so a visitor that merely reads leaves sky_ alone.
  if (skyName_ != before) {
    sky_ = skyName_.empty() ? nullptr : RenderResources::FindMaterial(skyName_);
  }
}

void Camera::OnEnable() {
  if (listIndex_ >= 0) return;
  auto& list = Registry();
  listIndex_ = static_cast<int>(list.size());
  list.push_back(this);
}

void Camera::OnDisable() {
  if (listIndex_ < 0) return;
  auto& list = Registry();
  Camera* last = list.back();
  list[static_cast<size_t>(listIndex_)] = last;
  last->listIndex_ = listIndex_;
  list.pop_back();
  listIndex_ = -1;
}

const std::vector<Camera*>& Camera::All() { return Registry(); }

void Camera::SetSkyMaterial(MaterialPtr sky) {
  // The name must be taken first: the move below empties the parameter.
  skyName_ = sky ? RenderResources::NameOf(sky) : std::string();
  sky_ = std::move(sky);
}

Matrix4 Camera::worldToCameraMatrix() const {
  // The world's frame has +z forward with +x to the right (left-handed); GL's view space looks
  // down -z. Mirroring z turns one into the other.
  const Transform* t = transform();
  // Unit scale, so a scaled object does not stretch the view.
  Matrix4 camToWorld = Matrix4::TRS(t->position(), t->rotation(), Vector3::one());
  Matrix4 flip;
  flip.m[10] = -1;
  return flip * camToWorld.Inverse();
}

Matrix4 Camera::projectionMatrix(float aspectRatio) const {
  float n = std::max(1e-4f, nearClipPlane);
  // The far plane is kept at least 0.1% beyond the near one, so the depth range cannot collapse to
  // zero.
  return Matrix4::Perspective(fieldOfView, aspectRatio > 0 ? aspectRatio : 1, n, std::max(n * 1.001f, farClipPlane));
}

float Camera::aspect() const {
  float vw = std::max(1e-6f, viewportSize.x), vh = std::max(1e-6f, viewportSize.y);
  // A 1000x500 target with a viewport 0.5 wide and 1 high gives 1.0, not 2.0.
  if (targetTexture)
    return static_cast<float>(targetTexture->width()) * vw / (static_cast<float>(targetTexture->height()) * vh);
  PixelSize s = RenderSystem::Current() ? RenderSystem::Current()->sceneSize() : PixelSize{0, 0};
  if (s.width <= 0 || s.height <= 0) return 9.0f / 16.0f;  // the portrait phone screen
  return static_cast<float>(s.width) * vw / (static_cast<float>(s.height) * vh);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 v = worldToCameraMatrix().MultiplyPoint(world);
  Matrix4 p = projectionMatrix(aspect());
  float cx = p.m[0] * v.x + p.m[4] * v.y + p.m[8] * v.z + p.m[12];
  float cy = p.m[1] * v.x + p.m[5] * v.y + p.m[9] * v.z + p.m[13];
  float cw = p.m[3] * v.x + p.m[7] * v.y + p.m[11] * v.z + p.m[15];
  // Avoids dividing by zero for a point level with the camera.
  if (std::fabs(cw) < 1e-9f) cw = 1e-9f;
  return {cx / cw * 0.5f + 0.5f, cy / cw * 0.5f + 0.5f, -v.z};
}

Camera* Camera::main() {
  Camera* best = nullptr;
  for (Camera* c : Registry()) {
    // A tagged camera wins at once, even with a target texture; otherwise equal depths go to the
    // one listed first.
    if (c->gameObject()->CompareTag("MainCamera")) return c;
    if (!c->targetTexture && (!best || c->depth < best->depth)) best = c;
  }
  return best;
}

}  // namespace mz
