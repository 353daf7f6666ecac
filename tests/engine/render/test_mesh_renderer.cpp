/*
 * Follows a mesh renderer from JSON or code to the mesh and materials it ends up with, and
 * compares pointers to see what is shared. Resources are held by the static RenderResources, so
 * equal colours resolve to one material object, and copies made by Instantiate keep the original's
 * mesh and materials. Asking for material() instead of sharedMaterial() gives a renderer a copy of
 * its own. The last test needs no engine and checks hex colours as text.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/register_render_components.h"
#include "engine/render/render_resources.h"

namespace mz {
namespace {

// RenderResources is static and outlives a test, so it is cleared before and after each one;
// otherwise mesh counts and name lookups could see what an earlier test left behind. The component
// types are registered in SetUp, before Load has to turn the type name in the JSON into a
// component.
class MeshRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterRenderComponents();
    RenderResources::Clear();
  }
  void TearDown() override { RenderResources::Clear(); }

  SceneObject* Load(const char* json) {
    PrefabLoad load = LoadPrefab(nlohmann::json::parse(json), engine_.activeScene());
    // EXPECT is used because ASSERT cannot return from a function that has a result.
    EXPECT_TRUE(load.error.empty()) << load.error;
    load.root->SetActive(true);
    return load.root;
  }

  Engine engine_;
};

TEST_F(MeshRendererTest, JsonRecipeGivesTheMeshAndColour) {
  SceneObject* o = Load(R"({"name": "Crate", "components": [
      {"type": "MeshRenderer", "mesh": "box", "meshSize": [1, 2, 3], "color": "#ff8800"}]})");
  auto* r = o->GetComponent<MeshRenderer>();
  ASSERT_TRUE(r && r->mesh());
  EXPECT_EQ(r->mesh()->bounds().extents, Vector3(0.5f, 1, 1.5f));
  ASSERT_EQ(r->materialCount(), 1);
  EXPECT_EQ(r->sharedMaterial()->shader(), Shader::kLit);
  EXPECT_EQ(ToHexColor(r->sharedMaterial()->color()), "#ff8800");
  // Both parts of the box fall back to the one material.
  EXPECT_EQ(r->sharedMaterial(1), r->sharedMaterial(0));
}

TEST_F(MeshRendererTest, ThousandsOfCopiesShareOneMeshAndMaterial) {
  SceneObject* o = Load(R"({"name": "Coin", "components": [
      {"type": "MeshRenderer", "mesh": "gem", "meshSize": [1, 1, 1], "materials": ["#ffd23f", "#ff9f1c/Unlit"]}]})");
  auto* original = o->GetComponent<MeshRenderer>();
  ASSERT_TRUE(original->mesh());
  // Counted after the original has its mesh, so any growth comes from the copies.
  size_t meshesBefore = RenderResources::meshCount();
  for (int i = 0; i < 3000; ++i) {
    auto* copy = Instantiate(o)->GetComponent<MeshRenderer>();
    ASSERT_EQ(copy->mesh(), original->mesh());
    ASSERT_EQ(copy->sharedMaterial(0), original->sharedMaterial(0));
    ASSERT_EQ(copy->sharedMaterial(1), original->sharedMaterial(1));
  }
  EXPECT_EQ(RenderResources::meshCount(), meshesBefore);
  EXPECT_EQ(original->sharedMaterial(1)->shader(), Shader::kUnlit);
  // The 3000 copies plus the original.
  EXPECT_EQ(MeshRenderer::All().size(), 3001u);
}

TEST_F(MeshRendererTest, CodeMadeResourcesSurviveCopying) {
  // A model built in code and a livery made in code, neither registered by the caller: the copy
  // still finds both through the names the renderer keeps.
  MeshBuilder mb;
  mb.Append(*MeshBuilder::Box({3, 3, 10}), Matrix4::identity(), 0);
  // This box is 0.2 wider and longer than the first, so it stands out by 0.1 at both sides and
  // both ends. It goes into part 1, the slot that later takes the livery.
  mb.Append(*MeshBuilder::Box({3.2f, 0.6f, 10.2f}), Matrix4::TRS({0, 0.5f, 0}, {}, Vector3::one()), 1);
  MeshPtr body = mb.Build("carriage");
  auto livery = std::make_shared<Material>(Shader::kLit, Color::Hex(0x2a9d8f));

  SceneObject* train = CreateObject("Train");
  auto* r = train->AddComponent<MeshRenderer>();
  r->SetMesh(body);
  r->SetColor(Color::Hex(0xeeeeee));
  r->SetSharedMaterial(1, livery);
  auto* copy = Instantiate(train)->GetComponent<MeshRenderer>();
  EXPECT_EQ(copy->mesh(), body);
  EXPECT_EQ(copy->sharedMaterial(1), livery);
  EXPECT_EQ(ToHexColor(copy->sharedMaterial(0)->color()), "#eeeeee");

  // A registered model is found by its name from JSON.
  RenderResources::RegisterMesh("TrainBody", body);
  RenderResources::RegisterMaterial("LiveryTeal", livery);
  SceneObject* fromJson = Load(R"({"name": "T", "components": [
      {"type": "MeshRenderer", "mesh": "TrainBody", "materials": ["#ffffff", "LiveryTeal"]}]})");
  EXPECT_EQ(fromJson->GetComponent<MeshRenderer>()->mesh(), body);
  EXPECT_EQ(fromJson->GetComponent<MeshRenderer>()->sharedMaterial(1), livery);
}

TEST_F(MeshRendererTest, OwnMaterialCopyChangesOneRendererOnly) {
  SceneObject* a = CreateObject("A");
  SceneObject* b = CreateObject("B");
  auto* ra = a->AddComponent<MeshRenderer>();
  auto* rb = b->AddComponent<MeshRenderer>();
  MeshRecipe box;
  for (auto* r : {ra, rb}) {
    r->SetMesh(box);
    r->SetColor(Color::Hex(0x336699));
  }
  // Equal colours must start out as one shared object, or the later check that the other renderer
  // is unchanged would prove nothing.
  ASSERT_EQ(ra->sharedMaterial(), rb->sharedMaterial());
  // The livery is copied onto the renderer's own second material, as trains do.
  Material livery(Shader::kLit, Color::Hex(0xe63946));
  livery.SetFloat("_Stripe", 2);
  // Asking for material(1) gives this renderer its own second slot. From then on its
  // sharedMaterial(1) returns that copy, while its slot 0 and the other renderer keep the shared
  // colour.
  ra->material(1)->CopyPropertiesFrom(livery);
  EXPECT_EQ(ToHexColor(ra->sharedMaterial(1)->color()), "#e63946");
  EXPECT_EQ(ra->sharedMaterial(1)->GetFloat("_Stripe"), 2);
  EXPECT_EQ(ToHexColor(rb->sharedMaterial(1)->color()), "#336699");
  EXPECT_EQ(ToHexColor(ra->sharedMaterial(0)->color()), "#336699");
  // Asking again gives the same copy, not a fresh one.
  EXPECT_EQ(ra->material(1), ra->material(1));
}

TEST_F(MeshRendererTest, UnknownNamesDrawNothingOrFallBack) {
  SceneObject* o = Load(R"({"name": "Odd", "components": [
      {"type": "MeshRenderer", "mesh": "NoSuchModel", "materials": ["NoSuchMaterial"], "color": "#123456"}]})");
  auto* r = o->GetComponent<MeshRenderer>();
  EXPECT_EQ(r->mesh(), nullptr);
  // One material is left, and it takes the "color" field in place of the unknown name.
  ASSERT_EQ(r->materialCount(), 1);
  EXPECT_EQ(ToHexColor(r->sharedMaterial()->color()), "#123456");
}

// The accepted cases have a # and six or eight hex digits, in either case. Writing gives lower
// case and leaves out a full alpha, so #FF8800 comes back as #ff8800, while #ff880080 keeps its
// 80.
TEST(RenderResources, HexColoursReadAndWrite) {
  struct Case {
    const char* text;
    bool ok;
    const char* back;
  };
  const Case cases[] = {{"#ff8800", true, "#ff8800"}, {"#FF8800", true, "#ff8800"}, {"#ff880080", true, "#ff880080"},
                        {"ff8800", false, ""},        {"#ff88", false, ""},          {"#gg8800", false, ""}};
  for (const auto& c : cases) {
    auto col = ParseHexColor(c.text);
    // Stops here on a mismatch, so an empty result is not dereferenced below.
    ASSERT_EQ(col.has_value(), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(ToHexColor(*col), c.back) << c.text;
    }
  }
}

}  // namespace
}  // namespace mz
