// The table of saved keys: a profile written before the table existed loads and is written back
// byte for byte; every save routine writes exactly the rows that name it; every row of the load
// pass goes through save, the dump and load unchanged.
#include <map>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/state/saved_keys.h"
#include "game/state/task_data.h"
#include "state_fixture.h"

namespace {

using statetest::StateTest;
using SavedKeys::Codec;
using SavedKeys::SavedKey;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

/// A profile the save routines wrote, every saved key set, before the key table existed (device
/// kDeviceId, written on the day kToday).
std::string StoredProfilePath() {
  const char* src = std::getenv("MZ_SOURCE_DIR");
  return std::string(src && *src ? src : MZ_SOURCE_DIR_BUILT_IN) + "/tests/game/state/data/stored_profile.json";
}

struct Routine {
  const char* name;
  void (*save)();
};
const std::vector<Routine>& Routines() {
  static const std::vector<Routine> all = {
#define MZ_SAVE_ROUTINE(name) {#name, &Modules::name},
#include "game/state/save_routines.inc"
#undef MZ_SAVE_ROUTINE
  };
  return all;
}

class SavedKeysTest : public StateTest {};

TEST_F(SavedKeysTest, StoredProfileLoadsAndIsWrittenBackByteForByte) {
  const std::string stored = ReadText(StoredProfilePath());
  ASSERT_FALSE(stored.empty());
  std::ofstream(prefsPath(), std::ios::binary) << stored;
  Relaunch();
  Modules::LoadDataSave();
  EXPECT_FLOAT_EQ(Modules::totalScore, 5577);
  EXPECT_EQ(Modules::totalCoin, 12345);
  EXPECT_EQ(Modules::codeSkisUse, "018");
  EXPECT_EQ(Modules::levelUpgradeDouble, 8);
  EXPECT_EQ(Modules::listSkisUnlock, (std::vector<std::string>{"003", "018", "006"}));
  EXPECT_EQ(Modules::listIDLike, (std::vector<std::string>{"12", "345"}));
  EXPECT_EQ(Modules::indexLanguage, 2);
  EXPECT_FLOAT_EQ(Modules::pointHeroTerrain, -2.5f);
  EXPECT_EQ(Modules::listCodeTerrain, "U06;U01;U07;U08");
  EXPECT_EQ(Modules::gameGuide, "NO");
  EXPECT_EQ(Modules::bonusWin, 2);
  EXPECT_EQ(Modules::showDownBoat, 1);
  EXPECT_EQ(TaskData::pageTask, 2);
  EXPECT_FALSE(Modules::newMissions) << "written on the same day";

  // Every routine writes its fields back, and the owners theirs: the file comes out as it went in.
  for (const Routine& r : Routines()) r.save();
  SavedKeys::Save(SavedKeys::Find("SaveVersionCode"));
  SavedKeys::Save(SavedKeys::Find("ShowDownBoat"));
  TaskData::SaveTaskData();
  TaskData::SaveTaskValue(114);
  RunFrames(1);
  // Keys newer than the profile are added beside it (the unopened mystery boxes); nothing else moves.
  std::istringstream written(ReadText(prefsPath()));
  std::string kept, line;
  while (std::getline(written, line))
    if (line.find("\"SaveMysteryBox") == std::string::npos) kept += line + "\n";
  EXPECT_EQ(kept, stored);
}

TEST_F(SavedKeysTest, EverySaveRoutineWritesExactlyItsRows) {
  UseDeviceKey();
  for (const Routine& r : Routines()) {
    SCOPED_TRACE(r.name);
    store().DeleteAll();
    r.save();
    std::set<std::string> expected;
    for (const SavedKey& row : SavedKeys::All())
      if (row.writtenBy && std::string(row.writtenBy) == r.name) {
        expected.insert(row.key);
        if (row.kind == SavedKeys::Kind::kProtected) expected.insert(std::string(row.key) + "mh");
      }
    std::set<std::string> written;
    for (auto& [key, value] : store().values()) written.insert(key);
    EXPECT_FALSE(expected.empty()) << "a routine with no row";
    EXPECT_EQ(written, expected);
  }
}

/// Sets the field of `row` to a value unlike any default; `n` makes it unlike the other rows' too.
void SetDistinct(const SavedKey& row, int n) {
  const SavedKeys::Field& f = row.field;
  if (auto* i = std::get_if<int*>(&f)) {
    **i = 40 + n;
  } else if (auto* v = std::get_if<float*>(&f)) {
    **v = row.codec == Codec::kRoundedScore ? 4321.4f : -3.25f - static_cast<float>(n);
  } else if (auto* s = std::get_if<std::string*>(&f)) {
    **s = "v" + std::to_string(n) + ";x";
  } else if (auto* l = std::get_if<SavedKeys::StringList*>(&f)) {
    **l = {"a" + std::to_string(n), "b"};
  } else if (auto* t = std::get_if<std::array<int*, 3>>(&f)) {
    *(*t)[0] = n, *(*t)[1] = n + 1, *(*t)[2] = n + 2;
  }
}

/// The row's value as the dump shows it: the stored text, or the plain integer.
nlohmann::json Shown(const SavedKey& row) {
  if (row.kind == SavedKeys::Kind::kPlainInt) return *std::get<int*>(row.field);
  return SavedKeys::Encode(row);
}

bool PlainRead(const SavedKey& row) { return row.load == SavedKeys::Load::kLoadPass && !row.loadStep; }

TEST_F(SavedKeysTest, EveryRowOfTheLoadPassRoundTripsThroughSaveDumpAndLoad) {
  // The rows with a load step of their own (the language, the data version, the day) have their
  // own tests in test_load_data_save.cpp.
  Modules::LoadDataSave();
  std::map<std::string, nlohmann::json> saved;
  int n = 0;
  for (const SavedKey& row : SavedKeys::All()) {
    if (!PlainRead(row)) continue;
    SetDistinct(row, ++n);
    SavedKeys::Save(row);
    saved[row.key] = Shown(row);
  }
  EXPECT_GE(n, 45) << "every field the load pass reads";
  RunFrames(1);

  nlohmann::json dump = nlohmann::json::parse(store().ToJson());
  for (auto& [key, value] : saved) EXPECT_EQ(dump[key], value) << key;

  Relaunch();
  Modules::LoadDataSave();
  for (const SavedKey& row : SavedKeys::All()) {
    if (PlainRead(row)) {
      EXPECT_EQ(Shown(row), saved[row.key]) << row.key;
    }
  }
}

}  // namespace
