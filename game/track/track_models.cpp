/*
 * Builds the track's meshes out of primitives and registers them, together with the track's
 * materials, by name in the render resources. Every model starts from a fresh Kit, which appends
 * placed shapes to one mesh under part numbers, and finishes in Done, which registers the mesh and
 * notes its name. RegisterTrackModels runs the model functions, then adds the materials, and
 * returns early if a sample mesh and a sample material are already there. The two name lists are
 * shared statics that fill up as registration goes on; the accessors at the end hand them out by
 * reference.
 */
#include "game/track/track_models.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh_builder.h"
#include "engine/render/render_resources.h"

using namespace mz;

namespace {

// Parts shared by the models, so a renderer's material list reads the same everywhere.
constexpr int kBody = 0;   // walls, paint, stone
constexpr int kGlass = 1;  // windows, livery, stripes, leaves
constexpr int kTrim = 2;   // roofs, frames, awnings, lamps

/// Places primitives into one mesh; every call names the part the shape paints.
class Kit {
 public:
  void Box(int part, Vector3 center, Vector3 size, Vector3 eulerDeg = {}) {
    Put(part, *MeshBuilder::Box(size), center, eulerDeg);
  }
  void Chamfer(int part, Vector3 center, Vector3 size, float bevel, Vector3 eulerDeg = {}) {
    Put(part, *MeshBuilder::ChamferBox(size, bevel), center, eulerDeg);
  }
  void Cylinder(int part, Vector3 center, Vector3 size, int segments, Vector3 eulerDeg = {}, float taper = 1) {
    Put(part, *MeshBuilder::Cylinder(size, segments, taper), center, eulerDeg);
  }
  void Sphere(int part, Vector3 center, Vector3 size, int segments = 8) {
    Put(part, *MeshBuilder::Sphere(size, segments), center, {});
  }
  void Extrude(int part, const std::vector<Vector2>& outline, float depth, Vector3 center, Vector3 eulerDeg = {}) {
    Put(part, *MeshBuilder::Extrude(outline, depth), center, eulerDeg);
  }
  void Ramp(int part, Vector3 center, Vector3 size) { Put(part, *MeshBuilder::Ramp(size), center, {}); }
  void Gem(int part, Vector3 center, Vector3 size, int facets, Vector3 eulerDeg = {}) {
    Put(part, *MeshBuilder::Gem(size, facets), center, eulerDeg);
  }
  /// A thin panel on the outside of a wall (a window, a shop window, a strip): only its outward
  /// face, across its thinnest axis on the `side` given (+1/-1), or by default on the side of the
  /// origin its centre lies on (the models stand centred on it).
  void Pane(int part, Vector3 center, Vector3 size, float side = 0) {
    // Picks the thinnest axis, with ties going to x, then y. A shop window of size {0.1, 2.6, 9}
    // therefore faces along x.
    const int axis = size.x <= size.y && size.x <= size.z ? 0 : (size.y <= size.z ? 1 : 2);
    const float c[3] = {center.x, center.y, center.z}, h[3] = {size.x * 0.5f, size.y * 0.5f, size.z * 0.5f};
    // Without a `side`, a centre lying exactly at 0 counts as the positive side.
    const float face = side != 0 ? side : (c[axis] >= 0 ? 1.0f : -1.0f);
    // The other two axes span the panel, while `at` pushes its corners half a thickness outward. A
    // pane centred at x 5.02 and 0.1 thick gets its face at 5.07.
    const int j = (axis + 1) % 3, k = (axis + 2) % 3;
    auto at = [&](float dj, float dk) {
      float p[3] = {c[0], c[1], c[2]};
      p[axis] += face * h[axis];
      p[j] += dj;
      p[k] += dk;
      return Vector3{p[0], p[1], p[2]};
    };
    b_.SetPart(part);
    // The corners run in the same order for both signs of `face`, so their order alone does not
    // tell outward from inward. `center`, half a thickness behind the face, is the argument that
    // does.
    b_.AddFace({at(-h[j], -h[k]), at(h[j], -h[k]), at(h[j], h[k]), at(-h[j], h[k])}, center);
  }
  /// Windows on one face of a box standing on the ground: `face` is +1/-1 along `axis` (0 x, 2 z).
  void Windows(Vector3 boxCenter, Vector3 boxSize, int axis, int face, float y0, float y1, float rowStep,
               float colStep, Vector2 window) {
    // `half` is the distance from the box's centre to the chosen wall, and `span` is the width of
    // that wall along the other horizontal axis.
    float half = (axis == 0 ? boxSize.x : boxSize.z) * 0.5f;
    float span = axis == 0 ? boxSize.z : boxSize.x;
    // Keeps a margin at the corners and never goes below one column. A wall 10 wide with a step of
    // 2.4 gives 8.8 / 2.4, rounded down to 3 columns, at -2.4, 0 and 2.4.
    int cols = std::max(1, static_cast<int>(std::floor((span - colStep * 0.5f) / colStep)));
    // A row is placed only if its top stays below y1; the small allowance absorbs rounding from
    // the repeated addition. `rowStep` must be positive or the loop would not end. With y0 2.5, y1
    // 21.5, step 3 and windows 1.8 high, rows start at 2.5 up to 17.5, six in all.
    for (float y = y0; y + window.y <= y1 + 1e-3f; y += rowStep) {
      for (int c = 0; c < cols; ++c) {
        float u = -0.5f * (cols - 1) * colStep + c * colStep;
        // The pane's centre sits 0.02 outside the wall and its face another 0.05 out, so glass and
        // wall do not share a plane and flicker. The height comes from y alone; the y of
        // `boxCenter` is not read.
        Vector3 p = axis == 0 ? Vector3{boxCenter.x + face * (half + 0.02f), y + window.y * 0.5f, boxCenter.z + u}
                              : Vector3{boxCenter.x + u, y + window.y * 0.5f, boxCenter.z + face * (half + 0.02f)};
        Vector3 s = axis == 0 ? Vector3{0.1f, window.y, window.x} : Vector3{window.x, window.y, 0.1f};
        // Its outward face only: a pane as a thin box adds four slivers of sides (tiny triangles,
        // which the rasteriser pays for nearly as much as big ones) and a back inside the wall.
        Pane(kGlass, p, s, static_cast<float>(face));
      }
    }
  }
  void Register(const std::string& name) { RenderResources::RegisterMesh(name, b_.Build(name)); }

 private:
  // Turns the shape about its own origin and then moves it to `center`, so the angles never swing
  // it around the model's origin. Angles are in degrees.
  void Put(int part, const Mesh& m, Vector3 center, Vector3 eulerDeg) {
    b_.Append(m, Matrix4::TRS(center, Quaternion::Euler(eulerDeg), Vector3::one()), part);
  }
  MeshBuilder b_;
};

std::vector<std::string>& ModelNames() {
  static std::vector<std::string> names;
  return names;
}

// Registering a model again replaces nothing in the name list: the search keeps each name there
// once, in the order of first registration.
void Done(Kit& k, const std::string& name) {
  k.Register(name);
  auto& names = ModelNames();
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

// ---- track --------------------------------------------------------------------------------------

// Long shapes are cut into pieces of at most this length along z, so the bent horizon (which moves
// vertices) curves them smoothly instead of leaving objects floating over a straight chord.
constexpr float kBendPiece = 10;

void Rails(float length) {
  Kit k;
  // Rounding up keeps every piece within kBendPiece: a length of 40 gives 4 pieces of 10, and 45
  // would give 5 of 9. The length must be above zero, since the next line divides by the piece
  // count.
  const int pieces = static_cast<int>(std::ceil(length / kBendPiece));
  const float piece = length / static_cast<float>(pieces);
  for (int i = 0; i < pieces; ++i) {
    // Centres of the pieces, with the whole track centred on z 0: for a length of 40 they are -15,
    // -5, 5 and 15.
    const float z = -length * 0.5f + piece * (static_cast<float>(i) + 0.5f);
    k.Box(kBody, {0, 0.05f, z}, {3.6f, 0.1f, piece});  // ballast bed
    for (float x : {-0.75f, 0.75f}) {
      // The rail spans y 0.21 to 0.37. Its foot below starts at 0.205, slightly sunk into the
      // sleepers, whose tops are at 0.21, so no gap shows between them.
      k.Box(kTrim, {x, 0.29f, z}, {0.16f, 0.16f, piece});
      k.Box(kTrim, {x, 0.23f, z}, {0.3f, 0.05f, piece});
    }
  }
  // Sleepers start 0.6 from the near end and repeat every 1.2. On a length that is a multiple of
  // 1.2, such as 60, the last also lies 0.6 from its end, so the spacing carries on across a
  // joint.
  for (float z = -length * 0.5f + 0.6f; z < length * 0.5f; z += 1.2f) k.Box(kGlass, {0, 0.15f, z}, {2.8f, 0.12f, 0.45f});
  // The name carries the length cut to a whole number, as in "Rails40", so two lengths with the
  // same whole part would register under one name.
  Done(k, "Rails" + std::to_string(static_cast<int>(length)));
}

/// A unit box cut into eight pieces along z: scaled on its object, it makes every long straight
/// part of a chunk (road, walks, kerbs, walls, tunnel) bend with the horizon.
void Slab() {
  Kit k;
  // The pieces fill z from -0.5 to 0.5, each 0.125 long. At a z scale of 80 a piece is 10 long,
  // which is kBendPiece; larger scales bend more coarsely.
  for (int i = 0; i < 8; ++i) k.Box(kBody, {0, 0, -0.5f + (static_cast<float>(i) + 0.5f) / 8.0f}, {1, 1, 1.0f / 8.0f});
  Done(k, "Slab");
}

// ---- city ---------------------------------------------------------------------------------------

void CityTower() {
  Kit k;
  Vector3 c{0, 11, 0}, s{10, 22, 10};
  k.Box(kBody, c, s);
  for (int face : {-1, 1}) {
    // Taking 11 off brings the centre down to the ground, where Windows expects the box to stand;
    // the row limits are heights above the ground.
    k.Windows(c - Vector3{0, 11, 0}, s, 0, face, 2.5f, 21.5f, 3.0f, 2.4f, {1.4f, 1.8f});
    k.Windows(c - Vector3{0, 11, 0}, s, 2, face, 2.5f, 21.5f, 3.0f, 2.4f, {1.4f, 1.8f});
  }
  k.Box(kTrim, {0, 22.4f, 0}, {10.6f, 0.8f, 10.6f});
  k.Box(kTrim, {0, 23.4f, 0}, {3.0f, 1.2f, 3.0f});  // roof housing
  k.Box(kTrim, {0, 0.5f, 0}, {10.4f, 1.0f, 10.4f});
  Done(k, "CityTower");
}

void CityShop() {
  Kit k;
  k.Box(kBody, {0, 5, 0}, {10, 10, 12});
  for (int face : {-1, 1}) {
    k.Pane(kGlass, {face * 5.02f, 1.7f, 0}, {0.1f, 2.6f, 9.0f});  // shop window
    // Only one row fits between 5.2 and 9.2, because the next would end at 9.4. The ground floor
    // stays free for the shop window, which reaches up to 3.0, and the awning above it.
    k.Windows({0, 0, 0}, {10, 10, 12}, 0, face, 5.2f, 9.2f, 2.6f, 2.6f, {1.5f, 1.6f});
    // The tilt changes sign with the side, so the two awnings mirror each other instead of both
    // leaning the same way.
    k.Box(kTrim, {face * 5.6f, 3.4f, 0}, {1.4f, 0.2f, 10.0f}, {0, 0, face * -15.0f});  // awning
  }
  k.Windows({0, 0, 0}, {10, 10, 12}, 2, -1, 5.2f, 9.2f, 2.6f, 2.6f, {1.5f, 1.6f});
  k.Windows({0, 0, 0}, {10, 10, 12}, 2, 1, 5.2f, 9.2f, 2.6f, 2.6f, {1.5f, 1.6f});
  k.Box(kTrim, {0, 10.3f, 0}, {10.5f, 0.6f, 12.5f});
  Done(k, "CityShop");
}

void CityBlock() {
  Kit k;
  k.Box(kBody, {0, 5, 0}, {12, 10, 14});
  k.Box(kBody, {0, 13, 0}, {8, 6, 10});
  for (int face : {-1, 1}) {
    k.Windows({0, 0, 0}, {12, 10, 14}, 0, face, 1.6f, 9.4f, 2.6f, 2.8f, {1.6f, 1.6f});
    k.Windows({0, 0, 0}, {12, 10, 14}, 2, face, 1.6f, 9.4f, 2.6f, 2.8f, {1.6f, 1.6f});
    // The upper storey is passed as if it reached down to the ground, since only its x and z sizes
    // matter to Windows. Starting at 10.8 keeps the glass above the lower roof's edge, which ends
    // at 10.4.
    k.Windows({0, 0, 0}, {8, 16, 10}, 0, face, 10.8f, 15.4f, 2.4f, 2.6f, {1.4f, 1.4f});
  }
  k.Box(kTrim, {0, 10.2f, 0}, {12.4f, 0.4f, 14.4f});
  k.Box(kTrim, {0, 16.2f, 0}, {8.4f, 0.4f, 10.4f});
  // Spans y 16.4 to 18.8, so it stands exactly on the upper roof slab; raising the roof means
  // moving the tank as well.
  k.Cylinder(kTrim, {2, 17.6f, 2}, {1.8f, 2.4f, 1.8f}, 8);  // water tank
  Done(k, "CityBlock");
}

void StationCanopy() {
  Kit k;
  // The posts end at 4.6, exactly where the underside of the canopy begins.
  for (float z : {-8.0f, 0.0f, 8.0f}) k.Cylinder(kBody, {0, 2.3f, z}, {0.3f, 4.6f, 0.3f}, 6);
  k.Chamfer(kTrim, {0, 4.8f, 0}, {4.0f, 0.4f, 20.0f}, 0.15f);
  k.Box(kGlass, {0, 3.8f, 9.2f}, {1.6f, 0.6f, 0.1f});  // station sign
  Done(k, "StationCanopy");
}

// ---- harbour ------------------------------------------------------------------------------------

void HarbourHouse() {
  Kit k;
  k.Box(kBody, {0, 3.5f, 0}, {7, 7, 8});
  for (int face : {-1, 1}) {
    k.Windows({0, 0, 0}, {7, 7, 8}, 0, face, 1.0f, 6.6f, 2.8f, 2.6f, {1.3f, 1.6f});
    // These walls start their windows at 3.8 and so get one upper row, where the x walls get two.
    k.Windows({0, 0, 0}, {7, 7, 8}, 2, face, 3.8f, 6.6f, 2.8f, 2.4f, {1.2f, 1.5f});
  }
  // Gable roof with its ridge across the house, so the gables face the street on both sides.
  k.Extrude(kTrim, {{-4.3f, 0}, {4.3f, 0}, {0, 4}}, 8.6f, {0, 7, 0}, {0, 90, 0});
  k.Pane(kGlass, {3.52f, 8.4f, 0}, {0.1f, 1.2f, 1.0f});
  k.Pane(kGlass, {-3.52f, 8.4f, 0}, {0.1f, 1.2f, 1.0f});
  Done(k, "HarbourHouse");
}

void Warehouse() {
  Kit k;
  k.Box(kBody, {0, 3.6f, 0}, {14, 7.2f, 20});
  for (int face : {-1, 1}) {
    // The limit lies just past the last rib at 8.5, which gives 18 ribs a side. Their faces reach
    // x 7.09, and the door after them reaches 7.11, so it covers the ribs behind it.
    for (float z = -8.5f; z <= 8.6f; z += 1.0f) k.Pane(kGlass, {face * 7.04f, 3.6f, z}, {0.1f, 7.0f, 0.35f});
    k.Box(kTrim, {face * 7.06f, 2.4f, 0}, {0.1f, 4.8f, 5.0f});  // loading door
  }
  // Without a turn the ridge runs along z, the long way of the building. The outline is 14.8 wide
  // over walls of 14, an overhang of 0.4 on each side.
  k.Extrude(kTrim, {{-7.4f, 0}, {7.4f, 0}, {0, 2.2f}}, 20.4f, {0, 7.2f, 0});
  Done(k, "Warehouse");
}

void HarbourCrane() {
  Kit k;
  for (float x : {-2.2f, 2.2f})
    for (float z : {-2.2f, 2.2f}) k.Box(kBody, {x, 5, z}, {0.5f, 10, 0.5f});
  k.Box(kBody, {0, 10.4f, 0}, {5.4f, 0.8f, 5.4f});
  k.Box(kGlass, {0, 11.6f, 0}, {2.4f, 1.6f, 2.4f});  // cab
  k.Box(kTrim, {0, 13.2f, -2}, {1.0f, 1.0f, 16.0f});  // boom
  // The cable spans y 5 to 13, so its top ends inside the boom, close to the boom's far end at z
  // -10.
  k.Box(kTrim, {0, 9.0f, -9.5f}, {0.12f, 8.0f, 0.12f});  // cable
  Done(k, "HarbourCrane");
}

// ---- street -------------------------------------------------------------------------------------

void Lamppost() {
  Kit k;
  k.Cylinder(kBody, {0, 0.3f, 0}, {0.5f, 0.6f, 0.5f}, 6);
  k.Cylinder(kBody, {0, 3.1f, 0}, {0.22f, 6.0f, 0.22f}, 6);
  // The arm reaches toward +x only, so the placed object has to be turned to hold its lamp over
  // the other side.
  k.Box(kBody, {0.75f, 6.0f, 0}, {1.5f, 0.16f, 0.16f});
  k.Chamfer(kTrim, {1.45f, 5.8f, 0}, {0.7f, 0.3f, 0.5f}, 0.08f);
  Done(k, "Lamppost");
}

void Trees() {
  {
    // Each model here has its own scope and Kit, because a Kit keeps what was added to it and
    // would carry one model's shapes into the next.
    Kit k;
    k.Cylinder(kBody, {0, 1.25f, 0}, {0.45f, 2.5f, 0.45f}, 6);
    k.Sphere(kGlass, {0, 3.6f, 0}, {3.0f, 2.8f, 3.0f}, 6);
    k.Sphere(kGlass, {0.7f, 4.6f, 0.3f}, {1.8f, 1.6f, 1.8f}, 6);
    Done(k, "TreeRound");
  }
  {
    Kit k;
    k.Cylinder(kBody, {0, 0.8f, 0}, {0.4f, 1.6f, 0.4f}, 6);
    // The three tiers overlap in height (1.4 to 4.2, 3.2 to 5.6, 4.8 to 7.0), so no bare trunk
    // shows between them.
    k.Cylinder(kGlass, {0, 2.8f, 0}, {3.0f, 2.8f, 3.0f}, 7, {}, 0);
    k.Cylinder(kGlass, {0, 4.4f, 0}, {2.3f, 2.4f, 2.3f}, 7, {}, 0);
    k.Cylinder(kGlass, {0, 5.9f, 0}, {1.5f, 2.2f, 1.5f}, 7, {}, 0);
    Done(k, "TreePine");
  }
  {
    Kit k;
    k.Sphere(kGlass, {0, 0.6f, 0}, {2.0f, 1.3f, 1.8f}, 6);
    k.Sphere(kGlass, {0.7f, 0.5f, 0.4f}, {1.2f, 1.0f, 1.2f}, 6);
    Done(k, "Bush");
  }
}

// ---- trains -------------------------------------------------------------------------------------

void TrainCar() {
  Kit k;
  k.Box(kBody, {0, 0.45f, 0}, {2.4f, 0.7f, 11.0f});  // frame
  for (float z : {-3.8f, 3.8f})
    for (float x : {-1.1f, 1.1f}) k.Cylinder(kBody, {x, 0.5f, z}, {0.9f, 0.25f, 0.9f}, 10, {0, 0, 90});
  k.Chamfer(kGlass, {0, 2.45f, 0}, {3.0f, 3.3f, 12.0f}, 0.25f);  // painted body
  for (int side : {-1, 1}) {
    k.Box(kBody, {side * 1.52f, 2.9f, 0}, {0.08f, 1.0f, 10.4f});  // window band
    // The stripe's face is at x 1.57, 0.01 beyond the doors it crosses, so the two differently
    // painted parts do not flicker. Doors and window band do share a plane, but they also share a
    // part.
    k.Box(kTrim, {side * 1.53f, 1.55f, 0}, {0.08f, 0.25f, 11.6f});
    k.Box(kBody, {side * 1.52f, 2.3f, -4.9f}, {0.08f, 2.2f, 0.9f});  // doors
    k.Box(kBody, {side * 1.52f, 2.3f, 4.9f}, {0.08f, 2.2f, 0.9f});
  }
  for (int end : {-1, 1}) k.Box(kBody, {0, 3.0f, end * 6.02f}, {2.2f, 1.1f, 0.08f});  // windscreens
  k.Chamfer(kTrim, {0, 4.15f, 0}, {2.6f, 0.3f, 11.2f}, 0.1f);  // roof
  Done(k, "TrainCar");
}

void TramCar() {
  Kit k;
  k.Box(kBody, {0, 0.4f, 0}, {2.2f, 0.6f, 9.0f});
  k.Chamfer(kGlass, {0, 2.2f, 0}, {2.8f, 3.0f, 10.0f}, 0.6f);
  for (int side : {-1, 1}) k.Box(kBody, {side * 1.42f, 2.6f, 0}, {0.08f, 1.2f, 8.4f});
  for (int end : {-1, 1}) k.Box(kBody, {0, 2.6f, end * 5.02f}, {2.0f, 1.3f, 0.08f});
  k.Box(kTrim, {0, 3.75f, 0}, {1.6f, 0.1f, 6.0f});
  // Tilted by 30 degrees, the arm's top comes to about y 4.59 and z 0.225, which is why the
  // contact bar below is set at 4.6 and 0.2.
  k.Box(kTrim, {0, 4.2f, 0}, {0.1f, 0.9f, 0.1f}, {30, 0, 0});  // pantograph
  k.Box(kTrim, {0, 4.6f, 0.2f}, {1.4f, 0.08f, 0.2f});
  Done(k, "TramCar");
}

// ---- barriers -----------------------------------------------------------------------------------

void Stripes(Kit& k, float y, float height, float width, int count, float depth) {
  float w = width / count;
  for (int i = 0; i < count; ++i)
    k.Box(i % 2 ? kGlass : kBody, {-width * 0.5f + w * (i + 0.5f), y, 0}, {w, height, depth});
}

void Barriers() {
  {
    Kit k;
    for (float x : {-1.9f, 1.9f}) k.Box(kTrim, {x, 0.7f, 0}, {0.25f, 1.4f, 0.5f});
    Stripes(k, 1.0f, 0.6f, 4.4f, 7, 0.3f);
    for (float x : {-1.9f, 1.9f}) k.Box(kTrim, {x, 0.06f, 0}, {0.6f, 0.12f, 1.2f});
    Done(k, "BarrierLow");
  }
  {
    Kit k;
    for (float x : {-2.0f, 2.0f}) k.Box(kTrim, {x, 1.6f, 0}, {0.25f, 3.2f, 0.4f});
    // The board covers y 2.2 to 3.0 and leaves the space beneath it open, unlike BarrierWall,
    // which is filled from the ground up to 3.8.
    Stripes(k, 2.6f, 0.8f, 4.4f, 7, 0.3f);
    k.Chamfer(kGlass, {0, 3.25f, 0}, {1.2f, 0.5f, 0.2f}, 0.05f);
    Done(k, "BarrierHigh");
  }
  {
    Kit k;
    k.Box(kTrim, {0, 0.2f, 0}, {4.4f, 0.4f, 1.2f});
    Stripes(k, 2.0f, 3.2f, 4.4f, 5, 0.8f);
    k.Box(kTrim, {0, 3.7f, 0}, {4.6f, 0.2f, 1.0f});
    Done(k, "BarrierWall");
  }
}

// ---- pickups ------------------------------------------------------------------------------------

void Pickups() {
  {
    Kit k;
    k.Chamfer(kBody, {0, 0, 0}, {1.4f, 1.4f, 1.4f}, 0.2f);
    // Both bands stand 0.05 out from the box's faces; at equal size they would flicker against it.
    k.Box(kGlass, {0, 0, 0}, {1.5f, 0.35f, 1.5f});
    k.Box(kGlass, {0, 0, 0}, {0.35f, 1.5f, 1.5f});
    Done(k, "PowerBox");
  }
  {
    Kit k;
    k.Cylinder(kBody, {0, 0.35f, 0}, {0.7f, 0.18f, 0.7f}, 10, {90, 0, 0});
    k.Box(kBody, {0, -0.2f, 0}, {0.16f, 0.9f, 0.16f});
    k.Box(kBody, {0.18f, -0.45f, 0}, {0.3f, 0.12f, 0.14f});
    k.Box(kBody, {0.18f, -0.25f, 0}, {0.22f, 0.1f, 0.14f});
    Done(k, "KeyModel");
  }
  {
    // A red barrel with black hoops and a lit fuse on its lid.
    Kit k;
    k.Cylinder(kBody, {0, 0.8f, 0}, {1.2f, 1.6f, 1.2f}, 10);
    // The hoops use the barrel's own 10 segments, so their flat sides line up. With another count
    // the barrel's corners could poke through, as the hoops are only 0.03 larger in radius.
    for (float y : {0.25f, 0.8f, 1.35f}) k.Cylinder(kGlass, {0, y, 0}, {1.26f, 0.14f, 1.26f}, 10);
    // The tilt carries the fuse's top to about x 0.25 and y 1.86, where the spark is placed.
    k.Cylinder(kGlass, {0.2f, 1.72f, 0}, {0.08f, 0.3f, 0.08f}, 5, {0, 0, -20});
    k.Sphere(kTrim, {0.27f, 1.9f, 0}, {0.2f, 0.2f, 0.2f}, 6);
    Done(k, "Barrel");
  }
  {
    Kit k;
    for (float x : {-1.2f, 1.2f})
      for (float z : {-1.2f, 1.2f}) k.Cylinder(kTrim, {x, 0.3f, z}, {0.25f, 0.6f, 0.25f}, 6);
    k.Cylinder(kBody, {0, 0.65f, 0}, {3.0f, 0.3f, 3.0f}, 12);
    k.Cylinder(kGlass, {0, 0.82f, 0}, {2.4f, 0.06f, 2.4f}, 12);
    Done(k, "Trampoline");
  }
}

// The pick-ups of the power-ups, each with its own silhouette; parts: kBody the main colour,
// kGlass the second, kTrim the glowing details. About 1.6 across, centred, turning on the spot.
void Glyph(Kit& k, int part, const char* const rows[5], float cell, float yawDeg, float out, float depth) {
  // A 5 x 5 block letter facing along its yaw, `out` from the centre; each row's runs of cells are
  // merged into one box.
  const float yaw = yawDeg * 3.14159265f / 180.0f;
  for (int r = 0; r < 5; ++r) {
    const char* row = rows[r];
    // The body moves `c` itself, by one blank or by a whole run. Each row needs five characters,
    // and anything other than '#' counts as blank.
    for (int c = 0; c < 5;) {
      if (row[c] != '#') {
        ++c;
        continue;
      }
      int end = c;
      while (end < 5 && row[end] == '#') ++end;
      // Middle of the run, measured from the middle of the row. For " ### " the run is 1 to 4,
      // giving x 0 and a box three cells wide; the first cell of "#   #" gives -2 cells.
      const float x = ((c + end) * 0.5f - 2.5f) * cell;
      const float y = (2 - r) * cell;
      // Turns the position by the same yaw as the box, so strokes stay in one plane. At 90 degrees
      // a stroke moves to x = `out` and z = -x.
      const Vector3 at{x * std::cos(yaw) + out * std::sin(yaw), y, -x * std::sin(yaw) + out * std::cos(yaw)};
      k.Box(part, at, {(end - c) * cell, cell, depth}, {0, yawDeg, 0});
      c = end;
    }
  }
}

constexpr const char* kQuestion[5] = {" ### ", "    #", "  ## ", "     ", "  #  "};
// Ordered A to Z, since the index alone decides which letter's name a mesh is registered under.
constexpr const char* kLetters[26][5] = {
    {" ### ", "#   #", "#####", "#   #", "#   #"}, {"#### ", "#   #", "#### ", "#   #", "#### "},
    {" ####", "#    ", "#    ", "#    ", " ####"}, {"#### ", "#   #", "#   #", "#   #", "#### "},
    {"#####", "#    ", "#### ", "#    ", "#####"}, {"#####", "#    ", "#### ", "#    ", "#    "},
    {" ####", "#    ", "#  ##", "#   #", " ####"}, {"#   #", "#   #", "#####", "#   #", "#   #"},
    {"#####", "  #  ", "  #  ", "  #  ", "#####"}, {"#####", "   # ", "   # ", "#  # ", " ##  "},
    {"#   #", "#  # ", "###  ", "#  # ", "#   #"}, {"#    ", "#    ", "#    ", "#    ", "#####"},
    {"#   #", "## ##", "# # #", "#   #", "#   #"}, {"#   #", "##  #", "# # #", "#  ##", "#   #"},
    {" ### ", "#   #", "#   #", "#   #", " ### "}, {"#### ", "#   #", "#### ", "#    ", "#    "},
    {" ### ", "#   #", "# # #", "#  # ", " ## #"}, {"#### ", "#   #", "#### ", "#  # ", "#   #"},
    {" ####", "#    ", " ### ", "    #", "#### "}, {"#####", "  #  ", "  #  ", "  #  ", "  #  "},
    {"#   #", "#   #", "#   #", "#   #", " ### "}, {"#   #", "#   #", "#   #", " # # ", "  #  "},
    {"#   #", "#   #", "# # #", "## ##", "#   #"}, {"#   #", " # # ", "  #  ", " # # ", "#   #"},
    {"#   #", " # # ", "  #  ", "  #  ", "  #  "}, {"#####", "   # ", "  #  ", " #   ", "#####"},
};

void PowerUpPickups() {
  {
    Kit k;  // a winged high-top
    k.Chamfer(kBody, {0, 0, 0.1f}, {0.7f, 0.55f, 1.2f}, 0.12f);
    k.Chamfer(kBody, {0, 0.45f, -0.25f}, {0.6f, 0.55f, 0.5f}, 0.1f);
    k.Box(kGlass, {0, -0.33f, 0.1f}, {0.76f, 0.14f, 1.3f});
    for (float x : {-0.42f, 0.42f}) {
      k.Chamfer(kTrim, {x, 0.45f, -0.35f}, {0.08f, 0.5f, 0.7f}, 0.03f, {-30, 0, 0});
      k.Chamfer(kTrim, {x, 0.7f, -0.6f}, {0.08f, 0.35f, 0.45f}, 0.03f, {-45, 0, 0});
    }
    Done(k, "PickSneaker");
  }
  {
    Kit k;  // a horseshoe magnet, poles up
    k.Cylinder(kBody, {0, -0.35f, 0}, {1.3f, 0.35f, 1.3f}, 12, {90, 0, 0});
    for (float x : {-0.5f, 0.5f}) {
      k.Box(kBody, {x, 0.15f, 0}, {0.34f, 0.8f, 0.34f});
      // The pole tips are slightly thicker than the legs, so they cover the leg ends they overlap.
      k.Box(kGlass, {x, 0.65f, 0}, {0.36f, 0.25f, 0.36f});
    }
    Done(k, "PickMagnet");
  }
  {
    Kit k;  // a twin-tank jetpack with flames
    for (float x : {-0.3f, 0.3f}) {
      k.Cylinder(kBody, {x, 0.1f, 0}, {0.5f, 1.1f, 0.5f}, 10);
      k.Sphere(kBody, {x, 0.65f, 0}, {0.5f, 0.4f, 0.5f}, 8);
      k.Cylinder(kGlass, {x, -0.55f, 0}, {0.34f, 0.25f, 0.34f}, 8, {}, 0.6f);
      k.Sphere(kTrim, {x, -0.85f, 0}, {0.28f, 0.45f, 0.28f}, 6);
    }
    k.Box(kGlass, {0, 0.2f, 0.22f}, {1.0f, 0.16f, 0.1f});
    Done(k, "PickJetpack");
  }
  {
    Kit k;  // a badge with a big X
    k.Cylinder(kBody, {0, 0, 0}, {1.5f, 0.3f, 1.5f}, 14, {90, 0, 0});
    for (float a : {45.0f, -45.0f}) k.Box(kTrim, {0, 0, 0}, {1.1f, 0.28f, 0.42f}, {0, 0, a});
    Done(k, "PickXPoint");
  }
  {
    Kit k;  // two gems leaning together on a glowing bar
    k.Gem(kBody, {-0.35f, 0.05f, 0}, {0.75f, 1.1f, 0.75f}, 10, {0, 0, 12});
    k.Gem(kBody, {0.35f, 0.05f, 0}, {0.75f, 1.1f, 0.75f}, 10, {0, 0, -12});
    k.Chamfer(kTrim, {0, -0.7f, 0}, {1.4f, 0.14f, 0.5f}, 0.04f);
    Done(k, "PickDoubleCoin");
  }
  {
    Kit k;  // a hoverbike: deck, nose, glowing pods, fin
    k.Chamfer(kBody, {0, 0, 0}, {0.8f, 0.2f, 1.8f}, 0.06f);
    k.Chamfer(kGlass, {0, 0.12f, 0.85f}, {0.55f, 0.25f, 0.35f}, 0.05f);
    for (float x : {-0.45f, 0.45f}) k.Cylinder(kTrim, {x, -0.18f, 0}, {0.3f, 1.5f, 0.3f}, 8, {90, 0, 0});
    k.Chamfer(kGlass, {0, 0.35f, -0.75f}, {0.1f, 0.5f, 0.4f}, 0.03f);
    Done(k, "PickHoverbike");
  }
  {
    Kit k;  // a ball with a jet ring
    k.Sphere(kBody, {0, 0, 0}, {1.4f, 1.4f, 1.4f}, 12);
    // This is a full disc, wider than the ball; the ball hides its middle and leaves the rim
    // showing as a ring.
    k.Cylinder(kTrim, {0, 0, 0}, {1.65f, 0.16f, 1.65f}, 16);
    for (float x : {-0.35f, 0.35f}) k.Cylinder(kGlass, {x, 0, -0.75f}, {0.25f, 0.3f, 0.25f}, 8, {90, 0, 0});
    Done(k, "PickJetBall");
  }
  {
    Kit k;  // a gift box tied with a ribbon and a bow
    k.Chamfer(kBody, {0, -0.1f, 0}, {1.3f, 1.1f, 1.3f}, 0.08f);
    k.Box(kGlass, {0, -0.1f, 0}, {1.36f, 1.16f, 0.25f});
    k.Box(kGlass, {0, -0.1f, 0}, {0.25f, 1.16f, 1.36f});
    for (float a : {40.0f, -40.0f}) k.Chamfer(kTrim, {0, 0.6f, 0}, {0.2f, 0.4f, 0.6f}, 0.05f, {a, 0, 0});
    Done(k, "PickMysteryBox");
  }
  {
    Kit k;  // a dark crate with a glowing "?" on every side
    k.Chamfer(kBody, {0, 0, 0}, {1.5f, 1.5f, 1.5f}, 0.1f);
    // The strokes span 0.73 to 0.79 from the centre while the crate's face is at 0.75, so they are
    // rooted in it and stand out by 0.04. Five cells of 0.22 make 1.1, which fits the 1.5 face.
    for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) Glyph(k, kTrim, kQuestion, 0.22f, yaw, 0.76f, 0.06f);
    Done(k, "PickSecretBox");
  }
  {
    Kit k;  // a wheel token: rim, spokes, hub, pointer
    k.Cylinder(kBody, {0, 0, 0}, {1.5f, 0.22f, 1.5f}, 16, {90, 0, 0});
    // Each bar crosses the whole wheel, so four bars make eight spokes. Rim, spokes and hub are
    // 0.22, 0.26 and 0.3 deep, which keeps each one visible over the last.
    for (float a : {0.0f, 45.0f, 90.0f, 135.0f}) k.Box(kGlass, {0, 0, 0}, {1.35f, 0.12f, 0.26f}, {0, 0, a});
    k.Cylinder(kTrim, {0, 0, 0}, {0.35f, 0.3f, 0.35f}, 10, {90, 0, 0});
    k.Cylinder(kTrim, {0, 0.85f, 0}, {0.3f, 0.3f, 0.3f}, 3, {0, 0, 180}, 0.01f);
    Done(k, "PickSpinWheel");
  }
  {
    Kit k;  // an upward arrow over a gauge
    // The outline turns inward where the head meets the shaft, so the extrusion has to fill a
    // concave shape.
    k.Extrude(kTrim, {{-0.6f, 0.05f}, {0, 0.75f}, {0.6f, 0.05f}, {0.25f, 0.05f}, {0.25f, -0.5f}, {-0.25f, -0.5f}, {-0.25f, 0.05f}},
              0.3f, {0, 0.05f, 0});
    k.Cylinder(kBody, {0, -0.65f, 0}, {1.3f, 0.2f, 0.6f}, 12);
    Done(k, "PickScoreBooster");
  }
  {
    Kit k;  // a little rocket: body, nose, fins, flame
    k.Cylinder(kBody, {0, 0, 0}, {0.5f, 1.0f, 0.5f}, 10);
    k.Cylinder(kGlass, {0, 0.7f, 0}, {0.5f, 0.45f, 0.5f}, 10, {}, 0.01f);
    // Each plate runs through the body and sticks out 0.2 on both sides, so three plates show as
    // six fins.
    for (float a : {0.0f, 120.0f, 240.0f}) k.Box(kGlass, {0, -0.45f, 0}, {0.9f, 0.3f, 0.06f}, {0, a, 0});
    k.Sphere(kTrim, {0, -0.7f, 0}, {0.3f, 0.4f, 0.3f}, 6);
    Done(k, "PickHeadStart");
  }
  {
    Kit k;  // a hoverboard standing on its tail
    k.Chamfer(kBody, {0, 0, 0}, {0.7f, 1.8f, 0.14f}, 0.06f);
    k.Box(kGlass, {0, 0.2f, 0}, {0.72f, 0.2f, 0.16f});
    k.Box(kGlass, {0, -0.2f, 0}, {0.72f, 0.2f, 0.16f});
    Done(k, "PickHoverboard");
  }
  {
    Kit k;  // a balloon with its basket
    k.Sphere(kBody, {0, 0.3f, 0}, {1.2f, 1.4f, 1.2f}, 12);
    k.Box(kGlass, {0, -0.75f, 0}, {0.45f, 0.35f, 0.45f});
    for (float x : {-0.18f, 0.18f}) k.Box(kTrim, {x, -0.45f, 0}, {0.03f, 0.35f, 0.03f});
    Done(k, "PickBalloon");
  }
  {
    Kit k;  // a mission token: a coin with a tick
    k.Cylinder(kBody, {0, 0, 0}, {1.4f, 0.22f, 1.4f}, 16, {90, 0, 0});
    k.Box(kTrim, {-0.18f, -0.1f, 0}, {0.5f, 0.18f, 0.3f}, {0, 0, -45});
    k.Box(kTrim, {0.15f, 0.05f, 0}, {0.8f, 0.18f, 0.3f}, {0, 0, 50});
    Done(k, "TokenMission");
  }
  {
    Kit k;  // two blue chevrons flat on the road, pointing ahead
    // The quarter turn about x lays the outline flat with its tip toward +z. The plates then span
    // y 0.01 to 0.11, just clear of a road at height 0.
    for (float z : {-0.55f, 0.55f})
      k.Extrude(kBody, {{-1.2f, -0.5f}, {0, 0.5f}, {1.2f, -0.5f}, {1.2f, -0.1f}, {0, 0.9f}, {-1.2f, -0.1f}}, 0.1f,
                {0, 0.06f, z}, {90, 0, 0});
    Done(k, "BlueChevrons");
  }
  for (int i = 0; i < 26; ++i) {
    Kit k;  // a letter of the challenges
    Glyph(k, kBody, kLetters[i], 0.3f, 0, 0, 0.3f);
    // The cast is needed because 'A' + i is an int; index 2 gives "LetterC".
    Done(k, std::string("Letter") + static_cast<char>('A' + i));
  }
}

// ---- temple and sky road ------------------------------------------------------------------------

void Temple() {
  {
    Kit k;
    k.Box(kBody, {0, 0.3f, 0}, {1.8f, 0.6f, 1.8f});
    k.Cylinder(kBody, {0, 4.0f, 0}, {1.3f, 6.8f, 1.3f}, 8);
    k.Box(kBody, {0, 7.6f, 0}, {1.8f, 0.8f, 1.8f});
    k.Cylinder(kGlass, {0.66f, 4.6f, 0}, {0.12f, 4.5f, 0.12f}, 4);  // vine
    k.Sphere(kGlass, {0.6f, 6.9f, 0.4f}, {0.9f, 0.6f, 0.9f}, 6);
    Done(k, "TempleColumn");
  }
  {
    Kit k;
    for (float x : {-9.0f, 9.0f}) {
      k.Box(kBody, {x, 0.4f, 0}, {2.4f, 0.8f, 2.4f});
      k.Cylinder(kBody, {x, 4.8f, 0}, {1.8f, 8.0f, 1.8f}, 8);
    }
    // The beam's underside is at 8.8 and the column bases leave 15.6 between them, which bounds
    // what fits through the arch.
    k.Box(kBody, {0, 9.6f, 0}, {21.0f, 1.6f, 2.6f});
    k.Box(kTrim, {0, 10.7f, 0}, {8.0f, 0.6f, 2.2f});
    k.Extrude(kTrim, {{-3, 0}, {3, 0}, {0, 2.2f}}, 2.0f, {0, 11.0f, 0});
    // Vines grow longer toward the columns: 3.0 at x -2 and 3.8 at x -6. All are centred at y 8,
    // so a longer one also reaches further up the beam.
    for (float x : {-6.0f, -2.0f, 3.0f, 7.0f}) k.Box(kGlass, {x, 8.0f, 1.32f}, {0.3f, 2.6f + std::fabs(x) * 0.2f, 0.1f});
    Done(k, "TempleArch");
  }
  {
    Kit k;
    k.Box(kBody, {0, 0.8f, 0}, {4.0f, 1.6f, 2.0f});
    k.Box(kBody, {-0.8f, 2.2f, 0}, {2.2f, 1.2f, 1.8f});
    k.Box(kGlass, {1.0f, 1.7f, 0.8f}, {1.4f, 0.4f, 0.5f});
    Done(k, "TempleRuin");
  }
  {
    Kit k;
    k.Box(kBody, {0, 0.5f, 0}, {2.0f, 1.0f, 2.0f});
    k.Chamfer(kBody, {0, 2.0f, 0}, {1.4f, 2.0f, 1.2f}, 0.3f);
    k.Chamfer(kTrim, {0, 3.2f, 0}, {1.0f, 0.8f, 1.0f}, 0.2f);
    k.Box(kGlass, {0.25f, 3.3f, 0.52f}, {0.2f, 0.15f, 0.05f});
    k.Box(kGlass, {-0.25f, 3.3f, 0.52f}, {0.2f, 0.15f, 0.05f});
    Done(k, "TempleIdol");
  }
  {
    Kit k;
    // Turned over so the rock narrows downward from y 0 to -6. The green top ends at y 0 as well,
    // making that the island's ground level.
    k.Cylinder(kBody, {0, -3.0f, 0}, {7.0f, 6.0f, 7.0f}, 7, {180, 0, 0}, 0.15f);
    k.Cylinder(kGlass, {0, -0.2f, 0}, {8.0f, 0.4f, 8.0f}, 7);
    Done(k, "SkyIsland");
  }
  {
    Kit k;
    k.Sphere(kBody, {0, 0, 0}, {5.0f, 2.6f, 4.0f}, 8);
    k.Sphere(kBody, {-3.0f, -0.3f, 0.3f}, {3.6f, 2.0f, 3.0f}, 8);
    k.Sphere(kBody, {2.8f, -0.2f, -0.2f}, {3.4f, 2.2f, 3.2f}, 8);
    Done(k, "Cloud");
  }
  {
    Kit k;
    k.Cylinder(kBody, {0, 0.5f, 0}, {1.2f, 1.0f, 1.2f}, 8);
    k.Cylinder(kGlass, {0, 1.3f, 0}, {0.6f, 0.8f, 0.6f}, 8, {}, 0.4f);
    Done(k, "Buoy");
  }
  {
    Kit k;
    k.Cylinder(kBody, {0, 0.5f, 0}, {1.0f, 4.4f, 1.0f}, 8, {0, 0, 90});
    // The end discs start exactly where the log stops, at x 2.2 and -2.2, and are narrower than
    // it.
    k.Cylinder(kGlass, {2.25f, 0.5f, 0}, {0.8f, 0.1f, 0.8f}, 8, {0, 0, 90});
    k.Cylinder(kGlass, {-2.25f, 0.5f, 0}, {0.8f, 0.1f, 0.8f}, 8, {0, 0, 90});
    Done(k, "FloatingLog");
  }
}

std::vector<std::string>& MaterialNames() {
  static std::vector<std::string> names;
  return names;
}

void AddMaterial(const std::string& name, MaterialPtr m) {
  // The name is set first because the next line moves the pointer away and leaves `m` empty.
  m->SetName(name);
  RenderResources::RegisterMaterial(name, std::move(m));
  auto& names = MaterialNames();
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

MaterialPtr Glow(Color base, Color emission) {
  auto m = std::make_shared<mz::Material>(Shader::kLit, base);
  m->SetColor("_Emission", emission);
  return m;
}

}  // namespace

// "CityTower" and "CoinGem" stand for the whole set: if either is missing, everything is built and
// registered again.
void RegisterTrackModels() {
  // Building the models takes a while; once they are in the resources they stay there.
  if (RenderResources::FindMesh("CityTower") && RenderResources::FindMaterial("CoinGem")) return;
  // Rail meshes exist for these lengths only; a chunk that needs another "Rails" name needs its
  // length added here.
  for (float length : {40.0f, 50.0f, 60.0f, 70.0f, 80.0f, 100.0f, 120.0f}) Rails(length);
  Slab();
  CityTower();
  CityShop();
  CityBlock();
  StationCanopy();
  HarbourHouse();
  Warehouse();
  HarbourCrane();
  Lamppost();
  Trees();
  TrainCar();
  TramCar();
  Barriers();
  Pickups();
  PowerUpPickups();
  Temple();

  AddMaterial("CoinGem", Glow(Color::Hex(0xffd23f), Color::Hex(0x8a5a00)));
  AddMaterial("LampGlow", std::make_shared<mz::Material>(Shader::kUnlit, Color::Hex(0xfff1b8)));
  AddMaterial("GlowRed", Glow(Color::Hex(0xff4d4d), Color::Hex(0x661010)));
  AddMaterial("GlowBlue", Glow(Color::Hex(0x3fa9ff), Color::Hex(0x0c3a66)));
  AddMaterial("GlowGreen", Glow(Color::Hex(0x5be37a), Color::Hex(0x11602a)));
  AddMaterial("GlowPurple", Glow(Color::Hex(0xb86bff), Color::Hex(0x3e1466)));
  AddMaterial("GlowOrange", Glow(Color::Hex(0xff9f1c), Color::Hex(0x663a00)));
  AddMaterial("TrackWater", mz::Material::Water(Color::Hex(0x1f6fb2), Color::Hex(0x7fd4ff)));
  AddMaterial("TempleWater", mz::Material::Water(Color::Hex(0x1d7a6a), Color::Hex(0x8fe3c8)));
  auto fog = std::make_shared<mz::Material>(Shader::kTransparent, Color(0.85f, 0.93f, 1.0f, 0.45f));
  AddMaterial("FogWater", fog);
  AddMaterial("SkyCity", mz::Material::ProceduralSky(Color::Hex(0x3a8ef6), Color::Hex(0xcdeafc), Color::Hex(0xbfe2f8)));
  AddMaterial("SkyRoad", mz::Material::ProceduralSky(Color::Hex(0x6a4cff), Color::Hex(0xffc8f0), Color::Hex(0xfff1f9)));
  AddMaterial("SkyTemple", mz::Material::ProceduralSky(Color::Hex(0xe07a2f), Color::Hex(0xffd9a0), Color::Hex(0xf3c98b)));
}

// The reference is to the live list, so it is empty before registration, and adding names can
// invalidate iterators into it.
const std::vector<std::string>& TrackModelNames() { return ModelNames(); }
const std::vector<std::string>& TrackMaterialNames() { return MaterialNames(); }
