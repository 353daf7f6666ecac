#pragma once
// The chunky block characters of the run: a small bone tree (hips, spine, head, two-part arms and
// legs) with boxes on the bones, and their clips made in code as keyed whole-body poses. Every clip
// keys every bone, so a clip that follows another never inherits a stale limb.
//
// Figures stand with their feet on y = 0 and face +z; they are about 2.2 units tall. Bone paths,
// as clips name them:
//   Hips, Hips/Spine, Hips/Spine/Head, Hips/Spine/ArmL, Hips/Spine/ArmL/ForeArmL (and R),
//   Hips/LegL, Hips/LegL/ShinL (and R)
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/scene_object.h"
#include "engine/math/bounds.h"

namespace block_figure {

/// Colours and proportions of one character.
struct Style {
  mz::Color skin, hair, top, topTrim, legs, shoes, shoeSole, extra;
  float bulk = 1;            // torso width factor (the chaser is broader)
  bool cap = false;          // a peaked cap instead of hair
  bool backpack = false;
};

/// The runner "001": orange hoodie, denim, white-and-red trainers, a teal backpack.
Style HeroStyle();
/// The chaser: a broad guard in navy with a yellow-banded cap.
Style ChaserStyle();

/// Builds the bones and boxes under `root` (which becomes the figure's root).
void BuildFigure(mz::SceneObject* root, const Style& style);

/// The rotation of every bone (Euler degrees) and the hips' place: one key of a whole-body clip.
struct Pose {
  mz::Vector3 hipsPos{0, 0.95f, 0};
  mz::Vector3 hips, spine, head;
  mz::Vector3 armL{0, 0, -6}, foreArmL{-10, 0, 0}, armR{0, 0, 6}, foreArmR{-10, 0, 0};
  mz::Vector3 legL, shinL, legR, shinR;
};

/// The box around the figure of the runner "001" in a pose, in the figure's root space (y = 0 is the
/// floor the figure stands on).
mz::Bounds PoseBounds(const Pose& pose);

/// A clip keyed from whole-body poses at the given times (seconds of clip time).
mz::ClipHandle MakeClip(const std::string& name, mz::WrapMode wrap, const std::vector<std::pair<float, Pose>>& keys);

/// The runner's clips by their field names (aniRunNormal ...), made once per process and kept in
/// the animation library under "Hero/<field>"; lists carry their variants ("Hero/aniJumpNormal#1").
struct HeroClips {
  mz::ClipHandle aniIdleMenu, aniOhNoMenu;
  mz::ClipHandle aniRunNormal, aniRunSneaker, aniRunMagnet, aniRunSneakerMagnet;
  mz::ClipHandle aniLeftNormal, aniRightNormal, aniLeftMagnet, aniRightMagnet;
  std::vector<mz::ClipHandle> aniJumpNormal, aniJumpPower, aniJumpMagnet, aniJumpMagnetPower;
  mz::ClipHandle aniFallNormal, aniFallMagnet;
  std::vector<mz::ClipHandle> aniDownNormal, aniDownMagnet;
  std::vector<mz::ClipHandle> aniStumble;
  mz::ClipHandle aniSideLeft, aniSideRight;
  mz::ClipHandle aniDieFront, aniDieBack, aniDieBackScene, aniDieCatch;
  // In the air on a power-up: the jetpack, the hoverbike, the jet ball, the trampoline bounce.
  mz::ClipHandle aniRunRocket, aniRunRocketMagnet, aniRunCable, aniRunCableMagnet, aniRunJetBall, aniRunJetBallMagnet;
  std::vector<mz::ClipHandle> aniRunJumper;
  mz::ClipHandle aniFallRocket, aniFallCable, aniFallJetBall, aniFallJumper;
};
const HeroClips& GetHeroClips();

/// The chaser's clips, kept in the animation library under "Chaser/<field>".
struct ChaserClips {
  mz::ClipHandle aniRun, aniJump, aniFall, aniStan, aniAttack, aniIdleStart, aniRunStart;
};
const ChaserClips& GetChaserClips();

}  // namespace block_figure
