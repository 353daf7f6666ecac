#pragma once
// A camera: where the world is seen from, what it clears to (the sky, a colour, only depth) and
// which render layers it shows. Cameras draw in order of `depth`, lowest first; one with a target
// texture draws into it instead of the screen.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/math/matrix4.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"

namespace mz {

enum class CameraClear {
  kSky,         // the camera's sky, else RenderSettings::skybox, else the background colour
  kSolidColor,  // the background colour
  kDepthOnly,   // keeps what earlier cameras drew; clears depth only
  kNothing,
};

class Camera : public Component {
  MZ_COMPONENT(Camera)

 public:
  Camera() = default;
  ~Camera() override;
  void Visit(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  CameraClear clearFlags = CameraClear::kSky;
  Color backgroundColor = Color::Hex(0x87c8ee);
  uint32_t cullingMask = LayerMask::kEverything;  // bit i shows layer i
  float depth = 0;
  Vector2 viewportPosition{0, 0};  // part of the target drawn, 0..1 from the bottom left
  Vector2 viewportSize{1, 1};
  RenderTexturePtr targetTexture;  // null: the screen

  /// The sky this camera clears to (overrides RenderSettings::skybox); null: the global one.
  const MaterialPtr& skyMaterial() const { return sky_; }
  void SetSkyMaterial(MaterialPtr sky);

  /// World to view space: x right, y up, looking down -z.
  Matrix4 worldToCameraMatrix() const;
  Matrix4 projectionMatrix(float aspect) const;
  /// Width over height of what the camera draws into (its target, else the last screen size).
  float aspect() const;

  /// A world point to viewport coordinates: x, y 0..1 from the bottom left, z the distance in front
  /// (negative behind). The bend is not applied.
  Vector3 WorldToViewportPoint(Vector3 world) const;

  /// The first enabled camera tagged "MainCamera", else the lowest-depth camera drawing to the
  /// screen; null when there is none.
  static Camera* main();
  /// Cameras that draw, in no fixed order.
  static const std::vector<Camera*>& All();

 private:
  MaterialPtr sky_;
  std::string skyName_;  // Visit: a registered sky material
  bool skyDirty_ = false;
  int listIndex_ = -1;
};

}  // namespace mz
