/*
 * Builds the delivery game's objects out of simple boxes: the bag, the couriers who hand it over
 * and the arch where it is delivered, together with the take-the-bag clip and the delivery music.
 * Colours are named materials in the shared registry, and a bag is recoloured by finding its parts
 * by name. A courier carries a bag made by the same builder as any other, so painting and reading
 * its colour work alike on both. The music is prepared on a worker thread by StartDeliveryTunes
 * and collected by DeliveryTunes, which waits if the worker has not finished.
 */
#include "game/runner/bag_content.h"

#include <chrono>
#include <cstdint>
#include <future>

#include "engine/anim/animation.h"
#include "engine/audio/tunes.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_resources.h"
#include "game/objects/item_information.h"
#include "game/runner/bag_controller.h"
#include "game/state/modules.h"

using mz::Color;
using mz::SceneObject;
using mz::Vector3;

namespace bagcontent {
namespace {

struct BagColour {
  const char* name;
  unsigned rgb;
};
constexpr BagColour kColours[] = {
    {"BagRed", 0xE63946}, {"BagBlue", 0x2F80ED}, {"BagYellow", 0xFFC23C}, {"BagGreen", 0x27AE60}, {"BagPurple", 0x9B51E0}};

// The name is compared as well as the pointer, so a material of another name coming back from the
// lookup does not count as found. Registering the new one makes later lookups share it, and a
// material already registered under that name is kept.
Modules::MaterialRef Colour(const BagColour& c) {
  Modules::MaterialRef m = mz::RenderResources::FindMaterial(c.name);
  if (!m || m->name() != c.name) {
    m = std::make_shared<mz::Material>(mz::Shader::kLit, Color::Hex(c.rgb));
    m->SetName(c.name);
    mz::RenderResources::RegisterMaterial(c.name, m);
  }
  return m;
}

// Position and size are in the parent's local space, and the parent must already belong to a
// scene, since the new object is created there.
SceneObject* Box(mz::Transform* parent, const char* name, Vector3 at, Vector3 size, Color color, float bevel = 0.03f,
                 mz::Primitive shape = mz::Primitive::kChamferBox) {
  SceneObject* o = parent->gameObject()->scene()->CreateObject(name, parent);
  o->transform().SetLocalPosition(at);
  auto* r = o->AddComponent<mz::MeshRenderer>();
  mz::MeshRecipe recipe;
  recipe.shape = shape;
  recipe.size = size;
  recipe.bevel = bevel;
  r->SetMesh(recipe);
  r->SetColor(color);
  return o;
}

// These two names tie BuildBagModel to the painting below: renaming a part there without changing
// it here would leave it unpainted, with no error.
bool Coloured(const SceneObject* o) { return o->name() == "BagBody" || o->name() == "BagFlap"; }

// Walks the whole subtree, so it can be given the bag or anything above it, but then it repaints
// each bag found underneath. The material is shared, not copied, and only slot 0 is replaced.
void Paint(SceneObject* o, const Modules::MaterialRef& m) {
  if (Coloured(o))
    if (auto* r = o->GetComponent<mz::MeshRenderer>()) r->SetSharedMaterial(0, m);
  for (int i = 0; i < o->childCount(); ++i) Paint(o->GetChild(i), m);
}

// Depth first, parents before children. In a bag from BuildBagModel this finds the body, which is
// created before the flap.
SceneObject* FindColoured(SceneObject* o) {
  if (Coloured(o)) return o;
  for (int i = 0; i < o->childCount(); ++i)
    if (SceneObject* f = FindColoured(o->GetChild(i))) return f;
  return nullptr;
}

}  // namespace

const std::vector<std::string>& BagColourNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const BagColour& c : kColours) {
      // Called for its side effect: the first request for the names also makes sure that the
      // materials behind them are registered.
      Colour(c);
      out.emplace_back(c.name);
    }
    return out;
  }();
  return names;
}

// The body and flap start out white and get their colour from the bag material; the band, buckle
// and handle keep the colours given here whatever the bag is painted.
SceneObject* BuildBagModel(mz::Transform* parent, const std::string& name) {
  SceneObject* bag = parent->gameObject()->scene()->CreateObject(name, parent);
  mz::Transform* t = &bag->transform();
  const Color strap = Color::Hex(0x4A3222), buckle = Color::Hex(0xE8E8E8), band = Color::Hex(0xFFF4D6);
  Box(t, "BagBody", {0, 0, 0}, {0.5f, 0.38f, 0.22f}, Color::white(), 0.05f);
  Box(t, "BagFlap", {0, 0.1f, 0.115f}, {0.52f, 0.22f, 0.04f}, Color::white(), 0.02f);
  Box(t, "Band", {0, -0.06f, 0.115f}, {0.52f, 0.06f, 0.03f}, band, 0.01f);
  Box(t, "Buckle", {0, 0.02f, 0.14f}, {0.08f, 0.07f, 0.03f}, buckle, 0.01f);
  Box(t, "Handle", {0, 0.26f, 0}, {0.3f, 0.05f, 0.05f}, strap, 0.01f);
  Box(t, "HandleL", {-0.13f, 0.22f, 0}, {0.05f, 0.1f, 0.05f}, strap, 0.01f);
  Box(t, "HandleR", {0.13f, 0.22f, 0}, {0.05f, 0.1f, 0.05f}, strap, 0.01f);
  auto* colours = bag->AddComponent<BagAddHero>();
  colours->listMater = BagColourNames();
  // The lookup relies on BagColourNames having run just above, which registered the materials.
  // Entry 0 is BagRed, so a new bag starts in that colour.
  PaintBag(bag, mz::RenderResources::FindMaterial(colours->listMater[0]));
  return bag;
}

// A null bag or material leaves things as they are, so the result of BagMaterialOf can be passed
// on without a check.
void PaintBag(SceneObject* bag, const Modules::MaterialRef& m) {
  if (bag && m) Paint(bag, m);
}

// Reads the colour from the first coloured part, as painting gives them all the same material.
// Null comes back for a null bag, for one with no coloured part and for a part without a renderer.
Modules::MaterialRef BagMaterialOf(SceneObject* bag) {
  SceneObject* part = bag ? FindColoured(bag) : nullptr;
  auto* r = part ? part->GetComponent<mz::MeshRenderer>() : nullptr;
  return r ? r->sharedMaterial(0) : nullptr;
}

// The list is built once and returned by reference. The id becomes part of the courier's object
// name, so "002" gives HeroGiveBag002, and is also handed to its HeroGiveBag component.
const std::vector<Courier>& Couriers() {
  static const std::vector<Courier> all = [] {
    block_figure::Style post;
    post.skin = Color::Hex(0xC68A5E);
    post.hair = Color::Hex(0x1E1A18);
    post.top = Color::Hex(0xD62828);
    post.topTrim = Color::Hex(0xFCBF49);
    post.legs = Color::Hex(0x1D3557);
    post.shoes = Color::Hex(0x2B2D42);
    post.shoeSole = Color::Hex(0xFCBF49);
    post.extra = Color::Hex(0xFCBF49);
    post.cap = true;
    block_figure::Style skater;
    skater.skin = Color::Hex(0xF5CBA7);
    skater.hair = Color::Hex(0xB5651D);
    skater.top = Color::Hex(0x2A9D8F);
    skater.topTrim = Color::Hex(0xE9F5DB);
    skater.legs = Color::Hex(0x6D597A);
    skater.shoes = Color::Hex(0xF1FAEE);
    skater.shoeSole = Color::Hex(0x7B2CBF);
    skater.extra = Color::Hex(0xF4A261);
    skater.backpack = true;
    return std::vector<Courier>{{"002", post}, {"003", skater}};
  }();
  return all;
}

SceneObject* BuildCourier(mz::Transform* parent, const Courier& courier) {
  SceneObject* root = parent->gameObject()->scene()->CreateObject(std::string("HeroGiveBag") + courier.idHero, parent);
  SceneObject* figure = root->scene()->CreateObject("Figure", &root->transform());
  block_figure::BuildFigure(figure, courier.style);
  // Reuses an Animation that the figure may already have, so that two of them do not end up on the
  // same object.
  auto* animation = figure->GetComponent<mz::Animation>();
  if (!animation) animation = figure->AddComponent<mz::Animation>();
  animation->Play(block_figure::GetHeroClips().aniRunNormal, {.wrapMode = mz::WrapMode::kLoop});
  // The bag hangs from the right hand, held out a little so the runner can take it.
  SceneObject* hand = figure->GetChild("Hips/Spine/ArmR/ForeArmR");
  // As a child of the forearm the bag follows the arm through the running clip. If that path is
  // not found, it hangs from the figure itself.
  SceneObject* bag = BuildBagModel(hand ? &hand->transform() : &figure->transform(), "Bag");
  bag->transform().SetLocalPosition({0.12f, -0.62f, 0.1f});
  auto* give = root->AddComponent<HeroGiveBag>();
  give->idHero = courier.idHero;
  give->bagObject = bag;
  return root;
}

SceneObject* BuildDeliveryPoint(mz::Transform* parent) {
  SceneObject* point = parent->gameObject()->scene()->CreateObject("EndBag", parent);
  // The trigger spans every lane of the widest road, from the ground to above a flight's height: the
  // point stays on the track during flights, and the runner delivers passing over it too.
  auto* box = point->AddComponent<mz::BoxCollider>();
  box->SetTrigger(true);
  // A height of 42 centred at 19 reaches from y = -2 to y = 40, so the box starts a little below
  // the ground. Across the road it covers x = -13 to 13, and along the track it is 3 deep.
  box->SetCenter({0, 19, 0});
  box->SetSize({26, 42, 3});
  auto* item = point->AddComponent<ItemInformation>();
  item->typeItem = TypeItems::endBag;
  item->speedRotate = 0;

  // The models hang under one holder: the arch over the road, its banner with a parcel on it, a
  // finish line on the ground and a parcel kiosk beside the track.
  SceneObject* models = point->scene()->CreateObject("Models", &point->transform());
  mz::Transform* m = &models->transform();
  // With a single holder, meshShow refers to all the visible parts at once, while the trigger and
  // the item data stay on the parent.
  item->meshShow = models;
  const Color post = Color::Hex(0xD62828), gold = Color::Hex(0xFCBF49), white = Color::Hex(0xFFF8E7);
  const Color wood = Color::Hex(0x8D5524), dark = Color::Hex(0x22223B), glass = Color::Hex(0x9ED8F0);
  // Mirrors one side onto the other. The pillars' inner faces lie at x = 9.05 and -9.05, and the
  // 18.2 wide banner reaches 9.1 each way, so it runs slightly into them and leaves no gap.
  for (float side : {-1.0f, 1.0f}) {
    Box(m, side < 0 ? "PillarL" : "PillarR", {side * 9.5f, 4.5f, 0}, {0.9f, 9, 0.9f}, post, 0.08f);
    Box(m, side < 0 ? "CapL" : "CapR", {side * 9.5f, 9.3f, 0}, {1.3f, 0.6f, 1.3f}, gold, 0.08f);
    Box(m, side < 0 ? "FlagL" : "FlagR", {side * 9.5f + side * 0.9f, 10.6f, 0}, {1.6f, 1.0f, 0.08f}, gold, 0.02f);
    Box(m, side < 0 ? "PoleL" : "PoleR", {side * 9.5f, 10.4f, 0}, {0.12f, 2.0f, 0.12f}, white, 0.01f);
  }
  Box(m, "Banner", {0, 8.2f, 0}, {18.2f, 1.8f, 0.5f}, post, 0.1f);
  Box(m, "BannerTrimTop", {0, 9.15f, 0.05f}, {18.2f, 0.18f, 0.5f}, gold, 0.02f);
  Box(m, "BannerTrimBottom", {0, 7.25f, 0.05f}, {18.2f, 0.18f, 0.5f}, gold, 0.02f);
  // The parcel sign in the middle of the banner, facing the runner.
  Box(m, "SignParcel", {0, 8.2f, -0.35f}, {2.2f, 1.4f, 0.2f}, wood, 0.05f);
  // The sign's front face is at z = -0.45 and the tape reaches -0.495, so the tape stands out
  // instead of sharing a plane with the sign.
  Box(m, "SignTape", {0, 8.2f, -0.47f}, {0.35f, 1.42f, 0.05f}, gold, 0.01f);
  Box(m, "SignTapeCross", {0, 8.45f, -0.47f}, {2.22f, 0.3f, 0.05f}, gold, 0.01f);
  for (int i = 0; i < 8; ++i) {
    const float x = -7.0f + 2.0f * static_cast<float>(i);
    // The tiles' undersides are at y = 0.01, just clear of a surface at height 0.
    Box(m, "Line", {x, 0.04f, 0}, {1.0f, 0.06f, 1.2f}, i % 2 ? dark : white, 0.0f, mz::Primitive::kBox);
    Box(m, "LineB", {x + 1.0f, 0.04f, 0}, {1.0f, 0.06f, 1.2f}, i % 2 ? white : dark, 0.0f, mz::Primitive::kBox);
  }
  // The kiosk on the right: a red booth with a window, an awning and a stack of parcels.
  Box(m, "Kiosk", {13.5f, 1.8f, 2}, {3.2f, 3.6f, 3.2f}, post, 0.1f);
  Box(m, "KioskRoof", {13.5f, 3.85f, 2}, {3.8f, 0.5f, 3.8f}, gold, 0.08f);
  // The kiosk's wall towards the road is at x = 11.9. The pane spans 11.84 to 11.92, so it shows
  // 0.06 in front of the wall.
  Box(m, "KioskWindow", {11.88f, 2.2f, 2}, {0.08f, 1.2f, 2.0f}, glass, 0.01f);
  Box(m, "KioskAwning", {11.6f, 3.1f, 2}, {0.8f, 0.12f, 2.6f}, white, 0.02f);
  Box(m, "Parcel", {11.3f, 0.35f, 3.5f}, {0.7f, 0.7f, 0.7f}, wood, 0.04f);
  Box(m, "Parcel2", {11.4f, 0.95f, 3.5f}, {0.5f, 0.5f, 0.5f}, wood, 0.04f);
  // Slightly larger than the parcel, so the tape shows by 0.01 on each face it wraps.
  Box(m, "ParcelTape", {11.3f, 0.35f, 3.5f}, {0.72f, 0.72f, 0.12f}, gold, 0.01f);
  return point;
}

// Made on the first call and shared afterwards. Each pose starts as a copy of the running pose and
// changes only the joints listed, so an edit to `run` carries over to the others.
mz::ClipHandle TakeBagClip() {
  static const mz::ClipHandle clip = [] {
    using block_figure::Pose;
    Pose run;
    run.spine = {12, 0, 0};
    run.armL = {40, 0, -8};
    run.armR = {-40, 0, 8};
    run.foreArmL = {-60, 0, 0};
    run.foreArmR = {-60, 0, 0};
    run.legL = {-30, 0, 0};
    run.shinL = {20, 0, 0};
    run.legR = {25, 0, 0};
    run.shinR = {45, 0, 0};
    // A look over the right shoulder with the right arm out behind, palm open.
    Pose reach = run;
    reach.spine = {8, -28, 0};
    reach.head = {0, -55, 0};
    reach.armR = {55, 0, 35};
    reach.foreArmR = {-15, 0, 0};
    reach.legL = {25, 0, 0};
    reach.legR = {-30, 0, 0};
    // The bag taken: the arm swings forward with it, the head turns back to the road.
    Pose take = run;
    take.spine = {10, -10, 0};
    take.head = {0, -15, 0};
    take.armR = {-30, 0, 20};
    take.foreArmR = {-45, 0, 0};
    Pose stride = run;
    // Swapping the legs gives the opposite step, so the runner is striding again before the clip
    // ends.
    stride.legL = run.legR;
    stride.shinL = run.shinR;
    stride.legR = run.legL;
    stride.shinR = run.shinL;
    // The reach pose is keyed at both 0.35 and 0.75 s, which holds the arm out for 0.4 s. The clip
    // begins and ends in the running pose, so it joins up with the run at either end.
    return block_figure::MakeClip("Hero/aniTakeBagFree", mz::WrapMode::kOnce,
                                  {{0, run}, {0.35f, reach}, {0.75f, reach}, {1.05f, take}, {1.3f, stride}, {1.5f, run}});
  }();
  return clip;
}

namespace {

// The delivery tunes are made on a worker of their own, from their notes into clips that nothing
// else touches, so no frame of the menu or of a run carries their synthesis. Made once a process.
std::future<Modules::AudioClipList>& Making() {
  static std::future<Modules::AudioClipList> making;
  return making;
}
Modules::AudioClipList& Made() {
  static Modules::AudioClipList made;
  return made;
}

}  // namespace

// Returns at once, so calling it well before the music is needed spares DeliveryTunes the wait.
// The worker fills only its own list; the two statics are used without a lock, so call both
// functions from the same thread.
void StartDeliveryTunes() {
  // Both tests are needed: the future is valid from the start of the work until get() collects it,
  // and after that only the filled list shows that the tunes exist.
  if (Making().valid() || !Made().empty()) return;
  // The async policy forces a separate thread; a deferred task would do the synthesis inside
  // get(), on the caller's thread.
  Making() = std::async(std::launch::async, [] {
    Modules::AudioClipList tunes;
    for (mz::TuneId t : {mz::TuneId::kDeliveryDash, mz::TuneId::kDeliveryShuffle}) {
      mz::TuneRenderer r(mz::TuneOf(t));
      // Step is repeated until it reports that the tune is finished; the clip is taken only then.
      while (!r.Step(SIZE_MAX)) {
      }
      tunes.push_back(std::const_pointer_cast<mz::AudioClip>(r.clip()));
    }
    return tunes;
  });
}

// A list that is already filled is returned as it is, without any synthesis. The reference is to
// the shared list in Modules, so later changes to that list show through it.
const Modules::AudioClipList& DeliveryTunes() {
  if (Modules::audioDeliveryBag.empty()) {
    if (Made().empty()) {
      StartDeliveryTunes();
      // Blocks until the worker is done, and leaves the future invalid. The start call just before
      // guarantees a valid future even if nobody prepared the tunes earlier.
      Made() = Making().get();
    }
    // The clips also stay in Made(), so if the shared list is emptied later it is refilled from
    // there without rendering them again.
    Modules::audioDeliveryBag = Made();
  }
  return Modules::audioDeliveryBag;
}

}  // namespace bagcontent
