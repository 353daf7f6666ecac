#pragma once
// A chunky block runner for the viewer: a small bone tree (hips, spine, head, arms, legs) with one
// box per bone, and the clips a runner needs (run, jump, roll, stumble, death, idle), all made in
// code the way the game makes its own. About 2.2 units tall, feet on y = 0, facing +Z.
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/scene_object.h"

namespace mz::sandbox {

/// One box of the figure: on the named bone, in the bone's own space.
struct BlockPart {
  std::string bone;  // path under the figure's root
  Vector3 center;
  Vector3 size;
  Color color;
};

struct BlockFigure {
  SceneObject* root = nullptr;
  std::vector<BlockPart> parts;
};

/// Builds the bone tree under a new object named `name` in the active scene.
BlockFigure BuildBlockFigure(const std::string& name);
/// Puts every bone back in its rest pose. A clip moves only the bones it has tracks for, so the
/// viewer starts each clip from rest rather than from wherever the last one left a bone.
void ResetPose(const BlockFigure& figure);

/// The figure's clips, in the order the viewer shows them.
std::vector<ClipHandle> MakeFigureClips();

}  // namespace mz::sandbox
