// The track content of content/track: every chunk loads, the scene lists can be streamed, and the
// terrain pack built from the same folder holds the same catalogue.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/layers.h"
#include "engine/render/mesh_recipe.h"
#include "engine/render/render_resources.h"
#include "game/objects/barrier_controller.h"
#include "game/objects/barrier_information.h"
#include "game/objects/item_information.h"
#include "game/track/crossroads.h"
#include "game/track/terrain_pack.h"
#include "game/track/track_models.h"
#include "tests/game/track/track_fixture.h"
#include "tools/pack/pack_builder.h"

namespace tracktest {
namespace {

using json = nlohmann::json;

class TrackContent : public TrackTest {
 protected:
  /// Every template of the catalogue, loaded asleep; code -> template.
  std::map<std::string, TerrainInformation*> LoadAll() {
    // The loader reports trouble as text, and an empty text means success. The map holds plain
    // pointers to templates that stay in the scene under templates_, so they are good only within
    // the test that loaded them.
    CreatePoolTerrains* pool = MakePoolHolder();
    std::string error = LoadIncludedTerrains(*pool, catalogue(), ContentDir(), templates_);
    EXPECT_EQ(error, "");
    std::map<std::string, TerrainInformation*> byCode;
    for (auto& t : pool->listTypeTerrain) {
      EXPECT_TRUE(t);
      if (t) {
        // emplace keeps the first template and returns false for a code already present, which is
        // how a code used twice is noticed. A null entry is reported above and skipped, so the
        // rest is still checked.
        EXPECT_TRUE(byCode.emplace(t->codeTerrain, t.Get()).second) << "code used twice: " << t->codeTerrain;
      }
    }
    return byCode;
  }
};

TEST_F(TrackContent, EveryCatalogueNameIsTheCodeOfItsTemplate) {
  auto byCode = LoadAll();
  // Equal counts together with each name being found make this one to one: no template is missing
  // and none has a code that the catalogue does not name.
  ASSERT_EQ(byCode.size(), catalogue().terrains.size());
  for (const auto& t : catalogue().terrains) EXPECT_TRUE(byCode.count(t.name)) << t.file << " is not " << t.name;
}

TEST_F(TrackContent, ScenesCanBeStreamed) {
  auto byCode = LoadAll();
  // This is a copy of the number in track.json, so both must be changed together, or the pool
  // lengths below are measured against the wrong count.
  const int front = 5;  // track.json
  ASSERT_GE(catalogue().IndexesOf(TerrainSceneKind::normal).size(), 2u) << "a balloon needs a second city";
  ASSERT_FALSE(catalogue().IndexesOf(TerrainSceneKind::bonus).empty());
  ASSERT_FALSE(catalogue().IndexesOf(TerrainSceneKind::temple).empty());
  for (const auto& scene : catalogue().scenes) {
    SCOPED_TRACE(scene.name);
    // The sky road lays one chunk more than the others; every pool must stay longer than what is
    // laid at once, or a chunk that is shown would be laid again.
    const size_t laid = scene.kind == TerrainSceneKind::bonus ? front + 1 : front;
    // The comparison is strict: with 5 chunks laid a scene needs at least 6 codes, and the sky
    // road with 6 laid needs at least 7. One chunk is then always free to be laid next.
    EXPECT_GT(scene.codes.size(), laid);
    std::set<std::string> inScene(scene.codes.begin(), scene.codes.end());
    bool menu = false;
    for (const auto& code : scene.codes) {
      // This has to stop the test, since the lookup on the next line would otherwise put a null
      // pointer into the map and follow it.
      ASSERT_TRUE(byCode.count(code)) << "no template for " << code;
      const TerrainInformation* t = byCode[code];
      menu = menu || t->supportMenu;
      // A substitute is searched for in the scene's own pool; one that is not there never shows.
      for (const auto& sub : t->listTerrainRan) EXPECT_TRUE(inScene.count(sub)) << code << " substitute " << sub;
      // A chunk with a chance of being substituted must name at least one substitute. With a
      // chance of 0 the list may be empty.
      EXPECT_TRUE(t->percentRan == 0 || !t->listTerrainRan.empty()) << code;
    }
    if (scene.kind == TerrainSceneKind::normal) {
      EXPECT_GE(scene.codes.size(), 25u);
      EXPECT_TRUE(menu) << "no chunk may lie under the menu";
      EXPECT_TRUE(byCode[scene.codes[0]]->supportMenu) << "a scene starts where the menu can stand";
    }
  }
}

TEST_F(TrackContent, ChunksAreBuiltTheWayTheGameReadsThem) {
  auto byCode = LoadAll();
  std::map<std::string, int> lanesSeen;
  bool parked = false, moving = false, tram = false, water = false, crossroads = false, tunnel = false, bridge = false;
  for (auto& [code, t] : byCode) {
    SCOPED_TRACE(code);
    mz::SceneObject* root = t->gameObject();
    EXPECT_TRUE(t->coinDisplays) << "coin rows are required";
    EXPECT_TRUE(t->coinInsteads) << "alternate coin rows are required";
    // The lane-count marker: the runner's ray from below meets it under x = 0.
    mz::SceneObject* marker = root->GetChild("LaneMarker");
    ASSERT_TRUE(marker);
    float width = marker->transform().localScale().x;
    // The marker's width is the only sign of the lane count: above 20 means five lanes, above 15
    // up to 20 means four, the rest three. A marker 18 wide gives four, and one exactly 15 wide
    // gives three. A new width in the content must keep to these bands.
    int lanes = width > 20 ? 5 : width > 15 ? 4 : 3;
    ++lanesSeen[std::to_string(lanes)];
    EXPECT_FLOAT_EQ(marker->transform().localScale().z, t->lengthTerrain);
    EXPECT_LT(marker->transform().position().y, -5);

    std::vector<mz::Component*> components;
    // The second argument includes inactive objects. The templates are loaded asleep, so without
    // it these searches could miss what they are meant to check.
    root->GetComponentsInChildren(components, true);
    bool ground = false;
    for (auto* c : components)
      ground = ground || (c->TypeName() == "BoxCollider" && c->gameObject()->layer() == mz::LayerMask::NameToLayer("Zev-Terrain"));
    EXPECT_TRUE(ground) << "no ground on Zev-Terrain";

    std::vector<BarrierController*> obstacles;
    root->GetComponentsInChildren(obstacles, true);
    for (auto* b : obstacles) {
      const std::string& tag = b->gameObject()->tag();
      EXPECT_TRUE(tag == "Barrier" || tag == "MonoTrain" || tag == "GroundTrain") << b->gameObject()->name();
      EXPECT_GT(b->lengthBarrier, 0);
      std::vector<BarrierInformation*> parts;
      b->gameObject()->GetComponentsInChildren(parts, true);
      ASSERT_FALSE(parts.empty()) << b->gameObject()->name() << " has nothing to hit";
      for (auto* p : parts) {
        // A hit lands on a part, and the part leads back to its obstacle through parentBarrier. A
        // part that points at another object, or lies on another layer, would break that path.
        EXPECT_EQ(p->parentBarrier.Get(), b->gameObject());
        EXPECT_EQ(p->gameObject()->layer(), mz::LayerMask::NameToLayer("Zev-Barrier"));
      }
      for (auto& m : b->listMaterials) EXPECT_TRUE(m);
      // These flags gather over all chunks and are checked once after the loop. A train that
      // stands still has speed 0, and an obstacle that moves has a negative speed.
      parked = parked || (tag == "GroundTrain" && b->speedMove == 0);
      moving = moving || b->speedMove < 0;
      tram = tram || tag == "MonoTrain";
    }
    std::vector<ItemInformation*> items;
    root->GetComponentsInChildren(items, true);
    for (auto* i : items) {
      tunnel = tunnel || i->typeItem == TypeItems::startTunner;
      bridge = bridge || i->typeItem == TypeItems::startBridge;
    }
    // A water chunk must not lie under the menu, and its surface has to be found at exactly
    // Ground/Water with the WaterSurface tag, so renaming either object in the content fails here.
    if (t->isWaterTerrain) {
      water = true;
      EXPECT_FALSE(t->supportMenu);
      mz::SceneObject* surface = root->GetChild("Ground/Water");
      ASSERT_TRUE(surface);
      EXPECT_EQ(surface->tag(), "WaterSurface");
    }
    std::vector<Crossroads*> markers;
    root->GetComponentsInChildren(markers, true);
    if (!markers.empty()) {
      crossroads = true;
      // TerrainInformation turns objectRotate back to face forward on a restart, so a crossroads
      // without it could not be reset for the next pass.
      EXPECT_TRUE(t->objectRotate);
      EXPECT_FALSE(t->supportMenu);
      ASSERT_EQ(markers.size(), 2u);
      // The two markers must be one left and one right. Both point back to the chunk they stand
      // in, which would go wrong if a marker were copied from another chunk with its old
      // reference.
      EXPECT_NE(markers[0]->leftCrossroads, markers[1]->leftCrossroads);
      for (auto* m : markers) EXPECT_EQ(m->terrainCrossroads.Get(), t);
    }
  }
  // This asks for at least one example of each kind somewhere in the content, so removing the last
  // chunk with a tram or a bridge fails even though the remaining chunks are sound.
  EXPECT_TRUE(parked && moving && tram && water && crossroads && tunnel && bridge);
  EXPECT_GT(lanesSeen["3"], 0);
  EXPECT_GT(lanesSeen["4"], 0);
  EXPECT_GT(lanesSeen["5"], 0);
}

// A typo in a model or material name would only show as a missing mesh on screen.
TEST_F(TrackContent, EveryModelAndMaterialIsKnown) {
  std::set<std::string> models(TrackModelNames().begin(), TrackModelNames().end());
  std::set<std::string> materials(TrackMaterialNames().begin(), TrackMaterialNames().end());
  // It is a std::function because a lambda held in auto could not call itself by name. The walk
  // reads the JSON files and not the loaded objects, so names are checked as they were written, at
  // any depth.
  std::function<void(const json&, const std::string&)> walk = [&](const json& o, const std::string& file) {
    for (const json& c : o.value("components", json::array())) {
      if (c.value("type", "") != "MeshRenderer") continue;
      std::string mesh = c.value("mesh", "");
      EXPECT_TRUE(mz::ParsePrimitive(mesh) || models.count(mesh)) << file << ": mesh " << mesh;
      for (const json& m : c.value("materials", json::array())) {
        std::string name = m.get<std::string>();
        // For a colour only the part before the slash is parsed, so "#aabbcc/x" is read as
        // "#aabbcc"; without a slash the whole name is taken. A named material is looked up with
        // its full text, slash included.
        EXPECT_TRUE(mz::ParseHexColor(name.substr(0, name.find('/'))) || materials.count(name)) << file << ": " << name;
      }
    }
    for (const json& child : o.value("children", json::array())) walk(child, file);
  };
  for (const auto& t : catalogue().terrains) {
    std::ifstream in(ContentDir() + "/" + t.file);
    walk(json::parse(in), t.file);
  }
}

TEST_F(TrackContent, PackHoldsTheIncludedCatalogue) {
  std::string error;
  // A version of -1 makes the builder take the one from the catalogue, which the check below
  // confirms.
  std::optional<TerrainPack> built = pack::BuildTerrainPack(ContentDir(), -1, &error);
  ASSERT_TRUE(built) << error;
  EXPECT_EQ(built->version, catalogue().version);
  // Through the file form, as a player receives it.
  std::optional<TerrainPack> pack = TerrainPack::Parse(built->Serialize(), &error);
  ASSERT_TRUE(pack) << error;
  EXPECT_EQ(pack->entries().size(), catalogue().terrains.size());
  EXPECT_EQ(pack->droppedEntries(), 0);

  auto byCode = LoadAll();
  mz::SceneObject* holder = scene().CreateObject("FromPack");
  // The holder is inactive, so chunks loaded from the pack stay asleep like the included templates
  // they are compared with.
  holder->SetActive(false);
  for (const auto& t : catalogue().terrains) {
    std::string why;
    TerrainInformation* fromPack = pack->LoadTerrain(t.name, scene(), &holder->transform(), &why);
    ASSERT_TRUE(fromPack) << t.name << ": " << why;
    // Comparing the saved form covers the whole tree, with its components and values, in one step.
    // The lookup by name works because each catalogue name is the code of its template, the rule
    // the first test of this fixture checks.
    EXPECT_EQ(mz::SavePrefab(fromPack->gameObject()), mz::SavePrefab(byCode[t.name]->gameObject())) << t.name;
  }
}

}  // namespace
}  // namespace tracktest
