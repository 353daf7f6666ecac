// The power-up items in a real run: what each does to the runner, how the flights start, hand over
// and end, the world speed in the air, the secret box and the barrel, and the worn models.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/prefs/preference_store.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"
#include "game/objects/high_items_controller.h"
#include "game/objects/item_add_hero.h"
#include "game/objects/item_information.h"
#include "game/objects/trap_template.h"
#include "game/run/panel_show_use_item.h"
#include "game/run/run_ledger.h"
#include "game/runner/worn_item_models.h"
#include "game/state/task_data.h"
#include "tests/game/run/run_fixture.h"

namespace runtest {
namespace {

using mz::SceneObject;

// Starts each case from a run already in play, so the cases act on the live runner and on the
// shared state in Modules. Its helpers read the scene's objects and not the item code's own
// records, which shows up a duplicate model or panel that a flag would hide.
class PowerUpItems : public RunTest {
 protected:
  void SetUp() override {
    // A fatal assertion inside a called function returns from that function and no further. The
    // wrapper passes the failure on, so a boot that failed does not go on to Play with no page or
    // runner.
    ASSERT_NO_FATAL_FAILURE(RunTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_NO_FATAL_FAILURE(Play());
  }

  /// How many worn models of that name the runner carries.
  static int Worn(const std::string& name) {
    int n = 0;
    CountNamed(Hero().gameObject(), name, n);
    return n;
  }
  // Walks the whole tree below o, as worn models hang on bones deep in the body. It adds to n and
  // does not reset it, so the caller starts at zero. An object marked for destruction stays a
  // child until the frame ends and is left out of the count.
  static void CountNamed(SceneObject* o, const std::string& name, int& n) {
    for (int i = 0; i < o->childCount(); ++i) {
      SceneObject* c = o->GetChild(i);
      if (c->name() == name && !c->isDestroying()) ++n;
      CountNamed(c, name, n);
    }
  }
  // Looks at the direct children of the message holder. A panel on its way out may still hang
  // there, so removingPanel keeps it from counting as a second timer.
  static int Panels(TypeItems kind) {
    int n = 0;
    SceneObject* holder = Modules::containMesItems.Get();
    for (int i = 0; i < holder->childCount(); ++i)
      if (auto* p = holder->GetChild(i)->GetComponent<PanelShowUseItem>(); p && p->codeItemNow == kind && !p->removingPanel)
        ++n;
    return n;
  }
  static float ColliderWidth() { return Hero().myCollider->transform().localScale().x; }
  /// The newest message under the anchor of the barrel's and the secret box's messages.
  static std::string BoomMessage() {
    // Goes from the last child to the first, which gives the newest message as long as new ones
    // are appended. Earlier messages can still be there when the next item is used. With no live
    // message the result is an empty string.
    SceneObject* holder = Modules::containMesBoom.Get();
    for (int i = holder->childCount() - 1; i >= 0; --i)
      if (auto* t = holder->GetChild(i)->GetComponentInChildren<mz::Text>(true); t && !holder->GetChild(i)->isDestroying())
        return t->text;
    return "";
  }
};

// ---- one timer, one model -------------------------------------------------------------------------

struct Restart {
  // One kind of item and the names of the models it puts on the runner. Sneakers need two names,
  // one for each foot, and each must be found exactly once.
  TypeItems kind;
  std::vector<std::string> models;
};

TEST_F(PowerUpItems, ASecondPickUpRestartsTheTimerAndKeepsOneModel) {
  // Both values of a pair are equal, so it does not matter which one is read. Eight seconds
  // outlast the five passes of about one second each, so no timer started in this case runs out
  // before it ends.
  Modules::timeUsePower = Modules::timeUseMagnet = Modules::timeUseRocket = Modules::timeUseCable = {8, 8};
  Modules::timeUseJetBall = {8, 8};
  for (const Restart& c : {Restart{TypeItems::sneaker, {"ShoeLeft", "ShoeRight"}}, Restart{TypeItems::magnet, {"Magnet"}},
                           Restart{TypeItems::jetpack, {"Rocket"}}, Restart{TypeItems::hoverbike, {"Cable"}},
                           Restart{TypeItems::jetball, {"JetBall"}}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    Hero().RunFunctionItem(c.kind, 0, false);
    Seconds(1);
    PanelShowUseItem* first = FindItemPanel(c.kind);
    ASSERT_TRUE(first);
    // A copy, because the same panel is read again after the restart. The counter goes up with
    // time: above zero after one second, and lower than this copy two frames after the second
    // pick-up. A timer that merely ran on would fail that check.
    const int counted = first->runTimeCool;
    EXPECT_GT(counted, 0);
    Hero().RunFunctionItem(c.kind, 0, false);
    Frames(2);
    EXPECT_EQ(Panels(c.kind), 1);
    EXPECT_EQ(FindItemPanel(c.kind), first) << "the same panel, restarted";
    EXPECT_LT(first->runTimeCool, counted);
    for (const std::string& model : c.models) EXPECT_EQ(Worn(model), 1) << model;
  }
}

// ---- flights -------------------------------------------------------------------------------------

TEST_F(PowerUpItems, AJetpackDuringATrampolineBounceGivesBackTheSavedSpeedBeforeDoubling) {
  // The bounce keeps 0.9 in oldSpeedRun while the world runs at 1.2. The jetpack must put 0.9 back
  // before its factor of 2 applies, giving 1.8; doubling the bounce's speed would give 2.4, and
  // the 1.2 would outlive the bounce.
  Modules::speedGame = 0.9f;
  Hero().RunFunctionItem(TypeItems::trampoline, 0, false);
  EXPECT_TRUE(Modules::useJumper);
  EXPECT_FLOAT_EQ(Modules::speedGame, 1.2f) << "the bounce's own speed";
  EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 1);
  EXPECT_FLOAT_EQ(Hero().oldSpeedRun, 0.9f);
  EXPECT_FLOAT_EQ(ColliderWidth(), 2 * Hero().originScaleX) << "a wider strip of coins";
  Frames(10);

  Hero().RunFunctionItem(TypeItems::jetpack, 0, false);
  EXPECT_FALSE(Modules::useJumper) << "one flight at a time";
  EXPECT_TRUE(Modules::useRocket);
  EXPECT_FLOAT_EQ(Modules::speedGame, 0.9f) << "the saved speed is back";
  EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 2) << "and doubled";
  // With the speed given back, -1 stands for nothing saved, so a later end of flight has no old
  // value to restore.
  EXPECT_FLOAT_EQ(Hero().oldSpeedRun, -1);
  EXPECT_EQ(Hero().typeAniRun, TypeAniRun::runRocket);
}

// Lanes are 5 apart, so x = 10 is lane 2 and is held to lane 1, while x = 5 is lane 1 already; the
// left side mirrors this. No frame runs between the call and the checks, so the runner has to be
// placed in the lane at once and not slide there.
TEST_F(PowerUpItems, AFlightStartsInTheMiddleThreeLanesByWhereItsPickUpStood) {
  struct Case {
    float x;
    int lane;
  };
  // Lane 2 of a five-lane road stands at x = 10; the flights keep to lanes -1..1.
  for (const Case& c : {Case{10, 1}, Case{-10, -1}, Case{5, 1}, Case{-5, -1}, Case{0, 0}}) {
    SCOPED_TRACE(c.x);
    Hero().RunFunctionItem(TypeItems::hoverbike, c.x, false);
    EXPECT_EQ(Hero().numberLaneNew, c.lane);
    EXPECT_NEAR(Hero().transform()->position().x, c.lane * Hero().moveLeftRight, 1e-3f);
    EXPECT_EQ(Modules::distanceEnemy, 2) << "the chaser drops back";
  }
}

TEST_F(PowerUpItems, FlightsHandOverWithoutTheFallAndTheLastOneEndsWithIt) {
  // At the hand-over the jetpack has used half a second of its six. Its panel can therefore be
  // gone because the hoverbike closed it, and not because its time ran out.
  Modules::timeUseRocket = {6, 6};
  Modules::timeUseCable = {1, 1};
  Hero().RunFunctionItem(TypeItems::jetpack, 0, false);
  Seconds(0.5f);
  ASSERT_EQ(Worn("Rocket"), 1);

  Hero().RunFunctionItem(TypeItems::hoverbike, 0, false);
  Frames(2);
  EXPECT_FALSE(Modules::useRocket);
  EXPECT_TRUE(Modules::useCable);
  EXPECT_EQ(Worn("Rocket"), 0);
  EXPECT_EQ(Worn("Cable"), 1);
  EXPECT_EQ(Panels(TypeItems::jetpack), 0) << "the jetpack's timer is closed";
  EXPECT_NE(Hero().mesAniRunNow, TypeAniRun::fallRocket) << "no fall between the two";
  EXPECT_FALSE(Hero().checkFalling);
  EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 2);
  // The magnet has to outlast the one-second hoverbike, since the landing is expected to go back
  // to the magnet's run and not to the plain one.
  Modules::timeUseMagnet = {9, 9};
  Hero().RunFunctionItem(TypeItems::magnet, 0, false);
  EXPECT_EQ(Hero().mesAniRunNow, TypeAniRun::runCableMagnet) << "the magnet twin's clip, up there too";

  // The hoverbike's second runs out: the runner falls, and everything the flight changed goes back.
  const float took = Until([] { return !Modules::useCable; }, 4);
  // Until gives the time it waited, so a result below the limit means the condition came true. The
  // checks that follow need the moment just after the flight ended.
  ASSERT_LT(took, 4);
  // Two fields differ here on purpose: mesAniRunNow is the clip playing now, the fall, while
  // typeAniRun is already the run that follows on the ground.
  EXPECT_EQ(Hero().mesAniRunNow, TypeAniRun::fallCable);
  EXPECT_EQ(Hero().typeAniRun, TypeAniRun::runMagnet) << "on foot again, still with the magnet";
  EXPECT_EQ(Worn("Cable"), 0);
  EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 1);
  EXPECT_FLOAT_EQ(ColliderWidth(), Hero().originScaleX);
  ASSERT_TRUE(Modules::parSpeedFly);
  EXPECT_FALSE(Modules::parSpeedFly->GetComponent<mz::ParticleSystem>()->isEmitting()) << "the speed streaks stop";
  EXPECT_LT(Until([] { return Hero().IsFinishJump(); }, 5), 5) << "back on the ground";
}

// ---- the secret box and the barrel ---------------------------------------------------------------

TEST_F(PowerUpItems, TheSecretBoxAtX1LeavesExactlyOneOfFiveMultipliersForSixtySeconds) {
  const std::set<std::string> allowed = {"x30", "x50", "x80", "x100", "x150"};
  std::set<std::string> seen;
  // Forty draws make it unlikely that an outcome is missed: if the five were equally likely, one
  // would be absent about once in 1500 runs of this loop.
  for (int i = 0; i < 40; ++i) {
    // Puts the multiplier back to x1 and clears the last box's bonus, so the label shows this draw
    // alone. Without it a draw would be judged on top of the one before.
    Modules::xPointPlayer = Modules::countScoreUse = 1;
    Modules::xPointSecretBox = 0;
    Modules::UpdateXPointText();
    Hero().RunFunctionItem(TypeItems::secretBox, 0, false);
    const std::string label = Modules::textXPointPlay->text;
    EXPECT_TRUE(allowed.count(label)) << label;
    // The label is written with a plain letter x and the message with the multiplication sign, so
    // the letter is cut off first: "x30" is looked for as the sign followed by 30.
    EXPECT_NE(BoomMessage().find("\u00d7" + label.substr(1)), std::string::npos) << "the message names it: " << BoomMessage();
    seen.insert(label);
  }
  EXPECT_EQ(seen, allowed) << "all five outcomes come up";

  // Sixty seconds later the bonus is taken off again (a long jetpack flight keeps the runner safe).
  Modules::timeUseRocket = {70, 70};
  Hero().RunFunctionItem(TypeItems::jetpack, 0, false);
  const std::string label = Modules::textXPointPlay->text;
  // The two waits put the end of the bonus between 59.5 and 60.5 seconds. The loop above ran no
  // frames, so the minute starts about where the flight does, and the 70-second flight covers it.
  Seconds(59.5f);
  EXPECT_EQ(Modules::textXPointPlay->text, label);
  Seconds(1);
  EXPECT_EQ(Modules::textXPointPlay->text, "x1");
  EXPECT_EQ(Modules::xPointSecretBox, 0);
}

// The loss is a draw from 15 to 37, cut down to what the runner holds. With 20 diamonds a draw of
// 30 takes 20, so the range is 15 to 20; with 6 it is 6 whatever is drawn, and with none the
// message still comes, as "-0 diamonds".
TEST_F(PowerUpItems, ABarrelTakesFifteenToThirtySevenButNeverMoreThanTheRunHas) {
  struct Case {
    int coins;
    int minLost, maxLost;
  };
  for (const Case& c : {Case{100, 15, 37}, Case{20, 15, 20}, Case{6, 6, 6}, Case{0, 0, 0}}) {
    SCOPED_TRACE(c.coins);
    Modules::coinPlayer = c.coins;
    TaskData::countVar[0] = 50;
    // The ledger adds up the losses of the whole run, so each case compares the difference and not
    // the total.
    const int recordedBefore = RunLedger::Current().lost;
    Hero().RunFunctionItem(TypeItems::boomTNT, 0, false);
    const int lost = c.coins - Modules::coinPlayer;
    EXPECT_EQ(RunLedger::Current().lost - recordedBefore, lost) << "the run's record sees the real loss";
    EXPECT_GE(Modules::coinPlayer, 0);
    EXPECT_GE(lost, c.minLost);
    EXPECT_LE(lost, c.maxLost);
    // Starting at 50 leaves room for the largest loss, 50 - 37 = 13, so the task counter stays
    // above zero in each case.
    EXPECT_FLOAT_EQ(TaskData::countVar[0], 50.0f - static_cast<float>(lost)) << "the tasks see the real loss";
    EXPECT_EQ(BoomMessage(), "-" + std::to_string(lost) + " diamonds");
  }
}

// ---- stock pick-ups and rides ---------------------------------------------------------------------

TEST_F(PowerUpItems, StockPickUpsAddOneUpToTheirCapAndAreSavedAtOnce) {
  struct Case {
    TypeItems kind;
    int* total;
    int* cap;  // null: no cap
    const char* savedKey;  // null: not saved
  };
  int none = 1 << 30;
  // Each total starts at 2 with its cap at 3. The first pick-up reaches 3 for all kinds; the
  // second shows the cap, staying at 3 where there is one and going on to 4 where there is none.
  for (const Case& c : {Case{TypeItems::key, &Modules::totalKey, nullptr, "SaveKey"},
                        Case{TypeItems::hoverboard, &Modules::totalSkis, &Modules::maxHoverboard, "SaveSkis"},
                        Case{TypeItems::scoreBooster, &Modules::totalScoreBooster, &Modules::maxScorebooster, "SaveScoreBooster"},
                        Case{TypeItems::headStart, &Modules::totalHeadStart, &Modules::maxHeadstart, "SaveHeadStart"},
                        Case{TypeItems::mysteryBox, &Modules::totalMysteryBox, nullptr, nullptr},
                        Case{TypeItems::spinWheel, &Modules::totalWheelSpin, nullptr, "SaveSpinWheel"}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    // A kind without a cap gets a local to write to, so the loop needs no null check and the
    // game's own caps are left alone.
    int* cap = c.cap ? c.cap : &none;
    *cap = 3;
    *c.total = 2;
    // The stored text is compared for having changed and not for its content, so the check does
    // not depend on how the value is encoded.
    const std::string before = c.savedKey ? mz::PreferenceStore::Get().GetString(c.savedKey) : "";
    Hero().RunFunctionItem(c.kind, 0, false);
    EXPECT_EQ(*c.total, 3);
    Hero().RunFunctionItem(c.kind, 0, false);
    EXPECT_EQ(*c.total, c.cap ? 3 : 4) << "capped where it has a cap";
    Frames(1);
    if (c.savedKey) {
      EXPECT_NE(mz::PreferenceStore::Get().GetString(c.savedKey), before) << c.savedKey << " is written at once";
    }
  }
  // A score booster used from the stock raises the multiplier and its base at once.
  Modules::xPointPlayer = Modules::countScoreUse = 2;
  // The third argument tells use from the stock apart from a pick-up on the road: with false, in
  // the loop above, the same kind added to the stock.
  Hero().RunFunctionItem(TypeItems::scoreBooster, 0, true);
  EXPECT_EQ(Modules::xPointPlayer, 3);
  EXPECT_EQ(Modules::countScoreUse, 3);
}

TEST_F(PowerUpItems, ARidePickUpWhoseRideIsNotInTheGameSaysSoOnScreen) {
  for (TypeItems kind : {TypeItems::roadBonus, TypeItems::waterRamp, TypeItems::balloon}) {
    SCOPED_TRACE(static_cast<int>(kind));
    Hero().RunFunctionItem(kind, 0, false);
    Frames(1);
    SceneObject* cue = FindActive("MesBoardsComing");
    ASSERT_TRUE(cue);
    EXPECT_EQ(cue->GetChild("TextComing")->GetComponent<mz::Text>()->text, "This ride is coming soon!");
  }
}

TEST_F(PowerUpItems, ALandedTrapTheRunnerTouchesSnapsShutOnItsLeg) {
  SceneObject* trap = CreateTrapTemplate(scene(), nullptr, false, false);
  trap->SetActive(true);
  // Set by hand in place of a throw and a landing. The trap is then put half a unit ahead of the
  // runner, and gaining a parent is the sign that it has closed, as it is hung on the bone it
  // caught.
  trap->GetComponent<ItemInformation>()->startNow = true;
  trap->transform().SetPosition(Hero().transform()->position() + mz::Vector3{0, 0, 0.5f});
  const float took = Until([&] { return trap->transform().parent() != nullptr; }, 1);
  ASSERT_LT(took, 1) << "the runner's body met it";
  EXPECT_EQ(trap->transform().parent()->gameObject()->name(), "ShinL");
}

// ---- the air trail -------------------------------------------------------------------------------

TEST_F(PowerUpItems, TheAirTrailKeepsALaneForFifteenToTwentyNineCoinsAndCrossesHalfWay) {
  HighItemsController* trail = HighItemsController::Find();
  ASSERT_TRUE(trail);
  std::set<int> lengths;
  // The range 15 to 29 holds 15 values, and 400 draws are enough to meet them all if they are
  // about equally likely. The set is sorted, so its ends are the shortest and longest draw.
  for (int i = 0; i < 400; ++i) lengths.insert(trail->DrawLaneRun());
  EXPECT_EQ(*lengths.begin(), 15);
  EXPECT_EQ(*lengths.rbegin(), 29);
  EXPECT_EQ(lengths.size(), 15u);

  // Pieces that went with their chunk (a scene change takes the chunks) are made again.
  const size_t coinPool = trail->listCoins.size(), itemPool = trail->listItems.size();
  for (int i = 0; i < 3; ++i) mz::Destroy(trail->listCoins[static_cast<size_t>(i)].Get());
  mz::Destroy(trail->listItems[0].Get());
  // Destruction takes effect at the end of the frame. Without this step the references would still
  // find their objects and the flight would have nothing to make again.
  Frames(1);

  // A real flight: the coins as they are laid, far ahead and high up.
  Modules::timeUseRocket = {12, 12};
  Hero().RunFunctionItem(TypeItems::jetpack, 0, false);
  Frames(2);
  EXPECT_EQ(trail->listCoins.size(), coinPool);
  EXPECT_EQ(trail->listItems.size(), itemPool);
  for (const auto& ref : trail->listCoins) EXPECT_TRUE(ref.Get());
  std::vector<float> laid;
  std::set<const SceneObject*> known;
  // These are 660 frames, eleven seconds at sixty a second, which stays inside the twelve-second
  // flight.
  for (int f = 0; f < 11 * 60; ++f) {
    Frames(1);
    for (const mz::Ref<SceneObject>& ref : trail->listCoins) {
      SceneObject* c = ref.Get();
      // Takes a coin once, while it is still near the far edge where coins are laid. Coins are
      // pooled, so the same object comes back later; it leaves known when it goes inactive and
      // then counts as a new coin.
      if (!c || !c->activeInHierarchy() || known.count(c) || c->transform().position().z < trail->farMaxItems - 4) continue;
      known.insert(c);
      EXPECT_NEAR(c->transform().position().y, trail->heighItems, 0.01f);
      laid.push_back(c->transform().position().x);
    }
    // Laid coins leave the pool's watch once they are behind.
    std::erase_if(known, [](const SceneObject* c) { return !c->activeInHierarchy(); });
  }
  ASSERT_GT(laid.size(), 80u);
  // Every half-way coin (x = +-2.5) starts a lane run of 14 to 28 more coins in one lane.
  std::vector<size_t> halfWay;
  for (size_t i = 0; i < laid.size(); ++i) {
    const float x = std::fabs(laid[i]);
    EXPECT_TRUE(x < 0.01f || std::fabs(x - 2.5f) < 0.01f || std::fabs(x - 5) < 0.01f) << laid[i];
    if (std::fabs(x - 2.5f) < 0.01f) halfWay.push_back(i);
  }
  ASSERT_GE(halfWay.size(), 3u);
  // Stops before the last half-way coin, because the run after it may have been cut off when the
  // watching ended. Half-way coins at indices 20 and 40 give a run of 20, with coins 21 to 39 in
  // one lane.
  for (size_t k = 0; k + 1 < halfWay.size(); ++k) {
    const size_t run = halfWay[k + 1] - halfWay[k];
    EXPECT_GE(run, 14u);
    EXPECT_LE(run, 28u);
    const float lane = laid[halfWay[k] + 1];
    for (size_t i = halfWay[k] + 1; i < halfWay[k + 1]; ++i) EXPECT_FLOAT_EQ(laid[i], lane) << "one lane per run";
    // Dividing by 5 gives the side. Going from 0 to 5, the new lane gives 2.5 * 1 = 2.5. Going
    // from -5 to 0, the new lane has no side, so the coin before the crossing gives 2.5 * -1 =
    // -2.5.
    EXPECT_FLOAT_EQ(laid[halfWay[k]], 2.5f * (lane != 0 ? lane / 5 : laid[halfWay[k] - 1] / 5))
        << "half way between the lanes it joins";
  }
}

// The flight flags are set directly and no frame runs in this case, so the game's update cannot
// change them between the draws.
TEST_F(PowerUpItems, TrailPowerUpsFollowTheirRules) {
  HighItemsController* trail = HighItemsController::Find();
  ASSERT_TRUE(trail);
  auto kinds = [](const std::vector<SceneObject*>& found) {
    std::multiset<TypeItems> out;
    for (SceneObject* o : found) out.insert(o->GetComponent<ItemInformation>()->typeItem);
    return out;
  };
  // Flying: never a flight.
  Modules::useRocket = true;
  // Allowed on purpose, so that a missing hoverbike is due to the flight and not to the tunnel
  // rule tested further down.
  Modules::allowUseHoverbike = true;
  for (int i = 0; i < 20; ++i) {
    const auto k = kinds(trail->Candidates());
    EXPECT_EQ(k.count(TypeItems::jetpack) + k.count(TypeItems::hoverbike) + k.count(TypeItems::jetball), 0u);
  }
  // On a trampoline: each flight kind about half the time, the hoverbike only where it is allowed.
  Modules::useRocket = false;
  Modules::useJumper = true;
  int jetpacks = 0, hoverbikes = 0;
  constexpr int kDraws = 400;
  for (int i = 0; i < kDraws; ++i) jetpacks += static_cast<int>(kinds(trail->Candidates()).count(TypeItems::jetpack));
  // Expects 200 with a margin of 50. For an even chance over 400 draws the standard deviation is
  // 10, so a chance failure is very unlikely.
  EXPECT_NEAR(jetpacks, kDraws / 2, kDraws / 8);
  Modules::allowUseHoverbike = false;
  for (int i = 0; i < kDraws; ++i) hoverbikes += static_cast<int>(kinds(trail->Candidates()).count(TypeItems::hoverbike));
  EXPECT_EQ(hoverbikes, 0) << "no hoverbike in a tunnel";

  // Two items need two candidates: with one idle power-up left none is placed.
  for (size_t i = 1; i < trail->listItems.size(); ++i) trail->listItems[i]->SetActive(true);
  trail->listItems[0]->SetActive(false);
  // A magnet is not a flight, so the even chance above does not apply to it and the outcome rests
  // on the number of idle items. The other items are made active first because an active one
  // counts as in use.
  trail->listItems[0]->GetComponent<ItemInformation>()->typeItem = TypeItems::magnet;
  trail->PlacePowerUps();  // on a trampoline: always two
  EXPECT_FALSE(trail->listItems[0]->activeSelf());
  // With two, both come, in the lanes the trail is not in.
  trail->listItems[1]->SetActive(false);
  trail->listItems[1]->GetComponent<ItemInformation>()->typeItem = TypeItems::xpoint;
  trail->indexLane = 0;
  trail->PlacePowerUps();
  ASSERT_TRUE(trail->listItems[0]->activeSelf());
  ASSERT_TRUE(trail->listItems[1]->activeSelf());
  // A set does not care which item took which lane, and two items in the same lane would leave one
  // value and fail. With the trail in the middle, the free lanes stand at -5 and 5.
  std::set<float> xs = {trail->listItems[0]->transform().position().x, trail->listItems[1]->transform().position().x};
  EXPECT_EQ(xs, (std::set<float>{-5, 5}));
}

// ---- worn models ---------------------------------------------------------------------------------

TEST_F(PowerUpItems, EveryWornModelFitsBothBodyTypesOnItsBone) {
  for (const char* name : WornItemNames()) {
    const ItemAddHero* fit = WornItemTemplate(&scene(), name);
    ASSERT_TRUE(fit) << name;
    for (const char* body : {"001", "002"}) {
      SCOPED_TRACE(std::string(name) + " on " + body);
      // The fitting depends on the body type, and the bone it names is what the parent check below
      // is measured against.
      const SetupItemBody* setup = fit->FittingFor(body);
      ASSERT_TRUE(setup);
      SceneObject* worn = Modules::SetModelUseItem(Hero().transform(), body, fit, name);
      ASSERT_TRUE(worn);
      EXPECT_EQ(worn->transform().parent()->gameObject()->name(), setup->nameBoneAdd) << "on its bone";
      EXPECT_TRUE(worn->activeInHierarchy());
      EXPECT_GT(worn->childCount(), 1) << "a model of its own";
      // The next body uses the same model name on the same runner, so the model is taken off
      // before the next fitting.
      Modules::RemoveModelUseItem(Hero().transform(), name);
    }
  }
}

}  // namespace
}  // namespace runtest
