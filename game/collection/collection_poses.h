#pragma once
// The poses of the collection's preview, made in code like the runner's clips and on the same
// bones: a hero standing on a board (three tricks), on a hoverbike (two), riding, with a jetpack
// and in a boat, and the idle figure's sway.
#include <vector>

#include "engine/anim/animation_clip.h"

namespace collection {

struct PreviewClips {
  std::vector<mz::ClipHandle> boardPoses, bikePoses;  // played once, then ridePose
  mz::ClipHandle ridePose, jetpackPose, boatPose, idleShow;
};
/// Made once per process, kept in the animation library under "Collection/<name>".
const PreviewClips& GetPreviewClips();

}  // namespace collection
