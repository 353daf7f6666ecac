// Traps: the drop, the landing on ground and on water, the two ways a touch ends, and the penalty.
#include <string>

#include "engine/anim/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/text.h"
#include "game/objects/destroy_trap.h"
#include "game/objects/item_information.h"
#include "game/objects/trap_controller.h"
#include "game/objects/trap_template.h"
#include "objects_fixture.h"

namespace objectstest {
namespace {

using mz::SceneObject;
using mz::Vector3;

/// An item that notes its pass, so a landing can be seen to restart the trap as a pickup.
class CountingItem : public ItemInformation {
  MZ_COMPONENT(CountingItem)
 public:
  int passes = 0;
  // Does not call the base pass, so a landing leaves only the count and no other effect of
  // ItemInformation.
  void CallStart() override { ++passes; }
};

// Traps start under `holder_` and land on slabs that belong to the chunk, which lets the tests
// tell by the parent whether a trap has landed, clamped on or stayed where it was.
class TrapTest : public ObjectsTest {
 protected:
  void SetUp() override {
    ObjectsTest::SetUp();
    Modules::statusGame = StatusGame::play;  // traps are dropped during a run
    holder_ = scene().CreateObject("ContainTraps");
  }

  /// A solid slab whose top is at `top`, on a chunk; tagged like water when `water`.
  SceneObject* MakeSurface(float top, bool water) {
    SceneObject* slab = scene().CreateObject(water ? "Water" : "Ground", &chunk_->transform());
    // The box is 1 high and centred on the object, so its centre goes half a unit under the wanted
    // top: a top of -1 puts it at -1.5.
    slab->transform().SetLocalPosition({0, top - 0.5f, 0});
    if (water) slab->SetTag("WaterSurface");
    slab->AddComponent<mz::BoxCollider>()->SetSize({30, 1, 30});
    return slab;
  }

  // The two flags choose how a touch ends and whether the trap reacts to water. Tests that skip
  // SetTrapDrop activate the trap themselves, since the drop is what normally turns it on.
  TrapController* MakeTrap(bool explodes, bool floats) {
    SceneObject* t = CreateTrapTemplate(scene(), &holder_->transform(), explodes, floats);
    return t->GetComponent<TrapController>();
  }

  SceneObject* holder_ = nullptr;
};

// Follows one drop in two looks: after 6 frames it is still falling and has grown from a tenth of
// its size, and 120 frames later it rests at full size.
TEST_F(TrapTest, DroppedTrapFallsGrowingAndLandsBelowTheSurfaceOnItsChunk) {
  MakeSurface(0, false);
  TrapController* trap = MakeTrap(false, false);
  trap->SetTrapDrop({0, 4, 0}, holder_);
  EXPECT_TRUE(trap->mesDrop);
  EXPECT_TRUE(trap->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(trap->transform()->localScale().x, 0.1f);
  RunFrames(6);
  // Stops here if the trap has already landed, because the checks that follow describe a fall in
  // progress.
  ASSERT_TRUE(trap->mesDrop);
  float y = trap->transform()->position().y;
  EXPECT_LT(y, 4);
  EXPECT_GT(trap->transform()->localScale().x, 0.1f);
  EXPECT_LE(trap->transform()->localScale().x, 1.0f);
  RunFrames(120);
  EXPECT_FALSE(trap->mesDrop);
  // A landed trap sits 0.3 below the top of what it hit: -0.3 on ground at 0, and -1.3 on the
  // water at -1 used further down.
  EXPECT_NEAR(trap->transform()->position().y, -0.3f, 1e-4);
  EXPECT_EQ(trap->transform()->parent(), &chunk_->transform()) << "it rides on with the chunk";
  EXPECT_FLOAT_EQ(trap->transform()->localScale().y, 1.0f);
}

// The trap is put together by hand instead of from the template, so that the item beside it is the
// counting one. Exactly one pass is expected: none would leave the pickup unstarted, and a second
// would mean that landing is handled twice.
TEST_F(TrapTest, LandingRestartsTheTrapAsAPickup) {
  MakeSurface(0, false);
  SceneObject* t = scene().CreateObject("Trap", &holder_->transform());
  auto* trap = t->AddComponent<TrapController>();
  auto* item = t->AddComponent<CountingItem>();
  trap->speedDrop = 20;
  trap->SetTrapDrop({2, 1, 10}, holder_);
  RunFrames(30);
  EXPECT_FALSE(trap->mesDrop);
  EXPECT_EQ(item->passes, 1);
}

// The float animation and the splash belong to the landing, not to the drop. Two frames in, the
// animator is still in Idle and the effect is off; both change once the water is reached.
TEST_F(TrapTest, TrapDroppedOverWaterFloatsAndSplashes) {
  MakeSurface(-1, true);
  TrapController* trap = MakeTrap(true, true);
  trap->SetTrapDrop({0, 3, 0}, holder_);
  RunFrames(2);
  EXPECT_EQ(trap->aniFloat->currentStateName(), "Idle");
  EXPECT_FALSE(trap->effectFloat->activeSelf());
  RunFrames(150);
  ASSERT_FALSE(trap->mesDrop);
  EXPECT_NEAR(trap->transform()->position().y, -1.3f, 1e-4);
  EXPECT_EQ(trap->aniFloat->currentStateName(), "Float");
  EXPECT_TRUE(trap->effectFloat->activeSelf());
}

// No surface exists here, so only the depth limit can end the fall. At 60 a second, 30 frames
// bring the trap about 30 down, within the limit; the next 30 bring it to about 60, past it.
TEST_F(TrapTest, TrapThatNeverLandsIsGivenUpFiftyBelowItsHolder) {
  TrapController* trap = MakeTrap(false, false);
  trap->speedDrop = 60;
  trap->SetTrapDrop({0, 0, 0}, holder_);
  RunFrames(30);
  EXPECT_TRUE(trap->gameObject()->activeSelf()) << "30 below: still falling";
  RunFrames(30);
  EXPECT_FALSE(trap->gameObject()->activeSelf());
  EXPECT_LT(trap->transform()->localPosition().y, TrapController::kLostHeight);
}

// A touch on a closing trap runs in two stages: it moves onto the bone at once, and only when
// Close has played out is it hidden and the coins taken.
TEST_F(TrapTest, ClosingTrapClampsOnTheBoneAndCostsCoinsWhenItsAnimationEnds) {
  Modules::coinPlayer = 100;
  SceneObject* bone = scene().CreateObject("FootL", &runner_->transform());
  bone->transform().SetLocalPosition({0.3f, 0.2f, 0});
  TrapController* trap = MakeTrap(false, false);
  trap->gameObject()->SetActive(true);
  trap->transform()->SetPosition({0, 0, 6});
  RunFrames(1);
  trap->SetTrapPlay(bone);
  EXPECT_EQ(trap->transform()->parent(), &bone->transform());
  EXPECT_EQ(trap->transform()->localPosition(), Vector3::zero());
  EXPECT_EQ(Modules::coinPlayer, 100) << "the penalty waits for the end of the closing";
  RunFrames(3);
  EXPECT_EQ(trap->myAni->currentStateName(), "Close");
  RunFrames(60);
  EXPECT_FALSE(trap->gameObject()->activeSelf());
  // The penalty is random, from 10 to 29 coins, so starting from 100 the result is checked as a
  // range of 71 to 90.
  EXPECT_GE(Modules::coinPlayer, 100 - 29);
  EXPECT_LE(Modules::coinPlayer, 100 - 10);
  // The hidden trap is still a child of the bone, so the explosion makes it at least two.
  EXPECT_GE(bone->childCount(), 2) << "the explosion goes beside the trap, on the bone";
}

// No frame runs between the touch and the checks: hiding the trap and taking the coins both happen
// inside SetTrapPlay.
TEST_F(TrapTest, ExplodingTrapCostsCoinsAtOnce) {
  Modules::coinPlayer = 100;
  TrapController* trap = MakeTrap(true, false);
  trap->gameObject()->SetActive(true);
  trap->transform()->SetPosition({5, 0, 3});
  trap->SetTrapPlay(runner_);
  EXPECT_FALSE(trap->gameObject()->activeSelf());
  EXPECT_GE(Modules::coinPlayer, 71);
  EXPECT_LE(Modules::coinPlayer, 90);
  EXPECT_EQ(trap->transform()->parent(), &holder_->transform()) << "an exploding trap never clamps on";
}

// The two counters treat the same 25 differently. The purse of 10 stops at 0 instead of reaching
// -15, while the task counter goes from 30 to 5 and the message names the full 25.
TEST_F(TrapTest, PenaltyKeepsCoinsAtZeroButReportsTheWholeDeduction) {
  SceneObject* label = scene().CreateObject("TextCoinPlay");
  Modules::textCoinPlay = label->AddComponent<mz::Text>();
  SceneObject* boom = scene().CreateObject("ContainMesBoom");
  SceneObject* templ = scene().CreateObject("MesDiamondDeduction");
  scene().CreateObject("Number", &templ->transform())->AddComponent<mz::Text>();
  // The template is inactive, so the message placed in the container has to be switched on
  // separately; the check on `shown` covers that.
  templ->SetActive(false);
  Modules::containMesBoom = boom;
  Modules::mesDiamondDeduction = templ;

  Modules::coinPlayer = 10;
  TaskData::countVar[0] = 30;
  Modules::useRocket = true;
  Modules::ExploTrapBoom(25);
  EXPECT_EQ(Modules::coinPlayer, 0);
  EXPECT_EQ(Modules::textCoinPlay->text, "0");
  EXPECT_FLOAT_EQ(TaskData::countVar[0], 5) << "the coin task loses all 25";
  ASSERT_EQ(boom->childCount(), 1);
  SceneObject* shown = boom->GetChild(0);
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_EQ(shown->GetChild("Number")->GetComponent<mz::Text>()->text, "-25 diamonds");
}

}  // namespace
}  // namespace objectstest
