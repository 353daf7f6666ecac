// The pool loader: the pack version check, the pack download with its progress, the fall-back to
// the included templates, and building one instance per fixed step.
#include <gtest/gtest.h>

#include <fstream>

#include "game/state/load_controller.h"
#include "game/track/terrain_pack.h"
#include "tests/game/track/track_fixture.h"

namespace tracktest {
namespace {

// A request that makes no progress of its own: it stays pending until the test sets `finished`.
// Setting `failed` alone does not end it, because done() looks at `finished` only.
class FakeRequest : public TerrainPackWeb::Request {
 public:
  bool finished = false;
  bool failed = false;
  std::string body;
  float fraction = 0;
  bool done() const override { return finished; }
  bool isError() const override { return failed; }
  std::string error() const override { return failed ? "refused" : ""; }
  std::string text() const override { return body; }
  float progress() const override { return fraction; }
};

/// A stand-in score server: one version reply and one pack download, both finished by the test.
class FakeWeb : public TerrainPackWeb {
 public:
  // Both kinds of request land here in the order they were made, so one entry means that the
  // version was asked for and two mean that the pack was as well. A pack request has " @" and its
  // version number appended.
  std::vector<std::string> requests;
  int clears = 0;
  bool ready = true;
  // Both replies exist before the loader asks for them, so a test can fill one in ahead of time.
  // Repeated requests get the same object back.
  std::shared_ptr<FakeRequest> version = std::make_shared<FakeRequest>();
  std::shared_ptr<FakeRequest> pack = std::make_shared<FakeRequest>();

  std::shared_ptr<Request> Get(const std::string& url) override {
    requests.push_back(url);
    return version;
  }
  bool CacheReady() override { return ready; }
  void ClearCache() override { ++clears; }
  std::shared_ptr<Request> GetCached(const std::string& url, int v) override {
    requests.push_back(url + " @" + std::to_string(v));
    return pack;
  }
};

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class PoolLoader : public TrackTest {
 protected:
  /// A loader over real templates with the given scenes, not started yet.
  CreatePoolTerrains* Prepare(const std::vector<std::vector<std::string>>& scenes, bool local) {
    CreatePoolTerrains* pool = MakePoolHolder();
    std::vector<std::string> loaded;
    for (const auto& codes : scenes) {
      pool->listSceneTerrain.emplace_back(codes);
      for (const auto& c : codes)
        if (std::find(loaded.begin(), loaded.end(), c) == loaded.end()) {
          loaded.push_back(c);
          LoadTemplate(*pool, c);
        }
    }
    // Every call makes a new server, so a test that loops over cases starts each one with no
    // requests, no clears and pending replies. Changes to web_ must therefore come after Prepare.
    web_ = std::make_shared<FakeWeb>();
    pool->web = web_;
    pool->useLocalAsset = local;
    RunFrames(1);
    return pool;
  }

  /// Frames until the version reply has been handled (the pack request is out), at most `limit`.
  void RunUntilPackRequested(int limit = 200) {
    // Reaching the limit is not reported here, so callers that depend on the pack request check
    // the request count themselves. The default limit covers 200 * 0.05 = 10 seconds of game time.
    for (int i = 0; i < limit && web_->requests.size() < 2; ++i) RunFrames(1, 0.05f);
  }

  // The text of the included template, from which a test can build pack entries. An unknown code
  // gives an empty string, which the JSON parser would reject.
  std::string PrefabOf(const std::string& code) {
    for (const auto& t : catalogue().terrains)
      if (t.name == code) return ReadFile(ContentDir() + "/" + t.file);
    return {};
  }

  std::shared_ptr<FakeWeb> web_;
};

TEST_F(PoolLoader, MakesOneInstancePerCodeEntryOneEveryFixedStep) {
  CreatePoolTerrains* pool = Prepare({{"U01", "U00", "U01", "U02", "U01"}, {"U03"}}, true);
  pool->StartLoading();
  // Entries are counted, not distinct codes: five in the first scene and one in the second,
  // although U01 appears three times.
  EXPECT_EQ(pool->totalObject, 6);
  for (int step = 1; step <= 6; ++step) {
    engine().Frame(mz::Time::fixedDeltaTime);  // exactly one fixed step
    EXPECT_EQ(pool->runTime, step);
    EXPECT_FLOAT_EQ(pool->GetPercent(), step / 6.0f);
  }
  // A seventh step, with nothing left to build, must not push the count past the total.
  engine().Frame(mz::Time::fixedDeltaTime);
  EXPECT_EQ(pool->runTime, 6);
  ASSERT_EQ(pool->listUseTerrain.size(), 2u);
  const auto& city = pool->listUseTerrain[0].listTerrain;
  ASSERT_EQ(city.size(), 5u);
  // The code listed three times has three instances of its own, all asleep in the pool.
  EXPECT_NE(city[0].Get(), city[2].Get());
  EXPECT_NE(city[2].Get(), city[4].Get());
  EXPECT_NE(city[0].Get(), city[4].Get());
  for (const auto& t : city) {
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->gameObject()->activeSelf());
    EXPECT_EQ(t->gameObject()->parentObject(), pool->gameObject());
    EXPECT_FALSE(t->listDisplays.empty()) << "the objects are collected at once";
  }
  EXPECT_EQ(city[3]->codeTerrain, "U02");
  EXPECT_EQ(pool->listUseTerrain[1].listTerrain[0]->codeTerrain, "U03");
}

TEST_F(PoolLoader, CodeWithoutTemplateLeavesAnEmptyEntry) {
  CreatePoolTerrains* pool = Prepare({{"U00"}}, true);
  // The list is replaced after Prepare so that no template is loaded for ZZZ. The entry without a
  // template stays in the result as an empty one, which keeps the positions in line with the
  // codes: the second U00 is still at index 2.
  pool->listSceneTerrain[0].listTerrain = {"U00", "ZZZ", "U00"};
  pool->StartLoading();
  RunFrames(10, mz::Time::fixedDeltaTime);
  ASSERT_TRUE(pool->built());
  const auto& city = pool->listUseTerrain[0].listTerrain;
  ASSERT_EQ(city.size(), 3u);
  EXPECT_TRUE(city[0]);
  EXPECT_FALSE(city[1]);
  EXPECT_TRUE(city[2]);
}

TEST_F(PoolLoader, IncludedTemplatesSendNothingAndGoStraightToInstalling) {
  CreatePoolTerrains* pool = Prepare({{"U00", "U01"}}, true);
  pool->StartLoading();
  EXPECT_TRUE(web_->requests.empty());
  EXPECT_EQ(pool->GetIndexLoad(), 1);
  EXPECT_EQ(LoadController::Caption(pool->GetIndexLoad(), pool->GetPercent()), "Installing (0%)");
}

// The cache is emptied exactly when the version read differs from the stored one, and the version
// read is then stored. A reply that cannot be read counts as 0: with 3 stored that clears the
// cache, while with 0 stored it changes nothing.
TEST_F(PoolLoader, VersionReplyDecidesWhetherTheCachedPackIsKept) {
  struct Case {
    std::string reply;
    int stored;      // "AssetVersion" before
    bool cleared;    // the download cache was emptied
    int storedAfter;
  };
  const Case cases[] = {
      {"version: 7", 6, true, 7},
      {"version: 7", 7, false, 7},
      {"", 3, true, 0},
      {"Error: not found", 0, false, 0},
      {"version: seven", 2, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    mz::PreferenceStore::Get().SetInt("AssetVersion", c.stored);
    CreatePoolTerrains* pool = Prepare({{"U00"}}, false);
    pool->StartLoading();
    ASSERT_EQ(web_->requests.size(), 1u);
    EXPECT_EQ(web_->requests[0], Modules::linkVersionData);
    RunFrames(3, 0.05f);
    EXPECT_EQ(web_->requests.size(), 1u) << "nothing more until the reply is in";
    web_->version->body = c.reply;
    web_->version->finished = true;
    RunUntilPackRequested();
    ASSERT_EQ(web_->requests.size(), 2u);
    // The pack is requested as version 0 whatever the reply said, so the number in the request
    // does not tell a new pack from an old one; clearing the cache does.
    EXPECT_EQ(web_->requests[1], Modules::linkLoadData + "Android/terrainsdata @0");
    EXPECT_EQ(web_->clears, c.cleared ? 1 : 0);
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(mz::PreferenceStore::Get().GetInt("AssetVersion", -1), c.storedAfter);
    mz::Destroy(pool->gameObject());
  }
}

// A failed request differs from an empty reply. An empty reply that arrived is read as version 0
// and may clear the cache, whereas a failure leaves both the cache and the stored 5 alone.
TEST_F(PoolLoader, NoVersionReplyAtAllLeavesTheCachedPackAndGoesOnWithoutIt) {
  mz::PreferenceStore::Get().SetInt("AssetVersion", 5);
  CreatePoolTerrains* pool = Prepare({{"U00", "U01"}}, false);
  pool->StartLoading();
  web_->version->failed = true;  // refused, or cut off by the stall limit
  web_->version->finished = true;
  RunFrames(20, 0.05f);
  EXPECT_EQ(web_->requests.size(), 1u) << "the pack is not asked for";
  EXPECT_EQ(web_->clears, 0);
  EXPECT_EQ(mz::PreferenceStore::Get().GetInt("AssetVersion", -1), 5);
  EXPECT_TRUE(pool->failLoadAsset);
  EXPECT_FLOAT_EQ(pool->GetPercent(), 1.0f) << "the bar completes, so loading goes on";
}

// The prefix is required and the rest must be one whole number that fits an int. A trailing line
// break is accepted, a trailing letter is not. Since 0 also stands for every unreadable reply, it
// cannot be told apart from a real version 0.
TEST_F(PoolLoader, VersionRepliesAreReadAsWholeNumbers) {
  const std::pair<std::string, int> cases[] = {
      {"version: 7", 7}, {"version: 12\n", 12}, {"version: ", 0}, {"version: -3", -3},
      {"", 0},           {"7", 0},              {"version: 7x", 0}, {"version: 99999999999", 0},
  };
  for (const auto& [reply, version] : cases) EXPECT_EQ(ParseTerrainVersion(reply), version) << reply;
}

TEST_F(PoolLoader, DownloadShowsItsProgressLessATenthThenInstallsThePack) {
  CreatePoolTerrains* pool = Prepare({{"U00", "U01", "U02"}}, false);
  pool->StartLoading();
  web_->version->body = "version: 4";
  web_->version->finished = true;
  RunUntilPackRequested();
  web_->pack->fraction = 0.5f;
  RunFrames(12, 0.05f);  // past one 0.5 s poll
  EXPECT_EQ(pool->GetIndexLoad(), 0);
  // 0.5 downloaded less 0.1 shows as 0.4.
  EXPECT_FLOAT_EQ(pool->GetPercent(), 0.4f);

  // The pack: U00 as included, U01 changed so it can be told apart, U02 missing.
  TerrainPack served;
  served.version = 4;
  auto u01 = nlohmann::json::parse(PrefabOf("U01"));
  // The changed length marks the served copy, so the check after building can tell which source
  // U01 came from.
  u01["components"][0]["lengthTerrain"] = 70;
  served.Add({"terrains/U00", "terrain", nlohmann::json::parse(PrefabOf("U00"))});
  served.Add({"terrains/U01", "terrain", u01});
  web_->pack->body = served.Serialize();
  // The fraction is left at 0.5, so the full bar expected next comes from the finished pack and
  // not from the reported progress.
  web_->pack->finished = true;
  RunFrames(12, 0.05f);
  EXPECT_FLOAT_EQ(pool->GetPercent(), 1.0f);
  ASSERT_TRUE(Modules::myAsset);
  EXPECT_EQ(Modules::myAsset->version, 4);
  EXPECT_FALSE(pool->failLoadAsset);

  pool->CallStart();  // what the loading screen does once the bar is full
  RunFrames(10, mz::Time::fixedDeltaTime);
  ASSERT_TRUE(pool->built());
  const auto& city = pool->listUseTerrain[0].listTerrain;
  EXPECT_FLOAT_EQ(city[1]->lengthTerrain, 70) << "built from the pack";
  EXPECT_FLOAT_EQ(city[2]->lengthTerrain, 50) << "the included template stands in for a missing entry";
  EXPECT_NE(pool->noteLoadAsset.find("1 templates"), std::string::npos);
}

TEST_F(PoolLoader, HeldPackIsNotFetchedAgain) {
  // An empty pack is enough, because the loader only needs to find one held and this test builds
  // nothing from it.
  Modules::myAsset = std::make_shared<TerrainPack>();
  CreatePoolTerrains* pool = Prepare({{"U00"}}, false);
  pool->StartLoading();
  web_->version->body = "version: 0";
  web_->version->finished = true;
  RunFrames(5, 0.05f);
  EXPECT_EQ(web_->requests.size(), 1u) << "only the version";
  EXPECT_FLOAT_EQ(pool->GetPercent(), 1.0f);
}

TEST_F(PoolLoader, PackThatCannotBeHadFallsBackToTheIncludedTemplates) {
  struct Case {
    const char* what;
    bool failed;
    std::string body;
    bool cacheReady;
  };
  const Case cases[] = {
      {"download failed", true, "", true},
      {"not a pack", false, "<html>busy</html>", true},
      {"no cache", false, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A pack held from elsewhere would keep the loader from asking for one, and the case would
    // test nothing.
    Modules::myAsset.reset();
    CreatePoolTerrains* pool = Prepare({{"U00", "U01"}}, false);
    web_->ready = c.cacheReady;
    pool->StartLoading();
    web_->version->body = "version: 2";
    web_->version->finished = true;
    web_->pack->failed = c.failed;
    web_->pack->body = c.body;
    // The pack's reply is complete before it is requested, so one long run of frames covers every
    // case. Its 300 * 0.05 = 15 seconds must also be enough for the loader to give up on a cache
    // that never becomes ready.
    web_->pack->finished = true;
    RunFrames(300, 0.05f);
    EXPECT_TRUE(pool->failLoadAsset);
    // A body that is not a pack must leave no pack behind, or later loads would take it for a held
    // one and skip the download.
    EXPECT_FALSE(Modules::myAsset);
    EXPECT_FLOAT_EQ(pool->GetPercent(), 1.0f) << "the bar completes, so loading goes on";
    pool->CallStart();
    RunFrames(5, mz::Time::fixedDeltaTime);
    EXPECT_TRUE(pool->built());
    EXPECT_TRUE(pool->listUseTerrain[0].listTerrain[1]);
    // The loader of this case is removed so that it does not keep running beside the next one.
    mz::Destroy(pool->gameObject());
  }
}

}  // namespace
}  // namespace tracktest
