#pragma once
// What the executable asks of the game state: the components and scenes of start-up, the state dump
// and the debug overlay switch.
#include <string>

/// Registers the components of the game state, boot and loading with the component registry.
void RegisterGameStateComponents();
/// Registers the scene builders "Boot", "LoadData" and "MainGame".
void RegisterBootScenes();
/// Every profile field and every run field of Modules by name, as a JSON object.
std::string DumpModulesJson();
/// Shows the debug overlay from the boot scene on (off unless asked for).
void SetDebugOverlayEnabled(bool enabled);
bool DebugOverlayEnabled();
