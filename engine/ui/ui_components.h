#pragma once
// Registers every interface component type, so prefab data can name them and Instantiate can copy them.
namespace mz {
void RegisterUiComponents();
}
