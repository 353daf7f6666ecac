#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/horizon_bend.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_resources.h"
#include "engine/render/render_scale.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"

namespace mz {
namespace {

// A camera at the origin looking down +z (the track), and the null back-end: what would be drawn is
// read from the render statistics.
class RenderSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RenderSettings::Reset();
    render_ = RenderSystem::CreateNull({128, 128});
    engine_.AddModule(render_.get());
    camera_ = CreateObject("Camera")->AddComponent<Camera>();
    camera_->farClipPlane = 500;
  }
  void TearDown() override {
    RenderSettings::Reset();
    RenderResources::Clear();
  }

  MeshRenderer* Box(Vector3 at, Color c = Color::Hex(0xff0000), int layer = 0) {
    SceneObject* o = CreateObject("Box");
    o->transform().SetPosition(at);
    o->SetLayer(layer);
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetMesh(MeshRecipe{});
    r->SetColor(c);
    return r;
  }
  const RenderStats& Frame() {
    engine_.Frame(1.0f / 60);
    return render_->stats();
  }

  Engine engine_;
  std::unique_ptr<RenderSystem> render_;
  Camera* camera_ = nullptr;
};

TEST_F(RenderSystemTest, CullsWhatTheCameraCannotSee) {
  Box({0, 0, 10});    // ahead: seen
  Box({0, 0, -10});   // behind
  Box({200, 0, 10});  // far off to the side
  Box({0, 0, 800});   // past the far plane
  Box({0, 0, 20}, Color::Hex(0xff0000), 5);  // ahead, on a layer the camera does not show
  camera_->cullingMask = ~(1u << 5);
  const RenderStats& s = Frame();
  EXPECT_EQ(s.visibleRenderers, 1);
  EXPECT_EQ(s.culledRenderers, 3);  // the layer-hidden one is not even tested against the view
  EXPECT_EQ(s.instances, 2u);  // one per part of the box
}

TEST_F(RenderSystemTest, ObjectsWhollyInsideTheFogAreSkipped) {
  RenderSettings::fog = true;
  RenderSettings::fogStartDistance = 20;
  RenderSettings::fogEndDistance = 100;
  Box({0, 0, 99.8f});  // straddles the end: part of it still shows through the fog
  Box({0, 0, 102});    // wholly past it
  EXPECT_EQ(Frame().visibleRenderers, 1);
  RenderSettings::fog = false;
  EXPECT_EQ(Frame().visibleRenderers, 2);
}

TEST_F(RenderSystemTest, ManyObjectsOfOneRecipeBecomeOneDrawPerPartAndMaterial) {
  for (int i = 0; i < 3000; ++i) Box({static_cast<float>(i % 30 - 15), 0, 40.0f + static_cast<float>(i / 30)});
  const RenderStats& one = Frame();
  EXPECT_EQ(one.visibleRenderers, 3000);
  EXPECT_EQ(one.drawCalls, 2);  // the box's two parts, one material
  EXPECT_EQ(one.instances, 6000u);
  EXPECT_EQ(one.triangles, 3000u * 12u);

  // Another colour joins the same draws (the colour travels with each placement); another shader
  // cannot.
  for (int i = 0; i < 10; ++i) Box({0, 2, 40.0f + static_cast<float>(i)}, Color::Hex(0x00ff00));
  EXPECT_EQ(Frame().drawCalls, 2);
  Box({0, 4, 40})->SetShader(Shader::kUnlit);
  EXPECT_EQ(Frame().drawCalls, 4);
}

TEST_F(RenderSystemTest, BentObjectsOutsideTheStraightViewAreStillDrawn) {
  // Far off to the right: out of the straight view, but a strong left bend pulls it into the middle.
  float z = 300, x = 250;
  Box({x, 0, z});
  EXPECT_EQ(Frame().visibleRenderers, 0);
  HorizonBend* bend = CreateObject("Bend")->AddComponent<HorizonBend>();
  float needed = -x / (kBendScale * z * z);  // the bend that moves it back to x = 0
  bend->SetParameters(needed, 0, 0, 0);
  EXPECT_NEAR(BendOffset(RenderSettings::bend, z).x, -x, 1e-3f);
  EXPECT_EQ(Frame().visibleRenderers, 1);
  // Hiding the bend object straightens the world again.
  bend->gameObject()->SetActive(false);
  EXPECT_FALSE(RenderSettings::bend.enabled);
  EXPECT_EQ(Frame().visibleRenderers, 0);
}

TEST_F(RenderSystemTest, CamerasDrawInDepthOrderAndOnlyWhileEnabled) {
  Box({0, 0, 10});
  Camera* second = CreateObject("Overlay")->AddComponent<Camera>();
  second->depth = 1;
  EXPECT_EQ(Frame().cameras, 2);
  EXPECT_EQ(render_->stats().visibleRenderers, 2);  // each camera sees the box once
  second->SetEnabled(false);
  EXPECT_EQ(Frame().cameras, 1);
  EXPECT_EQ(Camera::main(), camera_);
}

TEST(BendOffset, StraightBeforeTheBiasAndGrowingPastIt) {
  BendSettings b{true, 2, -3, 10, 20};
  struct Case {
    float distance;
    Vector2 offset;
  };
  const Case cases[] = {
      {0, {0, 0}},
      {10, {0, 0}},
      {20, {2 * kBendScale * 100, 0}},
      {30, {2 * kBendScale * 400, -3 * kBendScale * 100}},
  };
  for (const auto& c : cases) {
    Vector2 o = BendOffset(b, c.distance);
    EXPECT_NEAR(o.x, c.offset.x, 1e-6f) << c.distance;
    EXPECT_NEAR(o.y, c.offset.y, 1e-6f) << c.distance;
  }
  b.enabled = false;
  EXPECT_EQ(BendOffset(b, 100), Vector2(0, 0));
}

TEST(RenderResolution, HalfSizeOnlyWhenBothSidesExceed720) {
  struct Case {
    int w, h;
    PixelSize want;
  };
  const Case cases[] = {
      {1080, 2160, {540, 1080}}, {720, 1280, {720, 1280}}, {1280, 720, {1280, 720}},
      {721, 721, {361, 361}},    {1081, 1921, {541, 961}}, {540, 960, {540, 960}},
  };
  for (const auto& c : cases) EXPECT_EQ(RenderResolutionFor(c.w, c.h), c.want) << c.w << "x" << c.h;
}

TEST_F(RenderSystemTest, SceneSizeFollowsTheResolutionRule) {
  render_->SetScreenSize({1080, 2160});
  EXPECT_EQ(render_->sceneSize(), (PixelSize{1080, 2160}));
  render_->SetHalfResolutionOnLargeScreens(true);
  EXPECT_EQ(render_->sceneSize(), (PixelSize{540, 1080}));
  render_->SetResolution({300, 400});
  EXPECT_EQ(render_->sceneSize(), (PixelSize{300, 400}));
  EXPECT_NEAR(camera_->aspect(), 0.75f, 1e-6f);
}

}  // namespace
}  // namespace mz
