/*
 * Builds the collection's models from primitive parts and derives hashes and icons from the
 * result. FillModelLists creates an inactive holder, lets BuildModel pass each catalogue item to
 * the builder of its kind, stores the roots in the Modules lists and then draws the board icons
 * from them. Each builder copies the item's data onto a controller component, which is how CodeOf
 * later gets from a model back to its code. BuildHeroFigure serves both the models on show and
 * DressRunner, which swaps the figure of a live hero.
 */
#include "game/collection/collection_models.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_texture.h"
#include "game/objects/item_add_hero.h"
#include "game/runner/block_figure.h"
#include "game/runner/hero_controller.h"
#include "game/state/modules.h"

using mz::Color;
using mz::SceneObject;
using mz::Vector3;

namespace collection {
namespace {

// ---- parts ----------------------------------------------------------------------------------------

SceneObject* Part(SceneObject* parent, const char* name, mz::Primitive shape, Vector3 at, Vector3 size, Color color,
                  Vector3 angles = {}, float bevel = 0, int segments = 0) {
  // The part is created in the scene of its parent, so the parent must already belong to one.
  // Position and angles are local to that parent.
  SceneObject* o = parent->scene()->CreateObject(name, &parent->transform());
  o->transform().SetLocalPosition(at);
  o->transform().SetLocalEulerAngles(angles);
  auto* r = o->AddComponent<mz::MeshRenderer>();
  mz::MeshRecipe recipe;
  recipe.shape = shape;
  // The size goes into the mesh recipe and not into the transform's scale, so anything attached to
  // the part later is not stretched by it.
  recipe.size = size;
  recipe.bevel = bevel;
  recipe.segments = segments;
  r->SetMesh(recipe);
  r->SetColor(color);
  return o;
}

SceneObject* Box(SceneObject* parent, const char* name, Vector3 at, Vector3 size, Color color, Vector3 angles = {},
                 float bevel = 0.03f) {
  // A bevel of 0 picks the plain box, which the thin painted strips and reflectors ask for;
  // anything above 0 gets chamfered edges.
  return Part(parent, name, bevel > 0 ? mz::Primitive::kChamferBox : mz::Primitive::kBox, at, size, color, angles, bevel);
}

SceneObject* Cyl(SceneObject* parent, const char* name, Vector3 at, Vector3 size, Color color, Vector3 angles = {},
                 float taper = 1) {
  // The taper travels in the recipe's bevel field, so for a cylinder that field is not an edge
  // width. The default of 1 is used for straight tubes, while the broom's bristles pass 0.3.
  return Part(parent, name, mz::Primitive::kCylinder, at, size, color, angles, taper, 14);
}

void Glow(SceneObject* part, Color c) {
  // Emission is 60 % of the given colour. HashTree reads "_Emission" too, so changing the factor
  // changes the hash of each model with a glowing part.
  if (auto* r = part->GetComponent<mz::MeshRenderer>()) r->material()->SetColor("_Emission", Color{c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, 1});
}

Color Hex(unsigned rgb) { return Color::Hex(rgb); }

// ---- heroes ---------------------------------------------------------------------------------------

block_figure::Style StyleOf(const Item& item) {
  block_figure::Style s = block_figure::HeroStyle();
  // Item 001 takes HeroStyle as it is, so its colours are changed there and not in its catalogue
  // row.
  if (item.code == "001") return s;  // the runner as the game first builds it
  const Color skins[] = {Hex(0xf2b98a), Hex(0x8d5524), Hex(0xffdbac), Hex(0xc68642), Hex(0xe0ac69), Hex(0xf1c27d), Hex(0x6b4226)};
  const Color hairs[] = {Hex(0x4a2c1d), Hex(0x1c1c1c), Hex(0xd4a017), Hex(0x111111), Hex(0xa52a2a), Hex(0x3b2f2f), Hex(0xe5e5e5)};
  // Shapes 0 to 6 map one to one onto the seven skins and hairs, and the remainder keeps a larger
  // shape inside the arrays: 8 would pick entry 1. A negative shape would stay negative, so the
  // catalogue must not hold one.
  const int k = item.shape % 7;
  s.skin = skins[k];
  s.hair = hairs[k];
  s.top = Hex(item.main);
  s.legs = Hex(item.second);
  s.extra = Hex(item.accent);
  // A lighter tint of the top: each channel is scaled to 60 % and then lifted. A black top gives
  // 0.4, 0.4, 0.3, slightly warm because blue is lifted less.
  s.topTrim = Color{std::min(1.0f, s.top.r * 0.6f + 0.4f), std::min(1.0f, s.top.g * 0.6f + 0.4f), std::min(1.0f, s.top.b * 0.6f + 0.3f), 1};
  s.shoes = item.maleHero ? Hex(0xffffff) : Hex(item.accent);
  s.shoeSole = Hex(0x2b2b2b);
  // The broad body is a quarter wider. AddBodyExtras multiplies its widths by the same value so
  // that clothing still covers the torso.
  s.bulk = item.codeBody == "002" ? 1.25f : 1.0f;
  s.backpack = item.code == "001";
  s.cap = false;
  return s;
}

// The pieces become children of the head bone and use its local space, so they move with it. Most
// take the accent colour, while the ponytail and the top knot take the hair colour to match the
// head. Shape 0, or one not listed, adds nothing.
void AddHeadgear(SceneObject* head, const Item& item, const block_figure::Style& s) {
  const Color hat = Hex(item.accent);
  switch (item.shape) {
    case 1:  // a hard hat with a brim
      Box(head, "HardHat", {0, 0.58f, 0}, {0.6f, 0.2f, 0.58f}, hat, {}, 0.06f);
      Box(head, "Brim", {0, 0.5f, 0.05f}, {0.7f, 0.04f, 0.7f}, hat, {}, 0.01f);
      break;
    case 2:  // a beanie with a pom-pom
      Box(head, "Beanie", {0, 0.56f, -0.01f}, {0.56f, 0.2f, 0.54f}, hat, {}, 0.05f);
      Box(head, "Fold", {0, 0.47f, -0.01f}, {0.58f, 0.06f, 0.56f}, s.topTrim, {}, 0.01f);
      Part(head, "Pom", mz::Primitive::kSphere, {0, 0.72f, 0}, {0.18f, 0.18f, 0.18f}, Hex(0xffffff), {}, 0, 10);
      break;
    case 3:  // headphones over the hair
      Box(head, "Band", {0, 0.6f, 0}, {0.62f, 0.06f, 0.12f}, hat, {}, 0.01f);
      Box(head, "CupL", {-0.29f, 0.32f, 0}, {0.1f, 0.22f, 0.22f}, hat, {}, 0.03f);
      Box(head, "CupR", {0.29f, 0.32f, 0}, {0.1f, 0.22f, 0.22f}, hat, {}, 0.03f);
      break;
    case 4:  // a bandana and a long ponytail
      Box(head, "Bandana", {0, 0.47f, 0}, {0.56f, 0.1f, 0.54f}, hat, {}, 0.01f);
      Box(head, "Knot", {0, 0.42f, -0.3f}, {0.14f, 0.14f, 0.1f}, hat, {}, 0.01f);
      Box(head, "Ponytail", {0, 0.2f, -0.34f}, {0.16f, 0.46f, 0.14f}, s.hair, {-12, 0, 0}, 0.04f);
      break;
    case 5:  // a full helmet with a visor
      Box(head, "Helmet", {0, 0.36f, -0.02f}, {0.6f, 0.6f, 0.58f}, hat, {}, 0.1f);
      Box(head, "Visor", {0, 0.34f, 0.27f}, {0.5f, 0.18f, 0.06f}, Hex(0x1b263b), {}, 0.02f);
      Box(head, "Crest", {0, 0.68f, -0.02f}, {0.1f, 0.08f, 0.5f}, s.topTrim, {}, 0.01f);
      break;
    case 6:  // a top knot and a cape
      Part(head, "TopKnot", mz::Primitive::kSphere, {0, 0.66f, -0.05f}, {0.24f, 0.22f, 0.24f}, s.hair, {}, 0, 10);
      Box(head, "Tie", {0, 0.57f, -0.05f}, {0.14f, 0.05f, 0.14f}, hat, {}, 0.01f);
      break;
    default: break;
  }
}

void AddBodyExtras(SceneObject* figure, const Item& item, const block_figure::Style& s) {
  // The path relies on the bone names that BuildFigure gives, so the figure has to be built first.
  // Without a spine the hero simply gets no extras.
  SceneObject* spine = figure->GetChild("Hips/Spine");
  if (!spine) return;
  const float b = s.bulk;
  // The same shape number picks the headgear, so hat and clothing belong together: 6 gives the top
  // knot there and the cape here. Shapes 0 and 4 have nothing on the body.
  switch (item.shape) {
    case 1:  // a hi-vis vest
      // Only the width follows the bulk: 0.72 becomes 0.9 on the broad body, while height and
      // depth stay.
      Box(spine, "Vest", {0, 0.34f, 0.01f}, {0.72f * b, 0.5f, 0.42f}, Hex(0xf4d35e), {}, 0.04f);
      Box(spine, "Reflector", {0, 0.3f, 0.22f}, {0.74f * b, 0.05f, 0.02f}, Hex(0xdfe7ec), {}, 0);
      break;
    case 2:  // a long scarf
      Box(spine, "Scarf", {0, 0.66f, 0.02f}, {0.5f, 0.12f, 0.46f}, Hex(item.accent), {}, 0.03f);
      Box(spine, "ScarfEnd", {0.14f, 0.44f, 0.23f}, {0.12f, 0.36f, 0.04f}, Hex(item.accent), {}, 0.01f);
      break;
    case 3:  // a hoodie's pocket and a chain
      Box(spine, "Pocket", {0, 0.2f, 0.21f}, {0.44f * b, 0.16f, 0.03f}, s.topTrim, {}, 0.01f);
      Box(spine, "Chain", {0.16f, 0.03f, 0.21f}, {0.05f, 0.18f, 0.03f}, Hex(0xd9d9d9), {20, 0, 0}, 0);
      break;
    case 5:  // shoulder pads
      // Here the offset follows the bulk and the pad's own size does not: on the broad body the
      // pads move out from 0.42 to 0.525 to stay on the shoulders.
      Box(spine, "PadL", {-0.42f * b, 0.68f, 0}, {0.3f, 0.14f, 0.42f}, Hex(item.accent), {0, 0, 12}, 0.04f);
      Box(spine, "PadR", {0.42f * b, 0.68f, 0}, {0.3f, 0.14f, 0.42f}, Hex(item.accent), {0, 0, -12}, 0.04f);
      break;
    case 6:  // a cape down the back
      Box(spine, "Cape", {0, 0.2f, -0.25f}, {0.74f * b, 0.9f, 0.04f}, Hex(item.accent), {8, 0, 0}, 0.01f);
      break;
    default: break;
  }
}

// The heroes on show all draw on one shared set of clips. DressRunner does not call this, so a
// live hero keeps the clips it already has.
void AssignClips(HeroController& h) {
  const block_figure::HeroClips& c = block_figure::GetHeroClips();
  h.aniIdleMenu = c.aniIdleMenu;
  h.aniOhNoMenu = c.aniOhNoMenu;
  h.aniRunNormal = c.aniRunNormal;
  h.aniJumpNormal = c.aniJumpNormal;
  h.aniFallNormal = c.aniFallNormal;
}

SceneObject* BuildHero(mz::Scene& scene, const Item& item, mz::Transform* parent) {
  SceneObject* root = scene.CreateObject("Hero" + item.code, parent);
  root->SetTag("Untagged");
  auto* hero = root->AddComponent<HeroController>();
  hero->idHero = item.code;
  hero->codeBody = item.codeBody;
  hero->maleHero = item.maleHero;
  hero->speedPercent = item.speedPercent;
  hero->costHero = static_cast<float>(item.price);
  hero->noteHero = item.note;
  hero->iconSale = item.sale;
  hero->onlyShowMenu = 1;  // a model on show: it never runs
  // The bones hang under this child and not under the root. DressRunner finds them through
  // myAnimation's object, so the animation and the bones must stay on the same object.
  SceneObject* figure = scene.CreateObject("Figure", &root->transform());
  auto* animation = figure->AddComponent<mz::Animation>();
  animation->playAutomatically = false;
  hero->myAnimation = animation;
  BuildHeroFigure(figure, item);
  AssignClips(*hero);
  // The idle figure beside it: a small silhouette of the same hero on a stand, for the preview.
  SceneObject* idle = scene.CreateObject("IdleShow", &root->transform());
  idle->transform().SetLocalPosition({1.6f, 0, -0.6f});
  idle->transform().SetLocalScale({0.55f, 0.55f, 0.55f});
  idle->AddComponent<mz::Animation>()->playAutomatically = false;
  BuildHeroFigure(idle, item);
  // Being inactive, it is skipped by CollectTriangles. HashTree makes no such test, so a hero's
  // hash covers this second figure as well.
  idle->SetActive(false);
  hero->modelIdelShow = idle;
  return root;
}

// ---- boards ---------------------------------------------------------------------------------------

ItemAddHero* FitUnderFeet(SceneObject* root) {
  // The two rows go with the two codeBody values in the hero table. A third body would need a row
  // here and in both fits of BuildJetpack.
  auto* fit = root->AddComponent<ItemAddHero>();
  // Under the runner's feet, nose forward; the broad body stands on a slightly larger board.
  fit->setupItem = {{"001", "", {0, 0.06f, 0}, {}, {1, 1, 1}}, {"002", "", {0, 0.06f, 0}, {}, {1.12f, 1, 1.08f}}};
  return fit;
}

void BuildDeck(SceneObject* root, const Item& item) {
  const Color main = Hex(item.main), second = Hex(item.second), accent = Hex(item.accent);
  // The cruiser is wider and shorter than the rest. The deck box stops short of the full length to
  // leave room for the end pieces: 2.2 - 0.82 * 0.6 = 1.708, or 1.9 - 0.63 = 1.27 for the cruiser.
  const float wide = item.shape == 3 ? 1.05f : 0.82f, len = item.shape == 3 ? 1.9f : 2.2f;
  Box(root, "Deck", {0, 0, 0}, {wide, 0.09f, len - wide * 0.6f}, main, {}, 0.03f);
  switch (item.shape) {
    case 1:  // a pointed nose
      // A square turned by 45 degrees, so that a corner points forward. Its side is 0.82 * 0.7 =
      // 0.574 and its diagonal about 0.81, which nearly matches the deck's width of 0.82.
      Box(root, "Nose", {0, 0, len * 0.36f}, {wide * 0.7f, 0.09f, wide * 0.7f}, main, {0, 45, 0}, 0.02f);
      Cyl(root, "Tail", {0, 0, -len * 0.36f}, {wide, 0.09f, wide * 0.8f}, main);
      break;
    case 2:  // a swallow tail
      Cyl(root, "Nose", {0, 0, len * 0.36f}, {wide, 0.09f, wide * 0.9f}, main);
      // Two mirrored prongs, splayed by 18 degrees. Their centres are 0.48 of the width apart and
      // each is 0.36 wide, which leaves the notch between them.
      Box(root, "TailL", {-wide * 0.24f, 0, -len * 0.38f}, {wide * 0.36f, 0.09f, wide * 0.6f}, main, {0, -18, 0}, 0.02f);
      Box(root, "TailR", {wide * 0.24f, 0, -len * 0.38f}, {wide * 0.36f, 0.09f, wide * 0.6f}, main, {0, 18, 0}, 0.02f);
      break;
    default:  // round at both ends
      Cyl(root, "Nose", {0, 0, len * 0.36f - 0.05f}, {wide, 0.09f, wide * 0.9f}, main);
      Cyl(root, "Tail", {0, 0, -len * 0.36f + 0.05f}, {wide, 0.09f, wide * 0.9f}, main);
      break;
  }
  // Paint on top: a stripe and a badge.
  Box(root, "Stripe", {0, 0.05f, 0}, {wide * 0.28f, 0.02f, len * 0.7f}, second, {}, 0);
  // Lies 0.012 higher than the stripe it crosses; at the same height the two faces would flicker
  // against each other.
  Box(root, "Badge", {0, 0.062f, len * 0.22f}, {wide * 0.4f, 0.02f, 0.22f}, accent, {0, 45, 0}, 0);
  // Fins under the tail and a glowing strip under the middle.
  const int fins = item.shape == 2 ? 3 : (item.shape == 3 ? 1 : 2);
  for (int f = 0; f < fins; ++f) {
    // Spreads the fins evenly over half the width: three fins on a 0.82 deck stand at -0.205, 0
    // and 0.205. A single fin is handled apart because fins - 1 would then be a division by zero.
    const float x = fins == 1 ? 0 : (static_cast<float>(f) / static_cast<float>(fins - 1) - 0.5f) * wide * 0.5f;
    Box(root, "Fin", {x, -0.12f, -len * 0.32f}, {0.04f, 0.16f, 0.22f}, second, {}, 0.01f);
  }
  SceneObject* glow = Box(root, "Glow", {0, -0.06f, 0}, {wide * 0.5f, 0.03f, len * 0.5f}, accent, {}, 0);
  Glow(glow, accent);
}

void BuildHoverbike(SceneObject* root, const Item& item) {
  const Color main = Hex(item.main), second = Hex(item.second), accent = Hex(item.accent);
  Box(root, "Body", {0, 0.2f, 0}, {0.9f, 0.34f, 2.2f}, main, {}, 0.1f);
  Box(root, "Fairing", {0, 0.36f, 0.78f}, {0.7f, 0.3f, 0.5f}, main, {-20, 0, 0}, 0.08f);
  Box(root, "Screen", {0, 0.58f, 0.86f}, {0.56f, 0.22f, 0.04f}, Color{0.6f, 0.85f, 1, 1}, {-30, 0, 0}, 0.01f);
  Box(root, "Seat", {0, 0.42f, -0.25f}, {0.5f, 0.12f, 0.8f}, second, {}, 0.04f);
  Box(root, "Bar", {0, 0.7f, 0.55f}, {0.9f, 0.06f, 0.06f}, second, {}, 0);
  // Cylinders stand along y, so the length sits in the y size and the turn of 90 degrees about x
  // lays them along the bike. A pod reaches back to -0.2 - 0.75 = -0.95, just where the jet, 0.1
  // long around -1.0, begins.
  for (float x : {-0.55f, 0.55f}) {
    SceneObject* pod = Cyl(root, x < 0 ? "PodL" : "PodR", {x, 0.08f, -0.2f}, {0.32f, 1.5f, 0.32f}, second, {90, 0, 0});
    (void)pod;
    SceneObject* jet = Cyl(root, x < 0 ? "JetL" : "JetR", {x, 0.08f, -1.0f}, {0.24f, 0.1f, 0.24f}, accent, {90, 0, 0});
    Glow(jet, accent);
  }
  SceneObject* glow = Box(root, "Glow", {0, -0.02f, 0}, {0.6f, 0.04f, 1.6f}, accent, {}, 0);
  Glow(glow, accent);
}

SceneObject* BuildBoard(mz::Scene& scene, const Item& item, mz::Transform* parent) {
  SceneObject* root = scene.CreateObject("Skis" + item.code, parent);
  auto* skis = root->AddComponent<SkisController>();
  skis->idSkis = item.code;
  skis->costSkis = static_cast<float>(item.price);
  skis->noteSkis = item.note;
  skis->iconSale = item.sale;
  skis->speedPercent = item.speedPercent;
  skis->isHoverbike = item.isHoverbike;
  skis->haveSwipe = item.haveSwipe;
  // The order is fixed by the header: left, right, up, down. Boards without the flag keep an empty
  // list.
  if (item.haveSwipe) skis->audioSwipe = {"SkisSwipeLeft", "SkisSwipeRight", "SkisSwipeUp", "SkisSwipeDown"};
  // The flag decides and not the shape, but MakeBoards derives it from shape 4, so BuildDeck never
  // sees that shape from the catalogue.
  if (item.isHoverbike) BuildHoverbike(root, item);
  else BuildDeck(root, item);
  FitUnderFeet(root);
  return root;
}

// ---- jetpacks ------------------------------------------------------------------------------------

SceneObject* BuildJetpack(mz::Scene& scene, const Item& item, mz::Transform* parent) {
  SceneObject* root = scene.CreateObject("Rocket" + item.code, parent);
  auto* jet = root->AddComponent<JetpackController>();
  jet->idJetpack = item.code;
  jet->costJetpack = static_cast<float>(item.price);
  jet->noteJetpack = item.note;
  jet->iconSale = item.sale;
  jet->speedPercent = item.speedPercent;
  jet->isWing = item.isWing;
  jet->isBroom = item.isBroom;
  const Color main = Hex(item.main), second = Hex(item.second), accent = Hex(item.accent);
  if (item.isBroom) {
    // Tilted by 80 degrees about z, the stick lies almost along x. The broom's fit below turns it
    // by 90 degrees about y, which brings it in line with the rider.
    Cyl(root, "Stick", {0, 0, 0}, {0.09f, 2.2f, 0.09f}, main, {0, 0, 80});
    Cyl(root, "Bristles", {1.1f, -0.2f, 0}, {0.5f, 0.7f, 0.5f}, second, {0, 0, 80}, 0.3f);
    Box(root, "Binding", {0.8f, -0.14f, 0}, {0.14f, 0.16f, 0.16f}, accent, {0, 0, 80}, 0.02f);
    SceneObject* spark = Part(root, "Spark", mz::Primitive::kGem, {1.5f, -0.26f, 0}, {0.2f, 0.2f, 0.2f}, accent);
    Glow(spark, accent);
  } else {
    // Shape 0 has one tank and shape 2 has three; twin tanks, wings and the furnace share the case
    // of two.
    const int tanks = item.shape == 0 ? 1 : (item.shape == 2 ? 3 : 2);
    Box(root, "Frame", {0, 0, 0.04f}, {0.22f * static_cast<float>(tanks) + 0.2f, 0.6f, 0.1f}, second, {}, 0.02f);
    for (int t = 0; t < tanks; ++t) {
      // Centres the row on x = 0 whatever the count: two tanks stand at -0.13 and 0.13, three at
      // -0.26, 0 and 0.26. The step of 0.26 leaves a gap of 0.02 between tanks 0.24 wide.
      const float x = (static_cast<float>(t) - static_cast<float>(tanks - 1) * 0.5f) * 0.26f;
      Cyl(root, "Tank", {x, 0.02f, -0.1f}, {0.24f, item.shape == 4 ? 0.5f : 0.68f, 0.24f}, main);
      Cyl(root, "Cap", {x, 0.4f, -0.1f}, {0.2f, 0.12f, 0.2f}, second, {}, 0.5f);
      // Turned upside down, so its tapered end points the opposite way from that of the cap.
      SceneObject* nozzle = Cyl(root, "Nozzle", {x, -0.38f, -0.1f}, {0.18f, 0.16f, 0.18f}, accent, {180, 0, 0}, 0.5f);
      Glow(nozzle, accent);
    }
    if (item.shape == 4) {  // a furnace box with a grill
      Box(root, "Furnace", {0, 0.02f, -0.32f}, {0.5f, 0.44f, 0.22f}, main, {}, 0.04f);
      // The bars sit at -0.08, 0.02 and 0.12, evenly about the furnace's centre height of 0.02.
      for (int g = 0; g < 3; ++g)
        Box(root, "Grill", {0, -0.08f + 0.1f * static_cast<float>(g), -0.44f}, {0.36f, 0.03f, 0.02f}, accent, {}, 0);
    }
    if (item.isWing) {
      Box(root, "WingL", {-0.62f, 0.18f, -0.1f}, {0.9f, 0.05f, 0.34f}, main, {0, 0, 12}, 0.02f);
      Box(root, "WingR", {0.62f, 0.18f, -0.1f}, {0.9f, 0.05f, 0.34f}, main, {0, 0, -12}, 0.02f);
      Box(root, "TipL", {-1.06f, 0.28f, -0.1f}, {0.06f, 0.14f, 0.34f}, accent, {}, 0.01f);
      Box(root, "TipR", {1.06f, 0.28f, -0.1f}, {0.06f, 0.14f, 0.34f}, accent, {}, 0.01f);
    }
  }
  // The broad body gets a larger pack set 0.04 further back, so that it does not sink into the
  // thicker torso.
  auto* fit = root->AddComponent<ItemAddHero>();
  // On the back, tanks upright; a broom is ridden across the hips.
  if (item.isBroom)
    fit->setupItem = {{"001", "Hips", {-0.6f, -0.1f, 0}, {0, 90, 0}, {1, 1, 1}}, {"002", "Hips", {-0.6f, -0.1f, 0}, {0, 90, 0}, {1.1f, 1.1f, 1.1f}}};
  else
    fit->setupItem = {{"001", "Spine", {0, 0.4f, -0.3f}, {}, {1, 1, 1}}, {"002", "Spine", {0, 0.42f, -0.34f}, {}, {1.2f, 1.1f, 1.1f}}};
  return root;
}

// ---- boats ---------------------------------------------------------------------------------------

SceneObject* BuildBoat(mz::Scene& scene, const Item& item, mz::Transform* parent) {
  // Boats differ from boards and jetpacks in that no ItemAddHero is attached, so nothing here says
  // how one sits on a hero.
  SceneObject* root = scene.CreateObject("Boat" + item.code, parent);
  auto* boat = root->AddComponent<BoatController>();
  boat->idBoat = item.code;
  boat->costBoat = static_cast<float>(item.price);
  boat->noteBoat = item.note;
  boat->iconSale = item.sale;
  boat->speedPercent = item.speedPercent;
  const Color main = Hex(item.main), second = Hex(item.second), accent = Hex(item.accent);
  // The shape is looked at twice: this switch lays the hull, the later one adds what stands on it.
  // Dinghy and catamaran get nothing from the second.
  switch (item.shape) {
    case 3:  // a catamaran: two hulls and a deck
      for (float x : {-0.7f, 0.7f}) {
        Box(root, x < 0 ? "HullL" : "HullR", {x, 0.2f, 0}, {0.5f, 0.4f, 3.2f}, main, {}, 0.12f);
        Part(root, x < 0 ? "BowL" : "BowR", mz::Primitive::kRamp, {x, 0.2f, 1.8f}, {0.5f, 0.4f, 0.5f}, main, {0, 180, 0});
      }
      Box(root, "Deck", {0, 0.46f, -0.1f}, {1.9f, 0.1f, 2.2f}, second, {}, 0.03f);
      break;
    default:
      Box(root, "Hull", {0, 0.25f, 0}, {1.5f, 0.5f, item.shape == 1 ? 3.4f : 3.0f}, main, {}, 0.14f);
      // Starts 0.05 inside the hull to hide the joint: a 3.0 hull ends at 1.5 and the bow begins
      // at 1.75 - 0.3 = 1.45. The speedboat's numbers keep the same overlap, so hull length and
      // bow position must change together.
      Part(root, "Bow", mz::Primitive::kRamp, {0, 0.25f, item.shape == 1 ? 1.95f : 1.75f}, {1.5f, 0.5f, 0.6f}, main, {0, 180, 0});
      Box(root, "Rim", {0, 0.52f, 0}, {1.56f, 0.08f, item.shape == 1 ? 3.3f : 2.9f}, second, {}, 0.02f);
      break;
  }
  // Slightly wider than what it wraps, so it shows on both sides: 1.54 against a hull of 1.5, and
  // 1.95 against the 1.9 across both catamaran hulls.
  Box(root, "Stripe", {0, 0.3f, 0}, {item.shape == 3 ? 1.95f : 1.54f, 0.08f, 2.0f}, accent, {}, 0);
  switch (item.shape) {
    case 1:  // a speedboat: a windscreen
      Box(root, "Screen", {0, 0.78f, 0.5f}, {1.2f, 0.36f, 0.05f}, Color{0.6f, 0.85f, 1, 1}, {-25, 0, 0}, 0.01f);
      break;
    case 2:  // a tug: a cabin and a funnel
      Box(root, "Cabin", {0, 0.9f, -0.3f}, {1.0f, 0.8f, 1.1f}, second, {}, 0.05f);
      Box(root, "Window", {0, 1.0f, 0.26f}, {0.8f, 0.24f, 0.04f}, Hex(0x1b263b), {}, 0);
      Cyl(root, "Funnel", {0, 1.5f, -0.6f}, {0.34f, 0.5f, 0.34f}, accent);
      break;
    case 4:  // a sail on a mast
      Cyl(root, "Mast", {0, 1.5f, 0.2f}, {0.08f, 2.4f, 0.08f}, Hex(0x8d6e63));
      Part(root, "Sail", mz::Primitive::kRamp, {0, 1.4f, -0.35f}, {0.04f, 1.9f, 1.1f}, second);
      break;
    default: break;
  }
  // The outboard motor at the stern.
  Box(root, "Motor", {0, 0.62f, item.shape == 3 ? -1.3f : -1.6f}, {0.36f, 0.42f, 0.3f}, Hex(0x343a40), {}, 0.04f);
  SceneObject* wake = Box(root, "Wake", {0, 0.05f, item.shape == 3 ? -1.7f : -1.9f}, {0.3f, 0.05f, 0.2f}, Hex(0xcaf0f8), {}, 0);
  Glow(wake, Hex(0x90e0ef));
  return root;
}

// ---- the hash ------------------------------------------------------------------------------------

struct Hasher {
  // The running state, changed by each byte fed in. A different start value would change every
  // hash.
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) {
      // Xor first and multiply second, as in FNV-1a, which makes the result depend on the order of
      // the bytes. The product wraps at 64 bits, which is well defined for unsigned numbers.
      h ^= b[i];
      h *= 1099511628211ull;
    }
  }
  // Feeds the eight bytes as they lie in memory, so the hash also depends on the machine's byte
  // order.
  void Int(int64_t v) { Bytes(&v, sizeof v); }
  // Rounds to a ten-thousandth so that tiny differences from matrix arithmetic mostly vanish:
  // 0.29999 and 0.30001 both become 3000. Values close to a rounding edge can still fall on
  // different sides.
  void Float(float f) { Int(std::llround(static_cast<double>(f) * 1e4)); }
  void Colour(Color c) {
    Float(c.r);
    Float(c.g);
    Float(c.b);
    Float(c.a);
  }
};

void HashTree(const SceneObject* o, const mz::Matrix4& rootInverse, Hasher& h) {
  if (auto* r = const_cast<SceneObject*>(o)->GetComponent<mz::MeshRenderer>()) {
    const mz::MeshPtr& mesh = r->mesh();
    // Brings vertices into the space of the model's root, so the hash does not depend on where the
    // model stands.
    const mz::Matrix4 place = rootInverse * o->transform().localToWorldMatrix();
    if (mesh)
      for (const mz::Vertex& v : mesh->vertices) {
        const Vector3 p = place.MultiplyPoint(v.position);
        h.Float(p.x);
        h.Float(p.y);
        h.Float(p.z);
      }
    // Besides vertex positions only these two colours count; names, triangle indices and the
    // active flag do not enter the hash.
    if (const mz::MaterialPtr& m = r->sharedMaterial(0)) {
      h.Colour(m->color());
      h.Colour(m->GetColor("_Emission", Color{0, 0, 0, 0}));
    }
  }
  // Children are hashed in their order, so adding the same parts in another sequence gives a
  // different value.
  for (int i = 0; i < o->childCount(); ++i) HashTree(o->GetChild(i), rootInverse, h);
}

// ---- icons drawn from the models -----------------------------------------------------------------

struct Tri {
  // Corners are in the root's space when collected; DrawIcon then turns them in place.
  Vector3 a, b, c;
  Color color;
};

void CollectTriangles(const SceneObject* o, const mz::Matrix4& rootInverse, std::vector<Tri>& out) {
  // An inactive part is skipped with everything below it. Only the object's own flag is asked, so
  // the templates under the inactive holder can still be drawn.
  if (!o->activeSelf() && o->transform().parent()) return;
  if (auto* r = const_cast<SceneObject*>(o)->GetComponent<mz::MeshRenderer>()) {
    const mz::MeshPtr& mesh = r->mesh();
    const mz::MaterialPtr& m = r->sharedMaterial(0);
    const Color c = m ? m->color() : Color::white();
    const mz::Matrix4 place = rootInverse * o->transform().localToWorldMatrix();
    // Comparing i + 2 with the size passes over an empty list and one or two leftover indices;
    // size - 2 would wrap around for an empty mesh.
    if (mesh)
      for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3)
        out.push_back({place.MultiplyPoint(mesh->vertices[mesh->indices[i]].position),
                       place.MultiplyPoint(mesh->vertices[mesh->indices[i + 1]].position),
                       place.MultiplyPoint(mesh->vertices[mesh->indices[i + 2]].position), c});
  }
  for (int i = 0; i < o->childCount(); ++i) CollectTriangles(o->GetChild(i), rootInverse, out);
}

}  // namespace

// A small software rasteriser without perspective: it gathers the triangles, turns them to the
// view, scales them to fit a square of the given size and fills them pixel by pixel with one shade
// per triangle and a depth test.
std::shared_ptr<mz::Sprite> DrawIcon(const SceneObject* model, Vector3 angles, int size) {
  std::vector<Tri> tris;
  // The inverse removes the root's own placement, so only the given angles decide the view. A null
  // model leaves the list empty.
  if (model) CollectTriangles(model, model->transform().localToWorldMatrix().Inverse(), tris);
  // Turned to the view, then laid flat: x right, y up, z away from the eye.
  const mz::Quaternion turn = mz::Quaternion::Euler(angles);
  // The bounds start inside out, so the first corner sets all four.
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (Tri& t : tris)
    for (Vector3* p : {&t.a, &t.b, &t.c}) {
      *p = turn * *p;
      minX = std::min(minX, p->x), maxX = std::max(maxX, p->x);
      minY = std::min(minY, p->y), maxY = std::max(maxY, p->y);
    }
  auto tex = std::make_shared<mz::UiTexture>(size, size);
  std::vector<uint8_t>& px = tex->pixels();
  std::vector<float> depth(static_cast<size_t>(size) * size, 1e9f);
  // The margin is 8 % on each side: at size 96 it is 7.68 pixels, which leaves 80.64 for the
  // longer extent.
  const float span = std::max(maxX - minX, maxY - minY), margin = size * 0.08f;
  // Has to come before the scale: without triangles the bounds are still inside out, and a span of
  // 0 would be a divisor. The caller still gets a sprite, on a texture that nothing was drawn to.
  if (tris.empty() || span <= 0) return mz::Sprite::Whole(tex, {}, 1);
  // One scale for both axes keeps the proportions; a span of 2.4 gives 33.6 pixels per unit.
  const float scale = (size - 2 * margin) / span;
  const float cx = (minX + maxX) * 0.5f, cy = (minY + maxY) * 0.5f;
  const Vector3 light = Vector3{-0.35f, 0.75f, -0.55f}.Normalized();
  for (const Tri& t : tris) {
    // Moves the middle of the bounds to the middle of the texture. y is subtracted because row
    // numbers grow downward, and z is left unscaled since it is only compared.
    auto screen = [&](Vector3 p) {
      return Vector3{size * 0.5f + (p.x - cx) * scale, size * 0.5f - (p.y - cy) * scale, p.z};
    };
    const Vector3 a = screen(t.a), b = screen(t.b), c = screen(t.c);
    // Twice the signed area, the sign giving the winding. The weights below are divided by it, so
    // the sign cancels and triangles of either winding are drawn. Those seen edge-on are dropped
    // before that division.
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::fabs(area) < 1e-6f) continue;
    // Taken from the turned corners and not from the screen ones, whose flipped y and unscaled z
    // would bend the normal.
    Vector3 n = Vector3::Cross(t.b - t.a, t.c - t.a).Normalized();
    if (n.z > 0) n = n * -1.0f;  // the side facing the eye
    // Runs from 0.5 for a face turned away from the light to 1 for one facing it, so no side goes
    // black.
    const float shade = 0.5f + 0.5f * std::max(0.0f, Vector3::Dot(n, light));
    // The pixel box around the triangle, cut to the texture so that the writes below stay inside
    // the buffers.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(size - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(size - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const float qx = x + 0.5f, qy = y + 0.5f;
        // The share of each corner at the pixel's centre: w0 is 1 at a and 0 along the edge b to
        // c. A negative share means the centre lies outside.
        const float w0 = ((b.x - qx) * (c.y - qy) - (b.y - qy) * (c.x - qx)) / area;
        const float w1 = ((c.x - qx) * (a.y - qy) - (c.y - qy) * (a.x - qx)) / area;
        const float w2 = 1 - w0 - w1;
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        const float z = w0 * a.z + w1 * b.z + w2 * c.z;
        float& d = depth[static_cast<size_t>(y) * size + x];
        // The smaller z is nearer. At equal depth the pixel already there stays, so of two
        // coinciding faces the one collected first wins.
        if (z >= d) continue;
        d = z;
        uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
        // The product is clamped before it becomes a byte: a channel of 0.8 at shade 0.5 gives 0.4
        // and is stored as 102.
        p[0] = static_cast<uint8_t>(std::lround(std::clamp(t.color.r * shade, 0.0f, 1.0f) * 255));
        p[1] = static_cast<uint8_t>(std::lround(std::clamp(t.color.g * shade, 0.0f, 1.0f) * 255));
        p[2] = static_cast<uint8_t>(std::lround(std::clamp(t.color.b * shade, 0.0f, 1.0f) * 255));
        p[3] = 255;
      }
  }
  return mz::Sprite::Whole(tex, {}, 1);
}

void BuildHeroFigure(SceneObject* root, const Item& item) {
  // The bones must exist before the two Add calls look them up by path. For the same reason the
  // root must not hold another child named "Hips".
  const block_figure::Style s = StyleOf(item);
  block_figure::BuildFigure(root, s);
  if (SceneObject* head = root->GetChild("Hips/Spine/Head")) {
    // Hats sit where the hair is; the hair stays under them.
    AddHeadgear(head, item, s);
  }
  AddBodyExtras(root, item, s);
}

// The new object belongs to the scene, under the given parent; the caller gets a plain pointer.
// Null comes back only for a value outside the enum.
SceneObject* BuildModel(mz::Scene& scene, Kind kind, const Item& item, mz::Transform* parent) {
  switch (kind) {
    case Kind::hero: return BuildHero(scene, item, parent);
    case Kind::skis: return BuildBoard(scene, item, parent);
    case Kind::jetpack: return BuildJetpack(scene, item, parent);
    case Kind::boat: return BuildBoat(scene, item, parent);
  }
  return nullptr;
}

void FillModelLists(mz::Scene& scene) {
  // Makes repeated calls cheap, but only when this scene holds the models and the hero list has
  // entries. The lists are static and can outlast a scene, so filled lists alone are not enough,
  // and a scene without the holder gets a full rebuild.
  if (SceneObject* held = scene.Find("CollectionModels"); held && !Modules::listHeroUse.empty()) return;
  // Switched off before any model is added, so no template is active even for a moment.
  SceneObject* holder = scene.CreateObject("CollectionModels");
  holder->SetActive(false);  // templates: copies are what is shown
  // Indexed by the value of Kind, so the order must follow the enum.
  Modules::ObjectList* lists[] = {&Modules::listHeroUse, &Modules::listSkisUse, &Modules::listJetpackUse, &Modules::listBoatUse};
  for (Kind kind : kKinds) {
    Modules::ObjectList& list = *lists[static_cast<int>(kind)];
    list.clear();
    for (const Item& item : Items(kind)) list.emplace_back(BuildModel(scene, kind, item, &holder->transform()));
  }
  // The boards' icons (the shop's and the quick-buy box's board of the player's), drawn from the models.
  Modules::listIcon.clear();
  // Runs after the loop above because it draws from the finished boards. Each icon is stored with
  // its board's code, so it can be found without relying on the position.
  for (const mz::Ref<SceneObject>& board : Modules::listSkisUse)
    Modules::listIcon.push_back({CodeOf(Kind::skis, board.Get()), DrawIcon(board.Get(), {55, -215, -10}, 96)});
}

void DressRunner(HeroController& hero, const std::string& code) {
  const Item* item = FindItem(Kind::hero, code);
  // An unknown code leaves the hero exactly as it was.
  if (!item) return;
  SceneObject* figure = hero.myAnimation ? hero.myAnimation->gameObject() : hero.gameObject();
  SceneObject* old = figure->GetChild("Hips");
  SceneObject* stars = hero.effectStunned.Get();
  // The stars may hang under the old head and would be destroyed along with it, so they wait on
  // the hero while the figure is swapped.
  if (stars) stars->transform().SetParent(hero.transform(), false);
  // Without the new name, the path lookups in BuildHeroFigure could find the old bones and dress
  // those instead.
  if (old) {
    old->SetName("HipsOld");  // gone at the end of the frame; the new bones take the names now
    old->SetActive(false);
    mz::Destroy(old);
  }
  BuildHeroFigure(figure, *item);
  // If the new figure has no head, the stars stay on the hero object.
  if (stars)
    if (SceneObject* head = figure->GetChild("Hips/Spine/Head")) stars->transform().SetParent(&head->transform(), false);
  // The same values that BuildHero writes, apart from onlyShowMenu, which marks a model on show. A
  // new hero field in Item has to be copied in both places.
  hero.idHero = item->code;
  hero.codeBody = item->codeBody;
  hero.maleHero = item->maleHero;
  hero.speedPercent = item->speedPercent;
  hero.costHero = static_cast<float>(item->price);
  hero.noteHero = item->note;
  hero.iconSale = item->sale;
}

uint64_t ModelHash(const SceneObject* model) {
  Hasher h;
  if (!model) return h.h;
  // Cancels the root's own position, turn and scale, so a template and a copy placed elsewhere
  // hash alike up to rounding.
  const mz::Matrix4 inverse = model->transform().localToWorldMatrix().Inverse();
  HashTree(model, inverse, h);
  return h.h;
}

std::string CodeOf(Kind kind, const SceneObject* model) {
  // The code is read from the component of the given kind and not from the object's name. A null
  // model, or one carrying another kind's component, ends in a fallback return.
  auto* o = const_cast<SceneObject*>(model);
  if (!o) return "";
  switch (kind) {
    case Kind::hero:
      if (auto* c = o->GetComponent<HeroController>()) return c->idHero;
      break;
    case Kind::skis:
      if (auto* c = o->GetComponent<SkisController>()) return c->idSkis;
      break;
    case Kind::jetpack:
      if (auto* c = o->GetComponent<JetpackController>()) return c->idJetpack;
      break;
    case Kind::boat:
      if (auto* c = o->GetComponent<BoatController>()) return c->idBoat;
      break;
  }
  return "";
}

}  // namespace collection
