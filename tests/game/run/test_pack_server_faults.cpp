// A first launch with the terrain pack on, against a score server that goes quiet: the loading
// screen gives the pack up once the server has sent nothing for the stall limit, builds the track
// from the included chunks and the menu comes up, through the real scenes of the headless game.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/net/download_cache.h"
#include "engine/net/web_request.h"
#include "engine/ui/text.h"
#include "game/track/create_pool_terrains.h"
#include "game/track/terrain_information.h"
#include "game/track/track_setup.h"
#include "tests/game/run/run_fixture.h"
#include "tests/support/stalling_server.h"

namespace runtest {
namespace {

using mztest::StallingServer;

struct ServerCase {
  const char* what;
  StallingServer::Reply version;  // the reply to the version script
  StallingServer::Reply pack;     // the reply to the pack file
  const char* why;                // what the loader notes for giving the pack up
  int storedVersion;              // "AssetVersion" afterwards; -1 when it was never stored
};

void PrintTo(const ServerCase& c, std::ostream* os) { *os << c.what; }

const ServerCase kCases[] = {
    {"silent after accept", {}, {}, "version check got no answer", -1},
    {"version cut off mid-body", {StallingServer::Head(100), {"version: "}}, {}, "version check got no answer", -1},
    {"pack cut off mid-body",
     StallingServer::Whole("version: 3"),
     {StallingServer::Head(200000), {std::string(5000, 'p')}},
     "download failed",
     3},
};

class PackServerFaults : public RunTest, public ::testing::WithParamInterface<ServerCase> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(RunTest::SetUp());
    stallBefore_ = mz::WebModule::stallLimit();
    mz::WebModule::SetStallLimit(0.5);
    mz::DownloadCache::SetFolder(dir_.path() + "/cache");
    SetUseTerrainPack(true);
  }
  void TearDown() override {
    SetUseTerrainPack(false);
    mz::WebModule::SetStallLimit(stallBefore_);
    RunTest::TearDown();
  }

  /// Frames from the boot scene to the menu with the track laid, each with a short real pause so the
  /// stall limit (real time) can pass; every caption of the loading bar, in order.
  std::vector<std::string> BootToMenu() {
    std::vector<std::string> captions;
    runtime_->engine().scenes().LoadScene("Boot");
    for (int i = 0; i < 20000 && !MenuShown(); ++i) {
      Frames(1);
      if (mz::SceneObject* o = mz::FindObject("TypeStateLoad"))
        if (auto* t = o->GetComponent<mz::Text>(); t && (captions.empty() || captions.back() != t->text))
          captions.push_back(t->text);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return captions;
  }
  static bool MenuShown() {
    PageMainGame* page = PageMainGame::Get();
    return page && Shown(page->containUIMenu) && Track() && !Track()->listShowTerrain.empty();
  }

  double stallBefore_ = 0;
};

TEST_P(PackServerFaults, LoadingGivesThePackUpAndTheMenuShowsTheIncludedTrack) {
  const ServerCase& c = GetParam();
  StallingServer server([&](const std::string& path) {
    return path.find("GetVersion.php") != std::string::npos ? c.version : c.pack;
  });
  Modules::SetServerBase(server.Base());

  const std::vector<std::string> captions = BootToMenu();
  ASSERT_TRUE(MenuShown()) << "the loading screen never ended";
  EXPECT_EQ(scene().name(), "MainGame");
  EXPECT_EQ(Modules::statusGame, StatusGame::menu);
  EXPECT_GE(server.accepted(), 1) << "the version check went to the server";
  ASSERT_FALSE(captions.empty());
  EXPECT_EQ(captions.front(), "Downloading (0%)");
  EXPECT_EQ(captions.back(), "Installing (100%)");

  CreatePoolTerrains* pools = Modules::poolTerrains->GetComponent<CreatePoolTerrains>();
  ASSERT_TRUE(pools);
  EXPECT_TRUE(pools->failLoadAsset);
  EXPECT_NE(pools->noteLoadAsset.find(c.why), std::string::npos) << pools->noteLoadAsset;
  EXPECT_NE(pools->noteLoadAsset.find("stalled"), std::string::npos) << pools->noteLoadAsset;
  EXPECT_FALSE(Modules::myAsset);
  EXPECT_TRUE(pools->built());
  for (const auto& t : pools->listTypeTerrain) {
    ASSERT_TRUE(t);
    EXPECT_NE(t->gameObject()->parentObject()->name(), "PackTemplates") << "an included chunk";
  }
  EXPECT_EQ(mz::PreferenceStore::Get().GetInt("AssetVersion", -1), c.storedVersion);
  EXPECT_FALSE(mz::DownloadCache::Has(Modules::linkLoadData + "Android/terrainsdata", 0)) << "no half pack kept";
}

INSTANTIATE_TEST_SUITE_P(QuietServers, PackServerFaults, ::testing::ValuesIn(kCases));

}  // namespace
}  // namespace runtest
