/*
 * Builds a person out of boxes and turns lists of key poses into the animation clips of the runner
 * and the chaser. MakeShape is the one description of the body: BuildFigure makes scene objects
 * from it, and PoseBounds poses it in plain maths to find how far a pose reaches. Grounded,
 * KeptBehind and OnTheFloor use those bounds to correct poses, the key functions assemble timed
 * poses, and MakeClip writes them as tracks addressed by bone path. Bone names in MakeShape and
 * paths in MakeClip therefore have to agree. GetHeroClips and GetChaserClips build their sets on
 * the first call and keep them.
 */
#include "game/runner/block_figure.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/anim_library.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"

using mz::Color;
using mz::SceneObject;
using mz::Vector3;

namespace block_figure {

// ---- looks ---------------------------------------------------------------------------------------

Style HeroStyle() {
  Style s;
  s.skin = Color::Hex(0xf2b98a);
  s.hair = Color::Hex(0x4a2c1d);
  s.top = Color::Hex(0xff6a2b);
  s.topTrim = Color::Hex(0xffd23f);
  s.legs = Color::Hex(0x2f6fd6);
  s.shoes = Color::Hex(0xffffff);
  s.shoeSole = Color::Hex(0xe63946);
  s.extra = Color::Hex(0x1fb5a3);
  s.backpack = true;
  return s;
}

// With the cap on, the hair colour paints the cap and its peak, and the extra colour its band and
// the badge. The bulk of 1.2 widens the trunk and moves the limbs outwards; heights and depths
// stay the same.
Style ChaserStyle() {
  Style s;
  s.skin = Color::Hex(0xd9966b);
  s.hair = Color::Hex(0x23325c);
  s.top = Color::Hex(0x2b3f7a);
  s.topTrim = Color::Hex(0xffc82c);
  s.legs = Color::Hex(0x1c2748);
  s.shoes = Color::Hex(0x1a1a1a);
  s.shoeSole = Color::Hex(0x444444);
  s.extra = Color::Hex(0xffc82c);
  s.bulk = 1.2f;
  s.cap = true;
  return s;
}

namespace {

// The figure as data: bones with their parent and place, boxes on the bones. BuildFigure makes
// scene objects of it; PoseBounds poses it in code, so clips can be checked and fitted against the
// floor without a scene.
struct BoneDef {
  std::string name;
  int parent;  // index into the bone list; -1: the figure's root
  // Offset from the parent bone, in the parent's space.
  Vector3 at;
  // Names the Pose field that turns this bone, so one table can be posed by any Pose.
  Vector3 Pose::*rotation;
};
// A box fixed to a bone: the centre is in the bone's space, and size holds full edge lengths, of
// which PoseBounds takes half to each side.
struct BoxDef {
  int bone;
  const char* name;
  Vector3 center, size;
  Color color;
  // Zero makes a plain box instead of a chamfered one.
  float bevel;
};
struct Shape {
  std::vector<BoneDef> bones;
  std::vector<BoxDef> boxes;
  // Returns the new bone's index for use as a parent. Since a parent has to exist before its index
  // is known, the list runs from parents to children, and BuildFigure and PoseBounds both depend
  // on that order.
  int Bone(const std::string& name, int parent, Vector3 at, Vector3 Pose::*rotation) {
    bones.push_back({name, parent, at, rotation});
    return static_cast<int>(bones.size()) - 1;
  }
  void Box(int bone, const char* name, Vector3 center, Vector3 size, Color color, float bevel = 0.04f) {
    boxes.push_back({bone, name, center, size, color, bevel});
  }
};

// The boxes hang below their bones, so turning a bone swings the limb about its upper end: the
// shoulder, and the elbow 0.42 below it. The sign of x picks the side.
void Arm(Shape& f, int spine, const char* side, float x, const Style& s, Vector3 Pose::*arm, Vector3 Pose::*fore) {
  const int a = f.Bone(std::string("Arm") + side, spine, {x, 0.66f, 0}, arm);
  f.Box(a, "Sleeve", {0, -0.2f, 0}, {0.24f, 0.46f, 0.26f}, s.top);
  const int h = f.Bone(std::string("ForeArm") + side, a, {0, -0.42f, 0}, fore);
  f.Box(h, "Cuff", {0, -0.04f, 0}, {0.25f, 0.1f, 0.27f}, s.topTrim, 0.02f);
  f.Box(h, "Fore", {0, -0.2f, 0}, {0.2f, 0.3f, 0.22f}, s.skin);
  f.Box(h, "Hand", {0, -0.4f, 0.02f}, {0.24f, 0.16f, 0.24f}, s.skin);
}

// Straight legs with the hips at 0.95 put the underside of the sole at 0.95 - 0.02 - 0.47 - 0.45 -
// 0.025 = -0.015. Grounded takes out small offsets like this, so changing a length here moves
// every grounded pose.
void Leg(Shape& f, int hips, const char* side, float x, const Style& s, Vector3 Pose::*leg, Vector3 Pose::*shin) {
  const int l = f.Bone(std::string("Leg") + side, hips, {x, -0.02f, 0}, leg);
  f.Box(l, "Thigh", {0, -0.24f, 0}, {0.3f, 0.5f, 0.32f}, s.legs);
  const int k = f.Bone(std::string("Shin") + side, l, {0, -0.47f, 0}, shin);
  f.Box(k, "Calf", {0, -0.18f, 0}, {0.27f, 0.38f, 0.29f}, s.legs);
  f.Box(k, "Shoe", {0, -0.38f, 0.07f}, {0.32f, 0.16f, 0.46f}, s.shoes);
  f.Box(k, "Sole", {0, -0.45f, 0.07f}, {0.34f, 0.05f, 0.48f}, s.shoeSole, 0.01f);
}

// The bone names chosen here make up the paths that MakeClip animates; a renamed bone needs its
// path changed there too.
Shape MakeShape(const Style& s) {
  Shape f;
  const int hips = f.Bone("Hips", -1, {0, 0.95f, 0}, &Pose::hips);
  f.Box(hips, "Pelvis", {0, -0.02f, 0}, {0.62f * s.bulk, 0.22f, 0.36f}, s.legs);
  f.Box(hips, "Belt", {0, 0.08f, 0}, {0.64f * s.bulk, 0.06f, 0.38f}, s.topTrim, 0.01f);
  const int spine = f.Bone("Spine", hips, {0, 0.08f, 0}, &Pose::spine);
  f.Box(spine, "Torso", {0, 0.36f, 0}, {0.7f * s.bulk, 0.66f, 0.4f}, s.top, 0.06f);
  // The torso's front is at z = 0.2 and this strip spans 0.195 to 0.215. It stands out by 0.015,
  // so the two faces don't lie in one plane and flicker.
  f.Box(spine, "Stripe", {0, 0.4f, 0.205f}, {0.72f * s.bulk, 0.09f, 0.02f}, s.topTrim, 0);
  // The extra colour goes to the backpack or, for a figure without one, to a badge on the chest.
  if (s.backpack) {
    f.Box(spine, "Backpack", {0, 0.38f, -0.3f}, {0.5f, 0.52f, 0.22f}, s.extra, 0.05f);
    f.Box(spine, "Flap", {0, 0.56f, -0.42f}, {0.44f, 0.14f, 0.04f}, s.topTrim, 0.01f);
  } else {
    f.Box(spine, "Badge", {0.18f, 0.52f, 0.21f}, {0.12f, 0.12f, 0.03f}, s.extra, 0);
  }
  const int head = f.Bone("Head", spine, {0, 0.7f, 0}, &Pose::head);
  f.Box(head, "Neck", {0, 0.02f, 0}, {0.2f, 0.1f, 0.2f}, s.skin, 0);
  f.Box(head, "Face", {0, 0.28f, 0}, {0.5f, 0.48f, 0.48f}, s.skin, 0.06f);
  f.Box(head, "EyeL", {-0.11f, 0.3f, 0.245f}, {0.08f, 0.1f, 0.02f}, Color::Hex(0x1b1b2f), 0);
  f.Box(head, "EyeR", {0.11f, 0.3f, 0.245f}, {0.08f, 0.1f, 0.02f}, Color::Hex(0x1b1b2f), 0);
  if (s.cap) {
    f.Box(head, "Cap", {0, 0.55f, 0}, {0.56f, 0.16f, 0.54f}, s.hair, 0.03f);
    f.Box(head, "Band", {0, 0.49f, 0}, {0.57f, 0.05f, 0.55f}, s.extra, 0.01f);
    f.Box(head, "Peak", {0, 0.49f, 0.32f}, {0.5f, 0.05f, 0.2f}, s.hair, 0.01f);
  } else {
    f.Box(head, "Hair", {0, 0.5f, -0.03f}, {0.54f, 0.14f, 0.52f}, s.hair, 0.04f);
    f.Box(head, "Fringe", {0.08f, 0.46f, 0.23f}, {0.36f, 0.1f, 0.08f}, s.hair, 0.02f);
    f.Box(head, "Back", {0, 0.3f, -0.24f}, {0.52f, 0.3f, 0.06f}, s.hair, 0.02f);
  }
  Arm(f, spine, "L", -0.47f * s.bulk, s, &Pose::armL, &Pose::foreArmL);
  Arm(f, spine, "R", 0.47f * s.bulk, s, &Pose::armR, &Pose::foreArmR);
  Leg(f, hips, "L", -0.17f * s.bulk, s, &Pose::legL, &Pose::shinL);
  Leg(f, hips, "R", 0.17f * s.bulk, s, &Pose::legR, &Pose::shinR);
  return f;
}

}  // namespace

// Creates all bones first and then hangs the boxes on them. The figure starts with unturned bones
// in the places given by the shape; poses come only from clips.
void BuildFigure(SceneObject* root, const Style& s) {
  const Shape f = MakeShape(s);
  std::vector<SceneObject*> bones;
  for (const BoneDef& b : f.bones) {
    // The vector grows in step with the shape's list, so a parent's index already points at its
    // object here.
    mz::Transform* parent = b.parent < 0 ? &root->transform() : &bones[static_cast<size_t>(b.parent)]->transform();
    SceneObject* o = root->scene()->CreateObject(b.name, parent);
    o->transform().SetLocalPosition(b.at);
    bones.push_back(o);
  }
  for (const BoxDef& b : f.boxes) {
    SceneObject* bone = bones[static_cast<size_t>(b.bone)];
    SceneObject* o = bone->scene()->CreateObject(b.name, &bone->transform());
    o->transform().SetLocalPosition(b.center);
    auto* r = o->AddComponent<mz::MeshRenderer>();
    mz::MeshRecipe recipe;
    recipe.shape = b.bevel > 0 ? mz::Primitive::kChamferBox : mz::Primitive::kBox;
    recipe.size = b.size;
    recipe.bevel = b.bevel;
    r->SetMesh(recipe);
    r->SetColor(b.color);
  }
}

// Poses the body with its root at the origin and returns the box around every corner of every
// part. It measures with the runner's style whoever the clip is for, so the chaser's poses are
// fitted to the runner's build as well.
mz::Bounds PoseBounds(const Pose& pose) {
  static const Shape shape = MakeShape(HeroStyle());
  struct Placed {
    Vector3 at;
    mz::Quaternion turn;
  };
  std::vector<Placed> placed;
  for (const BoneDef& b : shape.bones) {
    const Placed parent = b.parent < 0 ? Placed{} : placed[static_cast<size_t>(b.parent)];
    // The pose supplies the place of the hips; every other bone keeps its fixed offset, so limbs
    // never stretch.
    const Vector3 local = b.parent < 0 ? pose.hipsPos : b.at;
    // Each bone adds its own turn to its parent's, so a turn of the hips carries the whole body
    // along.
    placed.push_back({parent.at + parent.turn * local, parent.turn * mz::Quaternion::Euler(pose.*b.rotation)});
  }
  // Starting inside out lets the first corner set both limits.
  Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  for (const BoxDef& b : shape.boxes) {
    const Placed& bone = placed[static_cast<size_t>(b.bone)];
    // The three bits of the counter choose the side on x, y and z: corner 5, binary 101, is +x,
    // -y, +z.
    for (int corner = 0; corner < 8; ++corner) {
      const Vector3 c{b.center.x + b.size.x * ((corner & 1) ? 0.5f : -0.5f),
                      b.center.y + b.size.y * ((corner & 2) ? 0.5f : -0.5f),
                      b.center.z + b.size.z * ((corner & 4) ? 0.5f : -0.5f)};
      const Vector3 w = bone.at + bone.turn * c;
      lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
      hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
    }
  }
  return mz::Bounds::FromMinMax(lo, hi);
}

// ---- clips from poses ------------------------------------------------------------------------------

mz::ClipHandle MakeClip(const std::string& name, mz::WrapMode wrap, const std::vector<std::pair<float, Pose>>& keys) {
  // Gives the hips a position track and each of the eleven bones a rotation track, with one key
  // per pose in every track. A bone a pose doesn't mention is still keyed, at that Pose's default.
  auto clip = std::make_shared<mz::AnimationClip>(name, wrap);
  struct Channel {
    const char* path;
    Vector3 Pose::*field;
  };
  // Each path runs from the figure's root down through the bone names, paired with the Pose field
  // that feeds its track.
  static const Channel kChannels[] = {
      {"Hips", &Pose::hips},
      {"Hips/Spine", &Pose::spine},
      {"Hips/Spine/Head", &Pose::head},
      {"Hips/Spine/ArmL", &Pose::armL},
      {"Hips/Spine/ArmL/ForeArmL", &Pose::foreArmL},
      {"Hips/Spine/ArmR", &Pose::armR},
      {"Hips/Spine/ArmR/ForeArmR", &Pose::foreArmR},
      {"Hips/LegL", &Pose::legL},
      {"Hips/LegL/ShinL", &Pose::shinL},
      {"Hips/LegR", &Pose::legR},
      {"Hips/LegR/ShinR", &Pose::shinR},
  };
  // The hips are the only bone that travels; the rest follow through the hierarchy.
  auto& hipsPos = clip->Position("Hips");
  for (const auto& [t, pose] : keys) hipsPos.Key(t, pose.hipsPos);
  hipsPos.Smooth();
  for (const Channel& ch : kChannels) {
    auto& track = clip->Rotation(ch.path);
    for (const auto& [t, pose] : keys) track.Key(t, pose.*ch.field);
    track.Smooth();
  }
  mz::AnimLibrary::AddClip(clip);
  return clip;
}

namespace {

/// The pose with the hips raised or lowered so that its lowest point is `lift` above the floor.
Pose Grounded(Pose p, float lift = 0) {
  // Moving the hips moves every part by the same amount, so one correction is exact. A lowest
  // point of -0.015 with no lift raises the hips by 0.015, and whatever height the pose had before
  // is replaced.
  p.hipsPos.y += lift - PoseBounds(p).min().y;
  return p;
}

/// How far in front of the root the body reaches when it stops against an obstacle: the front of
/// the body collider (0.9 deep). Crash poses keep behind it, so nothing of the figure goes into the
/// face the runner hit.
constexpr float kBodyFront = 0.45f;

/// The pose moved back along z, if need be, so that no part of it is in front of `front`.
Pose KeptBehind(Pose p, float front = kBodyFront) {
  // Only ever moves the pose back: a reach of 0.6 against a front of 0.45 shifts it by 0.15, while
  // a reach of 0.3 leaves it alone.
  p.hipsPos.z -= std::max(0.0f, PoseBounds(p).max().z - front);
  return p;
}

using Keys = std::vector<std::pair<float, Pose>>;

/// Every pose of `keys`, and `steps` - 1 poses evenly between each two, kept on the floor and behind
/// `front`: for clips in which the runner lies, kneels or stands and never leaves the ground.
Keys OnTheFloor(const Keys& keys, int steps = 3, float front = kBodyFront) {
  // Mixes angles as plain numbers, so a pair going from 0 to 360 degrees passes through the whole
  // turn instead of counting as no turn.
  auto mix = [](Vector3 a, Vector3 b, float t) { return a + (b - a) * t; };
  Keys out;
  for (size_t i = 0; i < keys.size(); ++i) {
    // The last key has no successor and is written once. In all (keys - 1) * steps + 1 poses come
    // out, so 5 keys at 3 steps give 13.
    const int n = i + 1 < keys.size() ? steps : 1;
    for (int j = 0; j < n; ++j) {
      const float t = static_cast<float>(j) / static_cast<float>(n);
      const auto& [ta, a] = keys[i];
      const auto& [tb, b] = i + 1 < keys.size() ? keys[i + 1] : keys[i];
      Pose p;
      p.hipsPos = mix(a.hipsPos, b.hipsPos, t);
      for (Vector3 Pose::*bone : {&Pose::hips, &Pose::spine, &Pose::head, &Pose::armL, &Pose::foreArmL, &Pose::armR,
                                  &Pose::foreArmR, &Pose::legL, &Pose::shinL, &Pose::legR, &Pose::shinR})
        p.*bone = mix(a.*bone, b.*bone, t);
      // In-between poses need fitting too: two poses that each touch the floor can have a blend
      // between them that sinks into it. KeptBehind only shifts z, so the height set by Grounded
      // still holds.
      out.push_back({ta + (tb - ta) * t, KeptBehind(Grounded(p), front)});
    }
  }
  return out;
}

// Reflects left and right. Bending forwards or back, about x, stays the same, while turns about y
// and z change sign and the limbs trade sides: a left leg at {-10, 0, -28} becomes a right leg at
// {-10, 0, 28}.
Pose Mirror(Pose p) {
  auto flip = [](Vector3 v) { return Vector3{v.x, -v.y, -v.z}; };
  Pose m = p;
  m.hipsPos.x = -p.hipsPos.x;
  m.hips = flip(p.hips);
  m.spine = flip(p.spine);
  m.head = flip(p.head);
  m.armL = flip(p.armR);
  m.foreArmL = flip(p.foreArmR);
  m.armR = flip(p.armL);
  m.foreArmR = flip(p.foreArmL);
  m.legL = flip(p.legR);
  m.shinL = flip(p.shinR);
  m.legR = flip(p.legL);
  m.shinR = flip(p.shinL);
  return m;
}

Keys Mirror(const Keys& keys) {
  Keys out;
  for (const auto& [t, p] : keys) out.push_back({t, Mirror(p)});
  return out;
}

/// The magnet is held out in front in the right hand; every other bone moves as in the plain clip.
Keys HoldMagnet(Keys keys) {
  // Works on its own copy of the keys and replaces the whole right arm in every one, so the arm
  // stays still through the clip.
  for (auto& [t, p] : keys) {
    p.armR = {-80, 0, 4};
    p.foreArmR = {-10, 0, 0};
  }
  return keys;
}

// One running stride: legs reach ±`reach` degrees, the hips bob by `bob`, arms pump against the legs.
// Keys: 0 left leg forward, 1 passing (left planted, right knee high), 2 right leg forward,
// 3 passing (mirrored), 4 = 0 again.
Keys RunKeys(float length, float reach, float bob, float lean, float armPump) {
  // Lays five keys over one stride: a length of 0.6 puts them at 0, 0.15, 0.3, 0.45 and 0.6 s. The
  // fifth repeats the first, which lets a loop close without a jump. SideStepKeys, OhNoKeys and
  // others pick single poses out by index, so the order of the keys matters to them too.
  Keys k;
  for (int i = 0; i <= 4; ++i) {
    const float t = length * static_cast<float>(i) / 4.0f;
    const int phase = i % 4;
    Pose p;
    // Tips the head back by 0.6 of the lean so that the face stays up: a lean of 12 degrees gives
    // -7.2.
    p.head = {-lean * 0.6f, 0, 0};
    if (phase % 2 == 0) {
      const float s = phase == 0 ? 1.0f : -1.0f;  // +1: left leg forward
      // Only a starting height, as Grounded sets the final one from the lowest point when the key
      // is stored.
      p.hipsPos.y = 0.92f;
      p.spine = {lean, 6.0f * s, 0};
      // A negative turn about x swings a leg forwards. With s at +1 the left leg leads and the
      // right trails by the same angle.
      p.legL = {-reach * s, 0, 0};
      p.legR = {reach * s, 0, 0};
      // The leading knee is nearly straight at 15 degrees and the trailing one folds to 65.
      p.shinL = {s > 0 ? 15.0f : 65.0f, 0, 0};
      p.shinR = {s > 0 ? 65.0f : 15.0f, 0, 0};
      p.armL = {armPump * s, 0, -8};
      p.armR = {-armPump * s, 0, 8};
    } else {
      const bool leftPlanted = phase == 1;
      p.hipsPos.y = 0.92f + bob;
      p.spine = {lean, 0, 0};
      p.legL = {leftPlanted ? 12.0f : -25.0f, 0, 0};
      p.shinL = {leftPlanted ? 20.0f : 100.0f, 0, 0};
      p.legR = {leftPlanted ? -25.0f : 12.0f, 0, 0};
      p.shinR = {leftPlanted ? 100.0f : 20.0f, 0, 0};
      p.armL = {0, 0, -8};
      p.armR = {0, 0, 8};
    }
    p.foreArmL = {-80, 0, 0};
    p.foreArmR = {-80, 0, 0};
    // The planted foot is on the floor; in the passing pose both feet are off it by the bob.
    k.push_back({t, Grounded(p, phase % 2 == 0 ? 0.0f : bob)});
  }
  return k;
}

// A common starting pose for jumps, the roll, the slide and others. It comes back grounded, so a
// caller that bends the trunk or legs further has to ground it again, as RollKeys does.
Pose Crouch() {
  Pose p;
  p.hipsPos.y = 0.7f;
  p.spine = {25, 0, 0};
  p.legL = {-50, 0, 0};
  p.shinL = {90, 0, 0};
  p.legR = {-45, 0, 0};
  p.shinR = {85, 0, 0};
  p.armL = {30, 0, -15};
  p.armR = {30, 0, 15};
  p.foreArmL = {-40, 0, 0};
  p.foreArmR = {-40, 0, 0};
  return Grounded(p);
}

Keys SideStepKeys() {  // to the left; the right step mirrors it
  Pose a;
  a.hipsPos = {0, 0.9f, 0};
  a.spine = {12, 0, 16};
  a.head = {-6, -10, -10};
  a.legL = {-10, 0, -28};
  a.shinL = {35, 0, 0};
  a.legR = {5, 0, -8};
  a.shinR = {40, 0, 0};
  a.armL = {-20, 0, -55};
  a.armR = {20, 0, 30};
  a.foreArmL = {-30, 0, 0};
  a.foreArmR = {-60, 0, 0};
  // Starts from the first pose, so only the joints that change are listed and the arms stay as
  // they were.
  Pose b = a;
  b.spine = {12, 0, 8};
  b.legL = {-30, 0, -6};
  b.legR = {20, 0, -16};
  b.shinR = {70, 0, 0};
  // The first and last keys come from a running stride, both from the same phase of it, so the
  // step starts and ends in one running pose.
  Keys run = RunKeys(0.45f, 40, 0.05f, 12, 45);
  return {{0, run[0].second}, {0.15f, Grounded(a)}, {0.3f, Grounded(b)}, {0.45f, run[4].second}};
}

Keys JumpTuckKeys() {
  Pose take = Crouch();
  Pose rise;
  rise.spine = {-5, 0, 0};
  rise.head = {-10, 0, 0};
  rise.armL = {-160, 0, -20};
  rise.armR = {-160, 0, 20};
  rise.foreArmL = {-20, 0, 0};
  rise.foreArmR = {-20, 0, 0};
  rise.legL = {-30, 0, 0};
  rise.shinL = {40, 0, 0};
  rise.legR = {15, 0, 0};
  rise.shinR = {60, 0, 0};
  Pose tuck;
  tuck.hipsPos.y = 1.05f;
  tuck.spine = {20, 0, 0};
  tuck.legL = {-85, 0, 0};
  tuck.shinL = {120, 0, 0};
  tuck.legR = {-75, 0, 0};
  tuck.shinR = {115, 0, 0};
  tuck.armL = {-40, 0, -40};
  tuck.armR = {-40, 0, 40};
  tuck.foreArmL = {-70, 0, 0};
  tuck.foreArmR = {-70, 0, 0};
  Pose reach;
  reach.spine = {10, 0, 0};
  reach.armL = {-60, 0, -60};
  reach.armR = {-60, 0, 60};
  reach.legL = {-25, 0, 0};
  reach.shinL = {30, 0, 0};
  reach.legR = {-10, 0, 0};
  reach.shinR = {45, 0, 0};
  // Only the take-off and the landing are fitted to the floor; the poses between belong in the
  // air. Giving the tuck twice holds it from 1.2 to 2.1 s. FlipKeys picks poses from this list by
  // index, so their order has to stay.
  return {{0, take}, {0.35f, rise}, {1.2f, tuck}, {2.1f, tuck}, {2.8f, Grounded(reach)}};
}

Keys JumpStrideKeys() {
  Pose take = Crouch();
  Pose split;
  split.spine = {8, 0, 0};
  split.head = {-8, 0, 0};
  split.legL = {-70, 0, 0};
  split.shinL = {10, 0, 0};
  split.legR = {45, 0, 0};
  split.shinR = {70, 0, 0};
  split.armL = {50, 0, -30};
  split.armR = {-130, 0, 25};
  split.foreArmL = {-20, 0, 0};
  split.foreArmR = {-15, 0, 0};
  // Copied from the split, so the bent forearms and the trunk carry over while the legs and upper
  // arms change.
  Pose swap = split;
  swap.legL = {-40, 0, 0};
  swap.shinL = {50, 0, 0};
  swap.legR = {-10, 0, 0};
  swap.shinR = {80, 0, 0};
  swap.armL = {-90, 0, -50};
  swap.armR = {-90, 0, 50};
  return {{0, take}, {0.4f, split}, {1.7f, split}, {2.8f, Grounded(swap)}};
}

Keys FlipKeys() {  // the super-sneaker jump: a full forward somersault at the top
  Keys k = JumpTuckKeys();
  Pose start = k[0].second;
  Pose rise = k[1].second;
  Pose tuck = k[2].second;
  Pose half = tuck, full = tuck, open = k[4].second;
  tuck.hips = {0, 0, 0};
  // The key at half a turn splits the spin into two steps of 180 degrees in 0.8 s each, which
  // fixes its direction and keeps its pace even.
  half.hips = {180, 0, 0};
  full.hips = {360, 0, 0};
  // Stays at 360 rather than going back to 0; otherwise the body would unwind a whole turn on its
  // way to the landing. A full turn looks the same as none, so the pose is still on the floor.
  open.hips = {360, 0, 0};
  Pose rest = open;
  rest.hips = {360, 0, 0};
  return {{0, start}, {0.4f, rise}, {1.0f, tuck}, {1.8f, half}, {2.6f, full}, {3.2f, open}, {3.6f, rest}};
}

Keys FallKeys() {
  Pose a;
  a.spine = {-5, 0, 0};
  a.head = {-12, 0, 0};
  a.armL = {-140, 0, -50};
  a.armR = {-120, 0, 60};
  a.foreArmL = {-30, 0, 0};
  a.foreArmR = {-20, 0, 0};
  a.legL = {-35, 0, 0};
  a.shinL = {50, 0, 0};
  a.legR = {10, 0, 0};
  a.shinR = {40, 0, 0};
  // The second pose trades the reach of the arms and legs, so alternating the two reads as
  // flailing.
  Pose b = a;
  b.armL = {-120, 0, -65};
  b.armR = {-145, 0, 45};
  b.legL = {5, 0, 0};
  b.legR = {-40, 0, 0};
  b.shinR = {55, 0, 0};
  // Falling poses with the lower foot on the root's floor: the landing frame shows it on the ground.
  a = Grounded(a);
  b = Grounded(b);
  return {{0, a}, {0.5f, b}, {1.0f, a}, {1.5f, b}};
}

Keys RollKeys() {  // tuck and roll forward under a bar; the collider is half height meanwhile
  // The ball turns about its own middle, so the hips run round a small circle: for a turn of a
  // degrees about x the hips sit at centre - R(a) * r, r being the hips-to-middle offset.
  const Vector3 centre{0, 0.62f, 0};
  const float ry = 0.28f, rz = 0.12f;
  auto ball = [&](float degrees) {
    const float a = degrees * 3.14159265f / 180.0f;
    Pose p;
    // At 0 degrees this gives y = 0.62 - 0.28 = 0.34 and z = -0.12; at 90 degrees y = 0.62 + 0.12
    // = 0.74 and z = -0.28. Grounded then corrects the height, while z keeps the circle.
    p.hipsPos = {0, centre.y - (ry * std::cos(a) - rz * std::sin(a)), centre.z - (ry * std::sin(a) + rz * std::cos(a))};
    p.hips = {degrees, 0, 0};
    p.spine = {80, 0, 0};
    p.head = {40, 0, 0};
    p.legL = {-130, 0, 0};
    p.shinL = {150, 0, 0};
    p.legR = {-125, 0, 0};
    p.shinR = {150, 0, 0};
    p.armL = {-70, 0, -10};
    p.armR = {-70, 0, 10};
    p.foreArmL = {-110, 0, 0};
    p.foreArmR = {-110, 0, 0};
    // The ball rolls on the floor: whatever part is lowest at this turn touches it.
    return Grounded(p);
  };
  Pose down = Crouch();
  down.spine = {45, 0, 0};
  down.head = {25, 0, 0};
  down = Grounded(down);
  Pose up = Crouch();
  // The roll ends at 360 degrees, so the poses after it stay there; going back to 0 would roll the
  // figure backwards while it gets up.
  up.hips = {360, 0, 0};
  up = Grounded(up);
  Pose stand = RunKeys(0.6f, 40, 0.05f, 12, 45)[0].second;
  stand.hips = {360, 0, 0};
  // A key every eighth of a turn keeps the ball on the floor between the keys as well.
  Keys k{{0, down}};
  // Nine keys run from 0.2 to 1.2 s, from 0 to 360 degrees in steps of 45.
  for (int i = 0; i <= 8; ++i) k.push_back({0.2f + 0.125f * static_cast<float>(i), ball(45.0f * static_cast<float>(i))});
  k.push_back({1.5f, up});
  k.push_back({1.8f, stand});
  // The front limit of 100 is far beyond any reach of the body, so only the floor correction takes
  // effect.
  return OnTheFloor(k, 2, 100);
}

Keys SlideKeys() {  // a baseball slide: lean back with one leg out in front
  Pose slide;
  slide.hipsPos.y = 0.42f;
  // The hips tip back 55 degrees and the spine brings the trunk forward by 25, leaving it 30 back;
  // the head takes another 20 off, so the face is only 10 back.
  slide.hips = {-55, 0, 0};
  slide.spine = {25, 0, 0};
  slide.head = {20, 0, 0};
  slide.legL = {-40, 0, 0};
  slide.shinL = {5, 0, 0};
  slide.legR = {-10, 0, 0};
  slide.shinR = {100, 0, 0};
  slide.armL = {-30, 0, -70};
  slide.armR = {20, 0, 60};
  slide.foreArmL = {-30, 0, 0};
  slide.foreArmR = {-30, 0, 0};
  slide = Grounded(slide);
  Pose enter = Crouch();
  Pose stand = RunKeys(0.6f, 40, 0.05f, 12, 45)[0].second;
  // The repeated slide pose holds it from 0.3 to 1.35 s, and the clip ends in the first pose of a
  // stride.
  return OnTheFloor({{0, enter}, {0.3f, slide}, {1.35f, slide}, {1.8f, stand}}, 3, 100);
}

Keys StumbleKeys(bool second) {
  Keys run = RunKeys(0.6f, 40, 0.05f, 12, 45);
  Pose trip;
  trip.hipsPos.y = 0.85f;
  // The flag only reverses the twist of the trunk and the tilt of the head. Arms and legs are the
  // same in both variants.
  trip.spine = {45, second ? 15.0f : -15.0f, 0};
  trip.head = {-25, 0, second ? 15.0f : -15.0f};
  trip.legL = {20, 0, 0};
  trip.shinL = {80, 0, 0};
  trip.legR = {-50, 0, 0};
  trip.shinR = {30, 0, 0};
  trip.armL = {-100, 0, -70};
  trip.armR = {-60, 0, 80};
  trip.foreArmL = {-20, 0, 0};
  trip.foreArmR = {-50, 0, 0};
  Pose catchUp = trip;
  catchUp.spine = {25, 0, 0};
  catchUp.legL = {-45, 0, 0};
  catchUp.shinL = {30, 0, 0};
  catchUp.legR = {30, 0, 0};
  catchUp.shinR = {70, 0, 0};
  catchUp.armL = {-40, 0, -60};
  catchUp.armR = {-110, 0, 50};
  // The trip pose comes back after the catch-up step, so the runner staggers twice before the
  // stride it began with returns.
  return OnTheFloor({{0, run[0].second}, {0.35f, trip}, {0.8f, catchUp}, {1.2f, trip}, {1.5f, run[0].second}}, 3,
                    100);
}

Keys SideLookKeys() {  // a graze on the left: flinch away and look back at it; the right mirrors
  Pose run = RunKeys(0.6f, 40, 0.05f, 12, 45)[0].second;
  Pose flinch = run;
  flinch.spine = {10, 25, -18};
  flinch.head = {0, -55, 10};
  flinch.armL = {-70, 0, -80};
  flinch.foreArmL = {-60, 0, 0};
  flinch.armR = {40, 0, 30};
  // Keeps the flinch's trunk and arms; only the head and the legs move on.
  Pose look = flinch;
  look.head = {-5, -70, 5};
  look.legL = {-30, 0, 0};
  look.legR = {30, 0, 0};
  return {{0, run}, {0.25f, Grounded(flinch)}, {0.8f, Grounded(look)}, {1.2f, run}};
}

Keys DieFrontKeys() {  // head-on: slammed against the face, a stagger back, down on the knees, face down
  Pose hit;
  hit.spine = {-18, 0, 0};
  hit.head = {-30, 0, 0};
  hit.armL = {25, 0, -75};
  hit.armR = {25, 0, 75};
  hit.foreArmL = {-30, 0, 0};
  hit.foreArmR = {-30, 0, 0};
  hit.legL = {-15, 0, 0};
  hit.shinL = {20, 0, 0};
  hit.legR = {10, 0, 0};
  hit.shinR = {15, 0, 0};
  Pose stagger = hit;
  // The hips go further back with each stage, 0.45, 0.6 and then 1.0, making room for a body that
  // ends stretched out forwards. KeptBehind adds to this where a pose still reaches past the front
  // limit.
  stagger.hipsPos.z = -0.45f;
  stagger.spine = {-8, 0, 6};
  stagger.head = {-10, 10, 0};
  stagger.armL = {-30, 0, -40};
  stagger.armR = {-20, 0, 45};
  stagger.legL = {-35, 0, 0};
  stagger.shinL = {60, 0, 0};
  stagger.legR = {20, 0, 0};
  stagger.shinR = {45, 0, 0};
  Pose knees;
  knees.hipsPos.z = -0.6f;
  knees.spine = {25, 0, 0};
  knees.head = {20, 0, 0};
  knees.legL = {-10, 0, 0};
  knees.shinL = {95, 0, 0};
  knees.legR = {-5, 0, 0};
  knees.shinR = {100, 0, 0};
  knees.armL = {-30, 0, -12};
  knees.armR = {-30, 0, 12};
  knees.foreArmL = {-30, 0, 0};
  knees.foreArmR = {-30, 0, 0};
  // Face down, arms along the sides, the head turned to one side.
  Pose flat;
  flat.hipsPos.z = -1.0f;
  // Nearly a quarter turn forwards lays the body face down; DieBackKeys uses -88 to lay it on its
  // back.
  flat.hips = {86, 0, 0};
  flat.spine = {4, 0, 0};
  flat.head = {-25, 35, 0};
  flat.armL = {-4, 0, -10};
  flat.armR = {-4, 0, 10};
  flat.foreArmL = {-10, 0, 0};
  flat.foreArmR = {-10, 0, 0};
  flat.legL = {6, 0, -4};
  flat.shinL = {12, 0, 0};
  flat.legR = {2, 0, 5};
  flat.shinR = {25, 0, 0};
  return OnTheFloor({{0, hit}, {0.5f, stagger}, {1.1f, knees}, {1.9f, flat}, {3.0f, flat}});
}

Keys DieBackKeys() {  // knocked flat on the back
  Pose hit;
  hit.hipsPos.z = -0.3f;
  hit.hips = {-20, 0, 0};
  hit.spine = {-30, 0, 0};
  hit.head = {-35, 0, 0};
  hit.armL = {-90, 0, -80};
  hit.armR = {-90, 0, 80};
  hit.legL = {-40, 0, 0};
  hit.shinL = {30, 0, 0};
  hit.legR = {-20, 0, 0};
  hit.shinR = {50, 0, 0};
  Pose flat;
  flat.hipsPos.z = -1.4f;
  flat.hips = {-88, 0, 0};
  flat.spine = {-2, 0, 0};
  flat.head = {15, 20, 0};
  flat.armL = {-170, 0, -40};
  flat.armR = {-150, 0, 50};
  flat.legL = {-15, 0, 0};
  flat.shinL = {20, 0, 0};
  flat.legR = {-35, 0, 0};
  flat.shinR = {60, 0, 0};
  Pose settle = flat;
  settle.head = {10, 35, 0};
  settle.armR = {-140, 0, 70};
  // Five steps between keys instead of the usual three follow the quick fall more closely, where
  // the hips turn from -20 to -88 degrees in 0.6 s. The five keys become 21 poses.
  return OnTheFloor({{0, hit}, {0.6f, flat}, {1.0f, flat}, {2.0f, settle}, {3.0f, settle}}, 5);
}

Keys DieBackSceneKeys() {  // thrown back at the screen, tumbling, and flat against the glass
  Pose hit;
  hit.hipsPos = {0, 1.2f, -0.5f};
  hit.hips = {-30, 0, 0};
  hit.spine = {-20, 0, 0};
  hit.armL = {-120, 0, -70};
  hit.armR = {-120, 0, 70};
  hit.legL = {-40, 0, 0};
  hit.legR = {-20, 0, 0};
  hit.shinR = {60, 0, 0};
  Pose fly = hit;
  fly.hipsPos = {0.4f, 4.0f, -4.5f};
  fly.hips = {-200, 90, 20};
  fly.armL = {-170, 0, -90};
  fly.armR = {-170, 0, 90};
  fly.legL = {-70, 0, -20};
  fly.legR = {-60, 0, 20};
  // The follow camera stays 8.6 behind and 6.2 above the runner: the figure ends just in front of
  // the lens, turned to face it.
  Pose splat;
  // With the lens at z = -8.6 and height 6.2, the hips end 2.6 in front of it and 1.7 below.
  splat.hipsPos = {0, 4.5f, -6.0f};
  splat.hips = {-14, 180, 6};
  splat.spine = {-5, 0, 0};
  splat.head = {-10, 0, 8};
  splat.armL = {-20, 0, -115};
  splat.armR = {-20, 0, 110};
  splat.foreArmL = {0, 0, -20};
  splat.foreArmR = {0, 0, 25};
  splat.legL = {0, 0, -28};
  splat.legR = {0, 0, 30};
  splat.shinL = {10, 0, 0};
  splat.shinR = {10, 0, 0};
  Pose slide = splat;
  slide.hipsPos = {0.05f, 4.2f, -6.0f};
  slide.hips = {-4, 180, 12};
  // These keys are used as written, without OnTheFloor, which would pull the flying figure down to
  // the ground. The figure sticks from 1.2 to 2.4 s and then slips 0.3 down while tilting from 6
  // to 12 degrees.
  return {{0, hit}, {0.6f, fly}, {1.2f, splat}, {2.4f, splat}, {3.0f, slide}};
}

Keys DieCatchKeys() {  // grabbed by the chaser: arms up, struggle, sag
  Pose startle;
  startle.hipsPos = {0, 1.0f, 0};
  startle.spine = {-15, 0, 0};
  startle.head = {-20, 160, 0};
  startle.armL = {-170, 0, -30};
  startle.armR = {-170, 0, 30};
  startle.foreArmL = {-30, 0, 0};
  startle.foreArmR = {-30, 0, 0};
  startle.legL = {-20, 0, 0};
  startle.shinL = {30, 0, 0};
  // Both struggling poses start from the startled one, so the arms stay up while the trunk twists
  // to either side and the legs take turns kicking.
  Pose wriggleA = startle;
  wriggleA.spine = {-10, 20, 10};
  wriggleA.legL = {-35, 0, 0};
  wriggleA.shinL = {70, 0, 0};
  wriggleA.legR = {10, 0, 0};
  Pose wriggleB = startle;
  wriggleB.spine = {-10, -20, -10};
  wriggleB.legR = {-35, 0, 0};
  wriggleB.shinR = {70, 0, 0};
  wriggleB.legL = {10, 0, 0};
  Pose sag;
  sag.hipsPos = {0, 0.85f, 0};
  sag.spine = {30, 0, 0};
  sag.head = {35, 0, 0};
  sag.armL = {-150, 0, -20};
  sag.armR = {-150, 0, 20};
  sag.foreArmL = {-10, 0, 0};
  sag.foreArmR = {-10, 0, 0};
  sag.legL = {0, 0, -4};
  sag.legR = {0, 0, 4};
  sag.shinL = {25, 0, 0};
  sag.shinR = {25, 0, 0};
  // Held from behind, the feet stay on the floor; the chaser stands behind, so nothing keeps it back.
  return OnTheFloor({{0, startle}, {0.5f, wriggleA}, {1.0f, wriggleB}, {1.5f, wriggleA}, {2.2f, sag}, {4.5f, sag}}, 2,
                    100);
}

Keys IdleKeys() {
  Pose a;
  a.hipsPos = {0, 0.95f, 0};
  a.armL = {0, 0, -8};
  a.armR = {0, 0, 8};
  a.foreArmL = {-15, 0, 0};
  a.foreArmR = {-15, 0, 0};
  a.legL = {0, 0, -4};
  a.legR = {0, 0, 4};
  Pose b = a;
  b.hipsPos = {0.04f, 0.93f, 0};
  b.spine = {-2, 0, 2};
  b.head = {-4, 25, 0};
  b.armR = {-10, 0, 14};
  Pose c = a;
  c.hipsPos = {-0.04f, 0.93f, 0};
  c.spine = {-2, 0, -2};
  c.head = {-6, -25, 4};
  c.armL = {-10, 0, -14};
  Pose wave = a;
  wave.armR = {-20, 0, 150};
  wave.foreArmR = {0, 0, 40};
  wave.head = {-8, 0, -6};
  Pose wave2 = wave;
  wave2.foreArmR = {0, 0, -20};
  // Grounding comes after the copies, so each pose gets its own correction. It settles the
  // heights; the sideways shift of 0.04 remains as the sway.
  a = Grounded(a);
  b = Grounded(b);
  c = Grounded(c);
  wave = Grounded(wave);
  wave2 = Grounded(wave2);
  // The wave is two poses alternating every 0.25 s, with only the forearm swinging between 40 and
  // -20 degrees. The clip ends in its first pose, so the loop closes.
  return {{0, a}, {0.8f, b}, {1.6f, a}, {2.4f, c}, {3.2f, a}, {3.6f, wave}, {3.85f, wave2}, {4.1f, wave},
          {4.35f, wave2}, {4.8f, a}};
}

Keys OhNoKeys() {  // spotted by the chaser: a jump of fright, a look back, and off
  // Starts in the first idle pose, so that the idle loop can pass into this clip without a jump.
  Pose a = IdleKeys()[0].second;
  Pose look = a;
  look.head = {0, 160, 0};
  look.spine = {0, 40, 0};
  Pose fright;
  fright.hipsPos = {0, 1.25f, 0};
  fright.spine = {-15, 30, 0};
  fright.head = {-15, 120, 0};
  fright.armL = {-150, 0, -50};
  fright.armR = {-150, 0, 50};
  fright.foreArmL = {-60, 0, 0};
  fright.foreArmR = {-60, 0, 0};
  fright.legL = {-30, 0, 0};
  fright.shinL = {70, 0, 0};
  fright.legR = {10, 0, 0};
  fright.shinR = {60, 0, 0};
  Pose go = RunKeys(0.6f, 45, 0.06f, 15, 50)[0].second;
  Pose go2 = RunKeys(0.6f, 45, 0.06f, 15, 50)[2].second;
  // The fright is held from 0.6 to 0.95 s. The last three keys are opposite halves of a stride,
  // 0.25 s apart, so the clip ends already running.
  return {{0, a}, {0.3f, look}, {0.6f, fright}, {0.95f, fright}, {1.2f, go}, {1.45f, go2}, {1.7f, go}};
}

// ---- the chaser ------------------------------------------------------------------------------------

Keys StanKeys() {  // out of breath: hands on knees
  Pose a;
  a.hipsPos = {0, 0.85f, 0};
  a.spine = {50, 0, 0};
  a.head = {-35, 0, 0};
  a.legL = {-25, 0, -6};
  a.shinL = {35, 0, 0};
  a.legR = {-25, 0, 6};
  a.shinR = {35, 0, 0};
  a.armL = {-60, 0, -10};
  a.armR = {-60, 0, 10};
  a.foreArmL = {-15, 0, 0};
  a.foreArmR = {-15, 0, 0};
  Pose b = a;
  b.spine = {44, 0, 0};
  b.hipsPos = {0, 0.87f, 0};
  // One breath takes a second: the trunk rises from 50 to 44 degrees and sinks again, and the last
  // key equals the first for the loop.
  return {{0, a}, {0.5f, b}, {1.0f, a}, {1.5f, b}, {2.0f, a}};
}

Keys AttackKeys() {  // a lunge with both arms
  Pose wind = Crouch();
  wind.armL = {40, 0, -40};
  wind.armR = {40, 0, 40};
  Pose lunge;
  // Throws the body 0.8 ahead through the hips alone; the figure's root isn't moved by the clip.
  lunge.hipsPos = {0, 0.9f, 0.8f};
  lunge.spine = {35, 0, 0};
  lunge.head = {-30, 0, 0};
  lunge.armL = {-95, 0, -10};
  lunge.armR = {-95, 0, 10};
  lunge.foreArmL = {-10, 0, 0};
  lunge.foreArmR = {-10, 0, 0};
  lunge.legL = {-60, 0, 0};
  lunge.shinL = {40, 0, 0};
  lunge.legR = {35, 0, 0};
  lunge.shinR = {20, 0, 0};
  Pose hold = lunge;
  hold.armL = {-110, 0, 10};
  hold.armR = {-110, 0, -10};
  hold.foreArmL = {-50, 0, 0};
  hold.foreArmR = {-50, 0, 0};
  // The arms close in by 0.8 s, and the repeated pose keeps the grip to the end.
  return {{0, wind}, {0.4f, lunge}, {0.8f, hold}, {2.0f, hold}};
}

// ---- in the air on a power-up -----------------------------------------------------------------------

Keys JetpackKeys() {  // upright, legs together and trailing, arms down and back, a slow bob
  Pose a;
  a.spine = {8, 0, 0};
  a.head = {-10, 0, 0};
  a.armL = {25, 0, -18};
  a.armR = {25, 0, 18};
  a.foreArmL = {-15, 0, 0};
  a.foreArmR = {-15, 0, 0};
  a.legL = {12, 0, -2};
  a.legR = {18, 0, 2};
  a.shinL = {20, 0, 0};
  a.shinR = {25, 0, 0};
  Pose b = a;
  b.hipsPos.y = 1.02f;
  // The legs trade their angles of 12 and 18 degrees, which gives a slow paddle. Flying poses
  // aren't grounded, so the raised hips are kept as the bob.
  b.legL = {18, 0, -2};
  b.legR = {12, 0, 2};
  return {{0, a}, {0.6f, b}, {1.2f, a}};
}

Keys HoverbikeKeys() {  // crouched on the deck, hands forward on the handles, swaying
  Pose a = Crouch();
  a.spine = {25, 0, 0};
  a.head = {-25, 0, 0};
  a.armL = {-70, 0, -10};
  a.armR = {-70, 0, 10};
  a.foreArmL = {-30, 0, 0};
  a.foreArmR = {-30, 0, 0};
  Pose b = a;
  // The trunk tilts 6 degrees against a tilt of 4 the other way in the hips, so the sway bends the
  // body instead of tipping it over as a whole.
  b.spine = {25, 0, -6};
  b.hips = {0, 0, 4};
  return {{0, a}, {0.5f, b}, {1.0f, a}};
}

Keys JetBallKeys() {  // curled up inside the ball, turning slowly head over heels
  Pose a;
  a.hipsPos = {0, 0.1f, 0};
  a.spine = {45, 0, 0};
  a.head = {20, 0, 0};
  a.legL = {-110, 0, -8};
  a.legR = {-110, 0, 8};
  a.shinL = {130, 0, 0};
  a.shinR = {130, 0, 0};
  a.armL = {-50, 0, -20};
  a.armR = {-50, 0, 20};
  a.foreArmL = {-90, 0, 0};
  a.foreArmR = {-90, 0, 0};
  Pose b = a;
  b.hips = {-15, 0, 0};
  Pose c = a;
  c.hips = {15, 0, 0};
  // The hips pitch to -15, then to +15 degrees and back to 0, so the curled body rocks and the
  // loop closes where it began.
  return {{0, a}, {0.4f, b}, {1.2f, c}, {1.6f, a}};
}

Keys StarKeys(float twist) {  // the trampoline bounce: a star, arms and legs wide, turning a little
  Pose a;
  a.spine = {-10, 0, 0};
  a.head = {-20, 0, 0};
  a.armL = {0, 0, -140};
  a.armR = {0, 0, 140};
  a.legL = {0, 0, -30};
  a.legR = {0, 0, 30};
  a.shinL = {10, 0, 0};
  a.shinR = {10, 0, 0};
  Pose b = a;
  // The sign of the twist chooses the way the star turns, which lets one function make both
  // variants of the bounce.
  b.hips = {0, twist, 0};
  b.armL = {0, 0, -120};
  b.armR = {0, 0, 120};
  b.legL = {0, 0, -20};
  b.legR = {0, 0, 20};
  return {{0, a}, {0.5f, b}, {1.0f, a}};
}

}  // namespace

// The clips are made during the first call, which therefore carries the whole cost; later calls
// return the same set. The set lives until the program ends, so the reference can be kept.
const HeroClips& GetHeroClips() {
  static const HeroClips clips = [] {
    using mz::WrapMode;
    HeroClips c;
    // The prefix keeps these names apart from the chaser's, which has an aniRun set of its own.
    auto once = [](const std::string& n, const Keys& k) { return MakeClip("Hero/" + n, WrapMode::kOnce, k); };
    auto loop = [](const std::string& n, const Keys& k) { return MakeClip("Hero/" + n, WrapMode::kLoop, k); };
    // Running clips play at the capped speed of 1.5: a 0.6 s stride is 0.4 s of play.
    const Keys run = RunKeys(0.6f, 42, 0.06f, 12, 48);
    // A longer reach, a higher bob and a stronger arm swing in the same 0.6 s, so both runs keep
    // the same step rhythm.
    const Keys sneaker = RunKeys(0.6f, 55, 0.1f, 16, 65);
    c.aniIdleMenu = loop("aniIdleMenu", IdleKeys());
    c.aniOhNoMenu = once("aniOhNoMenu", OhNoKeys());
    c.aniRunNormal = loop("aniRunNormal", run);
    c.aniRunSneaker = loop("aniRunSneaker", sneaker);
    c.aniRunMagnet = loop("aniRunMagnet", HoldMagnet(run));
    c.aniRunSneakerMagnet = loop("aniRunSneakerMagnet", HoldMagnet(sneaker));
    const Keys left = SideStepKeys();
    c.aniLeftNormal = once("aniLeftNormal", left);
    c.aniRightNormal = once("aniRightNormal", Mirror(left));
    c.aniLeftMagnet = once("aniLeftMagnet", HoldMagnet(left));
    // Mirror has to come first: it swaps the arms, so mirroring afterwards would put the magnet in
    // the left hand.
    c.aniRightMagnet = once("aniRightMagnet", HoldMagnet(Mirror(left)));
    c.aniJumpNormal = {once("aniJumpNormal#0", JumpTuckKeys()), once("aniJumpNormal#1", JumpStrideKeys())};
    c.aniJumpPower = {once("aniJumpPower#0", FlipKeys())};
    c.aniJumpMagnet = {once("aniJumpMagnet#0", HoldMagnet(JumpTuckKeys())),
                       once("aniJumpMagnet#1", HoldMagnet(JumpStrideKeys()))};
    // The magnet-power jump loops (it is played looped): a flip that holds the magnet would spin.
    c.aniJumpMagnetPower = {once("aniJumpMagnetPower#0", HoldMagnet(JumpStrideKeys()))};
    c.aniFallNormal = once("aniFallNormal", FallKeys());
    c.aniFallMagnet = once("aniFallMagnet", HoldMagnet(FallKeys()));
    c.aniDownNormal = {once("aniDownNormal#0", RollKeys()), once("aniDownNormal#1", SlideKeys())};
    c.aniDownMagnet = {once("aniDownMagnet#0", HoldMagnet(SlideKeys()))};
    c.aniStumble = {once("aniStumble#0", StumbleKeys(false)), once("aniStumble#1", StumbleKeys(true))};
    c.aniSideLeft = once("aniSideLeft", SideLookKeys());
    c.aniSideRight = once("aniSideRight", Mirror(SideLookKeys()));
    c.aniDieFront = once("aniDieFront", DieFrontKeys());
    c.aniDieBack = once("aniDieBack", DieBackKeys());
    c.aniDieBackScene = once("aniDieBackScene", DieBackSceneKeys());
    c.aniDieCatch = once("aniDieCatch", DieCatchKeys());
    c.aniRunRocket = loop("aniRunRocket", JetpackKeys());
    c.aniRunRocketMagnet = loop("aniRunRocketMagnet", HoldMagnet(JetpackKeys()));
    c.aniRunCable = loop("aniRunCable", HoverbikeKeys());
    c.aniRunCableMagnet = loop("aniRunCableMagnet", HoldMagnet(HoverbikeKeys()));
    c.aniRunJetBall = loop("aniRunJetBall", JetBallKeys());
    c.aniRunJetBallMagnet = loop("aniRunJetBallMagnet", JetBallKeys());  // the magnet rides inside, held close
    c.aniRunJumper = {loop("aniRunJumper#0", StarKeys(25)), loop("aniRunJumper#1", StarKeys(-25))};
    // The four falls share their poses, but each is a clip of its own under its own name.
    c.aniFallRocket = once("aniFallRocket", FallKeys());
    c.aniFallCable = once("aniFallCable", FallKeys());
    c.aniFallJetBall = once("aniFallJetBall", FallKeys());
    c.aniFallJumper = once("aniFallJumper", FallKeys());
    return c;
  }();
  return clips;
}

const ChaserClips& GetChaserClips() {
  static const ChaserClips clips = [] {
    using mz::WrapMode;
    ChaserClips c;
    // Takes the runner's stride function with a longer period of 0.7 s and a deeper lean. The
    // runner's poses fit the chaser because both figures have the same bones.
    c.aniRun = MakeClip("Chaser/aniRun", WrapMode::kLoop, RunKeys(0.7f, 45, 0.07f, 18, 55));
    c.aniJump = MakeClip("Chaser/aniJump", WrapMode::kOnce, JumpStrideKeys());
    c.aniFall = MakeClip("Chaser/aniFall", WrapMode::kOnce, FallKeys());
    c.aniStan = MakeClip("Chaser/aniStan", WrapMode::kLoop, StanKeys());
    c.aniAttack = MakeClip("Chaser/aniAttack", WrapMode::kOnce, AttackKeys());
    c.aniIdleStart = MakeClip("Chaser/aniIdleStart", WrapMode::kLoop, IdleKeys());
    c.aniRunStart = MakeClip("Chaser/aniRunStart", WrapMode::kLoop, RunKeys(0.7f, 45, 0.07f, 18, 55));
    return c;
  }();
  return clips;
}

}  // namespace block_figure
