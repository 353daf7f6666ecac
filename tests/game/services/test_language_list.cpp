// The language list and a language switch through the real scenes: the rows (the template first,
// each name in its own font), a language switched off, the choice saved with its check copy and
// read back at the next start, and the labels on screen changing in the frame of the press.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "game/run/message_pause_game.h"
#include "game/run/run_ui.h"
#include "game/state/save_load_data.h"
#include "tests/game/services/services_fixture.h"

namespace servicestest {
namespace {

constexpr const char* kRowsPath = "ListLanguageBox/Card/ScrollList/Viewport/Content/";

TEST_F(ServicesTest, TheListHasARowPerLanguageTheTemplateFirstEachInItsOwnFont) {
  Boot();
  mz::SceneObject* item = List().contentList->GetChild("Item");
  ASSERT_TRUE(item);
  OpenSettings();
  OpenList();
  Frames(1);  // the rows the list dropped are gone
  std::vector<mz::SceneObject*> rows = Rows();
  ASSERT_EQ(rows.size(), 11u);
  EXPECT_EQ(rows[0], item) << "the template row is the first";
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(AllLanguages::listLangShort[i]);
    auto* name = rows[i]->GetChild("Name")->GetComponent<mz::Text>();
    EXPECT_EQ(name->text, AllLanguages::listLanguage[i]);
    EXPECT_EQ(name->font, runui::FontOf(mz::FontRole::kA, static_cast<int>(i)));
    EXPECT_EQ(rows[i]->GetComponent<ButtonLanguage>()->indexLang, static_cast<int>(i));
    EXPECT_TRUE(rows[i]->GetChild("Avatar")->GetComponent<mz::Image>()->sprite) << "a badge";
  }
  // Opening it again builds the same rows, not a second set.
  ASSERT_NO_FATAL_FAILURE(ClickPath("ListLanguageBox/Card/ButtonClose"));
  Seconds(0.5f);
  OpenList();
  Frames(1);
  EXPECT_EQ(Rows().size(), 11u);
}

TEST_F(ServicesTest, ALanguageSwitchedOffIsNotOfferedAndItsSavedCodeIsIgnored) {
  AllLanguages::listSupport[8] = false;  // Korean
  // A profile that chose Korean before.
  SaveLoadData::SaveData("SaveCheckLanguage", "0", true);
  SaveLoadData::SaveData("SaveSetLanguage", "KR", true);
  Boot();
  EXPECT_EQ(Modules::indexLanguage, 0) << "the saved code of a language that is off is ignored";
  OpenSettings();
  OpenList();
  Frames(1);
  std::vector<mz::SceneObject*> rows = Rows();
  ASSERT_EQ(rows.size(), 10u);
  for (mz::SceneObject* row : rows) EXPECT_NE(row->GetComponent<ButtonLanguage>()->indexLang, 8);
  EXPECT_EQ(rows[8]->GetChild("Name")->GetComponent<mz::Text>()->text, "中文") << "the next one takes its place";
}

TEST_F(ServicesTest, AChoiceIsSavedWithItsCheckCopyAndChosenAgainAfterARestart) {
  Boot();
  OpenSettings();
  OpenList();
  ASSERT_NO_FATAL_FAILURE(ClickPath(std::string(kRowsPath) + "ItemSA"));
  EXPECT_EQ(Modules::indexLanguage, 6);
  EXPECT_EQ(SaveLoadData::LoadData("SaveSetLanguage", true), "SA");
  Seconds(0.5f);
  EXPECT_FALSE(Page().listLanguageBox->activeSelf()) << "the list closed";
  EXPECT_EQ(TextOf(Setting().valueLanguage), "SA");
  EXPECT_EQ(TextOf(Setting().textTitle), AllLanguages::menuSetting[6]) << "the settings under it relabelled";

  // A new process: the same data folder, everything else from scratch.
  runtime_.reset();
  mz::PreferenceStore::FlushOpened();
  Modules::ResetToInitialValues();
  mz::PreferenceStore::Open(dir_.path() + "/prefs.json");
  runtime_ = std::make_unique<GameRuntime>(RuntimeOptions());
  RegisterGameScenes();
  Boot();
  EXPECT_EQ(Modules::indexLanguage, 6);
  EXPECT_EQ(TextOf(Page().textButPlay), AllLanguages::menuPlay[6]);
}

TEST_F(ServicesTest, ASwitchFromPauseRelabelsThePauseBoxAndTheMainPageInTheSameFrame) {
  Boot();
  Play();
  Page().ButtonPauseGameClick();
  Seconds(0.5f);
  Click("ButtonSetting");
  Seconds(0.5f);
  OpenList();
  auto* pause = Page().mesPauseGame->GetComponent<MessagePauseGame>();
  ASSERT_EQ(TextOf(pause->textSetting), AllLanguages::playSetting[0]);
  ASSERT_NO_FATAL_FAILURE(ClickPath(std::string(kRowsPath) + "ItemRU"));  // ends with the frame of the release
  EXPECT_EQ(TextOf(pause->textSetting), AllLanguages::playSetting[1]);
  EXPECT_EQ(TextOf(pause->textGoHome), AllLanguages::playGoHome[1]);
  EXPECT_EQ(TextOf(Page().textButPlay), AllLanguages::menuPlay[1]);
  EXPECT_EQ(TextOf(Page().textTapToPlay), AllLanguages::menuTapToPlay[1]);
  EXPECT_EQ(Page().textButPlay->font, runui::FontOf(mz::FontRole::kA, 1));
  EXPECT_TRUE(Open(Page().mesPauseGame)) << "still paused";
}

}  // namespace
}  // namespace servicestest

namespace servicestest {
namespace {

TEST_F(ServicesTest, EveryLabelOfTheMenuTheSettingsAndTheListFitsInEveryLanguage) {
  Boot();
  OpenSettings();
  OpenList();
  constexpr float kFloor = 10;  // the smallest size a shrunk label may take
  for (int i = 0; i < AllLanguages::kLanguageCount; ++i) {
    SCOPED_TRACE(AllLanguages::listLangShort[static_cast<size_t>(i)]);
    List().ChangeLanguage(i);  // relabels the settings and the menu under the list
    Page().listLanguageBox->SetActive(true);
    List().StartShowMessage();
    Frames(2);
    int seen = 0;
    for (const mz::ui_inspect::ShownLabel& l : mz::ui_inspect::ShownLabels()) {
      if (l.path.find("/MesSetting/") == std::string::npos && l.path.find("/ListLanguageBox/") == std::string::npos &&
          l.path.find("/ContainUIMenu/") == std::string::npos)
        continue;
      ++seen;
      EXPECT_FALSE(l.overflow) << l.path << ": " << l.text->text;
      EXPECT_GE(const_cast<mz::Text*>(l.text)->layout().fontSize, kFloor) << l.path << ": " << l.text->text;
    }
    EXPECT_GT(seen, 25);
  }
}

}  // namespace
}  // namespace servicestest
