#pragma once
// A directional light (the sun): it shines along its object's forward direction. The render system
// uses the brightest enabled one; ambient light comes from RenderSettings.
#include <vector>

#include "engine/core/component.h"

namespace mz {

class Light : public Component {
  MZ_COMPONENT(Light)

 public:
  Light() = default;
  ~Light() override;
  void Visit(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  Color color = Color::Hex(0xfff4e0);
  float intensity = 1;

  /// Unit vector from the lit surface towards the light (the opposite of where it shines).
  Vector3 directionToLight() const;

  static const std::vector<Light*>& All();
  /// The brightest enabled light, or null.
  static Light* Main();

 private:
  int listIndex_ = -1;
};

}  // namespace mz
