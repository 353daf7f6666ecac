#pragma once
// How the settings and device services join the game: their components, and in the main scene the
// settings dialog and the language list on the main page, the bent horizon, the reminder left with
// the device, and the hook through which the menu opens the settings.
namespace mz {
class Scene;
}
class PageMainGame;

void RegisterServicesComponents();

/// Adds the settings dialog and the language list over every other box of the main page, and the
/// object that bends the horizon (shown while the setting is on) and the reminder's scheduler;
/// points RunHooks::startSetting at the dialog.
void AddServicesToScene(mz::Scene& scene, PageMainGame& page);
