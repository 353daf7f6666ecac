// The track through the real start-up scenes: the loading screen builds the pools from the included
// templates, or from the terrain pack that mizzletrek-pack installed into a real score server on
// 127.0.0.1, and the main scene shows the track at the menu.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <set>
#include <thread>

#include "engine/device/device.h"
#include "engine/net/download_cache.h"
#include "engine/net/web_request.h"
#include "engine/ui/text.h"
#include "game/state/game_boot.h"
#include "game/state/loading_job.h"
#include "game/track/terrain_pack.h"
#include "tests/game/track/track_fixture.h"

namespace tracktest {
namespace {

namespace fs = std::filesystem;

/// A child process of ours, ended by its PID.
class Process {
 public:
  explicit Process(std::vector<std::string> args) {
    pid_ = fork();
    if (pid_ == 0) {
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
  }
  ~Process() { Stop(); }
  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }
  /// Waits for a tool to finish; its exit code.
  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
};

class TrackLoading : public TrackTest {
 protected:
  void SetUp() override {
    TrackTest::SetUp();
    mz::device::SetUniqueIdentifier(std::string("Tr4ckT3stDev1ce"));
    engine().AddModule(&web_);
    RegisterGameStateComponents();
    RegisterBootScenes();
    AddTerrainPoolsToLoadingScene();
    engine().scenes().Register("MainGame", [](mz::Scene& s) { AddTrackToScene(s); });
    mz::DownloadCache::SetFolder(dir_.path() + "/cache");
  }
  void TearDown() override {
    server_.reset();
    SetUseTerrainPack(false);
    engine().RemoveModule(&web_);
    ClearLoadingSceneExtensions();
    mz::device::SetUniqueIdentifier(std::nullopt);
    TrackTest::TearDown();
  }

  /// Runs the loading scene to the main scene; every caption the bar showed, in order.
  std::vector<std::string> LoadToMainScene() {
    captions_.clear();
    engine().scenes().LoadScene("LoadData");
    for (int i = 0; i < 6000 && engine().activeScene().name() != "MainGame"; ++i) {
      RunFrames(1);
      if (mz::SceneObject* o = mz::FindObject("TypeStateLoad"))
        if (auto* text = o->GetComponent<mz::Text>(); text && (captions_.empty() || captions_.back() != text->text))
          captions_.push_back(text->text);
      if (server_) std::this_thread::sleep_for(std::chrono::microseconds(300));  // let the server answer
    }
    EXPECT_EQ(engine().activeScene().name(), "MainGame");
    RunFrames(3);  // the track starts and lays the menu
    return captions_;
  }

  CreatePoolTerrains* Pools() {
    mz::SceneObject* holder = Modules::poolTerrains.Get();
    return holder ? holder->GetComponent<CreatePoolTerrains>() : nullptr;
  }

  TerrainController* Track() {
    mz::SceneObject* o = mz::FindObject("Track");
    return o ? o->GetComponent<TerrainController>() : nullptr;
  }

  /// mizzletrek-pack installs the pack of content/track into a server content folder, and a score
  /// server serves that folder; the game is pointed at it.
  void StartServer(bool installPack) {
    const std::string content = dir_.path() + "/server";
    fs::create_directories(content);
    if (installPack) {
      Process tool({MZ_PACK_EXE, "install", "--content", ContentDir(), "--server-content", content});
      ASSERT_EQ(tool.Wait(), 0);
    }
    const std::string portFile = dir_.path() + "/port";
    server_ = std::make_unique<Process>(
        std::vector<std::string>{MZ_SERVER_EXE, "--db", dir_.path() + "/scores.db", "--port", "0",
                                 "--port-file", portFile, "--access-log", "", "--content", content});
    int port = 0;
    for (int i = 0; i < 500 && port == 0; ++i) {
      std::ifstream in(portFile);
      if (in >> port) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_NE(port, 0) << "the server did not start";
    Modules::SetServerBase("http://127.0.0.1:" + std::to_string(port));
  }

  static bool Any(const std::vector<std::string>& captions, const std::string& prefix) {
    return std::any_of(captions.begin(), captions.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
  }

  mz::WebModule web_;
  std::unique_ptr<Process> server_;
  std::vector<std::string> captions_;
};

TEST_F(TrackLoading, IncludedTemplatesBuildEveryPoolBehindTheBarAndTheMenuShowsTheTrack) {
  std::vector<std::string> captions = LoadToMainScene();
  EXPECT_EQ(captions.front(), "Downloading (0%)") << "the caption the loading scene starts with";
  EXPECT_FALSE(Any(std::vector<std::string>(captions.begin() + 1, captions.end()), "Downloading"));
  EXPECT_EQ(captions.back(), "Installing (100%)");

  CreatePoolTerrains* pools = Pools();
  ASSERT_TRUE(pools);
  EXPECT_TRUE(pools->built());
  EXPECT_TRUE(pools->useLocalAsset);
  ASSERT_EQ(pools->listUseTerrain.size(), catalogue().scenes.size());
  for (size_t i = 0; i < catalogue().scenes.size(); ++i)
    EXPECT_EQ(pools->listUseTerrain[i].listTerrain.size(), catalogue().scenes[i].codes.size());
  EXPECT_FALSE(mz::PreferenceStore::Get().HasKey("AssetVersion")) << "no pack, no version";

  TerrainController* track = Track();
  ASSERT_TRUE(track);
  EXPECT_EQ(track->listIndexScenesNormal, (std::vector<int>{0, 1}));
  ASSERT_EQ(track->listShowTerrain.size(), 5u);
  EXPECT_EQ(track->listShowTerrain[0]->codeTerrain, catalogue().scenes[0].codes[0]);
}

TEST_F(TrackLoading, PackFromTheScoreServerIsDownloadedCachedAndBuilt) {
  StartServer(true);
  SetUseTerrainPack(true);
  std::vector<std::string> captions = LoadToMainScene();
  EXPECT_TRUE(Any(captions, "Downloading ("));
  EXPECT_EQ(captions.back(), "Installing (100%)");
  CreatePoolTerrains* pools = Pools();
  ASSERT_TRUE(pools);
  EXPECT_FALSE(pools->failLoadAsset) << pools->noteLoadAsset;
  ASSERT_TRUE(Modules::myAsset);
  EXPECT_EQ(Modules::myAsset->version, catalogue().version);
  EXPECT_EQ(mz::PreferenceStore::Get().GetInt("AssetVersion", -1), catalogue().version);
  // Every template the pools were made from came out of the pack.
  for (const auto& t : pools->listTypeTerrain) {
    ASSERT_TRUE(t);
    EXPECT_EQ(t->gameObject()->parentObject()->name(), "PackTemplates");
  }
  EXPECT_TRUE(pools->built());
  ASSERT_TRUE(Track());
  EXPECT_EQ(Track()->listShowTerrain.size(), 5u);
  EXPECT_TRUE(mz::DownloadCache::Has(Modules::linkLoadData + "Android/terrainsdata", 0));
}

TEST_F(TrackLoading, PackThatIsNotThereFallsBackToTheIncludedTemplates) {
  StartServer(false);  // the server answers "version: 0" and has no pack
  SetUseTerrainPack(true);
  LoadToMainScene();
  CreatePoolTerrains* pools = Pools();
  ASSERT_TRUE(pools);
  EXPECT_TRUE(pools->failLoadAsset);
  EXPECT_FALSE(Modules::myAsset);
  EXPECT_TRUE(pools->built());
  ASSERT_TRUE(Track());
  EXPECT_EQ(Track()->listShowTerrain.size(), 5u);
}

}  // namespace
}  // namespace tracktest
