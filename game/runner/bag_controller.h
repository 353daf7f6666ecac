#pragma once
// Bag deliveries. Every so often another character runs up behind the runner and hands it a bag;
// the runner carries it a while, the track then clears for a final stretch, and a delivery point
// stands across the road: running through it delivers the bag for a prize of diamonds.
//
//   cooldown --(timeCoolNow)--> takeBag --(timeTake)--> runPlay --(timePlayNow)--> endBag
//      ^                           |                                                  |
//      |   7 s back (SetBackCooldown) when a jump or ride item is in use      (timeEnd)|
//      +---------------------------+                                                  v
//      +------------------ ResetBag (the bag is delivered) <------------------- nothing
//
// Every phase length is seconds at world speed 1: at speedGameNow 1.5 a cooldown of 60 lasts 40 s.
// While the world stands still (speedGameNow <= 0) the clocks hold where they are. The widget on the
// run screen shows the ring filling during the cooldown and the hand-over (a lock instead of the bag
// while an item pauses it), then the distance left to carry, in " Km".
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector.h"
#include "game/state/modules_types.h"

namespace mz {
class Image;
class Text;
class Transform;
}  // namespace mz

enum class StateBag { nothing = 0, cooldown = 1, takeBag = 2, runPlay = 3, endBag = 4 };

/// On a bag model: the colours a bag can have (names of registered materials).
class BagAddHero : public mz::Component {
  MZ_COMPONENT(BagAddHero)

 public:
  std::vector<std::string> listMater;

  /// Gives the bag's body one of the colours, each as likely; returns it (null without colours).
  Modules::MaterialRef RandomMaterial();
  void Visit(mz::FieldVisitor& v) override;
};

class BagController : public mz::Component {
  MZ_COMPONENT(BagController)

 public:
  float timeCool = 60;                 // cooldown before a delivery, seconds at speed 1
  float timeCoolNow = 60;              // of this cycle
  float timeTake = 15;                 // from the end of the cooldown to the hand-over
  mz::Vector2 timePlay{100, 200};      // bounds of the carrying time
  float timePlayNow = 30;              // of this cycle
  float timeEnd = 10;                  // the final stretch to the delivery point
  mz::Ref<mz::Image> coolImg;          // the ring
  mz::Ref<mz::SceneObject> endBag;     // the delivery point template (a pickup of kind endBag)
  std::vector<mz::Ref<mz::SceneObject>> listHeroGiveBag;  // who can hand the bag over (templates)
  mz::Ref<mz::Text> textLeftKm;        // its parent group shows while a bag is carried
  StateBag stateBag = StateBag::cooldown;
  float runCool = 0, runTake = 0, runPlay = 0, runEnd = 0;  // time spent in each phase
  float runBag = 0;                    // time counted on the ring
  float runKm = 0;                     // time carried so far
  mz::Ref<mz::SceneObject> iconBag, iconLock;
  bool lockCool = false;               // the lock is shown

  /// Starts a new cycle at its cooldown with a carrying time drawn from timePlay.
  void ResetBag();
  /// ResetBag with these cooldown and carrying times.
  void SetCooldown(float timeCoolNew, float timePlayNew);
  /// A jump or ride item is in use (or the run is over): the cooldown pauses, a hand-over is off.
  static bool CheckUseSpecialItem();
  /// Back to the cooldown, 7 seconds short of its end.
  void SetBackCooldown();

  /// The hand-over characters whose hero is not the one in use.
  std::vector<mz::SceneObject*> HandOverCandidates() const;

  void OnEnable() override;
  void Update() override;
  void Visit(mz::FieldVisitor& v) override;

  /// The widget in play, or null.
  static BagController* Find();
  /// Builds the widget (ring, icons, distance label) under `parent` with its hand-over characters
  /// and delivery point as sleeping templates beside it.
  static BagController* Build(mz::Transform* parent);

 private:
  /// Phase step; false when the cycle stopped for this frame.
  void StepPhase(float dt, float speed);
  void StartCarrying();
  void MakeDeliveryPoint();
  void ShowDeliveryText();
  void ShowIcons(bool locked);
  void ShowDistance(bool on);
  void ShowHiddenGroup();
  mz::Ref<mz::SceneObject> hiddenGroup_;  // hidden while the delivery text plays
  mz::Ref<mz::SceneObject> deliveryPoint_;  // the last delivery point made
};

/// On each hand-over character: it runs up to the runner from behind, hands over its bag, and runs
/// back out of sight.
class HeroGiveBag : public mz::Component {
  MZ_COMPONENT(HeroGiveBag)

 public:
  std::string idHero = "001";          // the hero it shows
  mz::Ref<mz::SceneObject> bagObject;  // the bag in its hand (with a BagAddHero)
  float speedRunStart = 7;
  float speedRunEnd = 10;
  float distanceMax = 1.5f;            // hand-over distance
  float farToDeactive = -7;            // it is gone once back here
  float speedNow = 0;
  bool startGive = false;
  bool runForward = true;              // until it gave the bag or gave up
  mz::Ref<BagController> bagController;

  void CallStart(BagController* bagControll);
  void Update() override;
  void Visit(mz::FieldVisitor& v) override;

 private:
  void TurnBack();
};
