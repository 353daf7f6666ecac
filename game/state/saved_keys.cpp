/*
 * Moves the game's saved state between live variables and the preference store, driven by one
 * table. Going out, Save turns the field a row points at into text through Encode, or writes a
 * bare integer for a plain row; coming back, Read takes the stored text or a default and parses it
 * by the same codec. LoadAll walks the table from top to bottom, and some rows put a step of their
 * own in place of the read, which may save or delete other keys. Row order is therefore part of
 * the behaviour: a step relies on rows above it and affects rows below.
 */
#include "game/state/saved_keys.h"

#include <cassert>
#include <cstring>

#include "engine/device/device.h"
#include "engine/prefs/preference_store.h"
#include "game/lang/all_languages.h"
#include "game/state/country_code.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "game/state/task_data.h"

namespace SavedKeys {
namespace {

using namespace Modules;

// An index outside the language list gives the code of language 0, so the text written is a code
// from the list whatever indexLanguage holds.
const std::string& LanguageCodeAt(int index) {
  if (index < 0 || index >= AllLanguages::kLanguageCount) index = 0;
  return AllLanguages::listLangShort[static_cast<size_t>(index)];
}

/// The three ";"-separated integers of a saved triple; the fallback's when fewer parts are there.
std::array<int, 3> ParseTriple(const std::string& text, const char* fallback) {
  // Parts beyond the third are ignored: "4;7;9;1" gives 4, 7 and 9. With "4;7" the whole text is
  // dropped for the fallback, not padded, so the three numbers come from one source. The fallback
  // has to hold three parts itself, as parts[2] is read without another check.
  StringList parts = SplitList(text);
  if (parts.size() < 3) parts = SplitList(fallback ? fallback : "0;0;0");
  return {IntParseFast(parts[0]), IntParseFast(parts[1]), IntParseFast(parts[2])};
}

/// The stored text of a protected row: the intact value, else its fallback; "" and false when
/// neither is there (the field then keeps its value).
bool StoredText(const SavedKey& row, std::string* text) {
  *text = SaveLoadData::LoadData(row.key, true);
  // An empty text counts as absent, so a value saved as "" comes back as the row's fallback. Rows
  // whose fallback is "" as well, such as SaveIDLike, therefore still read back empty.
  if (!text->empty()) return true;
  // fallbackNow is called at the moment of reading, so the head starts of a new profile follow
  // allowHoverbike as it stands then.
  const char* fallback = row.fallbackNow ? row.fallbackNow() : row.fallback;
  // SaveScore is such a row: with nothing stored, Read leaves totalScore at the value it already
  // had. An empty fallback is not the same as a null one; it is a value, and the function returns
  // true for it.
  if (!fallback) return false;
  *text = fallback;
  return true;
}

// ---- load steps of the rows whose load does more than read -------------------------------------

const char* HeadStartsToStartWith() { return allowHoverbike ? "3" : "0"; }

/// The display language: the device's the first time it is supported, else the saved one.
void LoadLanguage(const SavedKey& row) {
  // autoCheckLang comes from the row just above this one in the table. If that row were loaded
  // later, the test below would see the flag's initial value instead of the saved one.
  bool fromDevice = false;
  if (autoCheckLang == 1) {
    int index = AllLanguages::SupportedIndexOf(ToCountryCode(mz::device::GetSystemLanguage()));
    // A device language the game does not have gives a negative index; the flag then stays 1 and
    // the saved language is read below.
    if (index >= 0) {
      indexLanguage = index;
      autoCheckLang = 0;
      // With the 0 stored, a later launch skips the device's language and reads the saved one, so
      // a language set since then is not overruled.
      SaveCheckLanguage();
      SaveSettingValue();  // the settings not loaded yet go out with their initial values
      fromDevice = true;
    }
  }
  if (!fromDevice) Read(row);
  // The name below is looked up with this index, so a negative one has to be gone first.
  if (indexLanguage < 0) indexLanguage = 0;
  // A name still reading "Null" becomes the no-name text in the language just settled, which is
  // why this waits until the end of the step.
  if (fbName == "Null") fbName = AllLanguages::Text(AllLanguages::topNoName, indexLanguage);
}

/// A new data version drops the track resume point once (the runner offset stays).
void DropKeysOfAnOldVersion(const SavedKey& row) {
  mz::PreferenceStore& store = mz::PreferenceStore::Get();
  // This step stands in for Read, so the stored number is only compared with versionCode and not
  // copied over it. An absent key reads as 0 and thus differs from any other version.
  if (store.GetInt(row.key, 0) == versionCode) return;
  // Storing the new number makes the next launch of the same version return above, so the drop
  // happens once. The dropped rows stand further down the table: the load pass finds their keys
  // gone and gives their fields the fallbacks.
  Save(row);
  DropOldKeys();
}

/// A launch on a new calendar day brings new missions and challenges.
void StartTheDay(const SavedKey& row) {
  std::string text;
  // The result can be ignored because this row has a fallback: a first launch gets "1;1;2000",
  // which compares as a different day from the present one.
  StoredText(row, &text);
  std::array<int, 3> oldDay = ParseTriple(text, row.fallback);
  mz::DateTime today = mz::device::Now();
  // The test is for equality, not order, so a clock set back to an earlier date starts a new day
  // too.
  bool sameDay = oldDay[0] == today.day && oldDay[1] == today.month && oldDay[2] == today.year;
  newMissions = !sameDay;
  newChallenge = !sameDay;
  // Once today's date is stored, a second launch on the same day leaves both flags false and
  // writes nothing.
  if (!sameDay) Save(row);
}

// ---- the table ------------------------------------------------------------------------------------

std::vector<SavedKey> MakeTable() {
  using C = Codec;
  const Kind plain = Kind::kPlainInt;
  // A row's codec has to fit the type of its field, since Encode and Read use the pointer only
  // when the two agree. writtenBy has to match, letter for letter, the name a save routine passes
  // to SaveRoutine. Rows without .load take part in the load pass at the place they have here.
  return {
      // Wallet and inventory.
      {.key = "SaveScore", .codec = C::kRoundedScore, .field = &totalScore, .writtenBy = "SaveScore"},
      {.key = "SaveCoin", .field = &totalCoin, .fallback = "0", .writtenBy = "SaveCoin"},
      {.key = "SaveKey", .field = &totalKey, .fallback = "0", .writtenBy = "SaveKey"},
      {.key = "SaveSkis", .field = &totalSkis, .fallback = "5", .writtenBy = "SaveSkis"},
      {.key = "SaveHeadStart", .field = &totalHeadStart, .writtenBy = "SaveHeadStart",
       .fallbackNow = HeadStartsToStartWith},
      {.key = "SaveScoreBooster", .field = &totalScoreBooster, .fallback = "0", .writtenBy = "SaveScoreBooster"},
      {.key = "SaveSpinWheel", .field = &totalWheelSpin, .fallback = "0", .writtenBy = "SaveSpinWheel"},
      // Boxes bought in the shop wait here until the box page opens them: a bought box outlives the
      // run and the program, as the diamonds paid for it do.
      {.key = "SaveMysteryBox", .field = &totalMysteryBox, .fallback = "0", .writtenBy = "SaveMysteryBox"},
      // Equipment.
      {.key = "SaveBodyHero", .codec = C::kText, .field = &codeHeroUse, .fallback = "001", .writtenBy = "SaveBodyHero"},
      {.key = "SaveSkisHero", .codec = C::kText, .field = &codeSkisUse, .fallback = "003", .writtenBy = "SaveSkisHero"},
      {.key = "SaveJetpackHero", .codec = C::kText, .field = &codeJetpackUse, .fallback = "001",
       .writtenBy = "SaveJetpackHero"},
      {.key = "SaveBoatHero", .codec = C::kText, .field = &codeBoatUse, .fallback = "001", .writtenBy = "SaveBoatHero"},
      // Upgrade levels.
      {.key = "SaveLevelRocket", .field = &levelUpgradeRocket, .fallback = "0", .writtenBy = "SaveLevelRocket"},
      {.key = "SaveLevelPower", .field = &levelUpgradePower, .fallback = "0", .writtenBy = "SaveLevelPower"},
      {.key = "SaveLevelMagnet", .field = &levelUpgradeMagnet, .fallback = "0", .writtenBy = "SaveLevelMagnet"},
      {.key = "SaveLevelXPoint", .field = &levelUpgradeXPoint, .fallback = "0", .writtenBy = "SaveLevelXPoint"},
      {.key = "SaveLevelCable", .field = &levelUpgradeCable, .fallback = "0", .writtenBy = "SaveLevelCable"},
      {.key = "SaveLevelJetBall", .field = &levelUpgradeJetBall, .fallback = "0", .writtenBy = "SaveLevelJetBall"},
      {.key = "SaveLevelSkis", .field = &levelUpgradeSkis, .fallback = "0", .writtenBy = "SaveLevelSkis"},
      {.key = "SaveLevelDouble", .field = &levelUpgradeDouble, .fallback = "0", .writtenBy = "SaveLevelDouble"},
      // Unlocks and trials.
      {.key = "SaveHeroUnlock", .codec = C::kList, .field = &listHeroUnlock, .fallback = "001",
       .writtenBy = "SaveListHeroUnlock"},
      {.key = "SaveSkisUnlock", .codec = C::kList, .field = &listSkisUnlock, .fallback = "003;018",
       .writtenBy = "SaveListSkisUnlock"},
      {.key = "SaveJetpackUnlock", .codec = C::kList, .field = &listJetpackUnlock, .fallback = "001",
       .writtenBy = "SaveListJetpackUnlock"},
      {.key = "SaveBoatUnlock", .codec = C::kList, .field = &listBoatUnlock, .fallback = "001",
       .writtenBy = "SaveListBoatUnlock"},
      {.key = "SaveHeroTrial", .codec = C::kList, .field = &listHeroTrial, .fallback = "xxx;002;003;004;007",
       .writtenBy = "SaveListHeroTrial"},
      {.key = "SaveSkisTrial", .codec = C::kList, .field = &listSkisTrial, .fallback = "xxx;007;008;011;015",
       .writtenBy = "SaveListSkisTrial"},
      {.key = "SaveJetpackTrial", .codec = C::kList, .field = &listJetpackTrial, .fallback = "xxx;008",
       .writtenBy = "SaveListJetpackTrial"},
      {.key = "SaveBoatTrial", .codec = C::kList, .field = &listBoatTrial, .fallback = "xxx",
       .writtenBy = "SaveListBoatTrial"},
      {.key = "SaveIDLike", .codec = C::kListOrEmpty, .field = &listIDLike, .fallback = "", .writtenBy = "SaveListIDLike"},
      {.key = "SaveBonusFacebook", .codec = C::kText, .field = &bonusFacebook, .fallback = "No"},
      // Language and settings. The language's load step may save the settings not loaded yet, with
      // their initial values.
      {.key = "SaveCheckLanguage", .field = &autoCheckLang, .fallback = "1", .writtenBy = "SaveCheckLanguage"},
      {.key = "SaveSetLanguage", .codec = C::kLanguageCode, .field = &indexLanguage, .fallback = "EN",
       .writtenBy = "SaveSettingValue", .loadStep = LoadLanguage},
      {.key = "SaveSetVolumeBG", .field = &volumeBackground, .fallback = "1", .writtenBy = "SaveSettingValue"},
      {.key = "SaveSetVolumeAT", .field = &volumeAction, .fallback = "1", .writtenBy = "SaveSettingValue"},
      {.key = "SaveReducedEffect", .field = &reducedEffect, .fallback = "1", .writtenBy = "SaveSettingValue"},
      {.key = "SaveSensitivity", .field = &valueSensitivity, .fallback = "92", .writtenBy = "SaveSettingValue"},
      {.key = "SaveCountryEnemy", .field = &countryEnemy, .fallback = "1", .writtenBy = "SaveSettingValue"},
      {.key = "SaveCurvedWorld", .field = &curvedWorld, .fallback = "1", .writtenBy = "SaveSettingValue"},
      {.key = "SaveRateGame", .field = &clickRate, .fallback = "0", .writtenBy = "SaveRateGame"},
      // The data version comes before the keys it drops.
      {.key = "SaveVersionCode", .kind = plain, .field = &versionCode, .fallback = "0", .writtenBy = "LoadDataSave",
       .loadStep = DropKeysOfAnOldVersion},
      // Track resume point.
      {.key = "SaveIndexTypeTerrain", .field = &indexTypeTerrain, .fallback = "0", .writtenBy = "SaveIndexTypeTerrain",
       .dropOnNewVersion = true},
      {.key = "SaveIndexRunTerrain", .field = &indexRunTerrain, .fallback = "0", .writtenBy = "SaveIndexRunTerrain",
       .dropOnNewVersion = true},
      {.key = "SavePointRunTerrain", .codec = C::kSignedThousandths, .field = &pointRunTerrain, .fallback = "0",
       .writtenBy = "SavePointRunTerrain", .dropOnNewVersion = true},
      {.key = "SavePointHeroTerrain", .codec = C::kSignedThousandths, .field = &pointHeroTerrain, .fallback = "0",
       .writtenBy = "SavePointHeroTerrain"},
      {.key = "SaveCodeRunTerrain", .codec = C::kText, .field = &listCodeTerrain, .fallback = "",
       .writtenBy = "SaveCodeRunTerrain", .dropOnNewVersion = true},
      // The guide, the day, missions and challenges, the first-run bonus.
      {.key = "SaveGameGuide", .codec = C::kText, .field = &gameGuide, .fallback = "YES", .writtenBy = "SaveGameGuide"},
      {.key = "SaveOldDay", .codec = C::kDate, .fallback = "1;1;2000", .writtenBy = "LoadDataSave",
       .loadStep = StartTheDay},
      {.key = "SaveDataMissions", .codec = C::kText, .field = &dataMissionsUse, .fallback = "",
       .writtenBy = "SaveDataMissions"},
      {.key = "SaveDataChallenge", .codec = C::kText, .field = &dataChallengeUse, .fallback = "",
       .writtenBy = "SaveDataChallenge"},
      {.key = "SaveDataMissionsOld", .codec = C::kText, .field = &dataMissionsOld, .fallback = "",
       .writtenBy = "SaveDataMissionsOld"},
      {.key = "SaveDataChallengeOld", .codec = C::kText, .field = &dataChallengeOld, .fallback = "",
       .writtenBy = "SaveDataChallengeOld"},
      {.key = "SaveBonusWinFirst", .codec = C::kIntTriple, .field = std::array<int*, 3>{&bonusFirst, &bonusWin, &totalWin},
       .fallback = "0;0;0", .writtenBy = "SaveBonusWinFirst"},
      // Written by the runner's boat hint, which is not built yet.
      {.key = "ShowDownBoat", .kind = plain, .field = &showDownBoat, .fallback = "0"},

      // Keys their owners read and write (through SaveLoadData or the store).
      {.key = "SaveTotalUseGame", .kind = plain, .field = &totalUseGame, .fallback = "0", .writtenBy = "LoadDataGame",
       .load = Load::kOwner},
      {.key = "SaveBootGame", .kind = plain, .writtenBy = "PageBoot", .load = Load::kNever},
      {.key = "GetSkis", .kind = plain, .codec = C::kDateTime, .writtenBy = "SaveNewDateTime", .load = Load::kOwner,
       .family = true},
      {.key = "GetKey", .kind = plain, .codec = C::kDateTime, .writtenBy = "SaveNewDateTime", .load = Load::kOwner,
       .family = true},
      {.key = "AssetVersion", .kind = plain, .fallback = "0", .writtenBy = "CreatePoolTerrains", .load = Load::kOwner},
      {.key = "CodeCountry", .codec = C::kText, .fallback = "Null", .writtenBy = "GetCountryPlayer", .load = Load::kOwner},
      {.key = "SaveTaskPage", .field = &TaskData::pageTask, .fallback = "0", .writtenBy = "SaveTaskData",
       .load = Load::kOwner},
      {.key = "SaveTaskList", .codec = C::kIntList, .fallback = "0;0;0;0;0;0;0;0;0;0", .writtenBy = "SaveTaskData",
       .load = Load::kOwner},
      {.key = "SaveTask", .fallback = "0", .writtenBy = "SaveTaskValue", .load = Load::kOwner, .family = true},
  };
}

}  // namespace

// Built at the first call and kept for the life of the process, so references to rows stay valid.
// The rows hold pointers to the live fields, not copies: a save writes what the field holds at
// that moment.
const std::vector<SavedKey>& All() {
  static const std::vector<SavedKey> table = MakeTable();
  return table;
}

// Whole keys are compared, so a member of a family is not found by its full name: "SaveTask114"
// does not match the row "SaveTask".
const SavedKey& Find(const std::string& key) {
  for (const SavedKey& row : All())
    if (key == row.key) return row;
  assert(false && "no such saved key in the table");
  // Reached only when assertions are compiled out. It has to be static because a reference to it
  // leaves the function.
  static const SavedKey none{.key = ""};
  return none;
}

// Each case with a field checks that the pointer has the type its codec works on. When it has not,
// the switch is left for the assertion and, with assertions off, the result is an empty text.
std::string Encode(const SavedKey& row) {
  const Field& f = row.field;
  switch (row.codec) {
    case Codec::kInt:
      if (auto* i = std::get_if<int*>(&f)) return std::to_string(**i);
      break;
    // A score of 1234.6 goes out as "1235" and reads back as 1235, so the fraction does not
    // survive a launch.
    case Codec::kRoundedScore:
      if (auto* v = std::get_if<float*>(&f)) return std::to_string(RoundToInt(**v));
      break;
    case Codec::kText:
      if (auto* s = std::get_if<std::string*>(&f)) return **s;
      break;
    // Both list codecs write the same text. They part ways in Read, where an empty text means the
    // fallback for the first and an empty list for the second.
    case Codec::kList:
    case Codec::kListOrEmpty:
      if (auto* l = std::get_if<StringList*>(&f)) return JoinList(**l);
      break;
    case Codec::kSignedThousandths:
      if (auto* v = std::get_if<float*>(&f)) return SignedThousandths(**v);
      break;
    case Codec::kLanguageCode:
      if (auto* i = std::get_if<int*>(&f)) return LanguageCodeAt(**i);
      break;
    // Position is all that tells the numbers apart, and Read puts them back in the same order. For
    // SaveBonusWinFirst, a bonusFirst of 1, bonusWin of 0 and totalWin of 4 give "1;0;4".
    case Codec::kIntTriple:
      if (auto* t = std::get_if<std::array<int*, 3>>(&f))
        return std::to_string(*(*t)[0]) + ";" + std::to_string(*(*t)[1]) + ";" + std::to_string(*(*t)[2]);
      break;
    // No field is consulted: the text is the date at the moment of saving, which is how
    // StartTheDay records that today has begun.
    case Codec::kDate: {
      mz::DateTime today = mz::device::Now();
      return std::to_string(today.day) + ";" + std::to_string(today.month) + ";" + std::to_string(today.year);
    }
    // Rows with these codecs have no field to encode; SaveTaskList, for one, is put together in
    // TaskData::SaveTaskData.
    case Codec::kIntList:
    case Codec::kDateTime: break;
  }
  assert(false && "this row is written by its owner, not through the table");
  return "";
}

void Save(const SavedKey& row) {
  // Plain rows skip the codec, so only an int field will do. A plain row without one, such as
  // SaveBootGame, is written by its owner and stops at the assertion if it gets here.
  if (row.kind == Kind::kPlainInt) {
    auto* i = std::get_if<int*>(&row.field);
    assert(i && "a plain row saved through the table needs an int field");
    if (!i) return;
    mz::PreferenceStore& store = mz::PreferenceStore::Get();
    store.SetInt(row.key, **i);
    store.MarkDirty();
    return;
  }
  SaveLoadData::SaveData(row.key, Encode(row), true);
}

void Read(const SavedKey& row) {
  // The store gives the default itself when the key is absent, so the fallback text is turned into
  // an integer before the call. A plain row without a field is left alone.
  if (row.kind == Kind::kPlainInt) {
    if (auto* i = std::get_if<int*>(&row.field))
      **i = mz::PreferenceStore::Get().GetInt(row.key, IntParseFast(row.fallback ? row.fallback : "0"));
    return;
  }
  std::string text;
  if (!StoredText(row, &text)) return;
  const Field& f = row.field;
  switch (row.codec) {
    case Codec::kInt:
      if (auto* i = std::get_if<int*>(&f)) **i = IntParseFast(text);
      break;
    case Codec::kRoundedScore:
      if (auto* v = std::get_if<float*>(&f)) **v = static_cast<float>(IntParseFast(text));
      break;
    case Codec::kText:
      if (auto* s = std::get_if<std::string*>(&f)) **s = text;
      break;
    // StoredText has already swapped an empty text for the fallback, so an unlock list starts with
    // its default elements, 003 and 018 in the case of the skis.
    case Codec::kList:
      if (auto* l = std::get_if<StringList*>(&f)) **l = SplitList(text);
      break;
    case Codec::kListOrEmpty:
      if (auto* l = std::get_if<StringList*>(&f)) {
        (*l)->clear();
        // The field was cleared first, so old elements do not mix with loaded ones. An empty text
        // is not split at all, which leaves no elements whatever SplitList would make of "".
        if (!text.empty())
          for (std::string& part : SplitList(text)) (*l)->push_back(std::move(part));
      }
      break;
    case Codec::kSignedThousandths:
      if (auto* v = std::get_if<float*>(&f)) **v = ParseSignedThousandths(text);
      break;
    // A code the language list lacks gives a negative index and the field keeps its value;
    // LoadLanguage afterwards turns a field that is still negative into 0.
    case Codec::kLanguageCode:
      if (auto* i = std::get_if<int*>(&f))
        if (int index = AllLanguages::SupportedIndexOf(text); index >= 0) **i = index;
      break;
    case Codec::kIntTriple:
      if (auto* t = std::get_if<std::array<int*, 3>>(&f)) {
        std::array<int, 3> v = ParseTriple(text, row.fallback);
        for (size_t k = 0; k < 3; ++k) *(*t)[k] = v[k];
      }
      break;
    case Codec::kDate:
    case Codec::kIntList:
    case Codec::kDateTime: break;  // read by their load step or their owner
  }
}

// A step that also wants the plain read has to call Read, as LoadLanguage does. Calling Load from
// a step would enter the same step again without end.
void Load(const SavedKey& row) {
  if (row.loadStep)
    row.loadStep(row);
  else
    Read(row);
}

// One name may stand in several rows: "SaveSettingValue" writes the language, both volumes and the
// other settings in one call. Pass only names whose rows the table can write; "SaveTaskData" would
// also reach the SaveTaskList row, which Encode does not handle.
void SaveRoutine(const char* name) {
  // Only the assertion reads this count, so a build without assertions would otherwise warn about
  // it.
  [[maybe_unused]] int rows = 0;
  for (const SavedKey& row : All())
    if (row.writtenBy && std::strcmp(row.writtenBy, name) == 0) {
      Save(row);
      ++rows;
    }
  assert(rows > 0 && "a save routine with no row in the table");
}

// A step can change the store before the rows beneath it are read: after a match with the device's
// language, the settings rows read back what LoadLanguage has just saved. Rows marked kOwner or
// kNever are passed over.
void LoadAll() {
  for (const SavedKey& row : All())
    if (row.load == Load::kLoadPass) Load(row);
}

// Only the store is touched; the fields keep their values until their rows are read. In the load
// pass that read follows further down. Called at another time, the old values would stay in memory
// and the next save would write them again.
void DropOldKeys() {
  for (const SavedKey& row : All())
    if (row.dropOnNewVersion) SaveLoadData::DeleteVar(row.key);
}

}  // namespace SavedKeys
