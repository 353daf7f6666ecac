// The protected value store: the plain copy and the scrambled check copy.
#include "game/state/save_load_data.h"

#include "state_fixture.h"

namespace {

using statetest::StateTest;

class SaveLoadDataTest : public StateTest {
 protected:
  // The base set-up goes first because it opens the store. The key is static and one test replaces
  // it, so it is set anew before each test.
  void SetUp() override {
    StateTest::SetUp();
    UseDeviceKey();
  }
};

TEST_F(SaveLoadDataTest, ProtectedValuesReadBackUnchanged) {
  // Shorter than the key, as long, longer, a list, a date, a negative integer, every alphabet class.
  for (const char* value : {"0", "ab", "Qx7kL", "xxx;002;003;004;007", "1;1;2000", "-2500", "AZaz09,-./;",
                            "a-much-longer-text-than-the-five-character-key"}) {
    // A protected save writes two entries, the plain text under the name and a scrambled one under
    // the name plus "mh". A protected load returns the plain text only if the two agree.
    SaveLoadData::SaveData("SaveTest", value, true);
    EXPECT_EQ(SaveLoadData::LoadData("SaveTest", true), value);
    EXPECT_NE(store().GetString("SaveTestmh"), value) << "the check copy is scrambled";
  }
}

TEST_F(SaveLoadDataTest, DamagedOrForeignValuesReadAsEmpty) {
  struct Case {
    const char* name;
    void (*damage)(mz::PreferenceStore&);
  };
  // Damage to either copy is enough to lose the value, and the result is the same empty text as
  // for a key that was never saved, so callers cannot tell these apart.
  const Case cases[] = {
      {"one character of the plain copy changed", [](mz::PreferenceStore& s) { s.SetString("SaveCoin", "1235"); }},
      {"check copy deleted", [](mz::PreferenceStore& s) { s.DeleteKey("SaveCoinmh"); }},
      {"plain copy deleted", [](mz::PreferenceStore& s) { s.DeleteKey("SaveCoin"); }},
      {"check copy truncated", [](mz::PreferenceStore& s) { s.SetString("SaveCoinmh", s.GetString("SaveCoinmh").substr(0, 2)); }},
      {"both copies emptied", [](mz::PreferenceStore& s) { s.SetString("SaveCoin", ""); s.SetString("SaveCoinmh", ""); }},
  };
  for (const Case& c : cases) {
    // Saving again writes both copies anew, so the damage of one case does not carry over into the
    // next.
    SaveLoadData::SaveData("SaveCoin", "1234", true);
    c.damage(store());
    EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), "") << c.name;
  }
}

TEST_F(SaveLoadDataTest, OtherDevicesKeyAndUnprotectedWritesReadAsEmpty) {
  SaveLoadData::SaveData("SaveCoin", "1234", true);
  // The stored copies are untouched; only the key differs from the one they were written with, so
  // the check no longer matches.
  SaveLoadData::khoaBiMat = "Zz9y8";
  EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), "");

  // An unprotected save writes no check copy, so a protected load has nothing to compare with.
  // Loads must use the same flag as the save did.
  SaveLoadData::SaveData("SaveKey", "7", false);
  EXPECT_FALSE(store().HasKey("SaveKeymh"));
  EXPECT_EQ(SaveLoadData::LoadData("SaveKey", true), "");
  EXPECT_EQ(SaveLoadData::LoadData("SaveKey", false), "7");
}

TEST_F(SaveLoadDataTest, DeleteVarRemovesBothCopiesAndDeleteAllEmptiesTheStore) {
  SaveLoadData::SaveData("SaveCoin", "10", true);
  SaveLoadData::SaveData("SaveKey", "3", true);
  SaveLoadData::DeleteVar("SaveCoin");
  EXPECT_FALSE(store().HasKey("SaveCoin"));
  EXPECT_FALSE(store().HasKey("SaveCoinmh"));
  EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), "");
  EXPECT_EQ(SaveLoadData::LoadData("SaveKey", true), "3");

  SaveLoadData::DeleteAllVar("");
  EXPECT_TRUE(store().values().empty());
}

TEST_F(SaveLoadDataTest, WritesReachTheDiskTogetherAtTheEndOfTheFrame) {
  // The first frame creates the engine and writes out anything still waiting from the set-up, so
  // the count taken next belongs to this test alone.
  RunFrames(1);
  const int64_t before = store().writeCount();
  SaveLoadData::SaveData("SaveCoin", "55", true);
  Modules::SaveSettingValue();  // seven more keys in the same frame
  bool missing = false;
  EXPECT_FALSE(mz::PreferenceStore::ReadFile(prefsPath(), &missing).has_value()) << "not before the frame ends";
  RunFrames(1);
  auto onDisk = mz::PreferenceStore::ReadFile(prefsPath(), &missing);
  ASSERT_TRUE(onDisk.has_value());
  EXPECT_EQ(std::get<std::string>(onDisk->at("SaveCoin")), "55");
  EXPECT_TRUE(onDisk->count("SaveCoinmh"));
  EXPECT_EQ(std::get<std::string>(onDisk->at("SaveSensitivity")), "92");
  EXPECT_EQ(store().writeCount(), before + 1) << "one write for the whole frame";
  RunFrames(3);
  EXPECT_EQ(store().writeCount(), before + 1) << "frames that save nothing write nothing";
}

TEST(SaveLoadDataCipher, KeyIsCutOrRepeatedToTheTextLength) {
  // Expected positions are looked up, not written as numbers, so the test holds for any order of
  // the alphabet.
  auto pos = [](char c) { return SaveLoadData::PositionInAlphabet(c); };
  // A 12-character text and a 5-character key: key characters 1 2 3 4 5 1 2 3 4 5 1 2.
  std::vector<int> k = SaveLoadData::ViTriPhanTuKhoa("abcdefghijkl", "Vw3;Q");
  std::vector<int> expected;
  for (char c : std::string("Vw3;QVw3;QVw")) expected.push_back(pos(c));
  EXPECT_EQ(k, expected);
  // A key longer than the text is cut.
  EXPECT_EQ(SaveLoadData::ViTriPhanTuKhoa("ab", "Vw3;Q"), (std::vector<int>{pos('V'), pos('w')}));
  // Key characters outside the alphabet write nothing: later positions move up, the tail stays 0.
  EXPECT_EQ(SaveLoadData::ViTriPhanTuKhoa("abcd", "a b!"), (std::vector<int>{pos('a'), pos('b'), 0, 0}));
  // No key: nothing to add, so the scramble leaves the text as it is.
  EXPECT_EQ(SaveLoadData::ViTriPhanTuKhoa("abc", ""), (std::vector<int>{0, 0, 0}));
  // Positions of 0 shift nothing, so without a key the check copy would equal the plain one.
  EXPECT_EQ(SaveLoadData::MaHoaVigenere("abc", ""), "abc");
}

TEST(SaveLoadDataCipher, ScrambleWrapsAroundTheAlphabetAndInverts) {
  // Positions add up modulo the alphabet size of 67: 66 + 1 = 67 wraps to 0, and on the way back 0
  // - 1 wraps to 66.
  const std::string last = SaveLoadData::banKyTu[SaveLoadData::kAlphabetSize - 1];
  const std::string second = SaveLoadData::banKyTu[1];
  // The last character moved by one position lands on the first one.
  EXPECT_EQ(SaveLoadData::MaHoaVigenere(last, second), SaveLoadData::banKyTu[0]);
  EXPECT_EQ(SaveLoadData::GiaiMaVigenere(SaveLoadData::banKyTu[0], second), last);
  for (const std::string text : {"", "a", "Hello,World.-/;09", "zzzzzzzzzzzzzzzzzzzzzzzz"})
    EXPECT_EQ(SaveLoadData::GiaiMaVigenere(SaveLoadData::MaHoaVigenere(text, "Qx7kL"), "Qx7kL"), text);
}

TEST_F(SaveLoadDataTest, CharactersOutsideTheAlphabetCanBeWrittenButNotReadProtected) {
  EXPECT_EQ(SaveLoadData::MaHoaVigenere("a b", "Qx7kL").size(), 2u) << "the space is dropped";
  // The space is missing from the check copy, which therefore stands for "ab" and can never match
  // the plain "a b". Protected values must keep to the alphabet, because the save itself reports
  // nothing.
  SaveLoadData::SaveData("SaveName", "a b", true);
  EXPECT_EQ(store().GetString("SaveName"), "a b");
  EXPECT_EQ(SaveLoadData::LoadData("SaveName", true), "");
}

TEST(SaveLoadDataCipher, AlphabetHoldsEachOfItsSixtySevenCharactersOnce) {
  std::string all;
  for (const std::string& c : SaveLoadData::banKyTu) {
    ASSERT_EQ(c.size(), 1u);
    // A character listed twice would have two positions, and the scramble could no longer be
    // undone reliably.
    EXPECT_EQ(all.find(c), std::string::npos) << c;
    all += c;
  }
  for (char c : std::string("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ,-./;"))
    EXPECT_NE(all.find(c), std::string::npos) << c;
  EXPECT_EQ(std::string(SaveLoadData::kKeyBeforeProfile).size(), 6u);
  // A key character outside the alphabet would add no shift and move the following ones up, as the
  // key test above shows, so this key must consist of alphabet characters only.
  for (char c : std::string(SaveLoadData::kKeyBeforeProfile)) EXPECT_GE(SaveLoadData::PositionInAlphabet(c), 0);
}

}  // namespace
