/*
 * Maps type names to factories, so a component can be created from its name alone.
 */
#include "engine/core/component_registry.h"

#include <map>

namespace mz {
namespace {
// Built on first call, so registration during static initialisation works; std::less<> permits
// lookup by string_view.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Table() {
  static std::map<std::string, ComponentRegistry::Factory, std::less<>> table;
  return table;
}
}  // namespace

void ComponentRegistry::AddFactory(std::string name, Factory f) { Table()[std::move(name)] = std::move(f); }

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view name) { return Table().find(name) != Table().end(); }

}  // namespace mz
