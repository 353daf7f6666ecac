/*
 * Answers permission requests from a set kept for the life of the process, and works out the
 * render size for a screen.
 */
#include "game/state/device_services.h"

#include <set>

#include "game/state/modules.h"

namespace DeviceServices {
namespace {
std::set<std::string>& Granted() {
  static std::set<std::string> granted;
  return granted;
}
}  // namespace

bool HasUserAuthorizedPermission(const std::string& permissionName) { return Granted().count(permissionName) > 0; }

void RequestUserPermissions(const std::vector<std::string>& permissionNames, const PermissionAnswer& granted,
                            const PermissionAnswer& denied) {
  // The answers arrive before this call returns, in the order of the names.
  for (const std::string& name : permissionNames) {
    if (standInGrants) {
      Granted().insert(name);
      if (granted) granted(name);
    } else if (denied) {
      denied(name);
    }
  }
}

void ResetPermissions() { Granted().clear(); }

Resolution RenderResolutionFor(int screenWidth, int screenHeight) {
  // Both sides must exceed 720: 1080 by 1920 gives 540 by 960, while 1280 by 720 stays as it is.
  if (screenWidth > 720 && screenHeight > 720)
    return {Modules::RoundToInt(screenWidth * 0.5), Modules::RoundToInt(screenHeight * 0.5), true};
  return {screenWidth, screenHeight, true};
}

}  // namespace DeviceServices
