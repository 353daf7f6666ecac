/*
 * Builds two demo scenes out of generated meshes: a street with track, canal, buildings and
 * trains, and a set of plinths that show single shapes. The model functions look a mesh up by name
 * and build and register it on the first request, so repeated objects share it. Builder::Put turns
 * a mesh and its materials into a scene object and counts it. BuildToyCity must run before
 * BuildShapeGallery, which looks up the water and stripe materials registered there. A material's
 * place in a list matches the part number given while the mesh was built.
 */
#include "toy_city.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/horizon_bend.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_resources.h"
#include "engine/render/render_settings.h"

namespace mz {
namespace {

// ---- palette -----------------------------------------------------------------------------------
constexpr unsigned kBuildingColours[] = {0xff6b6b, 0xffd166, 0x06d6a0, 0x4cc9f0, 0xf78c6b,
                                         0xc77dff, 0x90be6d, 0xf4a261, 0xef476f, 0x5fa8d3};
constexpr unsigned kLiveries[] = {0xe63946, 0x2a9d8f, 0x3a86ff, 0xff9f1c};

MaterialPtr Col(unsigned rgb, Shader s = Shader::kLit) { return RenderResources::ColorMaterial(Color::Hex(rgb), s); }

// Deterministic variety: the same city every run.
struct Dice {
  // Fixed seed and one sequence for the whole city: an added or removed draw changes every choice
  // after it.
  uint32_t s = 12345;
  float Next() {
    // Unsigned overflow wraps modulo 2^32, which the generator relies on.
    s = s * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly, so the result is at least 0 and below 1. The first call
    // leaves s at 87628868, which gives 342300 / 16777216, about 0.02.
    return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
  }
  // Gives 0 to n - 1. n must be positive; the remainder keeps the index in range even if the
  // product rounds up to n.
  int Pick(int n) { return static_cast<int>(Next() * static_cast<float>(n)) % n; }
};

// Keeps references to the scene and the stats, so both must outlive it.
class Builder {
 public:
  Builder(Scene& s, ToyCityStats& st) : scene_(s), stats_(st) {}

  // Position, rotation and scale are local to `parent`, or to the scene when it is null. The
  // materials go by part number, in order.
  SceneObject* Put(const char* name, const MeshPtr& mesh, std::vector<MaterialPtr> mats, Vector3 at,
                   Vector3 euler = {}, Vector3 scale = Vector3::one(), Transform* parent = nullptr, int layer = 0) {
    SceneObject* o = scene_.CreateObject(name, parent);
    o->SetLayer(layer);
    o->transform().SetLocalPosition(at);
    o->transform().SetLocalEulerAngles(euler);
    o->transform().SetLocalScale(scale);
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetMesh(mesh);
    r->SetSharedMaterials(std::move(mats));
    ++stats_.objects;
    // The mesh must not be null. A shared mesh is counted again for each object that shows it, so
    // this is the number of triangles placed, not stored. Objects created without Put, such as the
    // sun and cameras, are not counted.
    stats_.triangles += mesh->triangleCount();
    return o;
  }
  Scene& scene() { return scene_; }

 private:
  Scene& scene_;
  ToyCityStats& stats_;
};

// Overwrites the recipe's own defaults, so an omitted argument reaches GetMesh as zero.
MeshPtr Recipe(Primitive p, Vector3 size, int segments = 0, float bevel = 0, Vector3 offset = {}) {
  MeshRecipe r;
  r.shape = p;
  r.size = size;
  r.segments = segments;
  r.bevel = bevel;
  r.offset = offset;
  return RenderResources::GetMesh(r);
}

// Scales first, then rotates, then moves, so `p` is where the piece's own origin ends up.
Matrix4 At(Vector3 p, Vector3 euler = {}, Vector3 s = Vector3::one()) { return Matrix4::TRS(p, Quaternion::Euler(euler), s); }

// ---- models ------------------------------------------------------------------------------------

/// A carriage: white roof and ends (0), livery sides (1), glass (2), dark running gear (3).
MeshPtr TrainModel() {
  if (auto m = RenderResources::FindMesh("ToyTrain")) return m;
  MeshBuilder mb;
  // -1 stands in place of a part number: the box brings its own parts, 0 and 1, for the roof and
  // the livery. The body spans x -1.6 to 1.6, y 0.65 to 4.05 and z -7 to 7, and the windows and
  // bumper are placed against these bounds.
  mb.Append(*MeshBuilder::ChamferBox({3.2f, 3.4f, 14}, 0.45f), At({0, 2.35f, 0}), -1);
  // AddFace takes no part number, so the glass faces get theirs from here.
  mb.SetPart(2);
  // Window bands on both sides and the driver's window, a hair off the body so they never flicker.
  for (float side : {-1.0f, 1.0f})
    mb.AddFace({{side * 1.61f, 2.55f, -5.6f}, {side * 1.61f, 2.55f, 5.6f}, {side * 1.61f, 3.35f, 5.6f},
                {side * 1.61f, 3.35f, -5.6f}},
               {0, 2.5f, 0});
  // The front is at z = -7, so the window lies 0.01 before it. The last argument is a point inside
  // the body, which tells the outward side whatever the order of the corners.
  mb.AddFace({{-1.1f, 2.5f, -7.01f}, {1.1f, 2.5f, -7.01f}, {1.1f, 3.45f, -7.01f}, {-1.1f, 3.45f, -7.01f}}, {0, 2.5f, 0});
  mb.Append(*MeshBuilder::Box({2.6f, 0.8f, 3.2f}), At({0, 0.55f, -4.4f}), 3);
  mb.Append(*MeshBuilder::Box({2.6f, 0.8f, 3.2f}), At({0, 0.55f, 4.4f}), 3);
  // Reaches from z = -7.45 to -6.95, so it sinks 0.05 into the body and leaves no gap.
  mb.Append(*MeshBuilder::Box({2.2f, 0.25f, 0.5f}), At({0, 1.55f, -7.2f}), 3);  // bumper
  MeshPtr m = mb.Build("ToyTrain");
  RenderResources::RegisterMesh("ToyTrain", m);
  return m;
}

/// A stretch of track: gravel bed (0), sleepers (1) and rails (2) of the three lanes.
MeshPtr TrackChunkModel(float length) {
  // The name does not carry the length: once registered, the same mesh comes back for any length,
  // so one run must keep to one chunk length.
  if (auto m = RenderResources::FindMesh("ToyTrackChunk")) return m;
  MeshBuilder mb;
  mb.Append(*MeshBuilder::Plane({16, 0, length}, 4), At({0, 0, 0}), 0);
  // Rails in 5-unit pieces, so they follow the bend without kinks at the chunk joints.
  constexpr float kPiece = 5;
  MeshPtr sleeper = MeshBuilder::Box({3.8f, 0.22f, 0.7f}), rail = MeshBuilder::Box({0.22f, 0.28f, kPiece});
  for (float lane : {-5.0f, 0.0f, 5.0f}) {
    // For a length of 20 the sleepers run from z = -8.9 to 8.7, nine per lane. The next chunk's
    // first lies 2.4 further on, close enough to the usual 2.2 to hide the joint.
    for (float z = -0.5f * length + 1.1f; z < 0.5f * length; z += 2.2f) mb.Append(*sleeper, At({lane, 0.11f, z}), 1);
    // The rail's underside is at 0.36 - 0.14 = 0.22, exactly the top of the sleepers. Four pieces
    // centred at -7.5, -2.5, 2.5 and 7.5 fill a 20-unit chunk without gap or overlap.
    for (float side : {-0.75f, 0.75f})
      for (float z = -0.5f * length + 0.5f * kPiece; z < 0.5f * length; z += kPiece)
        mb.Append(*rail, At({lane + side, 0.36f, z}), 2);
  }
  MeshPtr m = mb.Build("ToyTrackChunk");
  RenderResources::RegisterMesh("ToyTrackChunk", m);
  return m;
}

/// Both sidewalks with kerbs, and the canal's walls, bed and far walk: paving (0), kerbs (1),
/// walls (2), canal bed (3).
MeshPtr WalkChunkModel(float length) {
  // As with the track, the name leaves out the length, so the first one asked for stays.
  if (auto m = RenderResources::FindMesh("ToyWalkChunk")) return m;
  MeshBuilder mb;
  for (float side : {-1.0f, 1.0f}) {
    for (float z = -0.25f * length; z < 0.5f * length; z += 0.5f * length)
      mb.Append(*MeshBuilder::Box({5, 0.5f, 0.5f * length}), At({side * 10.5f, 0.25f, z}), 0);
    // The kerb covers x 8.0 to 8.4 at the track edge of the paving and stands 0.1 above it.
    mb.Append(*MeshBuilder::Box({0.4f, 0.6f, length}), At({side * 8.2f, 0.3f, 0}), 1);
  }
  // The canal is on the right side only. Its bed spans x 13 to 19, the wall 19 to 19.6 and this
  // far walk 19.6 to 23.6; the water and grass tiles in BuildToyCity are placed to meet these
  // edges.
  mb.Append(*MeshBuilder::Box({4, 0.5f, length}), At({21.6f, 0.25f, 0}), 0);
  mb.Append(*MeshBuilder::Box({0.6f, 1.2f, length}), At({19.3f, 0, 0}), 2);
  mb.Append(*MeshBuilder::Box({6, 0.4f, length}), At({16, -1.1f, 0}), 3);
  MeshPtr m = mb.Build("ToyWalkChunk");
  RenderResources::RegisterMesh("ToyWalkChunk", m);
  return m;
}

/// A barrier: striped board (0) on grey posts (1).
MeshPtr BarrierModel() {
  if (auto m = RenderResources::FindMesh("ToyBarrier")) return m;
  MeshBuilder mb;
  mb.Append(*MeshBuilder::ChamferBox({4.4f, 1.0f, 0.3f}, 0.08f), At({0, 1.25f, 0}), 0);
  // The posts are set 0.2 towards +Z, so from the main camera, which looks along +Z, they stand
  // behind the board.
  for (float x : {-1.7f, 1.7f}) mb.Append(*MeshBuilder::Box({0.28f, 1.9f, 0.28f}), At({x, 0.95f, 0.2f}), 1);
  MeshPtr m = mb.Build("ToyBarrier");
  RenderResources::RegisterMesh("ToyBarrier", m);
  return m;
}

/// A tree in one draw: trunk and two leafy tiers coloured by vertex colour.
MeshPtr TreeModel() {
  if (auto m = RenderResources::FindMesh("ToyTree")) return m;
  MeshBuilder mb;
  // All three pieces go into part 0, so one material covers the tree and the vertex colours tell
  // trunk from leaves. Callers pass white so as not to tint them.
  mb.Append(*MeshBuilder::Cylinder({0.45f, 1.8f, 0.45f}, 6), At({0, 0.9f, 0}), 0, Color::Hex(0x8d5a3b));
  mb.Append(*MeshBuilder::Cone({2.6f, 2.6f, 2.6f}, 7), At({0, 2.7f, 0}), 0, Color::Hex(0x40a060));
  // Starts at y = 2.8, inside the lower cone that ends at 4.0, and is turned 25 degrees so the
  // edges of the two tiers do not line up.
  mb.Append(*MeshBuilder::Cone({1.9f, 2.2f, 1.9f}, 7), At({0, 3.9f, 0}, {0, 25, 0}), 0, Color::Hex(0x5cc26f));
  MeshPtr m = mb.Build("ToyTree");
  RenderResources::RegisterMesh("ToyTree", m);
  return m;
}

/// A street lamp: dark pole (0) and a glowing lamp (1).
MeshPtr LampModel() {
  if (auto m = RenderResources::FindMesh("ToyLamp")) return m;
  MeshBuilder mb;
  mb.Append(*MeshBuilder::Cylinder({0.2f, 5, 0.2f}, 6), At({0, 2.5f, 0}), 0);
  // The arm reaches towards +X, so a lamp on the right of the track has to be turned by 180
  // degrees to hang over it.
  mb.Append(*MeshBuilder::Box({1.4f, 0.15f, 0.2f}), At({0.6f, 4.95f, 0}), 0);
  mb.Append(*MeshBuilder::Sphere({0.55f, 0.45f, 0.55f}, 8), At({1.2f, 4.75f, 0}), 1);
  MeshPtr m = mb.Build("ToyLamp");
  RenderResources::RegisterMesh("ToyLamp", m);
  return m;
}

/// A road sign: an extruded arrow (0) on a post (1).
MeshPtr SignModel() {
  if (auto m = RenderResources::FindMesh("ToySign")) return m;
  MeshBuilder mb;
  std::vector<Vector2> arrow = {{-1, -0.3f}, {0.2f, -0.3f}, {0.2f, -0.7f}, {1.1f, 0}, {0.2f, 0.7f}, {0.2f, 0.3f}, {-1, 0.3f}};
  // The outline points along +X; 90 degrees about Z turn it upwards. The tip lands at 3.4 + 1.1 =
  // 4.5 and the tail at 2.4, below the post's top at 3.0, so the two overlap.
  mb.Append(*MeshBuilder::Extrude(arrow, 0.18f), At({0, 3.4f, 0}, {0, 0, 90}), 0);
  mb.Append(*MeshBuilder::Cylinder({0.16f, 3.0f, 0.16f}, 6), At({0, 1.5f, 0}), 1);
  MeshPtr m = mb.Build("ToySign");
  RenderResources::RegisterMesh("ToySign", m);
  return m;
}

/// A city block: walls (0, the block's colour), windows (1), roof trim (2). `floors` storeys.
MeshPtr BuildingModel(float w, float d, int floors, int style) {
  // Every argument that shapes the mesh goes into the name, as in ToyBuilding7x9x3s0. Width and
  // depth are cut to whole numbers, so sizes that differ only in the fraction would share one
  // mesh.
  std::string name = "ToyBuilding" + std::to_string(static_cast<int>(w)) + "x" + std::to_string(static_cast<int>(d)) +
                     "x" + std::to_string(floors) + "s" + std::to_string(style);
  if (auto m = RenderResources::FindMesh(name)) return m;
  // Three units per storey and one to spare: three floors give 10.
  float h = static_cast<float>(floors) * 3.0f + 1.0f;
  MeshBuilder mb;
  mb.Append(*MeshBuilder::Box({w, h, d}), At({0, h * 0.5f, 0}), 0);
  mb.SetPart(1);
  // About one window per 2.6 units and at least one, so narrow walls are not left blank: 7 wide
  // gives two, 9 deep gives three.
  int across = std::max(1, static_cast<int>(w / 2.6f)), deep = std::max(1, static_cast<int>(d / 2.6f));
  Vector3 inside(0, h * 0.5f, 0);
  for (int f = 0; f < floors; ++f) {
    // With three floors the windows start at 1.6, 4.6 and 7.6; the highest ends at 9.1, below the
    // roof at 10.
    float y0 = 1.6f + static_cast<float>(f) * 3.0f, y1 = y0 + 1.5f;
    for (int i = 0; i < across; ++i) {
      // Centres each window in an equal share of the wall: 7 wide with two windows puts them at
      // -1.75 and 1.75.
      float cx = (-0.5f * w) + (static_cast<float>(i) + 0.5f) * w / static_cast<float>(across);
      // Style 1 has broad windows that fill 70 percent of their share, 2.1 of 3 units on a wall 9
      // wide. The others are 1.2 wide. The 0.02 offset from the wall below prevents flicker
      // between the two surfaces.
      float hw = style == 1 ? 0.35f * w / static_cast<float>(across) : 0.6f;
      for (float z : {-0.5f * d - 0.02f, 0.5f * d + 0.02f})
        mb.AddFace({{cx - hw, y0, z}, {cx + hw, y0, z}, {cx + hw, y1, z}, {cx - hw, y1, z}}, inside);
    }
    for (int i = 0; i < deep; ++i) {
      float cz = (-0.5f * d) + (static_cast<float>(i) + 0.5f) * d / static_cast<float>(deep);
      for (float x : {-0.5f * w - 0.02f, 0.5f * w + 0.02f})
        mb.AddFace({{x, y0, cz - 0.6f}, {x, y0, cz + 0.6f}, {x, y1, cz + 0.6f}, {x, y1, cz - 0.6f}}, inside);
    }
  }
  // Roof: a trim slab, and on some blocks a water tank or a pointed top.
  mb.Append(*MeshBuilder::ChamferBox({w + 0.6f, 0.6f, d + 0.6f}, 0.2f), At({0, h + 0.3f, 0}), 2);
  // The trim slab ends at h + 0.6, and both the tank and the pointed top start exactly there.
  // Style 1 keeps a flat roof.
  if (style == 0) mb.Append(*MeshBuilder::Cylinder({1.6f, 1.8f, 1.6f}, 8), At({w * 0.2f, h + 1.5f, d * 0.15f}), 2);
  if (style == 2) mb.Append(*MeshBuilder::Cone({w * 0.7f, 3.0f, d * 0.7f}, 4), At({0, h + 2.1f, 0}, {0, 45, 0}), 2);
  MeshPtr m = mb.Build(name);
  RenderResources::RegisterMesh(name, m);
  return m;
}

// The body parts are children of one root and placed relative to it, so moving the root moves the
// whole figure. It faces +Z, with its back to the main camera.
void AddRunner(Builder& b, Vector3 at) {
  SceneObject* root = b.scene().CreateObject("Runner");
  root->transform().SetPosition(at);
  root->AddComponent<BlobShadow>()->size = {1.6f, 1.3f};
  Transform* t = &root->transform();
  // One bevelled unit cube serves for every part; the scale given to Put shapes it.
  MeshPtr cube = Recipe(Primitive::kChamferBox, {1, 1, 1}, 0, 0.08f);
  MaterialPtr skin = Col(0xf1c27d), hoodie = Col(0xff7f11), jeans = Col(0x3d5a80), shoe = Col(0xffffff), cap = Col(0xe63946);
  // Arms and legs swing in opposition for a running pose: left leg -20 and left arm 30 degrees,
  // right leg 25 and right arm -30.
  b.Put("LegL", cube, {jeans}, {-0.22f, 0.45f, 0.1f}, {-20, 0, 0}, {0.36f, 0.9f, 0.4f}, t);
  b.Put("LegR", cube, {jeans}, {0.22f, 0.5f, -0.12f}, {25, 0, 0}, {0.36f, 0.9f, 0.4f}, t);
  b.Put("ShoeL", cube, {shoe}, {-0.22f, 0.08f, 0.3f}, {}, {0.4f, 0.2f, 0.6f}, t);
  b.Put("ShoeR", cube, {shoe}, {0.22f, 0.1f, -0.3f}, {}, {0.4f, 0.2f, 0.6f}, t);
  b.Put("Torso", cube, {hoodie}, {0, 1.25f, 0}, {8, 0, 0}, {0.95f, 0.85f, 0.55f}, t);
  b.Put("ArmL", cube, {hoodie}, {-0.62f, 1.2f, -0.1f}, {30, 0, 8}, {0.28f, 0.8f, 0.3f}, t);
  b.Put("ArmR", cube, {hoodie}, {0.62f, 1.2f, 0.12f}, {-30, 0, -8}, {0.28f, 0.8f, 0.3f}, t);
  b.Put("Head", cube, {skin}, {0, 1.95f, 0.05f}, {}, {0.62f, 0.62f, 0.62f}, t);
  b.Put("Cap", cube, {cap}, {0, 2.3f, 0.02f}, {}, {0.66f, 0.18f, 0.66f}, t);
  b.Put("Peak", cube, {cap}, {0, 2.24f, 0.42f}, {}, {0.5f, 0.08f, 0.35f}, t);
  b.Put("Backpack", cube, {Col(0x2ec4b6)}, {0, 1.3f, -0.38f}, {8, 0, 0}, {0.7f, 0.65f, 0.3f}, t);
}

}  // namespace

// Besides filling the scene, this sets the global RenderSettings, which stay in force after it
// returns.
ToyCityStats BuildToyCity(Scene& scene, const ToyCityOptions& o) {
  ToyCityStats stats;
  Builder b(scene, stats);
  Dice dice;

  // ---- look: sky, fog, ambient, sun, bend ----------------------------------------------------------
  auto sky = Material::ProceduralSky(Color::Hex(0x3385f5), Color::Hex(0xc8e8fb), Color::Hex(0xbfe2f8));
  RenderResources::RegisterMaterial("SkyCity", sky);
  RenderSettings::skybox = sky;
  RenderSettings::fog = o.fog;
  RenderSettings::fogColor = Color::Hex(0xbfe2f8);
  RenderSettings::fogStartDistance = 70;
  RenderSettings::fogEndDistance = 130;
  RenderSettings::ambientMode = AmbientMode::kHemisphere;
  RenderSettings::ambientSkyColor = Color::Hex(0xc6defa);
  RenderSettings::ambientGroundColor = Color::Hex(0xb3a58c);
  RenderSettings::ambientIntensity = 0.62f;
  SceneObject* sun = scene.CreateObject("Sun");
  sun->transform().SetRotation(Quaternion::LookRotation({-0.45f, -0.8f, 0.4f}));
  auto* light = sun->AddComponent<Light>();
  light->color = Color::Hex(0xfff0d6);
  light->intensity = 0.62f;
  if (o.bend) scene.CreateObject("CurvedWorld")->AddComponent<HorizonBend>()->SetParameters(-1.4f, -1.1f, 12, 8);

  SceneObject* camObj = scene.CreateObject("MainCamera");
  camObj->SetTag("MainCamera");
  // Above and behind the runner at the origin, pitched 15 degrees down along the track.
  camObj->transform().SetPosition({0, 6.4f, -9.5f});
  camObj->transform().SetEulerAngles({15, 0, 0});
  auto* cam = camObj->AddComponent<Camera>();
  cam->fieldOfView = 62;
  cam->farClipPlane = 400;

  // ---- track, in chunks -------------------------------------------------------------------------------
  // The bend moves vertices, so long ground is laid in 20-unit chunks (as the game's track chunks
  // are): a straight edge a hundred units long would not follow the curve.
  constexpr float kChunk = 20;
  auto water = Material::Water(Color::Hex(0x1f8fd6), Color::Hex(0x8fe3ff));
  // BuildShapeGallery finds this material by name; the same holds for BarrierStripes further down.
  RenderResources::RegisterMaterial("CanalWater", water);
  MeshPtr track = TrackChunkModel(kChunk), walks = WalkChunkModel(kChunk);
  MeshPtr grass = Recipe(Primitive::kPlane, {80, 0, kChunk}), waterTile = Recipe(Primitive::kPlane, {6, 0, kChunk}, 8);
  // Starts 20 behind the origin so the ground also lies under the camera. Whole chunks are laid,
  // so the last may run past the length: 90 gives six chunks, ending at 100.
  for (float z = -20; z < o.length; z += kChunk) {
    float zc = z + kChunk * 0.5f;
    b.Put("Track", track, {Col(0xd9c8a9), Col(0x8d6e63), Col(0x9aa7b4)}, {0, 0, zc});
    b.Put("Walks", walks, {Col(0xeee6d8), Col(0xffffff), Col(0xc9c2b4), Col(0x2a6f97)}, {0, 0, zc});
    b.Put("Water", waterTile, {water}, {16, -0.3f, zc});
    // 80 wide and centred at -53, it ends at x = -13, the outer edge of the left walk. The right
    // one starts at 23.6, where the far walk ends.
    b.Put("GrassL", grass, {Col(0x8fd16a)}, {-53, 0.02f, zc});
    b.Put("GrassR", grass, {Col(0x8fd16a)}, {63.6f, 0.02f, zc});
  }
  float z0 = -20, z1 = o.length;

  // ---- buildings, trees, lamps, signs -----------------------------------------------------------------
  for (float z = z0 + 6; z < z1; z += o.blockSpacing) {
    for (float side : {-1.0f, 1.0f}) {
      // A few block shapes in many colours: blocks of one shape share their draws.
      struct Block {
        float w, d;
        int floors, style;
      };
      constexpr Block kBlocks[] = {{7, 9, 3, 0}, {9, 11, 5, 1}, {11, 9, 2, 2}, {9, 9, 6, 0}, {7, 11, 4, 2}, {11, 11, 3, 1}};
      // The argument must match the number of blocks, as the 10 below must match the colours. The
      // first draw is about 0.02, times 6 gives index 0: the block 7 wide, 9 deep and three floors
      // high.
      const Block& k = kBlocks[dice.Pick(6)];
      float w = k.w, d = k.d;
      int floors = k.floors, style = k.style;
      // Keeps the wall nearest the track on a fixed line whatever the width: on the left a block 7
      // wide is centred at -17, so its wall stands at -13.5. The right side starts at 24, beyond
      // the canal and its far walk.
      float x = side < 0 ? -13.5f - w * 0.5f : 24 + w * 0.5f;
      MeshPtr m = BuildingModel(w, d, floors, style);
      unsigned wall = kBuildingColours[dice.Pick(10)];
      b.Put("Building", m, {Col(wall), Col(0x2b4162), Col(0xfaf3e3)}, {x, 0, z});
    }
    // Stands on the paving, whose top is at 0.5. A random turn and a scale from 0.9 to 1.3 keep
    // one shared mesh from looking repeated.
    b.Put("Tree", TreeModel(), {Col(0xffffff)}, {-11.5f, 0.5f, z + 7}, {0, dice.Next() * 360, 0},
          Vector3::one() * (0.9f + dice.Next() * 0.4f));
    b.Put("Lamp", LampModel(), {Col(0x4a4e69), Col(0xfff3b0, Shader::kUnlit)}, {-9, 0.5f, z + 3}, {0, 0, 0});
    b.Put("Lamp", LampModel(), {Col(0x4a4e69), Col(0xfff3b0, Shader::kUnlit)}, {9, 0.5f, z + 10}, {0, 180, 0});
  }
  b.Put("Sign", SignModel(), {Col(0x3a86ff), Col(0x6c757d)}, {-9.2f, 0.5f, 16}, {0, 0, 0});

  // ---- trains, barrier, ramp --------------------------------------------------------------------------
  for (auto [lane, z, livery] : {std::tuple{-5.0f, 34.0f, 0}, {5.0f, 72.0f, 1}, {-5.0f, 95.0f, 2}, {0.0f, 128.0f, 3}}) {
    auto liv = Col(kLiveries[livery]);
    b.Put("Train", TrainModel(), {Col(0xf4f4f4), liv, Col(0x263c5a), Col(0x3d405b)}, {lane, 0, z});
    // A carriage body is 14 long, so 14.6 leaves 0.6 between the two. The rear one's bumper takes
    // up 0.45 of that.
    b.Put("Train", TrainModel(), {Col(0xf4f4f4), liv, Col(0x263c5a), Col(0x3d405b)}, {lane, 0, z + 14.6f});
  }
  auto stripes = std::make_shared<Material>(Shader::kLit, Color::white());
  stripes->SetName("BarrierStripes");
  stripes->SetMainTexture(Texture::Stripes(Color::Hex(0xe63946), Color::Hex(0xffffff), 4));
  stripes->SetFloat("_TileX", 3);
  RenderResources::RegisterMaterial("BarrierStripes", stripes);
  b.Put("Barrier", BarrierModel(), {stripes, Col(0x8d99ae)}, {0, 0.0f, 24});
  b.Put("Barrier", BarrierModel(), {stripes, Col(0x8d99ae)}, {5, 0.0f, 44});
  // Centred at half its height, so it rests on the ground. It ends at z = 64.9, just before the
  // body of the train in the same lane, which begins at 65.
  b.Put("Ramp", Recipe(Primitive::kRamp, {3.2f, 3.6f, 11}), {Col(0xffc43d), Col(0xe09f3e)}, {5, 1.8f, 59.4f});

  // ---- diamonds ---------------------------------------------------------------------------------------
  auto crown = std::make_shared<Material>(Shader::kLit, Color::Hex(0x7df9ff));
  crown->SetColor("_Emission", Color::Hex(0x1b6f8f));
  auto pavilion = std::make_shared<Material>(Shader::kLit, Color::Hex(0x2f9bff));
  pavilion->SetColor("_Emission", Color::Hex(0x123f7a));
  MeshPtr gem = Recipe(Primitive::kGem, {1.0f, 1.1f, 1.0f}, 8);
  // A line in the middle lane from z = 7 to 21.4, ending before the barrier at 24. Each gem is
  // turned 17 degrees further than the last, so they do not all catch the light alike.
  for (int i = 0; i < 7; ++i)
    b.Put("Diamond", gem, {crown, pavilion}, {0, 1.2f, 7.0f + static_cast<float>(i) * 2.4f}, {0, static_cast<float>(i) * 17, 0});
  // This line lies above the first train: its roof is at 4.05 and its two carriages cover z 27 to
  // 55.6, while the gems run from 38 to 50.
  for (int i = 0; i < 6; ++i)
    b.Put("Diamond", gem, {crown, pavilion}, {-5, 5.0f, 38.0f + static_cast<float>(i) * 2.4f}, {0, static_cast<float>(i) * 23, 0});

  // Optional extra load. Rows 0, 1, 2 take lanes -5, 0, 5 and then repeat. A row is 16.8 long but
  // the next starts after 15, so neighbouring rows overlap in z, though never in the same lane.
  for (int row = 0; row < o.diamondRows; ++row) {
    float lane = static_cast<float>(row % 3 - 1) * 5, z = 30 + static_cast<float>(row) * 15;
    for (int i = 0; i < 8; ++i)
      b.Put("Diamond", gem, {crown, pavilion}, {lane, 1.2f, z + static_cast<float>(i) * 2.4f}, {0, static_cast<float>(i) * 17, 0});
  }

  if (o.runner) AddRunner(b, {0, 0, 0});

  // ---- effects ----------------------------------------------------------------------------------------
  if (o.particles) {
    SceneObject* sparkle = scene.CreateObject("Sparkles");
    sparkle->transform().SetPosition({0, 1.2f, 9});
    auto* ps = sparkle->AddComponent<ParticleSystem>();
    ps->additive = true;
    ps->shape = ParticleShape::kSphere;
    ps->shapeRadius = 0.9f;
    ps->rateOverTime = 30;
    ps->lifetime = {0.5f, 0.9f};
    ps->startSpeed = {0.3f, 1.2f};
    ps->startSize = {0.18f, 0.34f};
    ps->endSize = 0.2f;
    ps->startColor = Color(1, 1, 0.8f, 1);
    // Alpha falls to 0 by the end of a particle's life, so it fades out instead of vanishing at
    // once.
    ps->endColor = Color(0.5f, 0.9f, 1, 0);
    SceneObject* smoke = scene.CreateObject("Smoke");
    smoke->transform().SetPosition({-17, 12, 40});
    auto* sm = smoke->AddComponent<ParticleSystem>();
    sm->rateOverTime = 6;
    sm->lifetime = {2.5f, 3.5f};
    sm->startSpeed = {1.0f, 1.6f};
    sm->shapeAngle = 12;
    sm->startSize = {1.0f, 1.4f};
    sm->endSize = 3.2f;
    // Negative gravity lifts the smoke a little as it ages.
    sm->gravity = -0.02f;
    sm->startColor = Color(0.95f, 0.95f, 0.97f, 0.8f);
    sm->endColor = Color(0.9f, 0.92f, 0.96f, 0);
  }
  return stats;
}

// Call this after BuildToyCity, whose registered materials it looks up. Each object goes on
// `layer`, the only one its camera draws; the viewport values are fractions of the window.
void BuildShapeGallery(Scene& scene, int layer, float viewportX, float viewportWidth) {
  // Builder needs somewhere to count, but these objects are left out of the city's figures.
  ToyCityStats unused;
  Builder b(scene, unused);
  // Far to the side, beyond the city camera's far plane of 400, so the two sets do not overlap in
  // the world.
  const Vector3 base(1000, 0, 0);
  auto put = [&](const char* name, const MeshPtr& m, std::vector<MaterialPtr> mats, Vector3 at, Vector3 euler = {}) {
    return b.Put(name, m, std::move(mats), base + at, euler, Vector3::one(), nullptr, layer);
  };
  auto checker = std::make_shared<Material>(Shader::kLit, Color::white());
  checker->SetMainTexture(Texture::Checker(Color::Hex(0xf3efe6), Color::Hex(0xd9e7f2), 8));
  checker->SetFloat("_TileX", 3);
  checker->SetFloat("_TileY", 3);
  put("Floor", Recipe(Primitive::kPlane, {40, 0, 40}), {checker}, {0, 0, 10});

  // Four rows of three on little plinths, near to far.
  const float xs[3] = {-4.2f, 0, 4.2f};
  const float zs[5] = {2, 7, 12, 17, 22};
  MeshPtr plinth = Recipe(Primitive::kChamferBox, {3, 0.5f, 3}, 0, 0.12f);
  for (float z : zs)
    for (float x : xs) put("Plinth", plinth, {Col(0xffffff)}, {x, 0.25f, z});
  auto glass = std::make_shared<Material>(Shader::kTransparent, Color(0.55f, 0.85f, 1.0f, 0.45f));
  auto glowGem = std::make_shared<Material>(Shader::kLit, Color::Hex(0xffd23f));
  glowGem->SetColor("_Emission", Color::Hex(0x7a4a00));
  std::vector<Vector2> star;
  for (int i = 0; i < 10; ++i) {
    // Ten corners, 36 degrees apart, alternate between radius 1.1 and 0.5: the first is (0, 1.1),
    // the second about (0.29, 0.40).
    float a = static_cast<float>(i) * mathf::kPi / 5, r = i % 2 ? 0.5f : 1.1f;
    star.push_back({std::sin(a) * r, std::cos(a) * r});
  }
  MeshRecipe starRecipe;
  starRecipe.shape = Primitive::kExtrude;
  starRecipe.size = {1, 1, 0.4f};
  starRecipe.outline = star;
  // The plinths are 0.5 high and centred at 0.25, so this is their upper surface. Shapes centred
  // on their origin are raised by half their height, the box by 0.8; models whose origin is at
  // their foot go straight on it.
  float top = 0.5f;
  put("Box", Recipe(Primitive::kBox, {1.6f, 1.6f, 1.6f}), {Col(0xff595e)}, {xs[0], top + 0.8f, zs[0]}, {0, 25, 0});
  put("ChamferBox", Recipe(Primitive::kChamferBox, {1.4f, 1.6f, 2.2f}, 0, 0.3f), {Col(0xf4f4f4), Col(0x3a86ff)},
      {xs[1], top + 0.8f, zs[0]}, {0, 35, 0});
  put("Cylinder", Recipe(Primitive::kCylinder, {1.6f, 1.6f, 1.6f}, 10), {Col(0xff924c), Col(0xffca3a)},
      {xs[2], top + 0.8f, zs[0]});
  put("Cone", Recipe(Primitive::kCone, {1.7f, 2.0f, 1.7f}, 8), {Col(0x8ac926), Col(0x52a675)}, {xs[0], top + 1.0f, zs[1]});
  put("Sphere", Recipe(Primitive::kSphere, {1.8f, 1.8f, 1.8f}, 12), {Col(0x9b5de5)}, {xs[1], top + 0.9f, zs[1]});
  put("Gem", Recipe(Primitive::kGem, {1.6f, 1.6f, 1.6f}, 8), {glowGem, Col(0xf9a620)}, {xs[2], top + 0.9f, zs[1]}, {0, 20, 0});
  put("Ramp", Recipe(Primitive::kRamp, {1.8f, 1.4f, 2.2f}), {Col(0xffc43d), Col(0xe09f3e)}, {xs[0], top + 0.7f, zs[2]},
      {0, 30, 0});
  // The star's lowest points are 0.89 below its centre, so at 1.2 it floats about 0.3 above the
  // plinth.
  put("Star", RenderResources::GetMesh(starRecipe), {Col(0xff70a6), Col(0xd6336c)}, {xs[1], top + 1.2f, zs[2]}, {0, -20, 0});
  put("Tree", TreeModel(), {Col(0xffffff)}, {xs[2], top, zs[2]});
  put("Glass", Recipe(Primitive::kChamferBox, {1.6f, 1.6f, 1.6f}, 0, 0.2f), {glass}, {xs[0], top + 0.8f, zs[3]}, {0, 20, 0});
  put("WaterTile", Recipe(Primitive::kPlane, {2.8f, 0, 2.8f}, 8), {RenderResources::FindMaterial("CanalWater")},
      {xs[1], top + 0.05f, zs[3]});
  put("Barrier", BarrierModel(), {RenderResources::FindMaterial("BarrierStripes"), Col(0x8d99ae)},
      {xs[2], top, zs[3]}, {0, 0, 0});
  put("Unlit", Recipe(Primitive::kBox, {1.1f, 1.1f, 1.1f}), {Col(0x00f5d4, Shader::kUnlit)}, {xs[0], top + 1.0f, zs[4]},
      {30, 45, 0});
  SceneObject* train = put("Train", TrainModel(), {Col(0xf4f4f4), Col(kLiveries[0]), Col(0x263c5a), Col(0x3d405b)},
                           {xs[1], top, zs[4]}, {0, 60, 0});
  // Put through the helper at full size, then shrunk: 14 units become about 3.9. The model's
  // origin is at ground level, so it stays on the plinth when scaled.
  train->transform().SetLocalScale(Vector3::one() * 0.28f);
  put("Lamp", LampModel(), {Col(0x4a4e69), Col(0xfff3b0, Shader::kUnlit)}, {xs[2] - 0.5f, top, zs[4]});

  SceneObject* camObj = scene.CreateObject("GalleryCamera");
  Vector3 eye = base + Vector3(0, 21, -4), target = base + Vector3(0, 0.5f, 12);
  camObj->transform().SetPosition(eye);
  // Turned by the direction from eye to target, so moving either point keeps the plinths in view
  // without working out angles.
  camObj->transform().SetRotation(Quaternion::LookRotation(target - eye));
  auto* cam = camObj->AddComponent<Camera>();
  cam->fieldOfView = 58;
  cam->cullingMask = 1u << layer;
  cam->viewportPosition = {viewportX, 0};
  cam->viewportSize = {viewportWidth, 1};
  cam->depth = 1;
}

}  // namespace mz
