/*
 * Dresses a renderer as the pick-up of a given kind. ApplyPickupModel searches a fixed table for
 * the kind, fetches the mesh and the glowing material by name from the render resources, and makes
 * the two plain materials itself.
 */
#include "game/objects/pickup_models.h"

#include <cstdint>
#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_resources.h"

namespace {

struct PickupLook {
  TypeItems kind;
  const char* mesh;
  uint32_t body, second;
  const char* glow;  // a glowing material of the track's
};

// One row per kind, searched from the top. For example, magnet gives the mesh PickMagnet, body
// 0xe63946, second colour 0xdde3ea and the material GlowRed. A kind without a row makes
// ApplyPickupModel return false.
constexpr PickupLook kLooks[] = {
    {TypeItems::sneaker, "PickSneaker", 0xf8f9fa, 0x2dc653, "GlowGreen"},
    {TypeItems::magnet, "PickMagnet", 0xe63946, 0xdde3ea, "GlowRed"},
    {TypeItems::jetpack, "PickJetpack", 0xf77f00, 0xadb5bd, "GlowOrange"},
    {TypeItems::xpoint, "PickXPoint", 0x7b2cbf, 0xffffff, "GlowPurple"},
    {TypeItems::doubleCoin, "PickDoubleCoin", 0xff4fd8, 0xffffff, "CoinGem"},
    {TypeItems::hoverbike, "PickHoverbike", 0x1d3557, 0xf1faee, "GlowBlue"},
    {TypeItems::jetball, "PickJetBall", 0x90e0ef, 0xfb8500, "GlowOrange"},
    {TypeItems::mysteryBox, "PickMysteryBox", 0x7b2cbf, 0xffd23f, "CoinGem"},
    {TypeItems::secretBox, "PickSecretBox", 0x22223b, 0x22223b, "GlowPurple"},
    {TypeItems::spinWheel, "PickSpinWheel", 0xffbe0b, 0xe63946, "GlowRed"},
    {TypeItems::scoreBooster, "PickScoreBooster", 0x3a0ca3, 0x3a0ca3, "GlowGreen"},
    {TypeItems::headStart, "PickHeadStart", 0x0077b6, 0xe63946, "GlowOrange"},
    {TypeItems::hoverboard, "PickHoverboard", 0xff006e, 0xffd23f, "CoinGem"},
    {TypeItems::balloon, "PickBalloon", 0xef476f, 0x8b5e34, "GlowRed"},
    {TypeItems::missions, "TokenMission", 0x2a9d8f, 0x2a9d8f, "CoinGem"},
};

// Makes a new lit material at each call, so plain colours are not shared between pick-ups.
mz::MaterialPtr Plain(uint32_t rgb) { return std::make_shared<mz::Material>(mz::Shader::kLit, mz::Color::Hex(rgb)); }

}  // namespace

bool ApplyPickupModel(mz::MeshRenderer* renderer, TypeItems kind) {
  if (!renderer) return false;
  for (const PickupLook& look : kLooks) {
    if (look.kind != kind) continue;
    mz::MeshPtr mesh = mz::RenderResources::FindMesh(look.mesh);
    // Returns before anything is set, so the renderer keeps its old look when the mesh is not
    // found.
    if (!mesh) return false;
    renderer->SetMesh(mesh);
    mz::MaterialPtr glow = mz::RenderResources::FindMaterial(look.glow);
    // The order of the list is the order of the material slots: main, second, glow. A glow
    // material that is not found is replaced by the body colour, so the third slot is still
    // filled.
    renderer->SetSharedMaterials({Plain(look.body), Plain(look.second), glow ? glow : Plain(look.body)});
    return true;
  }
  return false;
}
