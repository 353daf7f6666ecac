// What the player keeps when saved data meets an ordinary fault: an odd value in the file, a file
// that cannot be read, a disk that refuses writes. The profile stays intact on disk, the player
// hears of it once, and the store says why on stderr.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/ui/text.h"
#include "game/lang/all_languages.h"
#include "game/state/saved_data_notice.h"
#include "state_fixture.h"

namespace {

namespace fs = std::filesystem;
using statetest::StateTest;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

/// A profile written by the game with every saved key set (device kDeviceId, day kToday).
nlohmann::json StoredProfile() {
  const char* src = std::getenv("MZ_SOURCE_DIR");
  std::string root = src && *src ? src : MZ_SOURCE_DIR_BUILT_IN;
  return nlohmann::json::parse(ReadText(root + "/tests/game/state/data/stored_profile.json"));
}

class SavedDataFaultsTest : public StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    mz::PreferenceStore::SetReporter([this](const std::string& line) { reports_.push_back(line); });
  }
  void TearDown() override {
    if (notice_) engine().RemoveModule(notice_.get());
    StateTest::TearDown();
    mz::PreferenceStore::SetReporter(nullptr);
  }
  /// The notice module in this test's engine (made at first use), as the game's runtime adds it.
  SavedDataNotice& Notice() {
    if (!notice_) notice_ = std::make_unique<SavedDataNotice>();
    engine().AddModule(notice_.get());
    return *notice_;
  }
  std::string NoticeText() {
    mz::Text* label = Notice().label();
    return label ? label->text : "";
  }

  std::vector<std::string> reports_;
  std::unique_ptr<SavedDataNotice> notice_;
};

TEST_F(SavedDataFaultsTest, OneOddValueCostsOnlyItsOwnKey) {
  struct Case {
    const char* score;  // the JSON written under "SaveScore"
    float loaded;       // the best score the load pass gives
  };
  const Case cases[] = {
      {"1.5", 100}, {"null", 100}, {"[5577]", 100}, {"1099511627776", 100},
      {"5577", 5577},  // the same integer as a JSON number reads as the text the check copy matches
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    nlohmann::json profile = StoredProfile();
    profile["values"]["SaveScore"] = nlohmann::json::parse(c.score);
    WriteText(prefsPath(), profile.dump(1));
    Relaunch();
    Modules::LoadDataSave();
    EXPECT_FLOAT_EQ(Modules::totalScore, c.loaded);
    EXPECT_EQ(Modules::totalCoin, 12345);
    EXPECT_EQ(Modules::gameGuide, "NO");
    EXPECT_EQ(Modules::listSkisUnlock, (std::vector<std::string>{"003", "018", "006"}));
    EXPECT_EQ(Modules::indexLanguage, 2);
    EXPECT_FALSE(fs::exists(prefsPath() + ".bad"));
  }
}

TEST_F(SavedDataFaultsTest, RefusedSavesKeepTheOldFileAndAreToldOnce) {
  Notice();
  Modules::LoadDataSave();
  UseDeviceKey();
  Modules::totalCoin = 300;
  Modules::SaveCoin();
  RunFrames(1);
  const std::string before = ReadText(prefsPath());
  fs::create_directory(prefsPath() + ".tmp");  // the folder refuses the new file, as read-only would

  Modules::totalCoin = 250;
  Modules::SaveCoin();
  RunFrames(1);
  Modules::SaveSettingValue();
  RunFrames(1);
  EXPECT_EQ(ReadText(prefsPath()), before);
  EXPECT_EQ(reports_.size(), 1u) << "one line on stderr for the whole run of refusals";
  EXPECT_EQ(NoticeText(), AllLanguages::Text(AllLanguages::notifiSaveFailed, Modules::indexLanguage));

  // The notice goes after a few seconds of real time, and a later refusal does not bring it back.
  RunFrames(static_cast<int>(SavedDataNotice::kShowSeconds * 60) + 2);
  EXPECT_EQ(Notice().label(), nullptr);
  fs::remove(prefsPath() + ".tmp");
  RunFrames(1);  // the next flush carries what was kept in memory
  auto onDisk = mz::PreferenceStore::ReadFile(prefsPath(), nullptr);
  ASSERT_TRUE(onDisk.has_value());
  EXPECT_EQ(onDisk->at("SaveCoin"), mz::PreferenceStore::Value("250"));
  fs::create_directory(prefsPath() + ".tmp");
  Modules::SaveCoin();
  RunFrames(2);
  EXPECT_TRUE(Notice().shown());
  EXPECT_EQ(Notice().label(), nullptr) << "shown once per process";
  EXPECT_EQ(reports_.size(), 3u) << "refused, works again, refused";
}

TEST_F(SavedDataFaultsTest, ProfileThatCannotBeReadIsNeverWrittenOver) {
  // A folder where the file should be: the read fails as a permission or I/O error would.
  fs::create_directory(prefsPath());
  Relaunch();
  Notice();
  Modules::LoadDataSave();
  UseDeviceKey();
  Modules::totalCoin = 70;
  Modules::SaveCoin();
  EXPECT_EQ(Modules::totalCoin, 70) << "the game plays on in memory";
  RunFrames(1);
  EXPECT_TRUE(fs::is_directory(prefsPath()));
  EXPECT_TRUE(fs::is_empty(prefsPath()));
  EXPECT_FALSE(fs::exists(prefsPath() + ".bad"));
  EXPECT_EQ(reports_.size(), 1u);
  EXPECT_EQ(NoticeText(), AllLanguages::Text(AllLanguages::notifiSaveOff, Modules::indexLanguage));
}

}  // namespace
