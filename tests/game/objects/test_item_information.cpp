// A pickup's pass: whether it is shown at all, and which pickups hide their coins until revealed.
#include "game/objects/item_information.h"
#include "game/objects/item_time_use.h"
#include "tests/game/objects/objects_fixture.h"

namespace objectstest {
namespace {

using mz::SceneObject;

// Shared setup for the pickup tests: each pickup hangs under the fixture's `chunk_`, so its local
// z is its distance from the runner, negative once it is behind.
class ItemPass : public ObjectsTest {
 protected:
  /// A pickup of `kind` `z` ahead, with a model as its first child.
  ItemInformation* MakePickup(TypeItems kind, float z) {
    SceneObject* o = scene().CreateObject("Pickup", &chunk_->transform());
    o->transform().SetLocalPosition({0, 1, z});
    // The model has to be the first child, because the tests read it back with GetChild(0) to tell
    // a revealed pickup from a waiting one.
    SceneObject* model = scene().CreateObject("Model", &o->transform());
    auto* item = o->AddComponent<ItemInformation>();
    item->typeItem = kind;
    item->meshShow = model;
    return item;
  }
};

// Each row sets the global state, runs one pass by hand and reads the result. The same coin at 30
// ahead is shown in a run and hidden in the menu, while at 90 the menu shows it too, so both state
// and distance decide. A key in a run skips the wait for the reveal that a coin goes through.
TEST_F(ItemPass, ThePassHidesWhatTheRunnerMustNotMeetAndKeepsCoinsForTheirReveal) {
  struct Case {
    const char* name;
    StatusGame status;
    const char* guide;
    TypeItems kind;
    float z;
    bool shown;         // the pickup takes part in the pass
    bool waitsReveal;   // its children hidden until it comes near
  } cases[] = {
      {"a run's coin", StatusGame::play, "NO", TypeItems::coin, 30, true, true},
      {"a run's key shows its model at once", StatusGame::play, "NO", TypeItems::key, 30, true, false},
      {"menu: the stretch before the runner stays clear", StatusGame::menu, "NO", TypeItems::coin, 30, false, false},
      {"menu: beyond the clear stretch", StatusGame::menu, "NO", TypeItems::coin, 90, true, true},
      {"menu: behind the runner, before the camera", StatusGame::menu, "NO", TypeItems::coin, -4, false, false},
      {"the intro", StatusGame::start, "NO", TypeItems::coin, 60, false, false},
      {"game over", StatusGame::over, "NO", TypeItems::coin, 120, false, false},
      {"tutorial: no coins", StatusGame::play, "YES", TypeItems::coin, 30, false, false},
      {"tutorial: traps stay", StatusGame::play, "YES", TypeItems::trap, 30, true, false},
      {"no missions in play: no token", StatusGame::play, "NO", TypeItems::missions, 30, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Modules::statusGame = c.status;
    Modules::gameGuide = c.guide;
    ItemInformation* item = MakePickup(c.kind, c.z);
    // No frame runs between this call and the checks, so they see what the pass itself left,
    // before an update could reveal the model.
    item->CallStart();
    EXPECT_EQ(item->gameObject()->activeSelf(), c.shown);
    EXPECT_EQ(item->startNow, c.shown);
    // A hidden pickup has no reveal to compare, so `waitsReveal` is ignored in rows where `shown`
    // is false.
    if (c.shown) {
      EXPECT_EQ(item->checkShowItems, c.waitsReveal);
      EXPECT_EQ(item->gameObject()->GetChild(0)->activeSelf(), !c.waitsReveal);
    }
    mz::Destroy(item->gameObject());
    // The frame lets the destruction take effect before the next row builds its own pickup on the
    // same chunk.
    RunFrames(1);
  }
}

// Two rules in one test. While `useRocket` is set, two coins at the same spot differ only by
// `heightItem`, and only the high one stays. Then, with the flight over, a barrel left behind is
// hidden and adds one to its task counter.
TEST_F(ItemPass, FlightsKeepOnlyHighPickupsAndAPassedBarrelCountsAsDodged) {
  Modules::statusGame = StatusGame::play;
  Modules::useRocket = true;
  ItemInformation* low = MakePickup(TypeItems::coin, 30);
  ItemInformation* high = MakePickup(TypeItems::coin, 30);
  high->heightItem = true;
  low->CallStart();
  high->CallStart();
  EXPECT_FALSE(low->gameObject()->activeSelf());
  EXPECT_TRUE(high->gameObject()->activeSelf());
  RunFrames(1);
  EXPECT_TRUE(high->gameObject()->GetChild(0)->activeSelf()) << "revealed to the flying runner";

  Modules::useRocket = false;
  // Task counters are static, so they start from their initial values here and are put back at the
  // end; otherwise a count could leak between tests.
  TaskData::ResetToInitialValues();
  TaskData::pageTask = 3;  // the page of the first barrel-dodging task
  ItemInformation* barrel = MakePickup(TypeItems::boomTNT, -9.5f);
  barrel->CallStart();
  // The pass runs with the barrel at -9.5, and only afterwards is it set one unit further back.
  // The hiding and the count therefore come from the next frame's update, not from CallStart.
  barrel->transform()->SetLocalPosition({0, 1, -10.5f});
  RunFrames(1);
  EXPECT_FALSE(barrel->gameObject()->activeSelf()) << "passed: hidden";
  EXPECT_FLOAT_EQ(TaskData::countVar[37], 1);
  TaskData::ResetToInitialValues();
}

// A negative `speedMove` brings the pickup towards the runner. In 0.3 s at 10 a second it covers 3
// units, from 52 to 49; had the boosted speed of 2 been used, it would stand at 46.
TEST_F(ItemPass, AMovingPickupComesAtTheBaseSpeedAndPlaysItsSoundOnceWhenNear) {
  Modules::statusGame = StatusGame::play;
  Modules::speedGame = 1;
  Modules::speedGameNow = 2;  // a boost of the world does not hurry it
  ItemInformation* item = MakePickup(TypeItems::key, 52);
  item->speedMove = -0.2f;
  item->CallStart();
  RunFrames(6, 0.05f);  // 0.3 s at 0.2 x 1 x 50 = 10 a second
  EXPECT_NEAR(item->transform()->position().z, 49, 1e-3);
  EXPECT_TRUE(item->playedAudio);
}

// The window is a base plus the level's share on both ends. A magnet at level 5 gives 5 + 5 x 3 =
// 20 and 10 + 15 = 25; a jetball at level 5 gains only 5 x 1.5 = 7.5, hence 12.5 and 17.5.
TEST(ItemTimeUse, EachLevelAddsThreeSecondsAndHalfOfThatToAFlight) {
  struct Case {
    TypeItems kind;
    // Points at the static level that the row sets, so one loop can drive a different upgrade each
    // time.
    int* level;
    int value;
    mz::Vector2 window;
  } cases[] = {
      {TypeItems::magnet, &Modules::levelUpgradeMagnet, 0, {5, 10}},
      {TypeItems::magnet, &Modules::levelUpgradeMagnet, 5, {20, 25}},
      {TypeItems::magnet, &Modules::levelUpgradeMagnet, 10, {35, 40}},
      {TypeItems::jetpack, &Modules::levelUpgradeRocket, 10, {20, 25}},
      {TypeItems::jetball, &Modules::levelUpgradeJetBall, 5, {12.5f, 17.5f}},
      {TypeItems::doubleCoin, &Modules::levelUpgradeDouble, 5, {25, 30}},
      {TypeItems::hoverboard, &Modules::levelUpgradeSkis, 10, {52, 56}},
      {TypeItems::key, &Modules::levelUpgradeSkis, 0, {22, 26}},  // no window of its own: the board's
  };
  for (const Case& c : cases) {
    // Kind and level share one number in the trace; levels here stay below 100, so the two parts
    // can be read apart.
    SCOPED_TRACE(static_cast<int>(c.kind) * 100 + c.value);
    // Clears the level that the previous row wrote, so only the row's own upgrade is raised.
    Modules::ResetToInitialValues();
    *c.level = c.value;
    const mz::Vector2 w = Modules::GetTimeItemUse(c.kind);
    EXPECT_FLOAT_EQ(w.x, c.window.x);
    EXPECT_FLOAT_EQ(w.y, c.window.y);
  }
  Modules::ResetToInitialValues();
}

}  // namespace
}  // namespace objectstest
