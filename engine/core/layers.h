#pragma once
// Named layers (0..31). Layer 0 is "Default"; the game names the rest at start-up.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace mz {

struct LayerMask {
  static constexpr int kCount = 32;
  /// Gives layer `index` a name; an empty name frees it.
  static void Define(int index, std::string name);
  /// The index of a named layer, or -1.
  static int NameToLayer(std::string_view name);
  static const std::string& LayerToName(int index);
  /// A bit mask of the named layers; unknown names add nothing.
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  static constexpr uint32_t kEverything = 0xffffffffu;
};

}  // namespace mz
