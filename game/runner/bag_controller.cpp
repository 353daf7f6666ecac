/*
 * Steps a bag delivery through its phases once a frame, keeps the run-screen widget in step with
 * it, and moves the character who brings the bag. Update first lets StepPhase advance the clock of
 * the current phase and then draws the ring or the distance for the resulting state. At the
 * hand-over StartCarrying copies a courier template, and from then on HeroGiveBag moves itself and
 * can send the cycle back through SetBackCooldown. MakeDeliveryPoint ends the cycle, which then
 * rests until ResetBag. Modules holds the state shared with the rest of the run, such as the items
 * in use and the useTakeBag flag.
 */
#include "game/runner/bag_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/anim/animation.h"
#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_resources.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rising_text.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/objects/item_information.h"
#include "game/runner/bag_content.h"
#include "game/runner/block_figure.h"
#include "game/runner/hero_controller.h"
#include "game/state/debug_controller.h"
#include "game/state/modules.h"
#include "game/track/terrain_information.h"

using mz::SceneObject;
using mz::Vector3;

namespace {

// The one slot behind Find(). OnEnable writes it, so the controller enabled last is the one found.
mz::Ref<BagController>& Current() {
  static mz::Ref<BagController> current;
  return current;
}

// A hand-over that finds a jump or ride item in use goes back this far on the cooldown clock.
constexpr float kGoBackSeconds = 7;

}  // namespace

// ---- the bag model -----------------------------------------------------------------------------

Modules::MaterialRef BagAddHero::RandomMaterial() {
  // Leaves before the draw, since an empty list has no valid index.
  if (listMater.empty()) return nullptr;
  // The index is used without a further check, so it relies on Range leaving out its upper bound:
  // five colours give 0 to 4.
  const int i = mz::Random::Range(0, static_cast<int>(listMater.size()));
  Modules::MaterialRef m = mz::RenderResources::FindMaterial(listMater[static_cast<size_t>(i)]);
  bagcontent::PaintBag(gameObject(), m);
  return m;
}

void BagAddHero::Visit(mz::FieldVisitor& v) { v("listMater", listMater); }

// ---- the delivery cycle ------------------------------------------------------------------------

BagController* BagController::Find() {
  // A controller already marked for destruction counts as absent, even while the reference still
  // reaches it.
  BagController* c = Current().Get();
  return c && !c->isDestroying() ? c : nullptr;
}

void BagController::OnEnable() {
  Current() = this;
  // A new cycle on a new run: a delivery point left from the last one goes with it.
  if (SceneObject* old = deliveryPoint_.Get()) mz::Destroy(old);
  ResetBag();
}

// Clears every clock and draws a new carrying time, from 100 to 200 seconds at speed 1 with the
// default bounds. The distance group is hidden because no bag is carried during a cooldown.
void BagController::ResetBag() {
  timeCoolNow = timeCool;
  timePlayNow = mz::Random::Range(timePlay.x, timePlay.y);
  runBag = runCool = 0;
  runTake = runPlay = runEnd = runKm = 0;
  stateBag = StateBag::cooldown;
  ShowDistance(false);
}

// ResetBag has to come first: it sets both times itself and would overwrite the ones passed in.
void BagController::SetCooldown(float timeCoolNew, float timePlayNew) {
  ResetBag();
  timePlayNow = timePlayNew;
  timeCoolNow = timeCoolNew;
}

bool BagController::CheckUseSpecialItem() {
  return Modules::useJumper || Modules::useRocket || Modules::useCable || Modules::useJetBall || Modules::useBoat ||
         Modules::statusGame == StatusGame::over;
}

// Takes 7 real seconds off both clocks, whatever the world speed. At speed 1 a cooldown that ended
// at 60 resumes at 53, so it runs 7 s more and then the whole takeBag phase again. The clamp
// matters at high speeds, where a whole cooldown can be shorter than 7 s. It also works after
// StartCarrying, because that leaves runCool and runBag untouched.
void BagController::SetBackCooldown() {
  stateBag = StateBag::cooldown;
  runCool = std::max(0.0f, runCool - kGoBackSeconds);
  runBag = std::max(0.0f, runBag - kGoBackSeconds);
  runTake = 0;
  Modules::useTakeBag = false;
  ShowDistance(false);
}

// Returns the templates themselves, not copies, so the caller has to instantiate its pick. Empty
// references and entries without a HeroGiveBag are skipped, and the result may be empty.
std::vector<SceneObject*> BagController::HandOverCandidates() const {
  std::vector<SceneObject*> out;
  for (const mz::Ref<SceneObject>& o : listHeroGiveBag) {
    if (!o) continue;
    const auto* give = o->GetComponent<HeroGiveBag>();
    if (give && give->idHero != Modules::codeHeroUse) out.push_back(o.Get());
  }
  return out;
}

void BagController::Update() {
  // During the guide or outside play nothing advances and the lock is shown. Testing lockCool
  // first avoids switching the icons again on every such frame.
  if (Modules::gameGuide == "YES" || Modules::statusGame != StatusGame::play) {
    if (!lockCool) ShowIcons(true);
    return;
  }
  // Phase lengths are divided by the world speed; a world standing still holds every clock (and the
  // ring and the distance with them) instead of dividing by zero.
  const float speed = Modules::speedGameNow;
  if (speed <= 0) return;
  const float dt = mz::Time::deltaTime;
  StepPhase(dt, speed);

  switch (stateBag) {
    case StateBag::cooldown:
    case StateBag::takeBag: {
      const bool paused = CheckUseSpecialItem();
      // The ring's clock stops while an item is in use, in both phases, whereas runTake in
      // StepPhase goes on counting.
      if (!paused) runBag += dt;
      ShowIcons(paused);
      // The ring spans the cooldown and the hand-over wait together: at speed 1 that is 60 + 15 =
      // 75 s, so a runBag of 30 fills 0.4 of it. The clamp covers a rising speed, which can shrink
      // the span below the time already counted.
      if (mz::Image* ring = coolImg.Get())
        ring->fillAmount = std::clamp(runBag / ((timeCoolNow + timeTake) / speed), 0.0f, 1.0f);
      break;
    }
    case StateBag::runPlay:
    case StateBag::endBag: {
      ShowIcons(false);
      // Counts through both carrying phases without a reset between them, so the distance falls
      // steadily across the change to endBag.
      runKm += dt;
      if (mz::Text* label = textLeftKm.Get()) {
        // Ten remaining seconds show as one unit: with timePlayNow 100, timeEnd 10, speed 1 and 30
        // s carried, (110 - 30) / 10 gives "8.0 Km".
        const float left = std::max(0.0f, ((timePlayNow + timeEnd) / speed - runKm) / 10);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(left));
        label->text = std::string(buf) + " Km";
      }
      break;
    }
    case StateBag::nothing:
      break;
  }
}

// Makes at most one phase change a call, and each phase's clock is set to zero on entry or by
// ResetBag. Limits are worked out again from the current speed every frame, so a speed change in
// mid-phase moves the end of that phase.
void BagController::StepPhase(float dt, float speed) {
  switch (stateBag) {
    case StateBag::cooldown:
      if (!CheckUseSpecialItem()) runCool += dt;
      // Half-way through, the delivery tunes start being made: ready long before the hand-over.
      if (runCool >= timeCoolNow / speed / 2) bagcontent::StartDeliveryTunes();
      if (runCool >= timeCoolNow / speed) {
        stateBag = StateBag::takeBag;
        runTake = 0;
        DebugController::Log("finish cooldown");
      }
      break;
    case StateBag::takeBag:
      // This clock runs even with an item in use; the item is only looked at when the wait is
      // over, and then sends the cycle back.
      runTake += dt;
      if (runTake < timeTake / speed) break;
      if (CheckUseSpecialItem()) {
        SetBackCooldown();
        break;
      }
      StartCarrying();
      break;
    case StateBag::runPlay:
      runPlay += dt;
      if (runPlay >= timePlayNow / speed) {
        stateBag = StateBag::endBag;
        runEnd = 0;
        Modules::useTakeBag = true;  // chunks laid from now on carry only the delivery point
        DebugController::Log("finish delivery");
      }
      break;
    case StateBag::endBag:
      runEnd += dt;
      if (runEnd >= timeEnd / speed) {
        // StepPhase has no way out of this state, so the cycle rests until something like ResetBag
        // starts it again.
        stateBag = StateBag::nothing;
        runBag = runCool = 0;
        Modules::useTakeBag = false;
        ShowDistance(false);
        MakeDeliveryPoint();
      }
      break;
    case StateBag::nothing:
      break;
  }
}

// The carrying phase starts when the courier sets off, not when the bag changes hands. If the
// courier gives up on the way, its SetBackCooldown takes the state back from runPlay.
void BagController::StartCarrying() {
  // Only someone other than the hero in use hands a bag over; with nobody to do it the cycle goes
  // back as if an item were in the way.
  const std::vector<SceneObject*> candidates = HandOverCandidates();
  HeroController* hero = HeroController::MainHero();
  if (candidates.empty() || !hero) {
    SetBackCooldown();
    return;
  }
  stateBag = StateBag::runPlay;
  runPlay = runKm = 0;
  Modules::useTakeBag = false;
  ShowDistance(true);
  if (mz::Image* ring = coolImg.Get()) ring->fillAmount = 1;
  DebugController::Log("effect give bag");

  const SceneObject* pick = candidates[static_cast<size_t>(mz::Random::Range(0, static_cast<int>(candidates.size())))];
  // Starts 10 behind the runner. With the default speed of 7 and hand-over distance of 1.5 the
  // courier has 8.5 to cover, about 1.2 s.
  const Vector3 at = hero->transform()->position() + Vector3{0, 0, -10};
  // The characters run in the runner's space (it stands still while the track moves), so they
  // hang at the top of the scene rather than on a chunk.
  SceneObject* giver = mz::Instantiate(pick, at, mz::Quaternion::identity());
  giver->SetActive(true);
  if (auto* give = giver->GetComponent<HeroGiveBag>()) give->CallStart(this);
  Modules::distanceEnemy = 2;
  ShowDeliveryText();
}

void BagController::MakeDeliveryPoint() {
  const SceneObject* point = endBag.Get();
  if (!point) return;
  // Looks straight up from far below the road at z = 100, where the point will stand, to learn
  // which chunk lies there.
  auto hit = mz::Physics::Raycast({0, -100, 100}, {0, 1, 0});
  if (!hit || !hit->transform) return;
  // The point rides with the chunk the ray found, as everything laid on the track does.
  mz::Transform* holder = &hit->transform->gameObject()->transform();
  // Climbs from the collider to the nearest ancestor with a TerrainInformation. If there is none,
  // the object that was hit stays the holder.
  for (mz::Transform* t = holder; t; t = t->parent())
    if (t->gameObject()->GetComponent<TerrainInformation>()) {
      holder = t;
      break;
    }
  // A point missed on an earlier cycle (passed and hidden, still on its chunk) goes first.
  if (SceneObject* old = deliveryPoint_.Get()) mz::Destroy(old);
  SceneObject* made = mz::Instantiate(point, {0, 0, 100}, mz::Quaternion::identity());
  deliveryPoint_ = made;
  made->transform().SetParent(holder, true);
  made->SetActive(true);
  if (auto* item = made->GetComponent<ItemInformation>()) item->CallStart();
  DebugController::Log("effect end bag");
}

void BagController::ShowDeliveryText() {
  SceneObject* parent = Modules::parentTextEffect.Get();
  const int language = Modules::indexLanguage;
  // The language is an index into textDelivery, so it is checked at both ends before use.
  if (!parent || language < 0 || language >= static_cast<int>(Modules::textDelivery.size())) return;
  const SceneObject* original = Modules::textDelivery[static_cast<size_t>(language)].Get();
  if (!original) return;
  // Clears out earlier text effects. Counting upwards like this relies on Destroy not taking
  // children out of the list at once.
  for (int i = 0; i < parent->childCount(); ++i) mz::Destroy(parent->GetChild(i));
  SceneObject* effect = mz::Instantiate(original, &parent->transform());
  effect->SetActive(true);
  // The group that makes way for text effects comes back when the text has gone.
  if (SceneObject* hides = Modules::parentShowHide.Get()) {
    hides->SetActive(false);
    const auto* rise = effect->GetComponent<mz::RisingText>();
    // Without a RisingText to give the duration, the group comes back after 2 seconds.
    const float shown = rise ? rise->duration : 2.0f;
    hiddenGroup_ = hides;
    // A timer left from an earlier text would bring the group back in the middle of this one.
    CancelInvoke(&BagController::ShowHiddenGroup);
    Invoke(&BagController::ShowHiddenGroup, shown);
  }
}

void BagController::ShowHiddenGroup() {
  if (SceneObject* h = hiddenGroup_.Get()) h->SetActive(true);
  hiddenGroup_ = {};
}

// Shows exactly one of the two icons and records which, for the test at the top of Update.
void BagController::ShowIcons(bool locked) {
  lockCool = locked;
  if (SceneObject* b = iconBag.Get()) b->SetActive(!locked);
  if (SceneObject* l = iconLock.Get()) l->SetActive(locked);
}

// Switches the label's parent, so the background pill goes and comes with the number.
void BagController::ShowDistance(bool on) {
  if (mz::Text* label = textLeftKm.Get())
    if (mz::Transform* group = label->transform()->parent()) group->gameObject()->SetActive(on);
}

void BagController::Visit(mz::FieldVisitor& v) {
  v("timeCool", timeCool);
  v("timeCoolNow", timeCoolNow);
  v("timeTake", timeTake);
  v("timePlay", timePlay);
  v("timePlayNow", timePlayNow);
  v("timeEnd", timeEnd);
  v("coolImg", coolImg);
  v("endBag", endBag);
  v("listHeroGiveBag", listHeroGiveBag);
  v("textLeftKm", textLeftKm);
  v("stateBag", stateBag);
  v("runCool", runCool);
  v("runTake", runTake);
  v("runPlay", runPlay);
  v("runEnd", runEnd);
  v("runBag", runBag);
  v("runKm", runKm);
  v("iconBag", iconBag);
  v("iconLock", iconLock);
  v("lockCool", lockCool);
}

// ---- the hand-over character -------------------------------------------------------------------

void HeroGiveBag::CallStart(BagController* bagControll) {
  bagController = bagControll;
  if (SceneObject* bag = bagObject.Get()) {
    bag->SetActive(true);
    if (auto* colours = bag->GetComponent<BagAddHero>()) colours->RandomMaterial();
  }
  // Update does nothing until this is set, so an instantiated courier stays put until CallStart.
  startGive = true;
  runForward = true;
  speedNow = speedRunStart;
  transform()->SetEulerAngles({0, 0, 0});
  if (auto* animation = gameObject()->GetComponentInChildren<mz::Animation>())
    animation->Play(block_figure::GetHeroClips().aniRunNormal, {.speed = 1.6f, .wrapMode = mz::WrapMode::kLoop});
}

// Serves both endings, the bag given and the attempt given up; the courier turns round and leaves
// at its return speed.
void HeroGiveBag::TurnBack() {
  runForward = false;
  speedNow = speedRunEnd;
  transform()->SetEulerAngles({0, 180, 0});
}

// Each frame picks a target, the runner on the way in or the far point on the way out, and takes
// one step towards it. The courier destroys itself at the end of the way out.
void HeroGiveBag::Update() {
  if (!startGive) return;
  HeroController* hero = HeroController::MainHero();
  Vector3 target{0, 0, farToDeactive};
  if (runForward) {
    // An item picked up during the approach, or a missing runner, calls the hand-over off: the
    // courier leaves with its bag and the controller returns to its cooldown.
    if (BagController::CheckUseSpecialItem() || !hero) {
      TurnBack();
      if (BagController* c = bagController.Get()) c->SetBackCooldown();
    } else {
      // Read again every frame, so the courier follows a runner who changes lanes.
      target = hero->transform()->position();
      if (Vector3::Distance(transform()->position(), target) <= distanceMax) {
        SceneObject* bag = bagObject.Get();
        const Modules::MaterialRef colour = bag ? bagcontent::BagMaterialOf(bag) : nullptr;
        if (bag) bag->SetActive(false);
        hero->SetTakeBag(colour);
        TurnBack();
      }
    }
  }
  // A separate test rather than an else, so a courier that turned back just above heads away in
  // the same frame.
  if (!runForward) {
    target = {0, 0, farToDeactive};
    // The margin of 1 removes it at z = -6 with the default -7. The test belongs to the way back
    // only: with the runner at z = 0 the courier starts at -10, already past that limit.
    if (transform()->position().z <= farToDeactive + 1) {
      startGive = false;
      mz::Destroy(gameObject());
      return;
    }
  }
  const Vector3 p = transform()->position();
  const Vector3 to = target - p;
  const float step = speedNow * mz::Time::deltaTime;
  const float d = to.Magnitude();
  // Lands on the target instead of overshooting when the step covers what is left. That branch
  // also takes a distance of zero, which would otherwise be a divisor.
  transform()->SetPosition(d <= step ? target : p + to * (step / d));
}

void HeroGiveBag::Visit(mz::FieldVisitor& v) {
  v("idHero", idHero);
  v("bagObject", bagObject);
  v("speedRunStart", speedRunStart);
  v("speedRunEnd", speedRunEnd);
  v("distanceMax", distanceMax);
  v("farToDeactive", farToDeactive);
  v("speedNow", speedNow);
  v("startGive", startGive);
  v("runForward", runForward);
  v("bagController", bagController);
}

// ---- the widget ----------------------------------------------------------------------------------

BagController* BagController::Build(mz::Transform* parent) {
  using mz::Color;
  using mz::Image;
  using mz::SpriteFactory;
  using mz::UiFactory;
  mz::RectTransform* root = UiFactory::CreateRect("PanelDeliveryBag", parent);
  root->SetAnchored({0, 1}, {12, -82}, {200, 64});
  SceneObject* widget = root->gameObject();
  widget->SetActive(false);  // wakes with every reference filled in
  mz::Transform* w = root->transform();

  // Adds one centred picture to a holder. These are decoration, so they take no raycasts and leave
  // touches to what lies beneath.
  auto piece = [](mz::Transform* at, const char* name, std::shared_ptr<mz::Sprite> sprite, Color c, mz::Vector2 pos,
                  mz::Vector2 size) {
    Image* img = UiFactory::CreateImage(name, at, std::move(sprite), c);
    img->rectTransform()->SetAnchored({0.5f, 0.5f}, pos, size);
    img->raycastTarget = false;
    return img;
  };
  mz::RectTransform* ringHolder = UiFactory::CreateRect("Ring", w);
  ringHolder->SetAnchored({0, 0.5f}, {0, 0}, {64, 64});
  mz::Transform* r = ringHolder->transform();
  piece(r, "Disc", SpriteFactory::Circle(128), Color(0.08f, 0.1f, 0.18f, 0.7f), {0, 0}, {64, 64});
  piece(r, "RingBack", SpriteFactory::Ring(128, 14), Color(1, 1, 1, 0.25f), {0, 0}, {64, 64});
  Image* ring = piece(r, "CoolImg", SpriteFactory::Ring(128, 14), Color::Hex(0xFFB703), {0, 0}, {64, 64});
  ring->type = Image::Type::kFilled;
  ring->fillMethod = Image::FillMethod::kRadial360;
  ring->fillOrigin = 2;
  ring->fillAmount = 0;

  // The bag: a parcel bag with its handle; the lock: a padlock.
  mz::RectTransform* bagIcon = UiFactory::CreateRect("IconBag", r);
  bagIcon->SetAnchored({0.5f, 0.5f}, {0, 0}, {40, 40});
  piece(bagIcon->transform(), "Handle", SpriteFactory::Ring(64, 12), Color::Hex(0x5C3A1E), {0, 9}, {18, 18});
  piece(bagIcon->transform(), "Body", SpriteFactory::RoundedRect(8), Color::Hex(0xE07A2E), {0, -4}, {30, 22});
  piece(bagIcon->transform(), "Band", SpriteFactory::RoundedRect(4), Color::Hex(0xFFF1C9), {0, -4}, {30, 5});
  mz::RectTransform* lockIcon = UiFactory::CreateRect("IconLock", r);
  lockIcon->SetAnchored({0.5f, 0.5f}, {0, 0}, {40, 40});
  piece(lockIcon->transform(), "Shackle", SpriteFactory::Ring(64, 12), Color::Hex(0xC9CED6), {0, 7}, {20, 22});
  piece(lockIcon->transform(), "Body", SpriteFactory::RoundedRect(6), Color::Hex(0x8D96A3), {0, -5}, {26, 20});
  piece(lockIcon->transform(), "Hole", SpriteFactory::Circle(32), Color::Hex(0x2B2F36), {0, -5}, {6, 6});
  // Matches the initial lockCool of false.
  lockIcon->gameObject()->SetActive(false);

  Image* pill = UiFactory::CreateImage("GroupLeftKm", w, SpriteFactory::RoundedRect(20), Color(0.08f, 0.1f, 0.18f, 0.7f));
  pill->rectTransform()->SetAnchored({0, 0.5f}, {70, 0}, {124, 40});
  pill->raycastTarget = false;
  mz::Text* km = UiFactory::CreateText("TextLeftKm", pill->transform(), "0.0 Km", nullptr, 24, Color::white());
  km->rectTransform()->Stretch();
  km->horizontalOverflow = mz::HorizontalWrapMode::kOverflow;
  pill->gameObject()->SetActive(false);

  auto* bag = widget->AddComponent<BagController>();
  bag->coolImg = ring;
  bag->iconBag = bagIcon->gameObject();
  bag->iconLock = lockIcon->gameObject();
  bag->textLeftKm = km;

  // The templates sleep beside the widget's scene root: they are copied into the world.
  mz::Scene& scene = *widget->scene();
  SceneObject* templates = scene.CreateObject("DeliveryTemplates");
  // The inactive holder keeps all the templates under it asleep. Copies are made elsewhere and
  // switched on one by one.
  templates->SetActive(false);
  for (const bagcontent::Courier& c : bagcontent::Couriers())
    bag->listHeroGiveBag.push_back(bagcontent::BuildCourier(&templates->transform(), c));
  bag->endBag = bagcontent::BuildDeliveryPoint(&templates->transform());
  // Enabling runs OnEnable, which publishes this controller and resets the cycle; ResetBag already
  // needs the label set above to hide its group.
  widget->SetActive(true);
  return bag;
}
