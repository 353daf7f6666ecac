#pragma once
// Lets clips animate a component's own floats and colours (an image's alpha or fill, a material's
// colour) without the animation module knowing the component. A component opts in by also deriving
// from Animatable and answering for the property names it owns:
//
//   class Image : public Component, public Animatable {
//     bool SetAnimatedFloat(std::string_view name, float v) override {
//       if (name != "fillAmount") return false;
//       fillAmount = v;
//       return true;
//     }
//     std::optional<float> GetAnimatedFloat(std::string_view name) const override { ... }
//   };
//
// A clip track names the object (a path under the animated root) and the property; the first
// component on that object that accepts the name receives every later sample. The getters let a
// cross-fade start from the value the property has now; without them the property jumps to the new
// clip at once.
#include <optional>
#include <string_view>

#include "engine/math/vector.h"

namespace mz {

class Animatable {
 public:
  virtual ~Animatable() = default;
  /// Sets the named float; false when this component has no such property.
  virtual bool SetAnimatedFloat(std::string_view name, float value) { return false; }
  /// Sets the named colour; false when this component has no such property.
  virtual bool SetAnimatedColor(std::string_view name, Color value) { return false; }
  virtual std::optional<float> GetAnimatedFloat(std::string_view name) const { return std::nullopt; }
  virtual std::optional<Color> GetAnimatedColor(std::string_view name) const { return std::nullopt; }
};

}  // namespace mz
