/*
 * Builds the preview poses as plain values and strings them into named clips. Ride is the base
 * that Grab, ArmsUp and Lean start from and override, and Wave does the same with Seat, so a
 * change to a base also moves the poses built on it. GetPreviewClips keys the one-shot clips from
 * the base pose out and back, and ends the looping clips on the pose they began with, so the loop
 * shows no jump.
 */
#include "game/collection/collection_poses.h"

#include "game/runner/block_figure.h"

namespace collection {
namespace {

using block_figure::Pose;
using Keys = std::vector<std::pair<float, Pose>>;

// Standing sideways on a deck: knees bent, arms out for balance.
Pose Ride(float sink = 0) {
  Pose p;
  // The hips height alone follows the sink; the leg angles stay as they are. Grab, at 0.88 - 0.25
  // = 0.63, therefore sets its own deeper knee bend.
  p.hipsPos = {0, 0.88f - sink, 0};
  p.hips = {0, 0, 0};
  p.spine = {12, 0, 0};
  p.head = {-8, 0, 0};
  p.armL = {0, 0, -55};
  p.foreArmL = {-20, 0, 0};
  p.armR = {0, 0, 55};
  p.foreArmR = {-20, 0, 0};
  p.legL = {-28, 0, -6};
  p.shinL = {42, 0, 0};
  p.legR = {-20, 0, 6};
  p.shinR = {34, 0, 0};
  return p;
}

Pose Grab() {
  Pose p = Ride(0.25f);
  p.spine = {38, 0, 0};
  p.armR = {-60, 0, 20};
  p.foreArmR = {-40, 0, 0};
  p.legL = {-70, 0, -6};
  p.shinL = {100, 0, 0};
  p.legR = {-64, 0, 6};
  p.shinR = {96, 0, 0};
  return p;
}

Pose ArmsUp() {
  // A negative sink lifts the hips, here to 0.93, above the riding height.
  Pose p = Ride(-0.05f);
  p.armL = {0, 0, -150};
  p.armR = {0, 0, 150};
  p.foreArmL = {-10, 0, 0};
  p.foreArmR = {-10, 0, 0};
  p.head = {-20, 0, 0};
  return p;
}

Pose Lean(float side) {
  Pose p = Ride(0.1f);
  p.hips = {0, 0, side * 12};
  p.spine = {20, 0, side * 14};
  // Both arms get the same offset, so they tilt together like a beam: side 1 gives -60 and 100,
  // side -1 gives -100 and 60.
  p.armL = {-30, 0, -80 + side * 20};
  p.armR = {-30, 0, 80 + side * 20};
  return p;
}

// Seated on a hoverbike, hands forward on the bar.
Pose Seat(float lean = 0) {
  Pose p;
  p.hipsPos = {0, 0.92f, -0.2f};
  // The head gives back what the spine leans, so the two keep adding up to 6 degrees: Seat(18) has
  // 46 and -40.
  p.spine = {28 + lean, 0, 0};
  p.head = {-22 - lean, 0, 0};
  p.armL = {-70, 0, -8};
  p.foreArmL = {-10, 0, 0};
  p.armR = {-70, 0, 8};
  p.foreArmR = {-10, 0, 0};
  p.legL = {-80, 0, -12};
  p.shinL = {70, 0, 0};
  p.legR = {-80, 0, 12};
  p.shinR = {70, 0, 0};
  return p;
}

Pose Wave() {
  Pose p = Seat(-10);
  p.armR = {0, 0, 160};
  p.foreArmR = {-30, 0, 0};
  return p;
}

Pose Fly(float swing) {
  Pose p;
  p.hipsPos = {0, 1.1f, 0};
  p.spine = {18, 0, 0};
  p.head = {-14, 0, 0};
  // The arms spread as mirror images while the legs move against each other: swing 12 gives arms
  // -42 and 42, legs 22 and 6.
  p.armL = {20, 0, -30 - swing};
  p.armR = {20, 0, 30 + swing};
  p.legL = {10 + swing, 0, -4};
  p.shinL = {30, 0, 0};
  p.legR = {18 - swing, 0, 4};
  p.shinR = {36, 0, 0};
  return p;
}

Pose Stand(float sway) {
  Pose p;
  p.hipsPos = {0, 0.95f, 0};
  p.hips = {0, sway, 0};
  p.spine = {4, -sway, 0};
  p.armL = {0, 0, -10 - sway};
  p.armR = {-40, 0, 40};
  p.foreArmR = {-70, 0, 0};
  p.legL = {0, 0, -8};
  p.legR = {0, 0, 8};
  return p;
}

}  // namespace

const PreviewClips& GetPreviewClips() {
  // Built on the first call and shared by later ones.
  static const PreviewClips clips = [] {
    using block_figure::MakeClip;
    using mz::WrapMode;
    PreviewClips c;
    c.boardPoses = {
        MakeClip("Collection/BoardGrab", WrapMode::kOnce, {{0, Ride()}, {0.25f, Grab()}, {0.7f, Grab()}, {1.0f, Ride()}}),
        MakeClip("Collection/BoardArmsUp", WrapMode::kOnce, {{0, Ride()}, {0.3f, ArmsUp()}, {0.8f, ArmsUp()}, {1.1f, Ride()}}),
        MakeClip("Collection/BoardCarve", WrapMode::kOnce,
                 {{0, Ride()}, {0.3f, Lean(1)}, {0.6f, Lean(-1)}, {0.9f, Lean(1)}, {1.2f, Ride()}}),
    };
    c.bikePoses = {
        MakeClip("Collection/BikeLean", WrapMode::kOnce, {{0, Seat()}, {0.4f, Seat(18)}, {0.9f, Seat(18)}, {1.2f, Seat()}}),
        MakeClip("Collection/BikeWave", WrapMode::kOnce, {{0, Seat()}, {0.3f, Wave()}, {0.9f, Wave()}, {1.2f, Seat()}}),
    };
    c.ridePose = MakeClip("Collection/Ride", WrapMode::kLoop, {{0, Ride()}, {0.8f, Ride(0.05f)}, {1.6f, Ride()}});
    c.jetpackPose = MakeClip("Collection/Jetpack", WrapMode::kLoop, {{0, Fly(0)}, {0.6f, Fly(12)}, {1.2f, Fly(0)}});
    c.boatPose = MakeClip("Collection/Boat", WrapMode::kLoop, {{0, Lean(0.5f)}, {1.0f, Lean(-0.5f)}, {2.0f, Lean(0.5f)}});
    c.idleShow = MakeClip("Collection/IdleShow", WrapMode::kLoop, {{0, Stand(0)}, {1.2f, Stand(8)}, {2.4f, Stand(0)}});
    return c;
  }();
  return clips;
}

}  // namespace collection
