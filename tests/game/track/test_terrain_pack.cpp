// The terrain pack file: its form, what a downloaded pack may not do, the text form of code lists,
// and installing a pack where the score server reads it.
#include <gtest/gtest.h>

#include <fstream>

#include "game/track/terrain_code_list.h"
#include "game/track/terrain_pack.h"
#include "tests/game/track/track_fixture.h"
#include "tools/pack/pack_builder.h"

namespace tracktest {
namespace {

using json = nlohmann::json;

TEST(TerrainCodeList, JoinsWithSemicolonsAndSplitsBack) {
  // Order and repeats must survive, as a scene may lay the same chunk twice. An empty code in the
  // middle is kept as well: "U01;;U02" splits into three codes, so the places of the later ones do
  // not shift.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, ""}, {{"A00"}, "A00"}, {{"U05", "U20", "U05"}, "U05;U20;U05"}, {{"U01", "", "U02"}, "U01;;U02"}};
  for (const auto& [codes, text] : cases) {
    EXPECT_EQ(JoinTerrainCodes(codes), text);
    EXPECT_EQ(SplitTerrainCodes(text), codes) << text;
  }
}

// This is the smallest prefab the loader accepts: a root with the chunk description and one child
// with a collider as long as the chunk. The extra braces matter, because nlohmann/json turns a
// list of pairs that begin with text into an object, and one more level around it makes an array.
json Chunk(const std::string& code, float length = 40) {
  return {{"name", code},
          {"components", {{{"type", "TerrainInformation"}, {"codeTerrain", code}, {"lengthTerrain", length}}}},
          {"children", {{{"name", "Ground"}, {"components", {{{"type", "BoxCollider"}, {"size", {15, 1, length}}}}}}}}};
}

std::string PackText(json entries, int version = 3) {
  return json{{"format", "mizzletrek-terrainsdata"}, {"formatVersion", 1}, {"version", version}, {"entries", entries}}.dump();
}

TEST(TerrainPackFile, RoundTripsAndKeepsTheFirstOfTwoEqualNames) {
  TerrainPack pack;
  pack.version = 9;
  pack.Add({"terrains/U00", "terrain", Chunk("U00")});
  pack.Add({"terrains/U01", "terrain", Chunk("U01")});
  // This third entry repeats the name of the first and is ignored, so two entries remain and U00
  // still holds its own prefab, not "XXX".
  pack.Add({"terrains/U00", "terrain", Chunk("XXX")});
  std::optional<TerrainPack> back = TerrainPack::Parse(pack.Serialize());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->version, 9);
  ASSERT_EQ(back->entries().size(), 2u);
  EXPECT_EQ(back->Find("terrains/U00")->prefab["name"], "U00");
  // Writing the parsed pack again must give the same bytes. The installer test below compares
  // files byte by byte and relies on a stable text form.
  EXPECT_EQ(back->Serialize(), pack.Serialize());
}

TEST(TerrainPackFile, RefusesWhatIsNoPack) {
  // The JSON cases differ from a valid empty pack in one point each: the format name, the format
  // version, a negative version, a version given as text, and missing entries. A fault in this
  // outer frame refuses the whole pack, unlike a bad entry, which is only dropped.
  const std::string cases[] = {
      "",
      "<html>502 Bad Gateway</html>",
      json{{"format", "something-else"}, {"formatVersion", 1}, {"version", 1}, {"entries", json::array()}}.dump(),
      json{{"format", "mizzletrek-terrainsdata"}, {"formatVersion", 2}, {"version", 1}, {"entries", json::array()}}.dump(),
      json{{"format", "mizzletrek-terrainsdata"}, {"formatVersion", 1}, {"version", -1}, {"entries", json::array()}}.dump(),
      json{{"format", "mizzletrek-terrainsdata"}, {"formatVersion", 1}, {"version", "7"}, {"entries", json::array()}}.dump(),
      json{{"format", "mizzletrek-terrainsdata"}, {"formatVersion", 1}, {"version", 1}}.dump(),
  };
  for (const std::string& text : cases) {
    std::string why;
    EXPECT_FALSE(TerrainPack::Parse(text, &why)) << text;
    EXPECT_FALSE(why.empty());
  }
  EXPECT_FALSE(TerrainPack::Parse(std::string(kMaxTerrainPackBytes + 1, ' ')));
}

TEST(TerrainPackFile, DropsEntriesWithBadNamesOrShapes) {
  // Only the first of the seven is sound. The others fail on a path that climbs out, on a blank
  // and semicolon, on a name of 200 characters, on a name that is a number, on a prefab that is
  // text, and on an entry that is no object. The pack itself still loads, with 1 entry kept and 6
  // counted as dropped.
  json entries = {
      {{"name", "terrains/U00"}, {"kind", "terrain"}, {"prefab", Chunk("U00")}},
      {{"name", "../../etc/passwd"}, {"kind", "terrain"}, {"prefab", Chunk("U01")}},
      {{"name", "terrains/U02 ;rm"}, {"kind", "terrain"}, {"prefab", Chunk("U02")}},
      {{"name", std::string(200, 'a')}, {"kind", "terrain"}, {"prefab", Chunk("U03")}},
      {{"name", 7}, {"kind", "terrain"}, {"prefab", Chunk("U04")}},
      {{"name", "terrains/U05"}, {"kind", "terrain"}, {"prefab", "not an object"}},
      "not an entry",
  };
  std::optional<TerrainPack> pack = TerrainPack::Parse(PackText(entries));
  ASSERT_TRUE(pack);
  EXPECT_EQ(pack->entries().size(), 1u);
  EXPECT_EQ(pack->droppedEntries(), 6);
}

class TerrainPackLoad : public TrackTest {
 protected:
  // The entry is stored as "terrains/T" but asked for as "T", since LoadTerrain works with the
  // bare chunk name. The holder is made on first use and kept, so a test that needs it earlier can
  // set holder_ itself.
  TerrainInformation* Load(const json& prefab, std::string* why, const std::string& kind = "terrain") {
    TerrainPack pack;
    pack.Add({"terrains/T", kind, prefab});
    holder_ = holder_ ? holder_ : scene().CreateObject("Holder");
    return pack.LoadTerrain("T", scene(), &holder_->transform(), why);
  }
  mz::SceneObject* holder_ = nullptr;
};

TEST_F(TerrainPackLoad, BuildsAUsableChunk) {
  std::string why;
  TerrainInformation* t = Load(Chunk("U00", 60), &why);
  ASSERT_TRUE(t) << why;
  EXPECT_EQ(t->codeTerrain, "U00");
  EXPECT_EQ(t->gameObject()->parentObject(), holder_);
}

// A downloaded pack is not trusted: whatever it holds, the game either gets a usable chunk
// template or nothing, and nothing of a refused entry stays in the scene.
TEST_F(TerrainPackLoad, RefusesEntriesTheGameCannotUseAndLeavesNothingBehind) {
  json deep = Chunk("U00");
  // The pointer walks down to the newest child, and each round gives that child a child of its
  // own. The first round also replaces Ground. With the root this makes kMaxTerrainPrefabDepth + 3
  // levels, past the limit however the root is counted.
  json* at = &deep;
  for (int i = 0; i < kMaxTerrainPrefabDepth + 2; ++i) {
    (*at)["children"] = json::array({{{"name", "n"}}});
    at = &(*at)["children"][0];
  }
  json foreign = Chunk("U00");
  foreign["components"].push_back({{"type", "LoadController"}});
  json unknown = Chunk("U00");
  unknown["components"].push_back({{"type", "NoSuchThing"}});
  json badName = Chunk("U00");
  badName["name"] = 42;
  json badColour = Chunk("U00");
  // The colour sits on the Ground child, not on the root, so the refusal has to come from inside
  // the tree and still take the whole chunk with it.
  badColour["children"][0]["components"].push_back({{"type", "MeshRenderer"}, {"mesh", "box"}, {"color", "#zzzzzz"}});
  json noInfo = {{"name", "Bare"}};
  struct Case {
    const char* what;
    json prefab;
    std::string kind = "terrain";
  };
  const Case cases[] = {
      {"nested too deep", deep},
      {"a component a chunk may not hold", foreign},
      {"an unknown component", unknown},
      {"a name that is no text", badName},
      {"a colour that is no colour", badColour},
      {"no chunk description", noInfo},
      {"zero length", Chunk("U00", 0)},
      {"negative length", Chunk("U00", -40)},
      {"absurd length", Chunk("U00", 1e9f)},
      {"another kind", Chunk("U00"), "material"},
  };
  // The holder must exist before the roots are counted. If Load() made it in the first case, the
  // count would rise by one and look like something left behind.
  holder_ = scene().CreateObject("Holder");
  for (const Case& c : cases) {
    std::string why;
    const int roots = scene().rootCount();
    EXPECT_FALSE(Load(c.prefab, &why, c.kind)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
    // A frame runs before counting, so that objects whose removal waits for the end of the frame
    // are gone by then.
    RunFrames(1);
    EXPECT_EQ(scene().rootCount(), roots) << c.what;
    EXPECT_EQ(holder_->childCount(), 0) << c.what;
  }
}

class PackInstall : public TrackTest {};

TEST_F(PackInstall, WritesThePackThenItsVersionAndRefusesAChangedPackUnderTheSameVersion) {
  std::string error;
  std::optional<TerrainPack> pack = pack::BuildTerrainPack(ContentDir(), 5, &error);
  ASSERT_TRUE(pack) << error;
  const std::string folder = dir_.path() + "/server-content";
  ASSERT_TRUE(pack::InstallTerrainPack(*pack, folder, false, &error)) << error;
  std::ifstream version(folder + "/terrainsdata.version");
  int v = 0;
  version >> v;
  EXPECT_EQ(v, 5);
  std::ifstream file(folder + "/terrainsdata", std::ios::binary);
  // The empty braces stand for the end-of-stream iterator, so the whole file is read. Binary mode
  // keeps the bytes as written for the comparison with Serialize().
  std::string bytes((std::istreambuf_iterator<char>(file)), {});
  EXPECT_EQ(bytes, pack->Serialize());
  EXPECT_TRUE(pack::InstallTerrainPack(*pack, folder, false, &error)) << "the same pack again is fine";

  // The copy gains one entry under a new name, as a repeated name would be ignored and leave the
  // pack unchanged. Version 5 is already installed with other bytes, so this one is refused, and
  // the same content passes once its version is 6.
  TerrainPack changed = *pack;
  changed.Add({"terrains/Extra", "terrain", Chunk("X00")});
  EXPECT_FALSE(pack::InstallTerrainPack(changed, folder, false, &error));
  EXPECT_NE(error.find("raise the version"), std::string::npos);
  changed.version = 6;
  EXPECT_TRUE(pack::InstallTerrainPack(changed, folder, false, &error)) << error;
}

TEST_F(PackInstall, BuildNamesTheFileOfABrokenTemplate) {
  const std::string folder = dir_.path() + "/track";
  std::filesystem::create_directories(folder + "/city");
  std::ofstream(folder + "/catalogue.json")
      << R"({"version": 1, "terrains": [{"name": "A", "file": "city/A.json"}], "scenes": []})";
  json bad = Chunk("A");
  bad["components"].push_back({{"type", "PageBoot"}});
  // The stream is a temporary and closes at the end of the statement, so the template is complete
  // on disk before the build reads it.
  std::ofstream(folder + "/city/A.json") << bad.dump();
  std::string error;
  EXPECT_FALSE(pack::BuildTerrainPack(folder, -1, &error));
  EXPECT_NE(error.find("city/A.json"), std::string::npos) << error;
  EXPECT_NE(error.find("PageBoot"), std::string::npos) << error;

  // Opening the catalogue again replaces its old text. The path now leaves the content folder, and
  // the error must name the catalogue field, because the fault lies there and not in a template.
  std::ofstream(folder + "/catalogue.json")
      << R"({"version": 1, "terrains": [{"name": "A", "file": "../A.json"}], "scenes": []})";
  EXPECT_FALSE(pack::BuildTerrainPack(folder, -1, &error));
  EXPECT_NE(error.find("terrains[0].file"), std::string::npos) << error;
}

}  // namespace
}  // namespace tracktest
