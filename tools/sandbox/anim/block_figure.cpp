/*
 * Builds the runner from a table of joints and a table of boxes, and makes its clips from hand-set
 * keys. The joint table serves twice: BuildBlockFigure creates the bones from it and ResetPose
 * puts them back by it, so a changed joint changes both. Boxes and clip tracks name their bones by
 * path from the figure's root, such as Hips/LegL/ShinL, so renaming or moving a bone means
 * changing those paths as well.
 */
#include "block_figure.h"

#include <functional>

#include "engine/core/engine.h"

namespace mz::sandbox {
namespace {

constexpr Color kSkin = Color::Hex(0xF2C49B);
constexpr Color kShirt = Color::Hex(0xE8553A);
constexpr Color kJeans = Color::Hex(0x3B5BA5);
constexpr Color kShoe = Color::Hex(0xF4F4F4);
constexpr Color kCap = Color::Hex(0x2E9E6B);

// A row of the table must come after its parent's row, because BuildBlockFigure looks the parent
// up among the bones already made.
struct Bone {
  const char* name;
  const char* parent;  // path of the parent bone, "" for the root
  Vector3 position;    // joint, in the parent's space
};

// Joints are where the limbs turn; boxes hang from them so a rotation swings the limb.
constexpr Bone kBones[] = {
    {"Hips", "", {0, 1.0f, 0}},
    {"Spine", "Hips", {0, 0.12f, 0}},
    {"Head", "Hips/Spine", {0, 0.68f, 0}},
    {"ArmL", "Hips/Spine", {-0.37f, 0.56f, 0}},
    {"ForearmL", "Hips/Spine/ArmL", {0, -0.34f, 0}},
    {"ArmR", "Hips/Spine", {0.37f, 0.56f, 0}},
    {"ForearmR", "Hips/Spine/ArmR", {0, -0.34f, 0}},
    {"LegL", "Hips", {-0.14f, -0.05f, 0}},
    {"ShinL", "Hips/LegL", {0, -0.45f, 0}},
    {"FootL", "Hips/LegL/ShinL", {0, -0.4f, 0}},
    {"LegR", "Hips", {0.14f, -0.05f, 0}},
    {"ShinR", "Hips/LegR", {0, -0.45f, 0}},
    {"FootR", "Hips/LegR/ShinR", {0, -0.4f, 0}},
};

// At rest the soles come to y = 0: 1.0 - 0.05 - 0.45 - 0.4 puts the ankle at 0.1, and the shoe box
// reaches 0.1 below it. The cap, a second box on the head, ends at 1.0 + 0.12 + 0.68 + 0.45 =
// 2.25. Limb boxes run slightly past the next joint, the thigh to -0.46 with the knee at -0.45, so
// no gap shows there.
const std::vector<BlockPart> kParts = {
    {"Hips", {0, 0, 0}, {0.5f, 0.26f, 0.3f}, kJeans},
    {"Hips/Spine", {0, 0.3f, 0}, {0.56f, 0.6f, 0.32f}, kShirt},
    {"Hips/Spine/Head", {0, 0.21f, 0.02f}, {0.42f, 0.42f, 0.42f}, kSkin},
    {"Hips/Spine/Head", {0, 0.4f, 0.04f}, {0.46f, 0.1f, 0.5f}, kCap},
    {"Hips/Spine/ArmL", {0, -0.17f, 0}, {0.17f, 0.36f, 0.17f}, kShirt},
    {"Hips/Spine/ArmL/ForearmL", {0, -0.16f, 0}, {0.14f, 0.34f, 0.14f}, kSkin},
    {"Hips/Spine/ArmR", {0, -0.17f, 0}, {0.17f, 0.36f, 0.17f}, kShirt},
    {"Hips/Spine/ArmR/ForearmR", {0, -0.16f, 0}, {0.14f, 0.34f, 0.14f}, kSkin},
    {"Hips/LegL", {0, -0.225f, 0}, {0.21f, 0.47f, 0.23f}, kJeans},
    {"Hips/LegL/ShinL", {0, -0.2f, 0}, {0.19f, 0.42f, 0.2f}, kJeans},
    {"Hips/LegL/ShinL/FootL", {0, -0.05f, 0.07f}, {0.2f, 0.1f, 0.34f}, kShoe},
    {"Hips/LegR", {0, -0.225f, 0}, {0.21f, 0.47f, 0.23f}, kJeans},
    {"Hips/LegR/ShinR", {0, -0.2f, 0}, {0.19f, 0.42f, 0.2f}, kJeans},
    {"Hips/LegR/ShinR/FootR", {0, -0.05f, 0.07f}, {0.2f, 0.1f, 0.34f}, kShoe},
};

// Rotation keys for one joint: (time, Euler degrees about x, the forward swing axis).
// Positive x swings a limb backwards (a leg kicks back, the spine leans forward).
void Swing(AnimationClip& c, const std::string& bone, std::initializer_list<std::pair<float, float>> keys,
           float yaw = 0, float roll = 0) {
  // Yaw and roll are the same in every key, so only x moves. The arms use roll to hang clear of
  // the body: a negative one takes the left hand towards -X, a positive one the right hand towards
  // +X.
  ClipTrack& t = c.Rotation(bone);
  for (auto& [time, x] : keys) t.Key(time, Vector3(x, yaw, roll));
  t.Smooth();
}

void HipsHeight(AnimationClip& c, std::initializer_list<std::pair<float, float>> keys) {
  // The keys are heights above the figure's root, where 1.0 is the rest height of the hips. X and
  // z are keyed to 0, so a clip that also moves the hips back or forth has to key the track
  // itself, as Death does.
  ClipTrack& t = c.Position("Hips");
  for (auto& [time, y] : keys) t.Key(time, Vector3(0, y, 0));
  t.Smooth();
}

ClipHandle Run() {
  // One stride of each leg in 0.6 s; a leg's cycle: contact, stance, push-off, swing.
  auto c = std::make_shared<AnimationClip>("FigureRun", WrapMode::kLoop);
  // The right leg has the left leg's keys half a lap later: the left thigh is at -38 at time 0,
  // the right one at 0.3. Every track in this clip ends on the value it starts with, so the lap
  // closes without a jump; a change to a first key needs the same change in the last.
  Swing(*c, "Hips/LegL", {{0, -38}, {0.15f, 0}, {0.3f, 38}, {0.45f, 0}, {0.6f, -38}});
  // The knee bends most, 105 degrees, at 0.45 while the leg swings forward, which lifts the foot
  // off the ground as it passes under the body.
  Swing(*c, "Hips/LegL/ShinL", {{0, 12}, {0.15f, 25}, {0.3f, 35}, {0.45f, 105}, {0.6f, 12}});
  Swing(*c, "Hips/LegR", {{0, 38}, {0.15f, 0}, {0.3f, -38}, {0.45f, 0}, {0.6f, 38}});
  Swing(*c, "Hips/LegR/ShinR", {{0, 35}, {0.15f, 105}, {0.3f, 12}, {0.45f, 25}, {0.6f, 35}});
  // Each arm swings against the leg on its own side: the left arm is back at 40 while the left
  // thigh is forward at -38.
  Swing(*c, "Hips/Spine/ArmL", {{0, 40}, {0.3f, -40}, {0.6f, 40}}, 0, -6);
  Swing(*c, "Hips/Spine/ArmR", {{0, -40}, {0.3f, 40}, {0.6f, -40}}, 0, 6);
  Swing(*c, "Hips/Spine/ArmL/ForearmL", {{0, -80}, {0.3f, -95}, {0.6f, -80}});
  Swing(*c, "Hips/Spine/ArmR/ForearmR", {{0, -95}, {0.3f, -80}, {0.6f, -95}});
  Swing(*c, "Hips/Spine", {{0, 14}, {0.15f, 10}, {0.3f, 14}, {0.45f, 10}, {0.6f, 14}});
  Swing(*c, "Hips/Spine/Head", {{0, -10}, {0.6f, -10}});
  // Two bobs a lap, one for each step: low at 0.15 and 0.45, when one leg passes straight under
  // the hips, and high shortly after.
  HipsHeight(*c, {{0, 1.0f}, {0.15f, 0.94f}, {0.225f, 1.04f}, {0.3f, 1.0f}, {0.45f, 0.94f}, {0.525f, 1.04f},
                  {0.6f, 1.0f}});
  // The steps fall where a thigh is furthest forward. There is none at 0.6, since that is the same
  // moment as 0 in the next lap.
  c->AddEvent(0, "Step");
  c->AddEvent(0.3f, "Step");
  return c;
}

ClipHandle Jump() {
  auto c = std::make_shared<AnimationClip>("FigureJump");
  // The keys stay between 0.86 and 1.02, so the clip gives only the crouch, the tuck and the
  // landing pose; it does not hold the height of the leap.
  HipsHeight(*c, {{0, 0.86f}, {0.12f, 1.0f}, {0.3f, 1.02f}, {0.6f, 1.0f}, {0.8f, 0.9f}});
  for (const char* side : {"L", "R"}) {
    std::string leg = std::string("Hips/Leg") + side;
    // At 0.3 s the left thigh is keyed to -75 - 12 = -87 and the right to -75 + 8 = -67, so the
    // left knee is the higher one.
    float lead = side[0] == 'L' ? -12.0f : 8.0f;  // one knee comes up first
    Swing(*c, leg, {{0, -25}, {0.12f, 5}, {0.3f, -75 + lead}, {0.55f, -35}, {0.8f, -18}});
    Swing(*c, leg + "/Shin" + side, {{0, 55}, {0.12f, 8}, {0.3f, 105}, {0.55f, 40}, {0.8f, 42}});
    std::string arm = std::string("Hips/Spine/Arm") + side;
    Swing(*c, arm, {{0, 45}, {0.12f, -150}, {0.3f, -125}, {0.55f, -70}, {0.8f, 15}}, 0, side[0] == 'L' ? -12.0f : 12.0f);
    Swing(*c, arm + "/Forearm" + side, {{0, -30}, {0.12f, -10}, {0.3f, -40}, {0.8f, -60}});
  }
  Swing(*c, "Hips/Spine", {{0, 25}, {0.12f, -5}, {0.3f, 15}, {0.55f, 5}, {0.8f, 18}});
  Swing(*c, "Hips/Spine/Head", {{0, -15}, {0.3f, -5}, {0.8f, -10}});
  c->AddEvent(0.8f, "Land");
  return c;
}

ClipHandle Roll() {
  // A tucked forward roll under a barrier: down, once round, and up into the run.
  auto c = std::make_shared<AnimationClip>("FigureRoll");
  // The tucked body reaches about 0.9 from the hips, so the hips ride that high while upside down.
  HipsHeight(*c, {{0, 1.0f}, {0.1f, 0.84f}, {0.18f, 1.0f}, {0.32f, 0.98f}, {0.5f, 0.76f}, {0.6f, 0.98f}});
  // Keyed directly rather than through Swing, so this track is not smoothed. It turns from 40 to
  // 360 degrees in 0.4 s, 800 degrees a second on average, and 360 is the upright pose again.
  ClipTrack& spin = c->Rotation("Hips");
  spin.Key(0, Vector3(0, 0, 0)).Key(0.1f, Vector3(40, 0, 0)).Key(0.5f, Vector3(360, 0, 0)).Key(0.6f, Vector3(360, 0, 0));
  for (const char* side : {"L", "R"}) {
    std::string leg = std::string("Hips/Leg") + side;
    Swing(*c, leg, {{0, 0}, {0.1f, -110}, {0.5f, -110}, {0.6f, -20}});
    Swing(*c, leg + "/Shin" + side, {{0, 20}, {0.1f, 140}, {0.5f, 140}, {0.6f, 40}});
    std::string arm = std::string("Hips/Spine/Arm") + side;
    Swing(*c, arm, {{0, 0}, {0.1f, -70}, {0.5f, -70}, {0.6f, 20}});
    Swing(*c, arm + "/Forearm" + side, {{0, -40}, {0.1f, -110}, {0.5f, -110}, {0.6f, -80}});
  }
  // Spine and head end on 14 and -10, the values the run starts with, so the trunk is already in
  // place when the run follows.
  Swing(*c, "Hips/Spine", {{0, 10}, {0.1f, 55}, {0.5f, 55}, {0.6f, 14}});
  Swing(*c, "Hips/Spine/Head", {{0, -10}, {0.1f, 35}, {0.5f, 35}, {0.6f, -10}});
  return c;
}

ClipHandle Stumble() {
  // A trip: the body pitches forward, arms fly out, one leg kicks back, then it catches itself.
  auto c = std::make_shared<AnimationClip>("FigureStumble");
  HipsHeight(*c, {{0, 1.0f}, {0.15f, 0.9f}, {0.5f, 1.0f}});
  // Each track of the stumble returns to its first value, and spine and head begin and end at the
  // run's 14 and -10.
  Swing(*c, "Hips/Spine", {{0, 14}, {0.15f, 48}, {0.3f, 30}, {0.5f, 14}});
  Swing(*c, "Hips/Spine/Head", {{0, -10}, {0.15f, -30}, {0.5f, -10}});
  Swing(*c, "Hips/LegL", {{0, -20}, {0.15f, 55}, {0.3f, 20}, {0.5f, -20}});
  Swing(*c, "Hips/LegL/ShinL", {{0, 30}, {0.15f, 70}, {0.5f, 30}});
  Swing(*c, "Hips/LegR", {{0, 20}, {0.15f, -45}, {0.3f, -20}, {0.5f, 20}});
  Swing(*c, "Hips/LegR/ShinR", {{0, 30}, {0.15f, 20}, {0.5f, 30}});
  Swing(*c, "Hips/Spine/ArmL", {{0, 30}, {0.15f, -120}, {0.3f, -60}, {0.5f, 30}}, 0, -20);
  Swing(*c, "Hips/Spine/ArmR", {{0, -30}, {0.15f, -80}, {0.3f, -100}, {0.5f, -30}}, 0, 20);
  Swing(*c, "Hips/Spine/ArmL/ForearmL", {{0, -80}, {0.15f, -20}, {0.5f, -80}});
  Swing(*c, "Hips/Spine/ArmR/ForearmR", {{0, -80}, {0.15f, -30}, {0.5f, -80}});
  return c;
}

ClipHandle Death() {
  // Hit head-on: thrown back off the feet, down flat on the back, arms flung up.
  auto c = std::make_shared<AnimationClip>("FigureDeath");
  ClipTrack& fall = c->Rotation("Hips");
  // Negative x tips the figure backwards: at -90 the head points to -Z and the face looks up.
  fall.Key(0, Vector3(0, 0, 0)).Key(0.25f, Vector3(-35, 0, 0)).Key(0.6f, Vector3(-88, 0, 0)).Key(1.0f, Vector3(-90, 0, 0));
  fall.Smooth();
  // Keyed here because the body is also thrown back, to z = -1.3. The last height of 0.2 leaves
  // the lying body just above the ground, as the hips box reaches 0.15 behind its joint and the
  // chest box 0.16.
  ClipTrack& drop = c->Position("Hips");
  drop.Key(0, Vector3(0, 1, 0)).Key(0.25f, Vector3(0, 1.1f, -0.4f)).Key(0.6f, Vector3(0, 0.3f, -1.2f))
      .Key(0.75f, Vector3(0, 0.24f, -1.3f)).Key(1.0f, Vector3(0, 0.2f, -1.3f));
  drop.Smooth();
  for (const char* side : {"L", "R"}) {
    std::string leg = std::string("Hips/Leg") + side;
    Swing(*c, leg, {{0, 0}, {0.25f, -50}, {0.6f, -35}, {1.0f, -8}});
    Swing(*c, leg + "/Shin" + side, {{0, 10}, {0.25f, 40}, {0.6f, 25}, {1.0f, 5}});
    std::string arm = std::string("Hips/Spine/Arm") + side;
    Swing(*c, arm, {{0, 0}, {0.25f, -160}, {0.6f, -150}, {1.0f, -165}}, 0, side[0] == 'L' ? -25.0f : 25.0f);
    Swing(*c, arm + "/Forearm" + side, {{0, -30}, {0.25f, -10}, {1.0f, -5}});
  }
  Swing(*c, "Hips/Spine", {{0, 10}, {0.25f, -15}, {1.0f, -2}});
  Swing(*c, "Hips/Spine/Head", {{0, -10}, {0.25f, -30}, {0.6f, 10}, {1.0f, 0}});
  // Fires at the keys where the body is almost flat, at -88 degrees, with the hips down to 0.3.
  c->AddEvent(0.6f, "HitGround");
  return c;
}

ClipHandle Idle() {
  auto c = std::make_shared<AnimationClip>("FigureIdle", WrapMode::kLoop);
  Swing(*c, "Hips/Spine", {{0, 0}, {1.0f, 3}, {2.0f, 0}});
  Swing(*c, "Hips/Spine/Head", {{0, 0}, {1.0f, -3}, {2.0f, 0}});
  Swing(*c, "Hips/Spine/ArmL", {{0, 2}, {1.0f, -2}, {2.0f, 2}}, 0, -6);
  Swing(*c, "Hips/Spine/ArmR", {{0, -2}, {1.0f, 2}, {2.0f, -2}}, 0, 6);
  // Two equal keys hold the elbow bent at 15 degrees; without a track the forearm would hang
  // straight, as in the rest pose.
  Swing(*c, "Hips/Spine/ArmL/ForearmL", {{0, -15}, {2.0f, -15}});
  Swing(*c, "Hips/Spine/ArmR/ForearmR", {{0, -15}, {2.0f, -15}});
  HipsHeight(*c, {{0, 1.0f}, {1.0f, 0.985f}, {2.0f, 1.0f}});
  return c;
}

}  // namespace

BlockFigure BuildBlockFigure(const std::string& name) {
  BlockFigure f;
  f.root = CreateObject(name);
  for (const Bone& b : kBones) {
    // An empty parent path means the bone sits directly under the figure's root.
    Transform* parent = *b.parent ? f.root->transform().Find(b.parent) : &f.root->transform();
    SceneObject* o = CreateObject(b.name, parent);
    o->transform().SetLocalPosition(b.position);
  }
  f.parts = kParts;
  return f;
}

void ResetPose(const BlockFigure& f) {
  for (const Bone& b : kBones) {
    // Joins the path the same way the parts and clips spell it; a bone that is not found under the
    // root is passed over.
    std::string path = *b.parent ? std::string(b.parent) + "/" + b.name : std::string(b.name);
    if (SceneObject* o = f.root->GetChild(path)) {
      o->transform().SetLocalPosition(b.position);
      o->transform().SetLocalRotation(Quaternion::identity());
      o->transform().SetLocalScale(Vector3::one());
    }
  }
}

// The order matters to the viewer, which takes the first two clips for its run-to-jump strip.
std::vector<ClipHandle> MakeFigureClips() { return {Run(), Jump(), Roll(), Stumble(), Death(), Idle()}; }

}  // namespace mz::sandbox
