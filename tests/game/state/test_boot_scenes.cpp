// Start-up through the real scenes in the engine loop: Boot, then LoadData, then MainGame.
#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/lang/all_languages.h"
#include "game/state/boot_scenes.h"
#include "game/state/debug_controller.h"
#include "game/state/game_boot.h"
#include "game/state/load_controller.h"
#include "game/state/page_boot.h"
#include "game/state/splash_logo.h"
#include "game/state/text_loading.h"
#include "state_fixture.h"

namespace {

using statetest::StateTest;

// Drives start-up frame by frame from Boot through LoadData to MainGame, and checks what is shown
// on the way and what is left in the store and in Modules. A test calls Boot(), which builds a new
// engine on the store opened by the fixture, then steps a number of frames or uses RunToScene() to
// wait for a scene. Whatever shapes a launch, such as date, language, screen size or stored
// values, has to be set before the frame that reads it. Loading jobs enter through scene
// extensions: TimedJob gives them a known length, and CaptionLog keeps the captions and bar fills
// that result.
const char* const kClockKeys[] = {"GetSkisYear", "GetSkisMonth", "GetSkisDay", "GetSkisHour", "GetSkisMinute",
                                  "GetSkisSecond", "GetKeyYear", "GetKeyMonth", "GetKeyDay", "GetKeyHour",
                                  "GetKeyMinute", "GetKeySecond"};

class BootTest : public StateTest {
 protected:
  // Extensions and the overlay switch live outside the engine, so destroying it would not undo
  // them. An extension left behind could even write through a captured reference to a local
  // variable of a test that has ended.
  void TearDown() override {
    ClearLoadingSceneExtensions();
    SetDebugOverlayEnabled(false);
    StateTest::TearDown();
  }
  /// A new engine with the game's scenes, starting at "Boot".
  void Boot() {
    // Dropping the old engine makes engine() build a new one, so a test may call Boot() several
    // times. Components and scenes are registered again before a scene is asked for by name.
    engine_.reset();
    engine();
    RegisterGameStateComponents();
    RegisterBootScenes();
    engine().scenes().LoadScene("Boot");
  }
  std::string SceneName() { return engine().activeScene().name(); }
  // Returns the frames it took, or -1 when the limit passes first, hence the ASSERT_GE(..., 0) in
  // the callers. The default of 900 frames is 15 seconds of game time.
  int RunToScene(const std::string& name, int limit = 900) {
    return RunUntil([&] { return SceneName() == name; }, limit);
  }
  template <class T>
  T* Find(const std::string& object) {
    // A missing object and an object without a T both give null, so one check covers the two
    // cases.
    mz::SceneObject* o = mz::FindObject(object);
    return o ? o->GetComponent<T>() : nullptr;
  }
};

TEST_F(BootTest, FirstLaunchReachesTheMainSceneWithAFreshProfile) {
  Boot();
  ASSERT_GE(RunToScene("MainGame"), 0);

  // The first launch has to write both groups of clock entries, GetSkis and GetKey. The year 2024
  // is that of the fixture's fixed date.
  for (const char* key : kClockKeys) EXPECT_TRUE(store().HasKey(key)) << key;
  EXPECT_EQ(store().GetInt("GetKeyYear"), 2024);
  EXPECT_EQ(store().GetInt("SaveTotalUseGame"), 1);
  EXPECT_EQ(store().GetInt("SaveVersionCode"), 1);
  EXPECT_EQ(SaveLoadData::LoadData("SaveOldDay", true), "7;3;2024");
  EXPECT_EQ(Modules::totalUseGame, 1);
  EXPECT_EQ(Modules::totalSkis, 5);
  EXPECT_TRUE(Modules::newMissions);
  EXPECT_EQ(Modules::statusGame, StatusGame::menu);
  EXPECT_EQ(Modules::fbLinkAvatar, Modules::linkAvatarNull + "001.jpg");
  EXPECT_EQ(DeviceServices::targetFrameRate, 60);
  EXPECT_EQ(AllLanguages::listFontLangA.size(), 11u);

  // Only the resource list and the pool holders outlive the loading scene.
  ASSERT_TRUE(Modules::listResources);
  EXPECT_TRUE(Modules::poolTerrains);
  EXPECT_TRUE(Modules::poolOthers);
  EXPECT_EQ(Modules::audioSource.size(), 8u);
  // The size alone would not show that the players survived the scene change, so each reference is
  // tested as well.
  for (auto& player : Modules::audioSource) EXPECT_TRUE(player);
  EXPECT_EQ(mz::FindObject("CanvasLoad"), nullptr);
  EXPECT_EQ(mz::FindObject("LoadDataGame"), nullptr);
  EXPECT_NE(mz::FindObject("CanvasMain"), nullptr);
  // The store on disk is what the process leaves behind.
  bool missing = false;
  // ReadFile() goes to the file and not to the open store, so a counter that had only reached
  // memory would fail here.
  auto onDisk = mz::PreferenceStore::ReadFile(prefsPath(), &missing);
  ASSERT_TRUE(onDisk.has_value());
  EXPECT_EQ(std::get<int32_t>(onDisk->at("SaveTotalUseGame")), 1);
}

TEST_F(BootTest, SecondLaunchOnTheSameDayCountsTwoAndKeepsTheClocks) {
  Boot();
  ASSERT_GE(RunToScene("MainGame"), 0);
  // A coin total saved between the launches shows that the second start reads the old profile and
  // does not lay down a fresh one.
  Modules::totalCoin = 250;
  Modules::SaveCoin();

  Relaunch();
  // Same date, later hour: the day flags must stay false, and the key clock must still hold 10
  // from the first launch, not 18.
  mz::device::SetNow(mz::DateTime{2024, 3, 7, 18, 0, 0});
  Boot();
  ASSERT_GE(RunToScene("MainGame"), 0);
  EXPECT_EQ(store().GetInt("SaveTotalUseGame"), 2);
  EXPECT_FALSE(Modules::newMissions);
  EXPECT_FALSE(Modules::newChallenge);
  EXPECT_EQ(store().GetInt("GetKeyHour"), 10) << "the free-reward clocks start only on the very first launch";
  EXPECT_EQ(Modules::totalCoin, 250);
}

TEST_F(BootTest, LaunchCounterStopsAtOneThousand) {
  // 999 goes up to 1000 and 1000 stays there. The largest int must end at 1000 too, so the limit
  // has to hold without an unguarded increment, which would overflow.
  for (auto [before, after] : {std::pair{999, 1000}, std::pair{1000, 1000}, std::pair{2147483647, 1000}}) {
    Relaunch();
    store().SetInt("SaveTotalUseGame", before);
    Boot();
    ASSERT_GE(RunToScene("LoadData"), 0);
    // One more frame after LoadData becomes active lets its components run before the counter is
    // read.
    RunFrames(1);
    EXPECT_EQ(store().GetInt("SaveTotalUseGame"), after) << before;
    EXPECT_FALSE(store().HasKey("GetKeyYear")) << "not a first launch";
  }
}

TEST_F(BootTest, NoticeIsReadyAtOnceWithoutTheSplashAndTheLoadingSceneFollowsAfterOneSecond) {
  mz::device::SetSystemLanguage(mz::SystemLanguage::Korean);
  Boot();
  // Boot() has only requested the scene, and no frame has run yet, so registering the name again
  // still replaces the builder. The replacement builds the normal scene and turns the video off
  // before PageBoot gets its first frame.
  engine().scenes().Register("Boot", [](mz::Scene& scene) {
    BuildBootScene(scene);
    scene.Find("PageBoot")->GetComponent<PageBoot>()->showVideo = false;
  });
  RunFrames(1);
  auto* content = Find<mz::Text>("TextContent");
  ASSERT_NE(content, nullptr);
  // Korean is entry 8 of the language tables. These texts and the KR font show that the device
  // language already applies in the Boot scene.
  EXPECT_EQ(content->text, AllLanguages::notifiPermission[8]);
  EXPECT_EQ(Find<mz::Text>("Text")->text, AllLanguages::notifiButNext[8]);
  EXPECT_EQ(Find<mz::Text>("TextLoading")->text, AllLanguages::menuWaitMoment[8]);
  EXPECT_EQ(content->font, mz::Font::ForLanguage("KR", mz::FontRole::kB));
  EXPECT_FALSE(mz::FindObject("ContentSplash")->activeSelf());
  EXPECT_TRUE(mz::FindObject("ContentLoad")->activeSelf());

  RunFrames(57);  // 58 frames: just under a second
  EXPECT_EQ(SceneName(), "Boot");
  // Four more frames make 62, about 1.03 seconds, just past the mark.
  RunFrames(4);
  EXPECT_EQ(SceneName(), "LoadData");
}

TEST_F(BootTest, SplashPlaysTheLogoAndIsMutedWhenMusicIsOff) {
  // Written as a plain string, without going through SaveLoadData and its check copy, and still
  // expected to mute the splash.
  store().SetString("SaveSetVolumeBG", "0");
  Boot();
  // Half a second: the logo's own time must be past 0.4, while the change of scene at one second
  // is still ahead.
  RunFrames(30);
  auto* logo = Find<SplashLogo>("ContentSplash");
  ASSERT_NE(logo, nullptr);
  EXPECT_TRUE(mz::FindObject("ContentSplash")->activeSelf());
  EXPECT_TRUE(logo->isPlaying());
  EXPECT_TRUE(logo->mute);
  EXPECT_GT(logo->time(), 0.4f);
  EXPECT_EQ(Find<mz::Text>("TextContent")->text, "") << "the notice is prepared only after the splash";
  // The limit counts from here, so with the 30 frames already run the scene must change within 1.5
  // seconds of the start.
  EXPECT_GE(RunToScene("LoadData", 60), 0) << "the loading scene still comes after one second";
}

// The curve overshoots: at 0.25 of 0.35 seconds, about 71 percent of the way, the scale is already
// above 1. From the end of the duration on it holds at exactly 1, however late it is asked.
TEST(SplashLogo, PiecesPopPastFullSizeAndSettle) {
  EXPECT_FLOAT_EQ(SplashLogo::PopScale(0, 0.35f), 0);
  EXPECT_GT(SplashLogo::PopScale(0.25f, 0.35f), 1.0f);
  EXPECT_FLOAT_EQ(SplashLogo::PopScale(0.35f, 0.35f), 1);
  EXPECT_FLOAT_EQ(SplashLogo::PopScale(5, 0.35f), 1);
}

TEST_F(BootTest, NoticeButtonAsksForThePermissionsAndRecordsAFullGrant) {
  Boot();
  RunFrames(2);
  auto* page = Find<PageBoot>("PageBoot");
  ASSERT_NE(page, nullptr);
  // The fixture lets requests succeed, so the three permissions are listed in the order shown and
  // counted as granted, and SaveBootGame is written.
  page->NextButtonClick();
  EXPECT_EQ(page->listPermission, (std::vector<std::string>{PageBoot::STORAGE_PERMISSION,
                                                            PageBoot::LOCATION_PERMISSION, PageBoot::STATE_PERMISSION}));
  EXPECT_EQ(page->countPermission, 3);
  EXPECT_EQ(store().GetInt("SaveBootGame"), 1);
  EXPECT_FALSE(mz::FindObject("ContentShow")->activeSelf());
  // Only four frames have run by the next check, far short of the one-second wait, so it is the
  // button that brings the scene.
  RunFrames(2);
  EXPECT_EQ(SceneName(), "LoadData") << "loaded in the background at once";
}

TEST_F(BootTest, DeniedPermissionsNeverBlockStartUp) {
  // With grants off, the three requests leave countPermission at 0 and SaveBootGame unwritten, yet
  // start-up must still reach the main scene.
  DeviceServices::standInGrants = false;
  Boot();
  RunFrames(2);
  auto* page = Find<PageBoot>("PageBoot");
  ASSERT_NE(page, nullptr);
  page->NextButtonClick();
  EXPECT_EQ(page->timePermission, 3);
  EXPECT_EQ(page->countPermission, 0);
  EXPECT_FALSE(store().HasKey("SaveBootGame"));
  EXPECT_GE(RunToScene("MainGame"), 0);
}

TEST_F(BootTest, PermissionsGrantedEarlierAreNotAskedAgain) {
  // Granted after SetUp(), which resets permissions, and before Boot(). The button then has
  // nothing left to ask for, but the full grant is still recorded.
  for (const char* p : {PageBoot::STORAGE_PERMISSION, PageBoot::LOCATION_PERMISSION, PageBoot::STATE_PERMISSION})
    DeviceServices::RequestUserPermissions({p}, nullptr, nullptr);
  Boot();
  RunFrames(2);
  auto* page = Find<PageBoot>("PageBoot");
  page->NextButtonClick();
  EXPECT_TRUE(page->listPermission.empty());
  EXPECT_EQ(page->totalPermission, 0);
  EXPECT_EQ(store().GetInt("SaveBootGame"), 1);
}

TEST_F(BootTest, LargeScreensRenderAtHalfSize) {
  struct Case {
    int w, h;
    std::optional<DeviceServices::Resolution> asked;
  };
  const Case cases[] = {
      {1080, 2160, DeviceServices::Resolution{540, 1080, true}},
      {720, 1280, std::nullopt},  // both sides must exceed 720
      {1280, 720, std::nullopt},
      {1081, 1921, DeviceServices::Resolution{540, 960, true}},  // halves go to the even neighbour
  };
  for (const Case& c : cases) {
    // The last request is static and outlives the engine. Without this reset the second case would
    // still see the 540 x 1080 asked for by the first.
    DeviceServices::requestedResolution.reset();
    mz::Input::SetScreenSize(c.w, c.h);
    Boot();
    RunFrames(1);
    EXPECT_EQ(DeviceServices::requestedResolution, c.asked) << c.w << "x" << c.h;
  }
  // For a small screen the function returns the size unchanged, whereas the boot run above makes
  // no request at all.
  EXPECT_EQ(DeviceServices::RenderResolutionFor(720, 1280), (DeviceServices::Resolution{720, 1280, true}));
}

/// A loading job whose steps each take `length` seconds of game time.
class TimedJob : public LoadingJob {
  MZ_COMPONENT(TimedJob)
 public:
  float length = 0.5f;
  int step = 0;
  // A negative value means not started, which GetPercent() reports as 0. Zero would not do, as it
  // can be a real start time.
  double since = -1;
  int starts = 0, installs = 0;
  float percentWhenInstallBegan = -1;
  void StartLoading() override {
    ++starts;
    since = mz::Time::time;
  }
  void CallStart() override {
    ++installs;
    // Read before `since` is moved. Taken afterwards, the value would belong to the new step and
    // be 0.
    percentWhenInstallBegan = GetPercent();
    step = 1;
    since = mz::Time::time;
  }
  float GetPercent() override {
    if (since < 0) return 0;
    // With the default length, 0.25 seconds after the start gives 0.5, and from 0.5 seconds on the
    // result stays at 1.
    return static_cast<float>(std::min(1.0, (mz::Time::time - since) / length));
  }
  // 0 during the download and 1 once CallStart() has run, so the caller can tell the steps apart.
  int GetIndexLoad() override { return step; }
};

struct CaptionLog {
  std::vector<std::string> captions;
  std::vector<float> fills;
  void Record(mz::Text* caption, mz::Image* bar) {
    // Callers pass what their references hold, which may be null once the loading scene is gone;
    // such a call logs nothing.
    if (!caption || !bar) return;
    // Repeats are dropped, so captions is the list of changes, and fills holds the bar as it stood
    // in the frame where the caption at the same index first appeared.
    if (captions.empty() || captions.back() != caption->text) {
      captions.push_back(caption->text);
      fills.push_back(bar->fillAmount);
    }
  }
};

// stoi stops at the percent sign, so "Installing (37%)" gives 37. With no bracket the whole text
// would be parsed, and stoi throws on a leading letter.
int PercentOf(const std::string& caption) {
  size_t open = caption.find('(');
  return std::stoi(caption.substr(open + 1));
}

TEST_F(BootTest, LoadingCaptionsRunFromDownloadingToInstallingWithTheBarStartingAgain) {
  TimedJob* job = nullptr;
  // The lambda runs when LoadData is built, not here, so `job` stays null until RunToScene() has
  // reached that scene.
  AddLoadingSceneExtension([&job](LoadingSceneParts& parts) { job = parts.poolTerrains->AddComponent<TimedJob>(); });
  Boot();
  ASSERT_GE(RunToScene("LoadData"), 0);
  mz::Ref<mz::Text> caption = Find<mz::Text>("TypeStateLoad");
  mz::Ref<mz::Image> bar = Find<mz::Image>("BarProgress");
  ASSERT_TRUE(caption && bar && job);
  auto* controller = Find<LoadController>("LoadController");
  mz::Color startColor = controller->colorStart, endColor = controller->colorEnd;

  CaptionLog log;
  bool colourFollowsFill = true;
  RunUntil(
      [&] {
        log.Record(caption.Get(), bar.Get());
        if (SceneName() != "LoadData") return true;
        // The bar is coloured by its fill, except while it is emptied between the steps or cleared at the end.
        if (bar->fillAmount > 0 && bar->color.a > 0 &&
            !(bar->color == mz::Color::Lerp(startColor, endColor, bar->fillAmount)))
          colourFollowsFill = false;
        return false;
      },
      600);
  ASSERT_EQ(SceneName(), "MainGame");

  ASSERT_GE(log.captions.size(), 4u);
  EXPECT_EQ(log.captions.front(), "Downloading (0%)");
  EXPECT_EQ(log.captions.back(), "Installing (100%)");
  // The first full download caption is the dividing point: entries up to it must be downloading
  // ones, and those after it installing ones.
  auto turn = std::find(log.captions.begin(), log.captions.end(), "Downloading (100%)");
  ASSERT_NE(turn, log.captions.end());
  size_t turnIndex = static_cast<size_t>(turn - log.captions.begin());
  EXPECT_FLOAT_EQ(log.fills[turnIndex], 0) << "the bar is emptied as the download completes";
  for (size_t i = 1; i < log.captions.size(); ++i) {
    bool installing = log.captions[i].rfind("Installing", 0) == 0;
    EXPECT_EQ(installing, i > turnIndex) << log.captions[i];
    // Percentages are compared within one step, because the fall from 100 to a low number at the
    // turn is expected. As repeats are not logged, the numbers must strictly rise.
    bool samePhase = (log.captions[i - 1].rfind("Installing", 0) == 0) == installing;
    if (samePhase) {
      EXPECT_LT(PercentOf(log.captions[i - 1]), PercentOf(log.captions[i])) << log.captions[i];
    }
  }
  EXPECT_LT(PercentOf(log.captions[turnIndex + 1]), 100) << "the install step starts from the bottom again";
  EXPECT_TRUE(colourFollowsFill);
  EXPECT_EQ(job->starts, 1);
  EXPECT_EQ(job->installs, 1);
  EXPECT_FLOAT_EQ(job->percentWhenInstallBegan, 1) << "installing begins only after the download completed";
  EXPECT_TRUE(Modules::poolTerrains) << "the job's holder survives into the main scene";
}

TEST_F(BootTest, WithoutJobsTheCaptionsStillRunThroughBothSteps) {
  Boot();
  ASSERT_GE(RunToScene("LoadData"), 0);
  mz::Ref<mz::Text> caption = Find<mz::Text>("TypeStateLoad");
  mz::Ref<mz::Image> bar = Find<mz::Image>("BarProgress");
  mz::Ref<mz::SceneObject> effect = mz::FindObject("EffectPanel");
  CaptionLog log;
  bool effectShown = false, barCleared = false;
  RunUntil(
      [&] {
        // Tested before anything is dereferenced, because the panel and the bar belong to the
        // loading scene.
        if (SceneName() != "LoadData") return true;
        log.Record(caption.Get(), bar.Get());
        // Both flags latch, so a state seen in a single frame still counts after the loop ends.
        effectShown = effectShown || effect->activeSelf();
        barCleared = barCleared || bar->color.a == 0;
        return false;
      },
      600);
  EXPECT_EQ(SceneName(), "MainGame");
  // With no job to wait for, a step goes straight to its end, so no percentage between 0 and 100
  // appears.
  EXPECT_EQ(log.captions, (std::vector<std::string>{"Downloading (0%)", "Downloading (100%)", "Installing (100%)"}));
  EXPECT_TRUE(effectShown);
  EXPECT_TRUE(barCleared);
}

/// Keeps its object across scene switches as soon as it wakes, as the pool loaders do.
class KeepsItselfOnAwake : public mz::Component {
  MZ_COMPONENT(KeepsItselfOnAwake)
 public:
  static inline int awakes = 0;
  void Awake() override {
    ++awakes;
    // Only a root object is marked to be kept; one with a parent is left to its parent's fate.
    if (!gameObject()->parentObject()) mz::DontDestroyOnLoad(gameObject());
  }
};

TEST_F(BootTest, PoolHoldersThatKeepThemselvesOnWakingAllWakeAndSurvive) {
  // The counter is static, so it is cleared for this run. Two wakes are then expected, one from
  // each holder.
  KeepsItselfOnAwake::awakes = 0;
  AddLoadingSceneExtension([](LoadingSceneParts& parts) {
    parts.poolTerrains->AddComponent<KeepsItselfOnAwake>();
    parts.poolOthers->AddComponent<KeepsItselfOnAwake>();
  });
  Boot();
  ASSERT_GE(RunToScene("MainGame"), 0);
  EXPECT_EQ(KeepsItselfOnAwake::awakes, 2);
  ASSERT_TRUE(Modules::poolTerrains && Modules::poolOthers);
  EXPECT_TRUE(Modules::poolTerrains->activeInHierarchy());
  EXPECT_TRUE(Modules::poolOthers->activeInHierarchy());
}

TEST_F(BootTest, MainSceneFollowsTheEndOfLoadingAfterTheClosingFade) {
  Boot();
  ASSERT_GE(RunToScene("LoadData"), 0);
  int shownAt = RunUntil([] { mz::SceneObject* e = mz::FindObject("EffectPanel"); return e && e->activeSelf(); }, 300);
  ASSERT_GE(shownAt, 0);
  auto* fade = Find<FadeInPanel>("EffectPanel");
  ASSERT_NE(fade, nullptr);
  // At 60 frames a second, 1.2 seconds are 72 frames; the margin allows for changes noticed a
  // frame or so late.
  int left = RunToScene("MainGame", 300);
  EXPECT_NEAR(left, 72, 3) << "1.2 seconds after the bar completed";
}

TEST_F(BootTest, DebugOverlayExistsOnlyWhenAskedFor) {
  Boot();
  ASSERT_GE(RunToScene("MainGame"), 0);
  EXPECT_EQ(mz::FindObject("DebugOverlay"), nullptr);
  EXPECT_FALSE(Modules::textDebug);

  Relaunch();
  SetDebugOverlayEnabled(true);
  Boot();
  ASSERT_GE(RunToScene("MainGame"), 0);
  ASSERT_NE(mz::FindObject("DebugOverlay"), nullptr) << "it follows the game into the main scene";
  ASSERT_TRUE(Modules::textDebug);
  EXPECT_NE(Modules::textDebug->text.find("FPS:"), std::string::npos);

  // Clearing drops the FPS text, so the count below starts from nothing.
  Modules::textDebug->text.clear();
  for (int i = 0; i < 40; ++i) DebugController::Log("line " + std::to_string(i));
  const std::string& text = Modules::textDebug->text;
  // Lines are separated by newlines with none at the end, so 40 lines contain 39 of them.
  auto lines = [&text] { return std::count(text.begin(), text.end(), '\n') + 1; };
  EXPECT_EQ(lines(), 40);
  ASSERT_GE(RunUntil([&] { return lines() <= 30; }, 200), 0) << "trimmed within three seconds";
  EXPECT_EQ(lines(), 30);
  EXPECT_EQ(text.find("line 0\n"), std::string::npos) << "the oldest lines went";
  EXPECT_NE(text.find("line 39"), std::string::npos);
}

TEST_F(BootTest, LoadingCaptionAnimatesItsDotsInTheCurrentLanguage) {
  // The component is tested without the boot scenes, so the engine is built here, before an object
  // is created in it.
  engine();
  mz::SceneObject* o = mz::CreateObject("TextLoading");
  auto* label = o->AddComponent<mz::Text>();
  auto* loading = o->AddComponent<TextLoading>();
  loading->textLoading = label;
  Modules::indexLanguage = 1;
  RunFrames(1);
  loading->CallStart();
  std::vector<std::string> seen;
  // Five seconds are enough for one full round: one, two and three dots, the bare word, then one
  // dot again. The empty first entry is the label before its first change.
  for (int i = 0; i < 60 * 5; ++i) {
    RunFrames(1);
    if (seen.empty() || seen.back() != label->text) seen.push_back(label->text);
  }
  const std::string word = AllLanguages::topLoading[1];
  EXPECT_EQ(loading->originText, word);
  EXPECT_EQ(seen, (std::vector<std::string>{"", word + ".", word + "..", word + "...", word, word + "."}));

  loading->CallStart();
  // A third of a second is long enough for the first dot and too short for the second.
  RunFrames(20);
  EXPECT_EQ(label->text, word + ".") << "a restart begins again from one dot";
}

}  // namespace
