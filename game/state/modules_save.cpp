// The saved-value vocabulary of Modules: the save routines and the load pass of a launch.
#include <string>

#include "engine/device/device.h"
#include "engine/prefs/preference_store.h"
#include "game/lang/all_languages.h"
#include "game/state/country_code.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "game/state/task_data.h"

namespace Modules {
namespace {

void Save(const char* key, const std::string& text) { SaveLoadData::SaveData(key, text, true); }
void Save(const char* key, int value) { Save(key, std::to_string(value)); }

/// The protected value under `key`, or `fallback` when it is absent or fails its check.
std::string Load(const char* key, const std::string& fallback) {
  std::string value = SaveLoadData::LoadData(key, true);
  return value.empty() ? fallback : value;
}
int LoadInt(const char* key, const char* fallback) { return IntParseFast(Load(key, fallback)); }
StringList LoadList(const char* key, const char* fallback) { return SplitList(Load(key, fallback)); }

/// The three ";"-separated integers of a saved triple; the fallback when fewer parts are there.
std::vector<int> LoadTriple(const char* key, const char* fallback) {
  StringList parts = LoadList(key, fallback);
  if (parts.size() < 3) parts = SplitList(fallback);
  return {IntParseFast(parts[0]), IntParseFast(parts[1]), IntParseFast(parts[2])};
}

const std::string& LanguageCodeAt(int index) {
  if (index < 0 || index >= AllLanguages::kLanguageCount) index = 0;
  return AllLanguages::listLangShort[static_cast<size_t>(index)];
}

const char* const kTrackResumeKeys[] = {"SaveIndexTypeTerrain", "SaveIndexRunTerrain", "SavePointRunTerrain",
                                        "SaveCodeRunTerrain"};

}  // namespace

// ---- save routines ------------------------------------------------------------------------------

void SaveScore() { Save("SaveScore", RoundToInt(totalScore)); }
void SaveCoin() { Save("SaveCoin", totalCoin); }
void SaveKey() { Save("SaveKey", totalKey); }
void SaveSkis() { Save("SaveSkis", totalSkis); }
void SaveHeadStart() { Save("SaveHeadStart", totalHeadStart); }
void SaveScoreBooster() { Save("SaveScoreBooster", totalScoreBooster); }
void SaveSpinWheel() { Save("SaveSpinWheel", totalWheelSpin); }
void SaveBodyHero() { Save("SaveBodyHero", codeHeroUse); }
void SaveSkisHero() { Save("SaveSkisHero", codeSkisUse); }
void SaveJetpackHero() { Save("SaveJetpackHero", codeJetpackUse); }
void SaveBoatHero() { Save("SaveBoatHero", codeBoatUse); }
void SaveLevelRocket() { Save("SaveLevelRocket", levelUpgradeRocket); }
void SaveLevelPower() { Save("SaveLevelPower", levelUpgradePower); }
void SaveLevelMagnet() { Save("SaveLevelMagnet", levelUpgradeMagnet); }
void SaveLevelXPoint() { Save("SaveLevelXPoint", levelUpgradeXPoint); }
void SaveLevelCable() { Save("SaveLevelCable", levelUpgradeCable); }
void SaveLevelJetBall() { Save("SaveLevelJetBall", levelUpgradeJetBall); }
void SaveLevelSkis() { Save("SaveLevelSkis", levelUpgradeSkis); }
void SaveLevelDouble() { Save("SaveLevelDouble", levelUpgradeDouble); }
void SaveListHeroUnlock() { Save("SaveHeroUnlock", JoinList(listHeroUnlock)); }
void SaveListSkisUnlock() { Save("SaveSkisUnlock", JoinList(listSkisUnlock)); }
void SaveListJetpackUnlock() { Save("SaveJetpackUnlock", JoinList(listJetpackUnlock)); }
void SaveListBoatUnlock() { Save("SaveBoatUnlock", JoinList(listBoatUnlock)); }
void SaveListHeroTrial() { Save("SaveHeroTrial", JoinList(listHeroTrial)); }
void SaveListSkisTrial() { Save("SaveSkisTrial", JoinList(listSkisTrial)); }
void SaveListJetpackTrial() { Save("SaveJetpackTrial", JoinList(listJetpackTrial)); }
void SaveListBoatTrial() { Save("SaveBoatTrial", JoinList(listBoatTrial)); }
void SaveListIDLike() { Save("SaveIDLike", JoinList(listIDLike)); }
void SaveCheckLanguage() { Save("SaveCheckLanguage", autoCheckLang); }

void SaveSettingValue() {
  Save("SaveSetLanguage", LanguageCodeAt(indexLanguage));
  Save("SaveSetVolumeBG", volumeBackground);
  Save("SaveSetVolumeAT", volumeAction);
  Save("SaveReducedEffect", reducedEffect);
  Save("SaveSensitivity", valueSensitivity);
  Save("SaveCountryEnemy", countryEnemy);
  Save("SaveCurvedWorld", curvedWorld);
}

void SaveRateGame() { Save("SaveRateGame", clickRate); }
void SaveGameGuide() { Save("SaveGameGuide", gameGuide); }
void SaveDataMissions() { Save("SaveDataMissions", dataMissionsUse); }
void SaveDataChallenge() { Save("SaveDataChallenge", dataChallengeUse); }
void SaveDataMissionsOld() { Save("SaveDataMissionsOld", dataMissionsOld); }
void SaveDataChallengeOld() { Save("SaveDataChallengeOld", dataChallengeOld); }
void SaveIndexTypeTerrain() { Save("SaveIndexTypeTerrain", indexTypeTerrain); }
void SaveIndexRunTerrain() { Save("SaveIndexRunTerrain", indexRunTerrain); }
void SavePointRunTerrain() { Save("SavePointRunTerrain", SignedThousandths(pointRunTerrain)); }
void SavePointHeroTerrain() { Save("SavePointHeroTerrain", SignedThousandths(pointHeroTerrain)); }
void SaveCodeRunTerrain() { Save("SaveCodeRunTerrain", listCodeTerrain); }

void SaveBonusWinFirst() {
  Save("SaveBonusWinFirst", std::to_string(bonusFirst) + ";" + std::to_string(bonusWin) + ";" + std::to_string(totalWin));
}

// ---- the load pass ------------------------------------------------------------------------------

void LoadDataSave() {
  mz::PreferenceStore& store = mz::PreferenceStore::Get();

  // 1. Every protected value of this launch is checked with this device's key.
  SaveLoadData::khoaBiMat = mz::device::UniqueIdentifier().substr(0, 5);

  // 2. Wallet, inventory, equipment, upgrade levels, unlocks and trials.
  if (std::string s = SaveLoadData::LoadData("SaveScore", true); !s.empty()) totalScore = static_cast<float>(IntParseFast(s));
  totalCoin = LoadInt("SaveCoin", "0");
  totalKey = LoadInt("SaveKey", "0");
  totalSkis = LoadInt("SaveSkis", "5");
  totalHeadStart = LoadInt("SaveHeadStart", allowHoverbike ? "3" : "0");
  totalScoreBooster = LoadInt("SaveScoreBooster", "0");
  totalWheelSpin = LoadInt("SaveSpinWheel", "0");
  codeHeroUse = Load("SaveBodyHero", "001");
  codeSkisUse = Load("SaveSkisHero", "003");
  codeJetpackUse = Load("SaveJetpackHero", "001");
  codeBoatUse = Load("SaveBoatHero", "001");
  levelUpgradeRocket = LoadInt("SaveLevelRocket", "0");
  levelUpgradePower = LoadInt("SaveLevelPower", "0");
  levelUpgradeMagnet = LoadInt("SaveLevelMagnet", "0");
  levelUpgradeXPoint = LoadInt("SaveLevelXPoint", "0");
  levelUpgradeCable = LoadInt("SaveLevelCable", "0");
  levelUpgradeJetBall = LoadInt("SaveLevelJetBall", "0");
  levelUpgradeSkis = LoadInt("SaveLevelSkis", "0");
  levelUpgradeDouble = LoadInt("SaveLevelDouble", "0");
  listHeroUnlock = LoadList("SaveHeroUnlock", "001");
  listSkisUnlock = LoadList("SaveSkisUnlock", "003;018");
  listJetpackUnlock = LoadList("SaveJetpackUnlock", "001");
  listBoatUnlock = LoadList("SaveBoatUnlock", "001");
  listHeroTrial = LoadList("SaveHeroTrial", "xxx;002;003;004;007");
  listSkisTrial = LoadList("SaveSkisTrial", "xxx;007;008;011;015");
  listJetpackTrial = LoadList("SaveJetpackTrial", "xxx;008");
  listBoatTrial = LoadList("SaveBoatTrial", "xxx");

  // 3. Likes: an empty value is an empty list (not a list of one empty id).
  listIDLike.clear();
  if (std::string likes = SaveLoadData::LoadData("SaveIDLike", true); !likes.empty())
    for (std::string& id : SplitList(likes)) listIDLike.push_back(std::move(id));

  // 4.
  bonusFacebook = Load("SaveBonusFacebook", "No");

  // 5-6. Language: the device's language the first time it is supported, else the saved one.
  autoCheckLang = LoadInt("SaveCheckLanguage", "1");
  bool fromDevice = false;
  if (autoCheckLang == 1) {
    int index = AllLanguages::SupportedIndexOf(ToCountryCode(mz::device::GetSystemLanguage()));
    if (index >= 0) {
      indexLanguage = index;
      autoCheckLang = 0;
      SaveCheckLanguage();
      SaveSettingValue();  // the settings not loaded yet go out with their initial values
      fromDevice = true;
    }
  }
  if (!fromDevice) {
    int index = AllLanguages::SupportedIndexOf(Load("SaveSetLanguage", "EN"));
    if (index >= 0) indexLanguage = index;
  }

  // 7.
  if (indexLanguage < 0) indexLanguage = 0;
  if (fbName == "Null") fbName = AllLanguages::Text(AllLanguages::topNoName, indexLanguage);

  // 8. Settings.
  volumeBackground = LoadInt("SaveSetVolumeBG", "1");
  volumeAction = LoadInt("SaveSetVolumeAT", "1");
  reducedEffect = LoadInt("SaveReducedEffect", "1");
  valueSensitivity = LoadInt("SaveSensitivity", "92");
  countryEnemy = LoadInt("SaveCountryEnemy", "1");
  curvedWorld = LoadInt("SaveCurvedWorld", "1");
  clickRate = LoadInt("SaveRateGame", "0");

  // 9. A new data version drops the track resume point once (the runner offset stays).
  if (store.GetInt("SaveVersionCode", 0) != versionCode) {
    store.SetInt("SaveVersionCode", versionCode);
    store.MarkDirty();
    for (const char* key : kTrackResumeKeys) SaveLoadData::DeleteVar(key);
  }

  // 10. Track resume point.
  indexTypeTerrain = LoadInt("SaveIndexTypeTerrain", "0");
  indexRunTerrain = LoadInt("SaveIndexRunTerrain", "0");
  pointRunTerrain = ParseSignedThousandths(Load("SavePointRunTerrain", "0"));
  pointHeroTerrain = ParseSignedThousandths(Load("SavePointHeroTerrain", "0"));
  listCodeTerrain = SaveLoadData::LoadData("SaveCodeRunTerrain", true);

  // 11.
  gameGuide = Load("SaveGameGuide", "YES");

  // 12. A launch on a new calendar day brings new missions and challenges.
  std::vector<int> oldDay = LoadTriple("SaveOldDay", "1;1;2000");
  mz::DateTime today = mz::device::Now();
  if (oldDay[0] == today.day && oldDay[1] == today.month && oldDay[2] == today.year) {
    newMissions = false;
    newChallenge = false;
  } else {
    newMissions = true;
    newChallenge = true;
    Save("SaveOldDay", std::to_string(today.day) + ";" + std::to_string(today.month) + ";" + std::to_string(today.year));
  }

  // 13.
  dataMissionsUse = SaveLoadData::LoadData("SaveDataMissions", true);
  dataChallengeUse = SaveLoadData::LoadData("SaveDataChallenge", true);
  dataMissionsOld = SaveLoadData::LoadData("SaveDataMissionsOld", true);
  dataChallengeOld = SaveLoadData::LoadData("SaveDataChallengeOld", true);

  // 14.
  std::vector<int> wins = LoadTriple("SaveBonusWinFirst", "0;0;0");
  bonusFirst = wins[0];
  bonusWin = wins[1];
  totalWin = wins[2];

  // 15-16.
  TaskData::LoadDataTask();
  showDownBoat = store.GetInt("ShowDownBoat", 0);
}

}  // namespace Modules
