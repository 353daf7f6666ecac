// The load pass of a launch: defaults of an empty store, the language choice, values that fail
// their check, the new-day flags, the version purge, and every save routine read back.
#include <nlohmann/json.hpp>

#include "game/lang/all_languages.h"
#include "game/state/game_boot.h"
#include "game/state/task_data.h"
#include "state_fixture.h"

namespace {

using statetest::StateTest;
using StringList = std::vector<std::string>;

// Checks the load pass against a store on disk: what LoadDataSave() puts into Modules from an
// empty, edited, copied or older store, and whether the save routines write what it can read
// again. The usual path is load, change fields, save, Relaunch() and load; the relaunch resets
// Modules, so a value that returns must have come from the store. Checked values depend on the
// device key, which the load pass sets, so a test that writes them earlier calls UseDeviceKey()
// first. Date, language and identifier must likewise be in place before the load.
class LoadDataSaveTest : public StateTest {};

TEST_F(LoadDataSaveTest, EmptyStoreGivesTheDefaultsOfAFirstLaunch) {
  Modules::totalKey = 10;  // the initial value; a first launch still owns no keys
  Modules::LoadDataSave();

  EXPECT_EQ(Modules::totalCoin, 0);
  EXPECT_EQ(Modules::totalKey, 0);
  EXPECT_EQ(Modules::totalSkis, 5);
  EXPECT_EQ(Modules::totalHeadStart, 0);
  EXPECT_EQ(Modules::totalScoreBooster, 0);
  EXPECT_EQ(Modules::totalWheelSpin, 0);
  EXPECT_FLOAT_EQ(Modules::totalScore, 100);
  EXPECT_EQ(Modules::codeHeroUse, "001");
  EXPECT_EQ(Modules::codeSkisUse, "003");
  EXPECT_EQ(Modules::codeJetpackUse, "001");
  EXPECT_EQ(Modules::codeBoatUse, "001");
  EXPECT_EQ(Modules::listHeroUnlock, (StringList{"001"}));
  EXPECT_EQ(Modules::listSkisUnlock, (StringList{"003", "018"}));
  EXPECT_EQ(Modules::listJetpackUnlock, (StringList{"001"}));
  EXPECT_EQ(Modules::listBoatUnlock, (StringList{"001"}));
  // The trial lists start with the entry xxx, and the boat list holds nothing else, so a trial
  // list is not empty even when it has no numbered code.
  EXPECT_EQ(Modules::listHeroTrial, (StringList{"xxx", "002", "003", "004", "007"}));
  EXPECT_EQ(Modules::listSkisTrial, (StringList{"xxx", "007", "008", "011", "015"}));
  EXPECT_EQ(Modules::listJetpackTrial, (StringList{"xxx", "008"}));
  EXPECT_EQ(Modules::listBoatTrial, (StringList{"xxx"}));
  EXPECT_TRUE(Modules::listIDLike.empty());
  EXPECT_EQ(Modules::bonusFacebook, "No");
  EXPECT_EQ(Modules::indexLanguage, 0);
  EXPECT_EQ(Modules::autoCheckLang, 1) << "an English device gives \"US\", which no language of the table uses";
  EXPECT_EQ(Modules::volumeBackground, 1);
  EXPECT_EQ(Modules::volumeAction, 1);
  EXPECT_EQ(Modules::reducedEffect, 1);
  EXPECT_EQ(Modules::valueSensitivity, 92);
  EXPECT_EQ(Modules::countryEnemy, 1);
  EXPECT_EQ(Modules::curvedWorld, 1);
  EXPECT_EQ(Modules::clickRate, 0);
  EXPECT_EQ(Modules::gameGuide, "YES");
  EXPECT_TRUE(Modules::newMissions);
  EXPECT_TRUE(Modules::newChallenge);
  EXPECT_EQ(Modules::bonusFirst + Modules::bonusWin + Modules::totalWin, 0);
  EXPECT_EQ(Modules::showDownBoat, 0);
  for (int level : {Modules::levelUpgradePower, Modules::levelUpgradeMagnet, Modules::levelUpgradeRocket,
                    Modules::levelUpgradeXPoint, Modules::levelUpgradeCable, Modules::levelUpgradeSkis,
                    Modules::levelUpgradeJetBall, Modules::levelUpgradeDouble})
    EXPECT_EQ(level, 0);

  // What a first launch writes: the data version and today's date (with its check copy), nothing else.
  EXPECT_EQ(store().GetInt("SaveVersionCode", -1), 1);
  EXPECT_EQ(SaveLoadData::LoadData("SaveOldDay", true), "7;3;2024");
  EXPECT_EQ(store().values().size(), 3u) << store().ToJson();
  // The load pass leaves the first five characters of the device identifier here, Qx7kL from
  // Qx7kLm2nPa9rSt4v. UseDeviceKey() computes the same value, so what tests write before a load
  // passes the check.
  EXPECT_EQ(SaveLoadData::khoaBiMat, "Qx7kL");
}

TEST_F(LoadDataSaveTest, HeadStartsDefaultToThreeWhenTheHoverbikeIsAlreadyInPlay) {
  // Has to be set before the load, which chooses the default by it: 3 with the flag on, 0 with it
  // off, as in the test above.
  Modules::allowHoverbike = true;
  Modules::LoadDataSave();
  EXPECT_EQ(Modules::totalHeadStart, 3);
}

TEST_F(LoadDataSaveTest, FirstLanguageComesFromTheDeviceWhenTheTableSupportsIt) {
  struct Case {
    mz::SystemLanguage device;
    int index;
    const char* saved;  // "SaveSetLanguage" afterwards; null when nothing was written
  };
  const Case cases[] = {
      {mz::SystemLanguage::German, 3, "DE"},
      {mz::SystemLanguage::Catalan, 4, "ES"},  // Catalan devices count as Spain
      {mz::SystemLanguage::Arabic, 6, "SA"},
      {mz::SystemLanguage::ChineseTraditional, 9, "CN"},
      {mz::SystemLanguage::Vietnamese, 10, "VN"},
      {mz::SystemLanguage::English, 0, nullptr},
      {mz::SystemLanguage::Italian, 0, nullptr},
      {mz::SystemLanguage::Unknown, 0, nullptr},
  };
  for (const Case& c : cases) {
    Relaunch();
    // Relaunch() keeps the store, so it is wiped for each case. Otherwise the DE saved by the
    // German case would still be there for the cases that expect no saved language.
    SaveLoadData::DeleteAllVar("");
    mz::device::SetSystemLanguage(c.device);
    Modules::LoadDataSave();
    SCOPED_TRACE(static_cast<int>(c.device));
    EXPECT_EQ(Modules::indexLanguage, c.index);
    if (c.saved) {
      // Once a language has been taken from the device, the automatic check is switched off in
      // memory and in the store, so later launches keep the saved choice.
      EXPECT_EQ(Modules::autoCheckLang, 0);
      EXPECT_EQ(SaveLoadData::LoadData("SaveCheckLanguage", true), "0");
      EXPECT_EQ(SaveLoadData::LoadData("SaveSetLanguage", true), c.saved);
      // The other settings go out with their initial values at the same time.
      EXPECT_EQ(SaveLoadData::LoadData("SaveSensitivity", true), "92");
      EXPECT_EQ(SaveLoadData::LoadData("SaveCurvedWorld", true), "1");
    } else {
      // Index 0 is the default here and not a match. Nothing is saved, and autoCheckLang stays 1,
      // so the choice is still open for a later launch.
      EXPECT_EQ(Modules::autoCheckLang, 1);
      EXPECT_FALSE(store().HasKey("SaveSetLanguage"));
    }
  }
}

TEST_F(LoadDataSaveTest, ChosenLanguageWinsOverTheDeviceOnceSet) {
  mz::device::SetSystemLanguage(mz::SystemLanguage::German);
  Modules::LoadDataSave();
  ASSERT_EQ(Modules::indexLanguage, 3);
  // The first load has already saved DE and turned the device check off, so this save replaces a
  // language that was found automatically.
  Modules::indexLanguage = 7;  // the player picks Japanese
  Modules::SaveSettingValue();

  Relaunch();
  mz::device::SetSystemLanguage(mz::SystemLanguage::Russian);
  Modules::LoadDataSave();
  // Russian is in the table as entry 1, so a result of 7 shows that the device was not consulted
  // again.
  EXPECT_EQ(Modules::indexLanguage, 7);

  // A device language outside the table falls back to the saved one.
  Relaunch();
  // Removes the saved choice and the switched-off check of the first half, so the device language
  // is considered again.
  SaveLoadData::DeleteAllVar("");
  UseDeviceKey();
  // Only the language is stored, with no SaveCheckLanguage. The load therefore tries Italian
  // first, finds no entry for it, and then takes RU, which is entry 1.
  SaveLoadData::SaveData("SaveSetLanguage", "RU", true);
  mz::device::SetSystemLanguage(mz::SystemLanguage::Italian);
  Modules::LoadDataSave();
  EXPECT_EQ(Modules::indexLanguage, 1);
}

TEST_F(LoadDataSaveTest, MissingPlayerNameBecomesTheLocalizedNoName) {
  mz::device::SetSystemLanguage(mz::SystemLanguage::French);
  // The text "Null" counts as no name. The replacement is taken in the language chosen by the same
  // load, French being entry 2, so the language must be settled before the name.
  Modules::fbName = "Null";
  Modules::LoadDataSave();
  EXPECT_EQ(Modules::fbName, AllLanguages::topNoName[2]);
}

TEST_F(LoadDataSaveTest, HandEditedPlainValueReadsAsAbsent) {
  Modules::LoadDataSave();
  Modules::totalCoin = 500;
  Modules::SaveCoin();
  Modules::totalSkis = 9;
  Modules::SaveSkis();
  // SetString() changes the plain value alone, whereas SaveCoin() wrote it together with its check
  // copy. The two no longer agree, so the load gives the default 0, neither 99999 nor the earlier
  // 500.
  store().SetString("SaveCoin", "99999");  // edited in the file, check copy left alone
  // Written out explicitly, because Relaunch() reads the store again from disk.
  store().Save();

  Relaunch();
  Modules::LoadDataSave();
  EXPECT_EQ(Modules::totalCoin, 0);
  // The check works per value: one mismatch does not throw away the rest of the profile.
  EXPECT_EQ(Modules::totalSkis, 9) << "the untouched value still reads";
}

TEST_F(LoadDataSaveTest, StoreCopiedFromAnotherDeviceReadsAsDefaults) {
  Modules::LoadDataSave();
  Modules::totalCoin = 4000;
  Modules::SaveCoin();
  Modules::codeHeroUse = "005";
  Modules::SaveBodyHero();
  Modules::listSkisUnlock = {"003", "018", "007"};
  Modules::SaveListSkisUnlock();

  Relaunch();
  // The identifier has to change before the load, which takes its key from it. The key becomes
  // Zz9y8 while the check copies were made with Qx7kL, so numbers, codes and lists alike fall back
  // to their defaults.
  mz::device::SetUniqueIdentifier(std::string("Zz9y8w7v6u5t4s3r"));
  Modules::LoadDataSave();
  EXPECT_EQ(Modules::totalCoin, 0);
  EXPECT_EQ(Modules::codeHeroUse, "001");
  EXPECT_EQ(Modules::listSkisUnlock, (StringList{"003", "018"}));
}

TEST_F(LoadDataSaveTest, NewDayFlagsAreSetOnlyByTheFirstLaunchOfADay) {
  Modules::LoadDataSave();
  EXPECT_TRUE(Modules::newMissions);

  Relaunch();
  // Still 7 March, more than thirteen hours after the first launch, so the flags stay false.
  mz::device::SetNow(mz::DateTime{2024, 3, 7, 23, 59, 0});
  Modules::LoadDataSave();
  EXPECT_FALSE(Modules::newMissions);
  EXPECT_FALSE(Modules::newChallenge);

  Relaunch();
  // Two minutes after the launch before it, but on another date. The flags follow the calendar day
  // and not the time that has passed.
  mz::device::SetNow(mz::DateTime{2024, 3, 8, 0, 1, 0});
  Modules::LoadDataSave();
  EXPECT_TRUE(Modules::newMissions);
  EXPECT_TRUE(Modules::newChallenge);
  EXPECT_EQ(SaveLoadData::LoadData("SaveOldDay", true), "8;3;2024");
}

TEST_F(LoadDataSaveTest, NewDataVersionDropsTheTrackResumePointOnce) {
  // Sets the fields as well as saving them, because a load that dropped the resume point has left
  // zeros and an empty list in Modules.
  auto saveResumePoint = [] {
    Modules::indexTypeTerrain = 2;
    Modules::indexRunTerrain = 5;
    Modules::pointRunTerrain = 1.5f;
    Modules::pointHeroTerrain = -0.75f;
    Modules::listCodeTerrain = "A00;A01";
    Modules::SaveIndexTypeTerrain();
    Modules::SaveIndexRunTerrain();
    Modules::SavePointRunTerrain();
    Modules::SavePointHeroTerrain();
    Modules::SaveCodeRunTerrain();
  };
  // Four of the fields stand or fall together. The runner offset is expected at -0.75 either way,
  // so a purge that took it along would fail here.
  auto expectKept = [](bool kept) {
    EXPECT_EQ(Modules::indexTypeTerrain, kept ? 2 : 0);
    EXPECT_EQ(Modules::indexRunTerrain, kept ? 5 : 0);
    EXPECT_FLOAT_EQ(Modules::pointRunTerrain, kept ? 1.5f : 0);
    EXPECT_EQ(Modules::listCodeTerrain, kept ? "A00;A01" : "");
    EXPECT_FLOAT_EQ(Modules::pointHeroTerrain, -0.75f) << "the runner offset always stays";
  };

  // A store written before versions were kept.
  UseDeviceKey();
  saveResumePoint();
  // Resets the fields without closing the store. The values just saved are still in it, but
  // SaveVersionCode is not, and a missing version counts as an older one.
  Modules::ResetToInitialValues();
  Modules::LoadDataSave();
  expectKept(false);
  EXPECT_FALSE(store().HasKey("SaveIndexRunTerrainmh"));
  EXPECT_EQ(store().GetInt("SaveVersionCode"), 1);

  // The first load deleted the resume point and stored version 1. Saved again and loaded under the
  // same version, it must now stay.
  saveResumePoint();
  Relaunch();
  Modules::LoadDataSave();
  expectKept(true);

  // The next build raises the data version: dropped once more, then kept again.
  Relaunch();
  // Relaunch() puts versionCode back to its initial value, so the raised one is set after it and
  // before the load. The store holds 1, the program says 2, and the resume point is dropped.
  Modules::versionCode = 2;
  Modules::LoadDataSave();
  expectKept(false);
  saveResumePoint();
  Relaunch();
  // Needed again after the second relaunch. The store now holds 2 as well, so the versions agree
  // and nothing is dropped.
  Modules::versionCode = 2;
  Modules::LoadDataSave();
  expectKept(true);
}

TEST_F(LoadDataSaveTest, EverySavedValueReadsBackAfterARelaunch) {
  Modules::LoadDataSave();
  // 1234.5 lies halfway between two whole numbers and goes to the even one, 1234. Rounding halves
  // up would store 1235.
  Modules::totalScore = 1234.5f;  // saved rounded, halves to even
  Modules::totalCoin = 71;
  Modules::totalKey = 72;
  Modules::totalSkis = 73;
  Modules::totalHeadStart = 4;
  Modules::totalScoreBooster = 75;
  Modules::totalWheelSpin = 76;
  Modules::codeHeroUse = "002";
  Modules::codeSkisUse = "004";
  Modules::codeJetpackUse = "005";
  Modules::codeBoatUse = "006";
  // The eight levels get the values 1 to 8, so two routines that shared or swapped a key would
  // show up when they are read back.
  Modules::levelUpgradeRocket = 1;
  Modules::levelUpgradePower = 2;
  Modules::levelUpgradeMagnet = 3;
  Modules::levelUpgradeXPoint = 4;
  Modules::levelUpgradeCable = 5;
  Modules::levelUpgradeJetBall = 6;
  Modules::levelUpgradeSkis = 7;
  Modules::levelUpgradeDouble = 8;
  Modules::listHeroUnlock = {"001", "004"};
  Modules::listSkisUnlock = {"003", "018", "013"};
  Modules::listJetpackUnlock = {"001", "002"};
  Modules::listBoatUnlock = {"001", "009"};
  Modules::listHeroTrial = {"xxx", "007"};
  // Shorter than the default list, so reading it back as just xxx shows that the stored list was
  // used.
  Modules::listSkisTrial = {"xxx"};
  Modules::listJetpackTrial = {"xxx"};
  Modules::listBoatTrial = {"xxx", "003"};
  Modules::listIDLike = {"Qx7kLm2nPa9rSt4v", "A1b2C3d4E5f6G7h8"};
  Modules::indexLanguage = 5;
  Modules::volumeBackground = 0;
  Modules::volumeAction = 0;
  Modules::reducedEffect = 2;
  Modules::valueSensitivity = 40;
  Modules::countryEnemy = 0;
  Modules::curvedWorld = 0;
  Modules::clickRate = 1;
  Modules::gameGuide = "NO";
  // The semicolons and commas belong to the text. These four strings must come back unchanged, not
  // split into parts.
  Modules::dataMissionsUse = "12;a;3;5;0;250";
  Modules::dataChallengeUse = "7;b;RUN;1;2,5";
  Modules::dataMissionsOld = "11;a;2;4;1;3";
  Modules::dataChallengeOld = "6;b;GO;0;100,200";
  Modules::bonusFirst = 1;
  Modules::bonusWin = 2;
  Modules::totalWin = 3;
  // The routines run only after all the fields are set, so one that wrote over another's key would
  // leave a wrong value for the checks after the relaunch.
  for (auto save : {Modules::SaveScore, Modules::SaveCoin, Modules::SaveKey, Modules::SaveSkis, Modules::SaveHeadStart,
                    Modules::SaveScoreBooster, Modules::SaveSpinWheel, Modules::SaveBodyHero, Modules::SaveSkisHero,
                    Modules::SaveJetpackHero, Modules::SaveBoatHero, Modules::SaveLevelRocket, Modules::SaveLevelPower,
                    Modules::SaveLevelMagnet, Modules::SaveLevelXPoint, Modules::SaveLevelCable, Modules::SaveLevelJetBall,
                    Modules::SaveLevelSkis, Modules::SaveLevelDouble, Modules::SaveListHeroUnlock,
                    Modules::SaveListSkisUnlock, Modules::SaveListJetpackUnlock, Modules::SaveListBoatUnlock,
                    Modules::SaveListHeroTrial, Modules::SaveListSkisTrial, Modules::SaveListJetpackTrial,
                    Modules::SaveListBoatTrial, Modules::SaveListIDLike, Modules::SaveSettingValue,
                    Modules::SaveRateGame, Modules::SaveGameGuide, Modules::SaveDataMissions, Modules::SaveDataChallenge,
                    Modules::SaveDataMissionsOld, Modules::SaveDataChallengeOld, Modules::SaveBonusWinFirst})
    save();
  EXPECT_EQ(store().GetString("SaveScore"), "1234");
  // The language is stored by its code and not by its index: entry 5 is written as PT and turned
  // back into 5 by the load.
  EXPECT_EQ(store().GetString("SaveSetLanguage"), "PT");
  // One entry holds three fields in the order bonusFirst, bonusWin, totalWin.
  EXPECT_EQ(store().GetString("SaveBonusWinFirst"), "1;2;3");

  Relaunch();
  Modules::LoadDataSave();
  EXPECT_FLOAT_EQ(Modules::totalScore, 1234);
  EXPECT_EQ(Modules::totalCoin, 71);
  EXPECT_EQ(Modules::totalKey, 72);
  EXPECT_EQ(Modules::totalSkis, 73);
  EXPECT_EQ(Modules::totalHeadStart, 4);
  EXPECT_EQ(Modules::totalScoreBooster, 75);
  EXPECT_EQ(Modules::totalWheelSpin, 76);
  // Joining the four codes checks them in one go; as they all differ, a swap would change the
  // result.
  EXPECT_EQ(Modules::codeHeroUse + Modules::codeSkisUse + Modules::codeJetpackUse + Modules::codeBoatUse, "002004005006");
  // Listed in the order in which they were given 1 to 8 above, not in the order of their
  // declaration or loading.
  const std::vector<int> levels = {Modules::levelUpgradeRocket, Modules::levelUpgradePower, Modules::levelUpgradeMagnet,
                                   Modules::levelUpgradeXPoint, Modules::levelUpgradeCable, Modules::levelUpgradeJetBall,
                                   Modules::levelUpgradeSkis,   Modules::levelUpgradeDouble};
  EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8})) << "each level under its own key";
  EXPECT_EQ(Modules::listHeroUnlock, (StringList{"001", "004"}));
  EXPECT_EQ(Modules::listSkisUnlock, (StringList{"003", "018", "013"}));
  EXPECT_EQ(Modules::listJetpackUnlock, (StringList{"001", "002"}));
  EXPECT_EQ(Modules::listBoatUnlock, (StringList{"001", "009"}));
  EXPECT_EQ(Modules::listHeroTrial, (StringList{"xxx", "007"}));
  EXPECT_EQ(Modules::listSkisTrial, (StringList{"xxx"}));
  EXPECT_EQ(Modules::listBoatTrial, (StringList{"xxx", "003"}));
  EXPECT_EQ(Modules::listIDLike, (StringList{"Qx7kLm2nPa9rSt4v", "A1b2C3d4E5f6G7h8"}));
  EXPECT_EQ(Modules::indexLanguage, 5);
  EXPECT_EQ(Modules::volumeBackground, 0);
  EXPECT_EQ(Modules::volumeAction, 0);
  EXPECT_EQ(Modules::reducedEffect, 2);
  EXPECT_EQ(Modules::valueSensitivity, 40);
  EXPECT_EQ(Modules::countryEnemy, 0);
  EXPECT_EQ(Modules::curvedWorld, 0);
  EXPECT_EQ(Modules::clickRate, 1);
  EXPECT_EQ(Modules::gameGuide, "NO");
  EXPECT_EQ(Modules::dataMissionsUse, "12;a;3;5;0;250");
  EXPECT_EQ(Modules::dataChallengeUse, "7;b;RUN;1;2,5");
  EXPECT_EQ(Modules::dataMissionsOld, "11;a;2;4;1;3");
  EXPECT_EQ(Modules::dataChallengeOld, "6;b;GO;0;100,200");
  // Each field gets its own decimal place, 1 * 100 + 2 * 10 + 3 = 123, so swapped parts would give
  // another number.
  EXPECT_EQ(Modules::bonusFirst * 100 + Modules::bonusWin * 10 + Modules::totalWin, 123);
}

TEST_F(LoadDataSaveTest, SavedTriplesWithTooFewPartsFallBackToTheirDefaults) {
  UseDeviceKey();
  // Two parts where three are needed. The entry is not completed from today's date but replaced as
  // a whole, and the load then writes the full date back.
  SaveLoadData::SaveData("SaveOldDay", "7;3", true);
  SaveLoadData::SaveData("SaveBonusWinFirst", "5", true);
  // A value already in memory must not survive the load: the short entry "5" sets all three fields
  // to 0, and does not even supply bonusFirst.
  Modules::bonusWin = 9;
  Modules::LoadDataSave();
  EXPECT_TRUE(Modules::newMissions) << "read as 1;1;2000, so a new day";
  EXPECT_EQ(SaveLoadData::LoadData("SaveOldDay", true), "7;3;2024");
  EXPECT_EQ(Modules::bonusFirst + Modules::bonusWin + Modules::totalWin, 0);
}

TEST_F(LoadDataSaveTest, ListSavedEmptyReadsBackAsItsDefault) {
  Modules::LoadDataSave();
  // An emptied list cannot be told from one that was never saved, so the load brings back the two
  // default boards.
  Modules::listSkisUnlock.clear();
  Modules::SaveListSkisUnlock();
  // The default of this list is itself empty. Splitting an empty text without a special case would
  // give one empty string, which would then count as a like.
  Modules::listIDLike.clear();
  Modules::SaveListIDLike();
  Relaunch();
  Modules::LoadDataSave();
  EXPECT_EQ(Modules::listSkisUnlock, (StringList{"003", "018"}));
  EXPECT_TRUE(Modules::listIDLike.empty()) << "no likes is an empty list, not one empty id";
}

TEST_F(LoadDataSaveTest, TaskLadderAndBoatHintLoadWithTheProfile) {
  UseDeviceKey();
  TaskData::pageTask = 3;
  // The first and last of the ten places are set along with one between them, so a shifted or
  // shortened list would not compare equal.
  TaskData::listTask = {1, 0, 1, 0, 0, 0, 0, 0, 0, 1};
  TaskData::SaveTaskData();
  // Stored as a plain integer, unlike the checked values, and read back without a check copy.
  store().SetInt("ShowDownBoat", 1);
  store().Save();
  Relaunch();
  Modules::LoadDataSave();
  EXPECT_EQ(TaskData::pageTask, 3);
  EXPECT_EQ(TaskData::listTask, (std::array<int, 10>{1, 0, 1, 0, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(Modules::showDownBoat, 1);
}

TEST_F(LoadDataSaveTest, StateDumpHoldsEveryFieldWithNumbersAndLists) {
  Modules::LoadDataSave();
  // parse() throws on malformed text, so this line also tests that the dump is valid JSON.
  nlohmann::json dump = nlohmann::json::parse(DumpModulesJson());
  std::vector<std::string> names;
// The two field lists are expanded with this macro, which turns a declaration into its name. A
// field added to either list is therefore expected in the dump without a change to this test.
#define MZ_MODULES_FIELD(Type, name, ...) names.push_back(#name);
#include "game/state/modules_profile_fields.inc"
#include "game/state/modules_run_fields.inc"
#undef MZ_MODULES_FIELD
  for (const std::string& name : names) EXPECT_TRUE(dump.contains(name)) << name;
  EXPECT_EQ(dump["totalSkis"], 5);
  EXPECT_EQ(dump["totalScore"], 100);
  EXPECT_EQ(dump["speedGame"], 0.75);
  // The float nearest to 1.58 is not the double 1.58, so a dump that simply widened it would print
  // extra digits and fail. 0.75 in the line above is exact in both types and would not reveal
  // this.
  EXPECT_EQ(dump["maxSpeedGame"], 1.58) << "floats in their shortest form";
  EXPECT_EQ(dump["listSkisUnlock"], nlohmann::json::array({"003", "018"}));
  EXPECT_EQ(dump["timeUseMagnet"], nlohmann::json::array({5, 10}));
  EXPECT_EQ(dump["newMissions"], true);
  // The enum is written by name and not as a number.
  EXPECT_EQ(dump["statusGame"], "menu");
  EXPECT_EQ(dump["gameGuide"], "YES");
}

}  // namespace
