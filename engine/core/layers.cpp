/*
 * Keeps one process-wide table of layer names, created on first use, and searches it to turn names
 * into indices and bit masks.
 */
#include "engine/core/layers.h"

#include <array>

namespace mz {
namespace {
std::array<std::string, LayerMask::kCount>& Names() {
  static std::array<std::string, LayerMask::kCount> names = [] {
    std::array<std::string, LayerMask::kCount> n;
    n[0] = "Default";
    return n;
  }();
  return names;
}
}  // namespace

void LayerMask::Define(int index, std::string name) {
  if (index >= 0 && index < kCount) Names()[static_cast<size_t>(index)] = std::move(name);
}

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so an empty query would otherwise match the first unnamed
  // layer.
  if (name.empty()) return -1;
  auto& n = Names();
  for (int i = 0; i < kCount; ++i)
    if (n[static_cast<size_t>(i)] == name) return i;
  return -1;
}

const std::string& LayerMask::LayerToName(int index) {
  static const std::string empty;
  return index >= 0 && index < kCount ? Names()[static_cast<size_t>(index)] : empty;
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  // Names at layers 2 and 5 give 4 | 32 = 36.
  for (auto n : names)
    if (int i = NameToLayer(n); i >= 0) mask |= 1u << i;
  return mask;
}

}  // namespace mz
