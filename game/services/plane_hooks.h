#pragma once
// Where the settings reach the planes that cross the sky over the track (the rivals' module, not
// built yet). The module points each hook at its scheduler when it is set up; while they are empty
// there are no planes, and the effects level changes only what is on the track.
#include <functional>

namespace mz {
class SceneObject;
}

namespace PlaneHooks {

/// Removes every plane in flight (`callPlane`: the object with the plane scheduler).
inline std::function<void(mz::SceneObject* callPlane)> removeAllPlane;
/// Starts the plane schedule again (effects level medium or high).
inline std::function<void(mz::SceneObject* callPlane)> callPlaneStart;
/// Stops the plane schedule (effects level low).
inline std::function<void(mz::SceneObject* callPlane)> removeCallPlane;

}  // namespace PlaneHooks
