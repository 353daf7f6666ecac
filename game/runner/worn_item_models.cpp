/*
 * Builds the models the runner wears during power-ups out of primitive shapes and keeps one
 * inactive template of each per scene. WornItemTemplate looks the name up in RecipeFor's table,
 * runs that recipe's build function, which adds its pieces through Part, and attaches an
 * ItemAddHero carrying the fittings for both body types. The result is remembered under its scene
 * and name, so later calls return the same object. A new model needs a build function, an entry in
 * the table and its name in kNames; nothing checks that the last two agree.
 */
#include "game/runner/worn_item_models.h"

#include <map>

#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/objects/item_add_hero.h"

using mz::Color;
using mz::SceneObject;
using mz::Vector3;

namespace {

constexpr const char* kNames[] = {"ShoeLeft", "ShoeRight", "Cable", "JetBall", "Rocket"};

// Adds one piece as a child of `parent`, so position and angles are in the model's own space. A
// plain opaque piece only sets its renderer's colour; a glowing or see-through one gets a material
// of its own.
void Part(SceneObject* parent, const char* name, mz::Primitive shape, Vector3 at, Vector3 size, Color color,
          Vector3 euler = {}, bool glow = false) {
  SceneObject* o = parent->scene()->CreateObject(name, &parent->transform());
  o->transform().SetLocalPosition(at);
  o->transform().SetLocalEulerAngles(euler);
  auto* r = o->AddComponent<mz::MeshRenderer>();
  mz::MeshRecipe recipe;
  recipe.shape = shape;
  recipe.size = size;
  if (shape == mz::Primitive::kChamferBox) recipe.bevel = 0.02f;
  recipe.segments = 10;
  r->SetMesh(recipe);
  if (glow || color.a < 1) {
    auto m = std::make_shared<mz::Material>(color.a < 1 ? mz::Shader::kTransparent : mz::Shader::kLit, color);
    // The emission is half the piece's colour: gold 0xFFC300 is about (1, 0.76, 0) and gives off
    // (0.5, 0.38, 0).
    if (glow) m->SetColor("_Emission", Color(color.r * 0.5f, color.g * 0.5f, color.b * 0.5f, 1));
    r->SetSharedMaterial(0, m);
  } else {
    r->SetColor(color);
  }
}

// A white high-top with a gold wing on the outer side, worn over the figure's own shoe.
void Shoe(SceneObject* root, float outward) {
  const Color white = Color::Hex(0xF8F9FA), green = Color::Hex(0x2DC653), gold = Color::Hex(0xFFC300);
  Part(root, "Upper", mz::Primitive::kChamferBox, {0, 0, 0.04f}, {0.38f, 0.22f, 0.52f}, white);
  Part(root, "Sole", mz::Primitive::kChamferBox, {0, -0.12f, 0.04f}, {0.4f, 0.07f, 0.56f}, green, {}, true);
  // `outward` is -1 for the left shoe and 1 for the right, which mirrors the wing. On the right it
  // spans x 0.22 to 0.26 and so clears the upper, whose side is at 0.19.
  Part(root, "Wing", mz::Primitive::kChamferBox, {outward * 0.24f, 0.1f, -0.08f}, {0.04f, 0.2f, 0.34f}, gold,
       {-25, 0, 0}, true);
  Part(root, "Feather", mz::Primitive::kChamferBox, {outward * 0.24f, 0.2f, -0.2f}, {0.04f, 0.14f, 0.22f}, gold,
       {-40, 0, 0}, true);
}

// A low deck on two glowing pods, a stubby fin behind.
void Hoverbike(SceneObject* root) {
  const Color body = Color::Hex(0x1D3557), trim = Color::Hex(0xF1FAEE), jet = Color::Hex(0x48CAE4);
  Part(root, "Deck", mz::Primitive::kChamferBox, {0, 0, 0.1f}, {0.9f, 0.16f, 1.9f}, body);
  Part(root, "Nose", mz::Primitive::kChamferBox, {0, 0.08f, 1.0f}, {0.6f, 0.2f, 0.4f}, trim);
  for (float x : {-0.45f, 0.45f})
    Part(root, "Pod", mz::Primitive::kCylinder, {x, -0.12f, 0.1f}, {0.3f, 1.6f, 0.3f}, jet, {90, 0, 0}, true);
  Part(root, "Fin", mz::Primitive::kChamferBox, {0, 0.25f, -0.8f}, {0.08f, 0.4f, 0.4f}, trim);
}

// A clear ball with a ring of jets round its equator.
void JetBall(SceneObject* root) {
  Color glass = Color::Hex(0x90E0EF);
  glass.a = 0.35f;
  Part(root, "Ball", mz::Primitive::kSphere, {0, 0, 0}, {2.4f, 2.4f, 2.4f}, glass);
  Part(root, "Ring", mz::Primitive::kCylinder, {0, 0, 0}, {2.6f, 0.18f, 2.6f}, Color::Hex(0xFB8500), {}, true);
  for (float x : {-0.7f, 0.7f})
    Part(root, "Jet", mz::Primitive::kCylinder, {x, -0.2f, -1.2f}, {0.35f, 0.5f, 0.35f}, Color::Hex(0xFFB703),
         {90, 0, 0}, true);
}

// Two red tanks with flame nozzles, strapped on the back.
void Jetpack(SceneObject* root) {
  const Color tank = Color::Hex(0xD62828), metal = Color::Hex(0xADB5BD), flame = Color::Hex(0xFFB703);
  for (float x : {-0.16f, 0.16f}) {
    // The pieces overlap so that no gap shows: the tank reaches down to -0.3, the nozzle spans
    // -0.43 to -0.29 and the flame starts at -0.39.
    Part(root, "Tank", mz::Primitive::kCylinder, {x, 0, 0}, {0.26f, 0.6f, 0.26f}, tank);
    Part(root, "Cap", mz::Primitive::kSphere, {x, 0.3f, 0}, {0.26f, 0.2f, 0.26f}, metal);
    Part(root, "Nozzle", mz::Primitive::kCylinder, {x, -0.36f, 0}, {0.18f, 0.14f, 0.18f}, metal);
    Part(root, "Flame", mz::Primitive::kSphere, {x, -0.52f, 0}, {0.16f, 0.26f, 0.16f}, flame, {}, true);
  }
  Part(root, "Strap", mz::Primitive::kChamferBox, {0, 0.05f, 0.12f}, {0.5f, 0.1f, 0.06f}, metal);
}

struct Recipe {
  void (*build)(SceneObject*);
  SetupItemBody narrow, broad;
};

// Returns a pointer into a static table that is filled on the first call and not changed after, so
// it stays valid. The lambdas capture nothing, which lets them serve as plain function pointers.
const Recipe* RecipeFor(const std::string& name) {
  // The broad body's shins and hips sit a little further out and its back further behind.
  static const std::map<std::string, Recipe> recipes = {
      {"ShoeLeft", {[](SceneObject* r) { Shoe(r, -1); },
                    {"001", "ShinL", {0, -0.36f, 0.07f}, {}, {1, 1, 1}},
                    {"002", "ShinL", {-0.02f, -0.36f, 0.07f}, {}, {1.1f, 1, 1.05f}}}},
      {"ShoeRight", {[](SceneObject* r) { Shoe(r, 1); },
                     {"001", "ShinR", {0, -0.36f, 0.07f}, {}, {1, 1, 1}},
                     {"002", "ShinR", {0.02f, -0.36f, 0.07f}, {}, {1.1f, 1, 1.05f}}}},
      {"Cable", {Hoverbike, {"001", "Hips", {0, -1.05f, 0}, {}, {1, 1, 1}},
                 {"002", "Hips", {0, -1.05f, 0}, {}, {1.2f, 1, 1.1f}}}},
      {"JetBall", {JetBall, {"001", "Hips", {0, 0, 0}, {}, {1, 1, 1}},
                   {"002", "Hips", {0, 0, 0}, {}, {1.15f, 1.1f, 1.15f}}}},
      {"Rocket", {Jetpack, {"001", "Spine", {0, 0.38f, -0.34f}, {}, {1, 1, 1}},
                  {"002", "Spine", {0, 0.38f, -0.38f}, {}, {1.15f, 1.05f, 1.1f}}}},
  };
  auto it = recipes.find(name);
  return it == recipes.end() ? nullptr : &it->second;
}

}  // namespace

std::span<const char* const> WornItemNames() { return kNames; }

const ItemAddHero* WornItemTemplate(mz::Scene* scene, const std::string& name) {
  const Recipe* recipe = RecipeFor(name);
  // Comes before the cache is touched, so an unknown name or a null scene leaves no empty entry
  // behind.
  if (!scene || !recipe) return nullptr;
  // One template per scene and name; a template gone with its scene is built again.
  static std::map<std::pair<const mz::Scene*, std::string>, mz::Ref<ItemAddHero>> made;
  // The first use inserts an empty Ref that is filled in place below. The scene pointer serves
  // only as a key here and is not followed.
  mz::Ref<ItemAddHero>& slot = made[{scene, name}];
  if (ItemAddHero* t = slot.Get()) return t;
  SceneObject* root = scene->CreateObject("Item" + name);
  // Switched off before the pieces are added, so the template itself does not appear in the scene.
  root->SetActive(false);
  recipe->build(root);
  auto* fit = root->AddComponent<ItemAddHero>();
  fit->setupItem = {recipe->narrow, recipe->broad};
  slot = fit;
  return fit;
}
