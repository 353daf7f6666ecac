// The shared routines of Modules: parsing and encodings, time conversion, child lookup, the saved
// clocks, the track resume point, the swipe sensitivity and the chaser distance.
#include <climits>

#include "engine/core/layers.h"
#include "state_fixture.h"

namespace {

using statetest::StateTest;

TEST(IntParseFast, ParsesDigitsAndWrapsLikeA32BitInteger) {
  struct Case {
    const char* text;
    int32_t value;
  };
  // The result is the decimal value modulo 2^32, read as signed: 99999999999 leaves 1215752191.
  // Empty text gives 0, so a caller cannot tell it from "0".
  const Case cases[] = {
      {"", 0},
      {"0", 0},
      {"007", 7},
      {"123456", 123456},
      {"2147483647", INT32_MAX},
      {"2147483648", INT32_MIN},  // one past the top wraps to the bottom
      {"4294967295", -1},
      {"4294967296", 0},
      {"99999999999", static_cast<int32_t>(99999999999LL % 4294967296LL)},
  };
  for (const Case& c : cases) EXPECT_EQ(Modules::IntParseFast(c.text), c.value) << '"' << c.text << '"';
}

TEST(IntParseFast, TakesEveryCharacterAsADigitWithoutChecking) {
  // '-' is three below '0', so "-5" reads as -3 * 10 + 5; callers strip signs themselves.
  EXPECT_EQ(Modules::IntParseFast("-5"), -25);
  // 'a' is 49 above '0' in ASCII, so the result is 1 * 10 + 49 = 59, with no sign of an error.
  EXPECT_EQ(Modules::IntParseFast("1a"), 10 + ('a' - '0'));
}

TEST(SignedThousandths, KeepsNegativeOffsets) {
  struct Case {
    float value;
    const char* text;
    float readBack;
  };
  // The text is the value times 1000, rounded to a whole number, so finer detail is lost: -0.0006
  // becomes -0.6, is written as "-1" and reads back as -0.001, while 0.0004 becomes "0".
  const Case cases[] = {{-2.5f, "-2500", -2.5f},  {0, "0", 0},          {1.25f, "1250", 1.25f},
                        {0.0004f, "0", 0},         {-0.0006f, "-1", -0.001f}, {37.1234f, "37123", 37.123f}};
  for (const Case& c : cases) {
    EXPECT_EQ(Modules::SignedThousandths(c.value), c.text) << c.value;
    EXPECT_FLOAT_EQ(Modules::ParseSignedThousandths(c.text), c.readBack) << c.text;
  }
  // Two signs do not cancel out: the result is negative, just as with one.
  EXPECT_FLOAT_EQ(Modules::ParseSignedThousandths("--2500"), -2.5f) << "every '-' is stripped";
}

TEST(ListEncoding, JoinsAndSplitsOnSemicolons) {
  EXPECT_EQ(Modules::JoinList({"xxx", "002", "003"}), "xxx;002;003");
  EXPECT_EQ(Modules::JoinList({}), "");
  EXPECT_EQ(Modules::SplitList("xxx;002;003"), (std::vector<std::string>{"xxx", "002", "003"}));
  // An empty list does not survive the round trip: it joins to "", which splits into one empty
  // string. Code that counts loaded entries must allow for that.
  EXPECT_EQ(Modules::SplitList(""), (std::vector<std::string>{""}));
  EXPECT_EQ(Modules::SplitList("a;"), (std::vector<std::string>{"a", ""}));
}

TEST(RoundToInt, HalvesGoToTheEvenNeighbour) {
  // Ties go to the even side, so 1.5 and 2.5 both give 2. Values beyond the int range stop at its
  // ends, where a plain C++ cast would be undefined.
  const std::pair<double, int> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {-8.4, -8}, {2.6, 3},
                                          {1e12, INT_MAX}, {-1e12, INT_MIN}};
  for (auto [value, rounded] : cases) EXPECT_EQ(Modules::RoundToInt(value), rounded) << value;
}

TEST(SecondsToTimePerFrame, CountsFixedStepsRoundingUp) {
  mz::Time::Reset();
  EXPECT_EQ(Modules::SecondsToTimePerFrame(0), 0);
  EXPECT_EQ(Modules::SecondsToTimePerFrame(1), 50);
  EXPECT_EQ(Modules::SecondsToTimePerFrame(3), 150);
  EXPECT_EQ(Modules::SecondsToTimePerFrame(7), 350);
  // 1 / 0.03 is 33.3 steps, and the started step counts as a whole one, hence 34. With the reset
  // step, one second is exactly 50.
  mz::Time::fixedDeltaTime = 0.03f;
  EXPECT_EQ(Modules::SecondsToTimePerFrame(1), 34);
  // The step length is static and this test has no fixture to restore it, so a later plain TEST
  // would otherwise count with 0.03.
  mz::Time::Reset();
}

TEST(SensitivityStep, MapsTheSettingOntoThresholdSteps) {
  // The steps match (50 - value) / 5 rounded to the nearest integer: 92 gives -8.4 and so -8, 63
  // gives -2.6 and so -3. A higher setting therefore means a lower step.
  const std::pair<int, int> cases[] = {{92, -8}, {50, 0}, {0, 10}, {100, -10}, {57, -1}, {63, -3}, {43, 1}};
  for (auto [value, step] : cases) EXPECT_EQ(Modules::SensitivityStep(value), step) << value;
}

// Adds nothing to StateTest; it gives the scene tests a suite name of their own and keeps the
// fresh Modules, clock and store for each of them.
class ModulesSceneTest : public StateTest {};

/// Stands in for the main page's swipe fields.
struct SwipePage : mz::Component {
  MZ_COMPONENT(SwipePage)
  float minY = 50, minX = 50, originY = 50, originX = 40;
};

TEST_F(ModulesSceneTest, GetChildObjectSearchesDepthFirstBelowTheRoot) {
  // Called for its side effect: the fixture builds the engine at the first call, here before any
  // object is created.
  engine();
  mz::SceneObject* root = mz::CreateObject("Item");
  mz::SceneObject* a = mz::CreateObject("A", &root->transform());
  // Two objects are called "Name": this one lies two levels down under the first child, the other
  // directly under the root. A breadth-first search would return the other one, so the pair tells
  // the two orders apart.
  mz::SceneObject* deep = mz::CreateObject("Name", &a->transform());
  mz::SceneObject* b = mz::CreateObject("Name", &root->transform());
  mz::SceneObject* hidden = mz::CreateObject("Hidden", &b->transform());
  hidden->SetActive(false);

  EXPECT_EQ(Modules::GetChildObject(root, "Name"), deep) << "pre-order: A's subtree before the next sibling";
  EXPECT_EQ(Modules::GetChildObject(root, "Item"), nullptr) << "the root itself is not a candidate";
  EXPECT_EQ(Modules::GetChildObject(root, "Hidden"), hidden) << "inactive objects are found too";
  EXPECT_EQ(Modules::GetChildObject(root, "name"), nullptr) << "names match exactly";
  EXPECT_EQ(Modules::GetChildObject(nullptr, "Name"), nullptr);
}

TEST_F(ModulesSceneTest, SetLayerOnOneObjectOrTheWholeTree) {
  engine();
  mz::LayerMask::Define(9, "Zev-Hero");
  mz::SceneObject* root = mz::CreateObject("Hero");
  mz::SceneObject* child = mz::CreateObject("Body", &root->transform());
  // The last argument decides the reach: false changes this object alone, so the child stays on
  // layer 0 until the call is repeated with true.
  Modules::SetLayer(root, "Zev-Hero", false);
  EXPECT_EQ(root->layer(), 9);
  EXPECT_EQ(child->layer(), 0);
  Modules::SetLayer(root, "Zev-Hero", true);
  EXPECT_EQ(child->layer(), 9);
  Modules::SetLayer(root, "No Such Layer", true);
  EXPECT_EQ(root->layer(), 9) << "an unknown layer changes nothing";
  // Layer names are set through a static call, so the name is cleared again to keep it from later
  // tests.
  mz::LayerMask::Define(9, "");
}

TEST_F(ModulesSceneTest, SensitivityMovesTheMainPageThresholdsWhileThePageLives) {
  engine();
  mz::SceneObject* holder = mz::CreateObject("PageMainGame");
  SwipePage* page = holder->AddComponent<SwipePage>();
  // The owner comes first, followed by plain addresses of its fields. Those addresses are valid
  // only while the page lives, so the owner has to be checked before each write through them.
  Modules::swipeThresholds = {page, &page->minY, &page->minX, &page->originY, &page->originX};
  Modules::valueSensitivity = 92;
  Modules::UpdateValueSensitivity();
  // Setting 92 is step -8, and it is added to the origin fields, not to the current thresholds:
  // minY is 50 - 8 = 42 and minX is 40 - 8 = 32, although minX started at 50. Repeated updates
  // therefore do not add up.
  EXPECT_FLOAT_EQ(page->minY, 42);
  EXPECT_FLOAT_EQ(page->minX, 32);

  mz::Destroy(holder);
  // The frame lets the destruction finish before the owner is tested.
  RunFrames(1);
  // A different setting gives step 10 instead of -8, so a write that ignored the lost owner would
  // really change memory.
  Modules::valueSensitivity = 0;
  EXPECT_FALSE(Modules::swipeThresholds.owner);
  Modules::UpdateValueSensitivity();  // must not write into the destroyed page (the sanitizer build checks)
}

TEST_F(StateTest, SavedClocksRoundTripAndFillGapsFromNow) {
  Modules::SaveNewDateTime("GetKey");
  for (const char* part : {"Year", "Month", "Day", "Hour", "Minute", "Second"})
    EXPECT_TRUE(store().HasKey(std::string("GetKey") + part)) << part;
  EXPECT_EQ(store().GetInt("GetKeyYear"), 2024);
  EXPECT_EQ(store().GetInt("GetKeyMinute"), 30);

  // Each part of this time differs from the saved one, so the results below show which clock a
  // part came from.
  mz::device::SetNow(mz::DateTime{2025, 1, 2, 3, 4, 5});
  EXPECT_EQ(Modules::LoadOldDateTime("GetKey"), statetest::kToday);
  // Gaps are filled part by part, not by dropping the whole saved time: the hour becomes the
  // current 3 while date, minute and second stay saved. The result can be a moment that neither
  // clock showed.
  store().DeleteKey("GetKeyHour");
  EXPECT_EQ(Modules::LoadOldDateTime("GetKey"), (mz::DateTime{2024, 3, 7, 3, 30, 0}));
  // Nothing was saved under this name, so all six parts come from now.
  EXPECT_EQ(Modules::LoadOldDateTime("GetSkis"), (mz::DateTime{2025, 1, 2, 3, 4, 5}));
}

TEST_F(StateTest, ResumePointIsSavedOnlyForAChunkIndexOfZeroOrMore) {
  // The protected texts read back below are checked with this key, so it has to be in place before
  // anything is saved.
  UseDeviceKey();
  Modules::UpdateIndexRunTerrain();  // no track yet: nothing happens
  EXPECT_FALSE(store().HasKey("SaveIndexRunTerrain"));

  Modules::TerrainResumePoint point{1.6f, 4.4f, -2.5f, 0.75f, "A00;A01;A02"};
  // The lambda holds the point by reference, so assigning to it further down changes what the next
  // update sees.
  Modules::getPointRunTerrain = [&point]() -> std::optional<Modules::TerrainResumePoint> { return point; };
  Modules::UpdateIndexRunTerrain();
  // Type and index arrive as floats and are rounded, 1.6 to 2 and 4.4 to 4, while the two
  // positions are stored as signed thousandths.
  EXPECT_EQ(Modules::indexTypeTerrain, 2);
  EXPECT_EQ(Modules::indexRunTerrain, 4);
  EXPECT_FLOAT_EQ(Modules::pointRunTerrain, -2.5f);
  EXPECT_EQ(Modules::listCodeTerrain, "A00;A01;A02");
  EXPECT_EQ(store().GetString("SavePointRunTerrain"), "-2500");
  EXPECT_EQ(store().GetString("SavePointHeroTerrain"), "750");
  EXPECT_EQ(SaveLoadData::LoadData("SaveCodeRunTerrain", true), "A00;A01;A02");
  EXPECT_EQ(SaveLoadData::LoadData("SaveIndexTypeTerrain", true), "2");

  point = {3, -0.6f, 9, 9, "B00"};  // rounds to -1
  Modules::UpdateIndexRunTerrain();
  // The offered type 3 and code "B00" are both dropped: a negative index refuses the point as a
  // whole, so the earlier one stays in memory and in the store.
  EXPECT_EQ(Modules::indexTypeTerrain, 2);
  EXPECT_EQ(SaveLoadData::LoadData("SaveCodeRunTerrain", true), "A00;A01;A02");
}

TEST(DistanceEnemy, ABoatKeepsTheChaserFar) {
  // Modules is static and this test has no fixture, so it is reset here against leftovers and
  // again at the end, so that the boat and the distance do not reach later tests.
  Modules::ResetToInitialValues();
  EXPECT_EQ(Modules::distanceEnemy, 1);
  Modules::distanceEnemy = 0;
  // distanEnemy shows the value that an accepted assignment to distanceEnemy leaves behind.
  EXPECT_EQ(Modules::distanEnemy, 0);
  Modules::useBoat = true;
  Modules::distanceEnemy = 2;
  Modules::distanceEnemy = 1;
  EXPECT_EQ(Modules::distanceEnemy, 2) << "a nearer chaser is ignored on a boat";
  Modules::useBoat = false;
  Modules::distanceEnemy = 1;
  EXPECT_EQ(Modules::distanceEnemy, 1);
  Modules::ResetToInitialValues();
}

TEST(ServerBase, EveryScriptAddressFollowsTheBase) {
  // The base ends in a slash and each path begins with one; the expected addresses have just one
  // there, so the trailing slash must be dropped.
  Modules::SetServerBase("http://127.0.0.1:9000/");
  // The addresses as the server has always served them, byte for byte.
  const std::pair<const std::string*, const char*> links[] = {
      {&Modules::linkLoadData, "/Holtmire/Quendar/AssetBundles/"},
      {&Modules::linkVersionData, "/Holtmire/Quendar/AssetBundles/GetVersion.php"},
      {&Modules::linkPost, "/Holtmire/Quendar/PostScoreKV.php"},
      {&Modules::linkLike, "/Holtmire/Quendar/PostLikeKV.php"},
      {&Modules::linkPostTop, "/Holtmire/Quendar/PostToperKV.php"},
      {&Modules::linkPostDCScore, "/Holtmire/Quendar/PostDCScoreKV.php"},
      {&Modules::linkGet, "/Holtmire/Quendar/GetScoreKV.php"},
      {&Modules::linkGetRank, "/Holtmire/Quendar/GetScoreRankKV.php"},
      {&Modules::linkGetCountry, "/Holtmire/Quendar/GetScoreCountryKV.php"},
      {&Modules::linkGetMissions, "/Holtmire/Quendar/GetMissions.php"},
      {&Modules::linkGetChallenge, "/Holtmire/Quendar/GetChallenge.php"},
      {&Modules::linkGetTop, "/Holtmire/Quendar/GetToperKV.php"},
      {&Modules::linkGetDCScore, "/Holtmire/Quendar/GetDCScoreKV.php"},
      {&Modules::linkAvatarNull, "/Holtmire/Quendar/Avatars/"},
      {&Modules::linkChange, "/Holtmire/Quendar/ChangeLink.php"},
  };
  for (const auto& [link, path] : links) EXPECT_EQ(*link, std::string("http://127.0.0.1:9000") + path);
  // An empty base brings back the built-in one, which also keeps the local address from later
  // tests.
  Modules::SetServerBase("");
  EXPECT_EQ(Modules::linkGet, std::string(Modules::kServerBase) + "/Holtmire/Quendar/GetScoreKV.php");
  EXPECT_TRUE(Modules::linkPostFBScore.empty()) << "no script on our server";
}

}  // namespace
