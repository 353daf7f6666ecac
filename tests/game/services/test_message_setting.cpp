// The settings dialog through the real scenes: each row's press changes its setting at once and
// saves it with its check copy, the slider moves the swipe thresholds, the effects level reaches
// the chunks already laid, Escape closes only the top box, and the buttons at the bottom open the
// privacy page in the browser and quit through the loop.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/runner/swipe_control.h"
#include "game/state/save_load_data.h"
#include "game/state/audio_sound_player.h"
#include "game/state/sound_player.h"
#include "game/track/terrain_information.h"
#include "tests/game/services/services_fixture.h"

namespace servicestest {
namespace {

using mz::KeyCode;

// Path prefix below the main page; ClickPath puts CanvasMain/PageMainGame/ in front of it. The
// trailing slash lets a row's own path be appended directly.
constexpr const char* kRows = "MesSetting/Card/";

// All rows are pressed in one boot, once each, so the expected values hold only from the defaults
// of a fresh profile.
TEST_F(ServicesTest, EachRowSavesItsKeyWithItsCheckCopyAndShowsTheNewValue) {
  Boot();
  OpenSettings();
  const struct {
    const char* button;
    const char* key;
    const char* saved;  // after one press from the defaults
    // A pointer to member, because the labels exist only once the scene is booted;
    // Setting().*c.value then reads the label from the live dialog after each press.
    mz::Ref<mz::Text> MessageSetting::*value;
    const char* shown;
  } cases[] = {
      {"RowBGMusic/ButtonVolumeBG", "SaveSetVolumeBG", "0", &MessageSetting::valueVolumeBG, "Off"},
      {"RowActionSound/ButtonVolumeAT", "SaveSetVolumeAT", "0", &MessageSetting::valueVolumeAT, "Off"},
      {"RowLevelEffect/ButtonReducedEffects", "SaveReducedEffect", "0", &MessageSetting::valueReducedEffect, "High"},
      {"RowCompetitor/ButtonCountryEnemy", "SaveCountryEnemy", "0", &MessageSetting::valueCountryEnemy, "Friend"},
      {"RowCurvedWorld/ButtonCurvedWorld", "SaveCurvedWorld", "0", &MessageSetting::valueCurvedWorld, "Off"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    ASSERT_NO_FATAL_FAILURE(ClickPath(std::string(kRows) + c.button));
    EXPECT_EQ(mz::PreferenceStore::Get().GetString(c.key, ""), c.saved);
    EXPECT_EQ(SaveLoadData::LoadData(c.key, true), c.saved) << "the check copy agrees with the plain one";
    EXPECT_EQ(TextOf(Setting().*c.value), c.shown);
  }
  // The sky row only shows its value.
  ASSERT_NO_FATAL_FAILURE(ClickPath(std::string(kRows) + "RowSkyEffect/ValueSkyEffect"));
  // The tap lands on the value label, since this row is expected to react to nothing: the setting
  // stays 0 and the text stays Off.
  EXPECT_EQ(Modules::skyEffect, 0);
  EXPECT_EQ(TextOf(Setting().valueSkyEffect), "Off");
  // The saves of the frame reached the disk: a new store over the same file reads them.
  mz::PreferenceStore::FlushOpened();
  // The flush has to come before this: opening reads the file, so a save still held in memory
  // would be absent from the new store. SaveCurvedWorld is checked because it is the last key the
  // table saved.
  mz::PreferenceStore::Open(dir_.path() + "/prefs.json");
  EXPECT_EQ(mz::PreferenceStore::Get().GetString("SaveCurvedWorld", ""), "0");
}

TEST_F(ServicesTest, TheSliderSetsTheSwipeThresholdsAndIsWhereItWasWhenReopened) {
  Boot();
  OpenSettings();
  SwipeControl* swipe = scene().FindComponent<SwipeControl>();
  ASSERT_TRUE(swipe);
  // The expected thresholds are worked out from the component's own base distances, so the cases
  // hold whatever distances the scene gives it.
  const float baseY = swipe->originSwipeDistY, baseX = swipe->originSwipeDistX;
  struct Case {
    float slider;
    int stored;
    float step;  // added to the base thresholds
  };
  // The step is (50 - stored) / 5 rounded to the nearest whole unit: 0 gives 10 and 100 gives -10.
  // The last two cases pin the rounding: 92 gives -8.4, so -8, and 46 gives 0.8, so 1, where
  // cutting off the fraction would give 0.
  const Case cases[] = {{0, 0, 10}, {1, 100, -10}, {0.5f, 50, 0}, {0.92f, 92, -8}, {0.46f, 46, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slider);
    // SetValue notifies by default, and the stored value, the save and both thresholds are checked
    // with no frame in between, so the handler has to do all of it within this call.
    Setting().sliderSensitivity->SetValue(c.slider);  // what a drag along it does
    EXPECT_EQ(Modules::valueSensitivity, c.stored);
    EXPECT_EQ(SaveLoadData::LoadData("SaveSensitivity", true), std::to_string(c.stored));
    EXPECT_FLOAT_EQ(swipe->minSwipeDistY, baseY + c.step);
    EXPECT_FLOAT_EQ(swipe->minSwipeDistX, baseX + c.step);
  }
  Setting().sliderSensitivity->SetValue(0.5f);
  ASSERT_NO_FATAL_FAILURE(ClickPath(std::string(kRows) + "ButtonClose"));
  Seconds(0.5f);
  EXPECT_FALSE(Page().mesSetting->activeSelf());
  // Without the notification only the handle moves and the stored value stays 50. Reopening must
  // therefore set the handle from the setting; if it took the handle's position instead, the
  // checks below would see 0.
  Setting().sliderSensitivity->SetValue(0, /*notify=*/false);  // moved away while hidden
  OpenSettings();
  EXPECT_FLOAT_EQ(Setting().sliderSensitivity->value(), 0.5f) << "the dialog shows the saved sensitivity";
  EXPECT_EQ(Modules::valueSensitivity, 50) << "showing it saved nothing new";
}

// Presses go round from the default 1 to 0, then 2, then back to 1, so each level is entered once
// and the last step also proves that hidden side decorations come back.
TEST_F(ServicesTest, TheEffectsLevelCyclesReachesTheLaidChunksAndStopsThePlanesOnlyWhileLow) {
  Boot();
  // Decorations on the chunks laid now, and the water fog wanted by the first.
  TerrainController* track = Track();
  ASSERT_FALSE(track->listShowTerrain.empty());
  // Both lists are filled in the same loop, so index i means the same chunk in each.
  std::vector<mz::SceneObject*> twoSide, water;
  for (const mz::Ref<TerrainInformation>& ref : track->listShowTerrain) {
    TerrainInformation* chunk = ref.Get();
    twoSide.push_back(scene().CreateObject("TwoSide", chunk->transform()));
    water.push_back(scene().CreateObject("Water", chunk->transform()));
    // The chunk's own references are pointed at the new objects, since these are what a level
    // change has to reach on chunks that are already laid.
    chunk->objectTwoSide = twoSide.back();
    chunk->objectWater = water.back();
  }
  // Only the first chunk asks for the fog, and at a height of its own, so the y checked below can
  // be traced to that chunk.
  track->listShowTerrain.front()->fakeFogWater = true;
  track->listShowTerrain.front()->highFogWater = -1.75f;
  mz::SceneObject* fog = track->fakeFogWater.Get();
  ASSERT_TRUE(fog);

  OpenSettings();
  ASSERT_EQ(Modules::reducedEffect, 1);
  struct Step {
    int level;
    const char* shown;
    bool twoSide, water, fog;
    std::vector<std::string> planes;
  };
  // Side decorations disappear only at level 2, while water and fog show only at level 0. The
  // plane calls are compared in order: the planes are removed first, then started again or
  // stopped.
  const Step steps[] = {
      {0, "High", true, true, true, {"removeAll", "start"}},
      {2, "Low", false, false, false, {"removeAll", "stop"}},
      {1, "Medium", true, false, false, {"removeAll", "start"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.shown);
    // The recorder keeps adding calls, so it is emptied to leave just those of the coming press.
    planeCalls.clear();
    ASSERT_NO_FATAL_FAILURE(ClickPath(std::string(kRows) + "RowLevelEffect/ButtonReducedEffects"));
    EXPECT_EQ(Modules::reducedEffect, s.level);
    EXPECT_EQ(TextOf(Setting().valueReducedEffect), s.shown);
    EXPECT_EQ(planeCalls, s.planes);
    for (size_t i = 0; i < twoSide.size(); ++i) {
      EXPECT_EQ(twoSide[i]->activeSelf(), s.twoSide) << "chunk " << i;
      EXPECT_EQ(water[i]->activeSelf(), s.water) << "chunk " << i;
    }
    EXPECT_EQ(fog->activeSelf(), s.fog);
    // The height matters only while the fog is shown, so it is not checked at the other two
    // levels.
    if (s.fog) {
      EXPECT_FLOAT_EQ(fog->transform().position().y, -1.75f);
    }
  }
}

TEST_F(ServicesTest, TheMusicRowRestartsTheMenuTuneAtTheNewVolume) {
  Boot();
  SoundPlayer* music = mz::Camera::main()->gameObject()->GetComponent<SoundPlayer>();
  ASSERT_TRUE(music);
  const Modules::AudioClipRef menuTune = music->clip;
  ASSERT_TRUE(menuTune);
  OpenSettings();
  // Music is on by default, so the first press gives 0 and the second brings back 1.
  for (float volume : {0.0f, 1.0f}) {
    SCOPED_TRACE(volume);
    ASSERT_NO_FATAL_FAILURE(ClickPath(std::string(kRows) + "RowBGMusic/ButtonVolumeBG"));
    EXPECT_EQ(music->volume, volume);
    EXPECT_TRUE(music->loop);
    // What the sound output was told: silence, or the music's own level.
    auto* sounding = dynamic_cast<AudioSoundPlayer*>(music);
    ASSERT_TRUE(sounding && sounding->source());
    // Only silence against sound is compared, because the output may play the music at a level
    // other than 1 when the setting is 1.
    EXPECT_EQ(sounding->source()->volume() == 0, volume == 0);
    // This holds at volume 0 too: the tune is muted, not stopped.
    EXPECT_TRUE(sounding->isPlaying());
    EXPECT_EQ(music->clip, menuTune) << "the menu keeps its own tune";
  }
}

TEST_F(ServicesTest, TheGameSoundsRowSilencesTheButtonSoundAtOnce) {
  Boot();
  OpenSettings();
  // Looks through the shared players for one that is playing the button clip right now. A
  // reference whose player is gone yields null and is skipped.
  auto buttonSounding = [] {
    for (const auto& ref : Modules::audioSource)
      if (SoundPlayer* p = ref.Get(); p && p->isPlaying() && p->clip == Modules::audioButton) return true;
    return false;
  };
  Seconds(2);  // the gear's own click has died away
  ASSERT_FALSE(buttonSounding());
  // The new setting governs the click of the very press that changes it. This press starts with
  // sounds on yet must be silent, and the second starts with them off yet must be heard, so the
  // volume has to change before the click is played.
  ASSERT_NO_FATAL_FAILURE(ClickPath(std::string(kRows) + "RowActionSound/ButtonVolumeAT"));
  EXPECT_EQ(Modules::volumeAction, 0);
  EXPECT_FALSE(buttonSounding()) << "turned off: not even its own click";
  ASSERT_NO_FATAL_FAILURE(ClickPath(std::string(kRows) + "RowActionSound/ButtonVolumeAT"));
  EXPECT_EQ(Modules::volumeAction, 1);
  EXPECT_TRUE(buttonSounding()) << "turned on: the click is heard";
}

TEST_F(ServicesTest, EscapeClosesOnlyTheTopBox) {
  Boot();
  // From the menu, where Escape opens the settings: the list over them closes first, then they do.
  PressKey(KeyCode::Escape);
  // Open() also needs the dialog's animator to report it as shown, so the pop-in gets half a
  // second before the check.
  Seconds(0.5f);
  ASSERT_TRUE(Open(Page().mesSetting)) << "Escape in the menu opens the settings";
  EXPECT_EQ(TextOf(Setting().textTitle), "SETTINGS") << "filled as the gear fills them";
  OpenList();
  PressKey(KeyCode::Escape);
  Seconds(0.5f);
  EXPECT_FALSE(Page().listLanguageBox->activeSelf()) << "the list closed";
  EXPECT_TRUE(Open(Page().mesSetting)) << "the settings under it stay";
  PressKey(KeyCode::Escape);
  Seconds(0.5f);
  EXPECT_FALSE(Page().mesSetting->activeSelf());
  // Closing both boxes must leave the game in the menu, which the second half of the test needs in
  // order to start a run.
  EXPECT_EQ(Modules::statusGame, StatusGame::menu);

  // From the pause box: the settings close, the pause box stays, the next press resumes.
  Play();
  // The page's handler is called directly; what is under test here is Escape, not the pause
  // button.
  Page().ButtonPauseGameClick();
  Seconds(0.5f);
  ASSERT_TRUE(Open(Page().mesPauseGame));
  Click("ButtonSetting");  // the pause box's own
  Seconds(0.5f);
  ASSERT_TRUE(Open(Page().mesSetting));
  PressKey(KeyCode::Escape);
  Seconds(0.5f);
  EXPECT_FALSE(Page().mesSetting->activeSelf());
  EXPECT_TRUE(Open(Page().mesPauseGame));
  PressKey(KeyCode::Escape);
  Seconds(0.5f);
  EXPECT_FALSE(Open(Page().mesPauseGame)) << "the next press resumes";
}

TEST_F(ServicesTest, PrivacyOpensTheShippedPageAndQuitEndsTheLoop) {
  Boot();
  OpenSettings();
  ASSERT_NO_FATAL_FAILURE(ClickPath(std::string(kRows) + "ButtonPrivacyPolicy"));
  ASSERT_EQ(opened.size(), 1u);
  const std::string prefix = "file://";
  ASSERT_EQ(opened[0].rfind(prefix, 0), 0u) << opened[0];
  EXPECT_TRUE(std::filesystem::is_regular_file(opened[0].substr(prefix.size()))) << opened[0];
  // Checked before the press, so that the request seen afterwards can only come from the quit
  // button.
  EXPECT_FALSE(runtime_->engine().quitRequested());
  ASSERT_NO_FATAL_FAILURE(ClickPath(std::string(kRows) + "ButtonQuitGame"));
  EXPECT_TRUE(runtime_->engine().quitRequested()) << "the loop ends after this frame";
}

TEST_F(ServicesTest, CurvedWorldHidesTheBendAndTheFlagHidesWithoutAnIcon) {
  Boot();
  mz::SceneObject* bend = Setting().curvedWorld.Get();
  ASSERT_TRUE(bend && bend->activeSelf());
  OpenSettings();
  ASSERT_NO_FATAL_FAILURE(ClickPath(std::string(kRows) + "RowCurvedWorld/ButtonCurvedWorld"));
  EXPECT_FALSE(bend->activeSelf());
  // The object is switched off within the press, but the render setting is read only after another
  // frame has run.
  Frames(1);
  EXPECT_FALSE(mz::RenderSettings::bend.enabled) << "the horizon is straight";
  ASSERT_NO_FATAL_FAILURE(ClickPath(std::string(kRows) + "RowCurvedWorld/ButtonCurvedWorld"));
  EXPECT_TRUE(bend->activeSelf());

  EXPECT_TRUE(Setting().iconFlag->gameObject()->activeSelf()) << "the badge of the language";
  // With the list empty, the current language has no entry at its index. StartShowMessage is then
  // called directly to fill the open dialog again without closing it.
  AllLanguages::listIconLang.resize(0);
  Setting().StartShowMessage();
  EXPECT_FALSE(Setting().iconFlag->gameObject()->activeSelf()) << "no icon: no empty frame";
}

}  // namespace
}  // namespace servicestest
