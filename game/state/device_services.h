#pragma once
// What start-up asks of the device beyond the engine's device module: runtime permissions, the
// render resolution, the frame rate and the screen-sleep rule. This platform has no permission
// service, so a stand-in grants whatever is asked and remembers it for the process; the platform
// layer reads the requested resolution and frame rate.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace DeviceServices {

// ---- runtime permissions ---------------------------------------------------------------------
using PermissionAnswer = std::function<void(const std::string& permissionName)>;

/// Whether a permission (by its platform name) has been granted.
bool HasUserAuthorizedPermission(const std::string& permissionName);
/// Asks for the permissions at once; exactly one answer per permission, granted or denied.
void RequestUserPermissions(const std::vector<std::string>& permissionNames, const PermissionAnswer& granted,
                            const PermissionAnswer& denied);
/// The stand-in's answer to every request (tests turn it off to see denials).
inline bool standInGrants = true;
/// Forgets what the stand-in granted, as a new install would.
void ResetPermissions();

// ---- display ---------------------------------------------------------------------------------
struct Resolution {
  int width = 0;
  int height = 0;
  bool fullScreen = true;
  bool operator==(const Resolution&) const = default;
};
/// The render resolution for a screen: half of each side (rounded, halves to even) when both sides
/// exceed 720 pixels, else the screen's own size.
Resolution RenderResolutionFor(int screenWidth, int screenHeight);
/// The last resolution start-up asked for; none until then.
inline std::optional<Resolution> requestedResolution;
/// The frame rate the game asks for; -1 until set.
inline int targetFrameRate = -1;
/// True once the screen-sleep timeout was handed back to the system setting.
inline bool sleepTimeoutFollowsSystem = false;

}  // namespace DeviceServices
