// The test tools of the interface, as a script drives the game: `click <object path>` lines tap the
// centre of a shown object, a path nothing on screen has ends the run with a message, and
// `--dump-ui` lists the labels on screen with their fonts, rects and fit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game/game_app.h"
#include "engine/platform/input_script.h"
#include "support/temp_dir.h"

namespace {

constexpr const char* kMenu = "CanvasMain/PageMainGame/ContainUIMenu";

nlohmann::json ReadJson(const std::string& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
}

TEST(InputScriptClicks, ParseAsAPathAndRejectAMissingOne) {
  mz::InputScript s = mz::InputScript::Parse("# the gear\n5 click CanvasMain/Page/Button Setting  \n3 quit\n");
  ASSERT_TRUE(s.error.empty()) << s.error;
  ASSERT_EQ(s.events.size(), 2u);
  EXPECT_EQ(s.events[1].kind, mz::InputEvent::Kind::Click);
  EXPECT_EQ(s.events[1].frame, 5);
  EXPECT_EQ(s.events[1].path, "CanvasMain/Page/Button Setting") << "the rest of the line, trailing blanks cut";
  EXPECT_EQ(mz::InputScript::Parse("7 click\n").error, "line 1: expected: click <object path>");
}

/// The locale of the process for one test: LANG set, the variables that would win over it unset.
class Locale {
 public:
  explicit Locale(const char* lang) {
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* v = std::getenv(var);
      saved_.emplace_back(var, v ? std::optional<std::string>(v) : std::nullopt);
      unsetenv(var);
    }
    setenv("LANG", lang, 1);
  }
  ~Locale() {
    for (auto& [var, value] : saved_)
      if (value) setenv(var, value->c_str(), 1);
      else unsetenv(var);
  }

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

class UiScriptRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.Make("mz-ui-script"));
    o_.headless = true;
    o_.server = "http://127.0.0.1:9/";
    o_.dataDir = dir_.path() + "/data";
    o_.dumpUi = dir_.path() + "/ui.json";
    o_.seed = 1;
    o_.seedGiven = true;
  }
  int RunScript(const std::string& script, int frames) {
    o_.inputScript = dir_.path() + "/script.txt";
    std::ofstream(o_.inputScript) << script;
    o_.frames = frames;
    return mz::app::Run(o_);
  }
  static const nlohmann::json* LabelAt(const nlohmann::json& ui, const std::string& path) {
    for (const nlohmann::json& l : ui)
      if (l["path"] == path) return &l;
    return nullptr;
  }

  mztest::TempDir dir_;
  mz::app::Options o_;
};

TEST_F(UiScriptRun, TheMenuDumpsItsLabelsAndAClickOnTheGearOpensTheSettings) {
  Locale english("en_US.UTF-8");
  // The menu is up by frame 400 on a fresh profile (splash, notice, loading).
  ASSERT_EQ(RunScript(std::string("420 click ") + kMenu + "/ButtonSetting\n", 470), 0);
  const nlohmann::json ui = ReadJson(o_.dumpUi);
  ASSERT_TRUE(ui.is_array());
  const nlohmann::json* play = LabelAt(ui, std::string(kMenu) + "/ButtonPlay/Text");
  ASSERT_TRUE(play) << ui.dump(1);
  EXPECT_EQ((*play)["text"], "PLAY");
  EXPECT_EQ((*play)["font"], "Latin A");
  EXPECT_EQ((*play)["faces"][0], "Noto Sans");
  EXPECT_EQ((*play)["overflow"], false);
  const nlohmann::json& rect = (*play)["rect"];
  EXPECT_GT(rect[1].get<double>(), 480) << "origin top left: the play button sits low on the screen";
  EXPECT_GT(rect[2].get<double>(), 0);
  bool settingsShown = false;
  for (const nlohmann::json& l : ui)
    settingsShown = settingsShown || l["path"].get<std::string>().find("/MesSetting/") != std::string::npos;
  EXPECT_TRUE(settingsShown) << "the tap on the gear opened the settings box";
}

TEST_F(UiScriptRun, AClickOnAPathNothingShowsEndsTheRunWithAMessage) {
  const std::string page = "CanvasMain/PageMainGame/";
  const std::string toList = "400 click " + std::string(kMenu) + "/ButtonSetting\n440 click " + page +
                             "MesSetting/Card/RowLanguage/ButtonLanguage\n";
  struct Case {
    std::string script;
    const char* said;
  };
  const Case cases[] = {
      {"400 click CanvasMain/NoSuchThing\n", "frame 400: cannot click: no object has the path \"CanvasMain/NoSuchThing\""},
      {"400 click " + page + "MesSetting\n", "frame 400: cannot click: \"CanvasMain/PageMainGame/MesSetting\" is not shown"},
      // The last row of the language list lies below the list's window until it is scrolled.
      {toList + "480 click " + page + "ListLanguageBox/Card/ScrollList/Viewport/Content/ItemVN\n",
       "frame 480: cannot click: \"CanvasMain/PageMainGame/ListLanguageBox/Card/ScrollList/Viewport/Content/ItemVN\" "
       "is out of view (masked)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    std::filesystem::remove_all(o_.dataDir);
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunScript(c.script, 1000), 2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
  }
}

TEST_F(UiScriptRun, AJapaneseSystemGetsAJapaneseMenuThatFitsAndAScriptSwitchesItToArabic) {
  Locale japanese("ja_JP.UTF-8");
  // A fresh profile: the system's language, in the Japanese face of the CJK fonts.
  ASSERT_EQ(RunScript("", 400), 0);
  nlohmann::json ui = ReadJson(o_.dumpUi);
  const nlohmann::json* play = LabelAt(ui, std::string(kMenu) + "/ButtonPlay/Text");
  ASSERT_TRUE(play) << ui.dump(1);
  EXPECT_EQ((*play)["text"], "プレイ");
  int menuLabels = 0;
  for (const nlohmann::json& l : ui) {
    if (l["path"].get<std::string>().rfind(kMenu, 0) != 0) continue;
    ++menuLabels;
    EXPECT_EQ(l["font"], "Japanese A") << l.dump();
    EXPECT_EQ(l["faces"][0], "Noto Sans CJK JP") << l.dump();
    EXPECT_EQ(l["overflow"], false) << l.dump();
  }
  EXPECT_GE(menuLabels, 5);

  // Through the settings to Arabic, as a player taps it.
  std::filesystem::remove_all(o_.dataDir);
  o_.dumpPrefs = dir_.path() + "/prefs-dump.json";
  const std::string page = "CanvasMain/PageMainGame/";
  ASSERT_EQ(RunScript("400 click " + std::string(kMenu) + "/ButtonSetting\n" +
                          "440 click " + page + "MesSetting/Card/RowLanguage/ButtonLanguage\n" +
                          "480 click " + page + "ListLanguageBox/Card/ScrollList/Viewport/Content/ItemSA\n",
                      520),
            0);
  const nlohmann::json prefs = ReadJson(o_.dumpPrefs);
  EXPECT_EQ(prefs["SaveSetLanguage"], "SA");
  ui = ReadJson(o_.dumpUi);
  const nlohmann::json* title = LabelAt(ui, page + "MesSetting/Card/TitleBand/TextTitle");
  ASSERT_TRUE(title) << ui.dump(1);
  EXPECT_EQ((*title)["text"], "الإعدادات");
  EXPECT_EQ((*title)["faces"][0], "Noto Sans Arabic");
  // Right to left: each caption on the right half of the card, its switch on the left.
  const nlohmann::json* caption = LabelAt(ui, page + "MesSetting/Card/RowBGMusic/Caption");
  const nlohmann::json* value = LabelAt(ui, page + "MesSetting/Card/RowBGMusic/ButtonVolumeBG/Text");
  ASSERT_TRUE(caption && value);
  EXPECT_EQ((*caption)["text"], "موسيقى الخلفية");
  EXPECT_GT((*caption)["rect"][0].get<double>(), (*value)["rect"][0].get<double>());
  const nlohmann::json* play2 = LabelAt(ui, std::string(kMenu) + "/ButtonPlay/Text");
  ASSERT_TRUE(play2);
  EXPECT_EQ((*play2)["text"], "العب") << "the menu under the box relabelled too";
}

}  // namespace
