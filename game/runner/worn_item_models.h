#pragma once
// The worn models of the power-ups, built from boxes and spheres: an inactive template per scene,
// copied onto the runner's bones with the fitting of its body type ("001" the standard figure,
// "002" the broad one).
//
//   "ShoeLeft", "ShoeRight"  winged jump shoes over the feet (shins)
//   "Cable"                  the hoverbike under the feet (hips)
//   "JetBall"                a glass ball with a jet ring around the whole runner (hips)
//   "Rocket"                 a twin-tank jetpack on the back (spine); the collection's jetpack,
//                            when the runner has one, replaces it
//
//   const ItemAddHero* shoes = WornItemTemplate(scene, "ShoeLeft");
#include <span>
#include <string>

namespace mz {
class Scene;
}
class ItemAddHero;

/// The template of a worn model in `scene`, built on first use; null for a name without one.
const ItemAddHero* WornItemTemplate(mz::Scene* scene, const std::string& name);
/// The names WornItemTemplate builds.
std::span<const char* const> WornItemNames();
