#pragma once
// Component types by name, so prefabs in JSON can name them and Instantiate can copy them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace mz {

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  /// Registers T under its MZ_COMPONENT name; registering again replaces the factory.
  template <class T>
  static void Add() {
    AddFactory(std::string(T::kTypeName), [] { return std::make_unique<T>(); });
  }
  static void AddFactory(std::string name, Factory f);
  /// A new default-constructed component, or null for an unknown name.
  static std::unique_ptr<Component> Create(std::string_view name);
  static bool Has(std::string_view name);
};

}  // namespace mz
