/*
 * Builds traps from primitives in code. CreateTrapTemplate makes one inactive object of one of two
 * kinds, mine or jaws, optionally floating, and wires the references that TrapController and
 * DestroyTrap use later. The two animation controllers are looked up in AnimLibrary by name and
 * built only when absent, so traps share them. Trigger names, the end event and the child names in
 * the clips are plain strings, so a rename on one side must be repeated on the other.
 */
#include "game/objects/trap_template.h"

#include <memory>
#include <string>

#include "engine/anim/anim_library.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/objects/destroy_after_time.h"
#include "game/objects/destroy_trap.h"
#include "game/objects/item_information.h"
#include "game/objects/trap_controller.h"

using namespace mz;

namespace {

constexpr float kJawOpen = 62;  // degrees each jaw leans out while the trap waits

MeshRenderer* Shape(SceneObject* o, Primitive shape, Vector3 size, Vector3 offset, Color color, int segments = 0) {
  auto* r = o->AddComponent<MeshRenderer>();
  MeshRecipe recipe;
  recipe.shape = shape;
  recipe.size = size;
  recipe.offset = offset;
  recipe.segments = segments;
  r->SetMesh(recipe);
  r->SetColor(color);
  return r;
}

ControllerHandle ClosingController() {
  if (ControllerHandle c = AnimLibrary::FindController("TrapClose")) return c;
  auto close = std::make_shared<AnimationClip>("TrapCloseJaws", WrapMode::kOnce);
  // Both jaws swing from 62 degrees to 4 in 0.18 s, with opposite signs because they face each
  // other. The first key repeats the pose the jaws are built in, so the snap starts without a
  // jump.
  close->Rotation("Jaws/JawL").Key(0.0f, Vector3(0, 0, kJawOpen)).Key(0.18f, Vector3(0, 0, 4));
  close->Rotation("Jaws/JawR").Key(0.0f, Vector3(0, 0, -kJawOpen)).Key(0.18f, Vector3(0, 0, -4));
  // Starts at the 0.1 scale that SetTrapPlay sets, reaches 0.45 as the jaws meet, then holds until
  // 0.5 s. The last key lengthens the clip, keeping the shut trap in view for 0.32 s before the
  // end event.
  close->Scale("").Key(0.0f, Vector3(0.1f, 0.1f, 0.1f)).Key(0.18f, Vector3(0.45f, 0.45f, 0.45f)).Key(0.5f, Vector3(0.45f, 0.45f, 0.45f));
  auto controller = std::make_shared<AnimatorController>("TrapClose");
  controller->AddState("Idle");
  // DestroyTrap compares this exact name; with another one the shut trap would neither explode nor
  // cost coins.
  controller->AddState("Close", close).endEvent = "DestroyMyTrap";
  controller->AddTransition("Idle", "TriPlay", "Close");
  AnimLibrary::AddControllerIfAbsent(controller);
  return controller;
}

ControllerHandle FloatingController() {
  if (ControllerHandle c = AnimLibrary::FindController("TrapFloat")) return c;
  auto bob = std::make_shared<AnimationClip>("TrapFloatBob", WrapMode::kLoop);
  // First and last keys are equal, so the 1.6 s loop has no seam.
  bob->Position("").Key(0.0f, Vector3(0, 0, 0)).Key(0.8f, Vector3(0, 0.18f, 0)).Key(1.6f, Vector3(0, 0, 0)).Smooth();
  bob->Rotation("").Key(0.0f, Vector3(0, 0, -6)).Key(0.8f, Vector3(0, 0, 6)).Key(1.6f, Vector3(0, 0, -6)).Smooth();
  auto controller = std::make_shared<AnimatorController>("TrapFloat");
  controller->AddState("Idle");
  controller->AddState("Float", bob);
  controller->AddTransition(std::string(kAnyState), "TriPlay", "Float");
  // Any state may be left, so a trap dropped again returns to Idle even while bobbing.
  controller->AddTransition(std::string(kAnyState), "TriIdle", "Idle");
  AnimLibrary::AddControllerIfAbsent(controller);
  return controller;
}

}  // namespace

SceneObject* CreateTrapExplosion(Scene& scene, Transform* parent) {
  SceneObject* boom = scene.CreateObject("TrapExplosion", parent);
  auto* fire = boom->AddComponent<ParticleSystem>();
  fire->looping = false;
  fire->duration = 0.1f;
  fire->rateOverTime = 0;
  fire->burstCount = 36;
  fire->lifetime = {0.35f, 0.7f};
  fire->startSpeed = {4, 9};
  fire->startSize = {0.6f, 1.1f};
  fire->endSize = 0.2f;
  fire->startColor = Color::Hex(0xffd23f);
  fire->endColor = Color(0.9f, 0.2f, 0.05f, 0);
  fire->gravity = 0.4f;
  fire->shape = ParticleShape::kSphere;
  fire->additive = true;
  // Particles are emitted within 0.1 s and live at most 0.7 s, so they are gone before the object
  // is removed at 1.2 s.
  boom->AddComponent<DestroyAfterTime>()->timeDestroy = 1.2f;
  boom->SetActive(false);
  return boom;
}

SceneObject* CreateTrapTemplate(Scene& scene, Transform* parent, bool exploNow, bool floats) {
  SceneObject* trap = scene.CreateObject(exploNow ? "TrapMine" : "TrapJaws", parent);
  // The bobbing animates this child, leaving the root's position to TrapController.
  SceneObject* body = floats ? scene.CreateObject("Float", &trap->transform()) : trap;
  auto* controller = trap->AddComponent<TrapController>();
  controller->exploNow = exploNow;
  controller->effectDestroy = CreateTrapExplosion(scene, &trap->transform());

  if (exploNow) {
    Shape(body, Primitive::kCylinder, {1.8f, 0.7f, 1.8f}, {0, 0.35f, 0}, Color::Hex(0xd62828), 14);
    Shape(scene.CreateObject("Cap", &body->transform()), Primitive::kCylinder, {0.9f, 0.25f, 0.9f}, {0, 0.82f, 0},
          Color::Hex(0x2b2d42), 10);
    SceneObject* lamp = scene.CreateObject("Lamp", &body->transform());
    Shape(lamp, Primitive::kSphere, {0.35f, 0.35f, 0.35f}, {0, 1.02f, 0}, Color::Hex(0xffe066), 8);
  } else {
    Shape(body, Primitive::kCylinder, {2.4f, 0.12f, 2.4f}, {0, 0.06f, 0}, Color::Hex(0x495057), 16);
    SceneObject* jaws = scene.CreateObject("Jaws", &body->transform());
    jaws->transform().SetLocalPosition({0, 0.12f, 0});
    for (int side : {-1, 1}) {
      SceneObject* jaw = scene.CreateObject(side < 0 ? "JawL" : "JawR", &jaws->transform());
      jaw->transform().SetLocalEulerAngles({0, 0, side < 0 ? kJawOpen : -kJawOpen});
      // Half the thickness, 0.07, and half the height, 0.4, put the hinge at the inner bottom
      // edge, so the jaw turns about its foot.
      Shape(jaw, Primitive::kBox, {0.14f, 0.8f, 1.9f}, {side * 0.07f, 0.4f, 0}, Color::Hex(0xadb5bd));
      // Teeth along the top edge of each jaw.
      for (int t = -2; t <= 2; ++t) {
        SceneObject* tooth = scene.CreateObject("Tooth", &jaw->transform());
        // The factor 0.36 spreads the five teeth from -0.72 to 0.72, inside the jaw's length of
        // 1.9.
        Shape(tooth, Primitive::kCone, {0.16f, 0.22f, 0.16f}, {side * 0.07f, 0.9f, t * 0.36f}, Color::Hex(0xe9ecef), 4);
      }
    }
    auto* closing = trap->AddComponent<Animator>();
    closing->SetController(ClosingController());
    controller->myAni = closing;
    auto* destroy = trap->AddComponent<DestroyTrap>();
    destroy->effectDestroy = controller->effectDestroy;
    destroy->parentTrap = trap;
  }
  if (floats) {
    auto* floating = body->AddComponent<Animator>();
    floating->SetController(FloatingController());
    controller->aniFloat = floating;
    SceneObject* splash = scene.CreateObject("Splash", &trap->transform());
    auto* drops = splash->AddComponent<ParticleSystem>();
    drops->looping = false;
    drops->duration = 0.1f;
    drops->rateOverTime = 0;
    drops->burstCount = 24;
    drops->lifetime = {0.4f, 0.8f};
    drops->startSpeed = {3, 6};
    drops->startSize = {0.25f, 0.45f};
    drops->startColor = Color::Hex(0xbdf0ff);
    drops->endColor = Color(1, 1, 1, 0);
    drops->gravity = 1;
    drops->shapeAngle = 35;
    controller->effectFloat = splash;
    splash->SetActive(false);
  }
  auto* box = trap->AddComponent<BoxCollider>();
  // The landing ray in TrapController::Update ignores triggers, so a falling trap does not catch
  // on its own box or on that of another trap built here.
  box->SetTrigger(true);
  box->SetCenter({0, 0.5f, 0});
  box->SetSize({2.0f, 1.0f, 2.0f});
  auto* item = trap->AddComponent<ItemInformation>();
  item->typeItem = TypeItems::trap;
  item->pointFllow = trap;
  item->meshShow = body;
  trap->SetActive(false);
  return trap;
}
