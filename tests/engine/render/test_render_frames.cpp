// Render checks: small frames drawn with the GL back-end on SDL's offscreen driver (EGL, no
// display), read back and compared loosely: the expected colours in the expected places.
#include <glad/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/framebuffer_png.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_resources.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "tests/support/gl_test_window.h"

namespace mz {
namespace {

constexpr int kSize = 128;

// One hidden window and GL context for the whole suite; each test gets a fresh engine and renderer.
mztest::GlTestWindow& Window() {
  static mztest::GlTestWindow w("render checks", kSize, kSize);
  return w;
}

struct Rgb {
  int r, g, b;
};

class RenderFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Window().ok()) << Window().error();
    RenderSettings::Reset();
    RenderSettings::ambientMode = AmbientMode::kFlat;
    RenderSettings::ambientSkyColor = Color(0.6f, 0.6f, 0.6f);
    std::string error;
    render_ = RenderSystem::CreateGl(&error);
    ASSERT_TRUE(render_) << error;
    engine_.AddModule(render_.get());
    SceneObject* cam = CreateObject("Camera");
    camera_ = cam->AddComponent<Camera>();
    camera_->clearFlags = CameraClear::kSolidColor;
    camera_->backgroundColor = Color::black();
    camera_->farClipPlane = 600;
    SceneObject* sun = CreateObject("Sun");
    sun->transform().SetRotation(Quaternion::LookRotation({0.3f, -1, 0.6f}));
    sun->AddComponent<Light>()->intensity = 0.5f;
  }
  void TearDown() override {
    if (render_) engine_.RemoveModule(render_.get());
    RenderSettings::Reset();
    RenderResources::Clear();
  }

  MeshRenderer* Add(const char* name, Primitive shape, Vector3 size, Vector3 at, Color c,
                    Shader shader = Shader::kLit) {
    SceneObject* o = CreateObject(name);
    o->transform().SetPosition(at);
    auto* r = o->AddComponent<MeshRenderer>();
    MeshRecipe recipe;
    recipe.shape = shape;
    recipe.size = size;
    r->SetMesh(recipe);
    r->SetShader(shader);
    r->SetColor(c);
    return r;
  }

  Picture Draw(const char* saveAs = nullptr) {
    engine_.Frame(1.0f / 60);
    Picture p = ReadFramebuffer(kSize, kSize);
    if (saveAs && std::getenv("MZ_RENDER_CHECK_DIR"))
      SavePng(std::string(std::getenv("MZ_RENDER_CHECK_DIR")) + "/" + saveAs + ".png", p);
    Window().Swap();
    return p;
  }
  static Rgb At(const Picture& p, int x, int y) {
    auto c = p.At(x, y);
    return {c.r, c.g, c.b};
  }
  // The centre of the pixels brighter than `threshold` (x right, y down), or (-1, -1).
  static Vector2 BrightCentroid(const Picture& p, int threshold = 128) {
    double sx = 0, sy = 0, n = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        auto c = p.At(x, y);
        if (c.r + c.g + c.b > threshold * 3) sx += x, sy += y, n += 1;
      }
    return n > 0 ? Vector2(static_cast<float>(sx / n), static_cast<float>(sy / n)) : Vector2(-1, -1);
  }

  Engine engine_;
  std::unique_ptr<RenderSystem> render_;
  Camera* camera_ = nullptr;
};

TEST_F(RenderFrames, ALitSceneIsNotBlack) {
  camera_->transform()->SetPosition({0, 3, -6});
  camera_->transform()->SetRotation(Quaternion::Euler(15, 0, 0));
  RenderSettings::skybox = Material::ProceduralSky(Color::Hex(0x3a8ee6), Color::Hex(0xcdeaf7), Color::Hex(0xcdeaf7));
  camera_->clearFlags = CameraClear::kSky;
  Add("Ground", Primitive::kPlane, {40, 0, 80}, {0, 0, 30}, Color::Hex(0x7cc47f));
  Add("Crate", Primitive::kChamferBox, {2, 2, 2}, {0, 1, 4}, Color::Hex(0xffb703));
  Picture p = Draw("lit_scene");
  long sum = 0;
  int darkest = 255 * 3;
  for (int y = 0; y < kSize; y += 4)
    for (int x = 0; x < kSize; x += 4) {
      auto c = p.At(x, y);
      sum += c.r + c.g + c.b;
      darkest = std::min(darkest, c.r + c.g + c.b);
    }
  EXPECT_GT(sum / (32 * 32), 200) << "mean brightness of a bright toy scene";
  EXPECT_GT(darkest, 60) << "no pixel of sky, ground or lit crate is near black";
}

TEST_F(RenderFrames, ARedBoxInTheMiddleIsRedInTheMiddle) {
  Add("Red", Primitive::kBox, {2, 2, 2}, {0, 0, 6}, Color(1, 0, 0));
  Picture p = Draw("red_box");
  Rgb c = At(p, kSize / 2, kSize / 2);
  EXPECT_GT(c.r, 120);
  EXPECT_LT(c.g, 30);
  EXPECT_LT(c.b, 30);
  Rgb corner = At(p, 2, 2);
  EXPECT_LT(corner.r + corner.g + corner.b, 10) << "the background stays black";
}

TEST_F(RenderFrames, FarGeometryTakesTheFogColour) {
  RenderSettings::fog = true;
  RenderSettings::fogColor = Color(0.2f, 0.8f, 0.3f);
  RenderSettings::fogStartDistance = 10;
  RenderSettings::fogEndDistance = 100;
  Add("FarWall", Primitive::kBox, {400, 400, 1}, {0, 0, 300}, Color(1, 0, 0));
  Add("Near", Primitive::kBox, {1, 1, 1}, {-1.2f, 0, 5}, Color(0, 0, 1), Shader::kUnlit);
  Picture p = Draw("fog");
  Rgb far = At(p, kSize / 2 + 20, kSize / 2);
  EXPECT_NEAR(far.r, 51, 6);
  EXPECT_NEAR(far.g, 204, 6);
  EXPECT_NEAR(far.b, 77, 6);
  // The near box, before the fog starts, keeps its own colour.
  Vector3 vp = camera_->WorldToViewportPoint({-1.2f, 0, 5});
  Rgb near = At(p, static_cast<int>(vp.x * kSize), static_cast<int>((1 - vp.y) * kSize));
  EXPECT_GT(near.b, 200);
  EXPECT_LT(near.g, 30);
}

TEST_F(RenderFrames, TheBendMovesFarGeometryTheWayOfItsParameter) {
  Add("Marker", Primitive::kBox, {6, 6, 6}, {0, 0, 100}, Color::white(), Shader::kUnlit);
  Vector2 straight = BrightCentroid(Draw("bend_none"));
  ASSERT_NEAR(straight.x, kSize / 2.0f, 2);
  ASSERT_NEAR(straight.y, kSize / 2.0f, 2);
  struct Case {
    const char* name;
    float xBend, yBend;
    float dx, dy;  // the sign the marker must move by on screen (x right, y down)
  };
  const Case cases[] = {{"bend_right", 1, 0, 1, 0},
                        {"bend_left", -1, 0, -1, 0},
                        {"bend_up", 0, 1, 0, -1},
                        {"bend_down", 0, -1, 0, 1}};
  for (const auto& c : cases) {
    RenderSettings::bend = {true, c.xBend, c.yBend, 20, 20};
    Vector2 bent = BrightCentroid(Draw(c.name));
    ASSERT_GE(bent.x, 0) << c.name << ": the marker left the picture";
    // 80 units past the bias: 6.4 units of 57.7 of half the view, about 7 pixels.
    EXPECT_GT((bent.x - straight.x) * c.dx + (bent.y - straight.y) * c.dy, 4) << c.name;
    EXPECT_NEAR((bent.x - straight.x) * c.dy + (bent.y - straight.y) * c.dx, 0, 1) << c.name << ": off axis";
  }
  // Before its bias nothing moves.
  RenderSettings::bend = {true, 1, 1, 150, 150};
  Vector2 beforeBias = BrightCentroid(Draw());
  EXPECT_NEAR(beforeBias.x, straight.x, 0.5f);
  EXPECT_NEAR(beforeBias.y, straight.y, 0.5f);
}

TEST_F(RenderFrames, TheSkyIsAGradientThatItsRotationTurns) {
  auto sky = Material::ProceduralSky(Color::Hex(0x2f7fe0), Color::Hex(0xe6f4fb), Color::Hex(0xe6f4fb));
  RenderSettings::skybox = sky;
  camera_->clearFlags = CameraClear::kSky;
  camera_->transform()->SetRotation(Quaternion::Euler(-20, 0, 0));  // a little above the horizon
  Picture a = Draw("sky");
  Rgb top = At(a, kSize / 2, 0), low = At(a, kSize / 2, kSize - 1);
  EXPECT_GT(top.b - top.r, low.b - low.r + 30) << "deeper blue high up, pale at the horizon";
  sky->SetFloat("_Rotation", 90);
  Picture b = Draw("sky_turned");
  int changed = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      auto p = a.At(x, y), q = b.At(x, y);
      if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 24) ++changed;
    }
  EXPECT_GT(changed, kSize * kSize / 50) << "the clouds moved";
}

TEST_F(RenderFrames, TheSunsDiscShowsWhereverItIsInView) {
  auto sky = Material::ProceduralSky(Color::Hex(0x3a8ee6), Color::Hex(0xcdeaf7), Color::Hex(0xcdeaf7));
  sky->SetFloat("_SunSize", 0.2f);  // a wide disc, a few pixels across even when it leans off the picture
  RenderSettings::skybox = sky;
  camera_->clearFlags = CameraClear::kSky;
  const Vector3 toSun = -Vector3(0.3f, -1, 0.6f).Normalized();  // the light set up for every check
  struct Case {
    const char* name;
    float yaw;     // degrees the camera looks away from the sun, about the vertical
    float pitch;   // and about its own right
    bool visible;  // whether the disc is in the picture
  };
  const Case cases[] = {{"sun_ahead", 0, 0, true},     {"sun_left_edge", 22, 0, true},
                        {"sun_top_edge", 0, 22, true}, {"sun_behind_right", -45, 0, false},
                        {"sun_below", 0, -50, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Quaternion look = Quaternion::LookRotation(toSun);
    camera_->transform()->SetRotation(look * Quaternion::Euler(c.pitch, c.yaw, 0));
    Picture p = Draw(c.name);
    // Only the disc takes red to the top: sky and glow stay well below it.
    int saturated = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x)
        if (p.At(x, y).r >= 250) ++saturated;
    if (c.visible) EXPECT_GT(saturated, 0);
    else EXPECT_EQ(saturated, 0);
  }
}

TEST_F(RenderFrames, FacesAreSeenFromOutsideOnly) {
  Add("Floor", Primitive::kPlane, {10, 0, 10}, {0, 0, 0}, Color(0, 1, 0), Shader::kUnlit);
  camera_->transform()->SetPosition({0, 5, 0});
  camera_->transform()->SetRotation(Quaternion::LookRotation({0, -1, 0}, {0, 0, 1}));
  EXPECT_GT(At(Draw("floor_above"), kSize / 2, kSize / 2).g, 200);
  camera_->transform()->SetPosition({0, -5, 0});
  camera_->transform()->SetRotation(Quaternion::LookRotation({0, 1, 0}, {0, 0, 1}));
  EXPECT_LT(At(Draw("floor_below"), kSize / 2, kSize / 2).g, 10) << "the underside of a plane is culled";
}

TEST_F(RenderFrames, HalfResolutionStillFillsTheScreen) {
  Add("Red", Primitive::kBox, {2, 2, 2}, {0, 0, 6}, Color(1, 0, 0), Shader::kUnlit);
  render_->SetResolution({kSize / 2, kSize / 2});
  Picture p = Draw("half_resolution");
  EXPECT_GT(At(p, kSize / 2, kSize / 2).r, 200);
  EXPECT_LT(At(p, 4, 4).r, 10);
  EXPECT_LT(At(p, kSize - 4, kSize - 4).r, 10);
}

// A sky view keeps its depth from frame to frame on a software rasteriser instead of clearing it;
// nothing a frame drew may hide what the next one draws behind it, in either half of the range,
// nor after a frame without the sky or one drawn in part of the screen.
TEST_F(RenderFrames, WhatAFrameDrewNearNeverHidesTheNextFramesWorld) {
  RenderSettings::skybox = Material::ProceduralSky(Color::Hex(0x2f7fe0), Color::Hex(0xe6f4fb), Color::Hex(0xe6f4fb));
  camera_->clearFlags = CameraClear::kSky;
  MeshRenderer* nearBox = Add("Near", Primitive::kBox, {2, 2, 2}, {0, 0, 4}, Color(1, 0, 0), Shader::kUnlit);
  MeshRenderer* farBox = Add("Far", Primitive::kBox, {8, 8, 1}, {0, 0, 40}, Color(0, 1, 0), Shader::kUnlit);
  auto centre = [&](const char* name) { return At(Draw(name), kSize / 2, kSize / 2); };
  auto isRed = [](Rgb c) { return c.r > 200 && c.g < 40 && c.b < 40; };
  auto isGreen = [](Rgb c) { return c.g > 200 && c.r < 40 && c.b < 40; };
  auto isSky = [](Rgb c) { return c.b > 150 && c.r < 240; };
  struct Step {
    bool nearOn, farOn;
    CameraClear clear;
    const char* expect;  // "red", "green" or "sky"
  };
  const Step steps[] = {
      {true, true, CameraClear::kSky, "red"},         {false, true, CameraClear::kSky, "green"},
      {true, false, CameraClear::kSky, "red"},        {false, false, CameraClear::kSky, "sky"},
      {false, true, CameraClear::kSky, "green"},      {true, true, CameraClear::kSky, "red"},
      {true, true, CameraClear::kSolidColor, "red"},  {false, true, CameraClear::kSky, "green"},
      {true, false, CameraClear::kSolidColor, "red"}, {false, false, CameraClear::kSky, "sky"},
      {false, true, CameraClear::kSky, "green"},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    const Step& s = steps[i];
    nearBox->gameObject()->SetActive(s.nearOn);
    farBox->gameObject()->SetActive(s.farOn);
    camera_->clearFlags = s.clear;
    Rgb c = centre("frames_in_a_row");
    std::string what = s.expect;
    bool ok = what == "red" ? isRed(c) : what == "green" ? isGreen(c) : isSky(c);
    EXPECT_TRUE(ok) << "frame " << i << ": expected " << what << ", got " << c.r << "," << c.g << "," << c.b;
  }
  // A camera over the left half only, between full frames: the right half's depth was left as it
  // was, and the next full frame must still see the far box there.
  farBox->gameObject()->SetActive(true);
  nearBox->gameObject()->SetActive(true);
  nearBox->transform()->SetPosition({1.2f, 0, 4});
  camera_->clearFlags = CameraClear::kSky;
  Draw();
  camera_->viewportSize = {0.5f, 1};
  Draw();
  camera_->viewportSize = {1, 1};
  nearBox->gameObject()->SetActive(false);
  Picture p = Draw("after_half_view");
  EXPECT_TRUE(isGreen(At(p, kSize / 2 + 6, kSize / 2))) << "right of the centre";
  EXPECT_TRUE(isGreen(At(p, kSize / 2 - 6, kSize / 2))) << "left of the centre";
  // New buffers (another render resolution) are cleared in whichever half the frames have reached:
  // the sky must still pass against that clear, in both halves.
  farBox->gameObject()->SetActive(false);
  for (int i = 0; i < 2; ++i) {
    render_->SetResolution({kSize / 2 + i * 8, kSize / 2 + i * 8});
    EXPECT_TRUE(isSky(At(Draw(), 4, kSize - 4))) << "after a new resolution, " << i;
    EXPECT_TRUE(isSky(At(Draw(), 4, kSize - 4))) << "the frame after it, " << i;
    render_->SetResolution({kSize, kSize});
    Draw();
  }
}

// A swap that does not wait for a display (the offscreen driver, no vsync) must still keep the
// game at one frame in flight: each frame queued ahead of a software rasteriser holds its binned
// triangles and buffers, hundreds of megabytes when nothing holds the game back.
TEST_F(RenderFrames, SwapKeepsAtMostOneFrameInFlight) {
  // Enough overdraw that the rasteriser is still busy when the submitting thread comes back.
  for (int i = 0; i < 200; ++i)
    Add("Ball", Primitive::kSphere, {6, 6, 6}, {0, 0, 6.0f + 0.01f * static_cast<float>(i)},
        Color(1, 0.01f * static_cast<float>(i % 100), 0));
  for (int frame = 0; frame < 3; ++frame) {
    engine_.Frame(1.0f / 60);
    GLsync drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    Window().Swap();
    Window().Swap();  // the next frame, empty: by now the one before it must be finished
    GLenum state = glClientWaitSync(drawn, 0, 0);
    glDeleteSync(drawn);
    EXPECT_TRUE(state == GL_ALREADY_SIGNALED || state == GL_CONDITION_SATISFIED) << "frame " << frame;
  }
}

TEST_F(RenderFrames, ACameraDrawsIntoATextureTheInterfaceCanShow) {
  Add("Red", Primitive::kBox, {2, 2, 2}, {0, 0, 6}, Color(1, 0, 0), Shader::kUnlit);
  auto target = std::make_shared<RenderTexture>(32, 32);
  Camera* shop = CreateObject("ShopCamera")->AddComponent<Camera>();
  shop->targetTexture = target;
  shop->clearFlags = CameraClear::kSolidColor;
  shop->backgroundColor = Color(0, 0, 1);
  EXPECT_NE(target->nativeTexture(), 0u);
  Draw();
  std::vector<uint8_t> px(32 * 32 * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target->glFramebuffer);
  glReadPixels(0, 0, 32, 32, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  auto pixel = [&](int x, int y) { return &px[static_cast<size_t>((y * 32 + x) * 4)]; };
  EXPECT_GT(pixel(16, 16)[0], 200);  // the box
  EXPECT_GT(pixel(1, 1)[2], 200);    // the target's own background
}

TEST_F(RenderFrames, ParticlesGlowAndShadowsDarkenTheGround) {
  Add("Ground", Primitive::kPlane, {40, 0, 40}, {0, 0, 10}, Color::white(), Shader::kUnlit);
  camera_->transform()->SetPosition({0, 6, 0});
  camera_->transform()->SetRotation(Quaternion::LookRotation({0, -1, 1}));
  SceneObject* runner = CreateObject("Runner");
  runner->transform().SetPosition({0, 0.5f, 6});
  runner->AddComponent<BlobShadow>()->size = {3, 3};
  Picture shadowed = Draw("blob_shadow");
  Vector3 vp = camera_->WorldToViewportPoint({0, 0, 6});
  int sx = static_cast<int>(vp.x * kSize), sy = static_cast<int>((1 - vp.y) * kSize);
  EXPECT_LT(At(shadowed, sx, sy).r, 200) << "under the runner";
  EXPECT_GT(At(shadowed, sx + 40, sy).r, 245) << "away from it";

  camera_->transform()->SetPosition({0, 0, 0});
  camera_->transform()->SetRotation(Quaternion::identity());
  runner->SetActive(false);
  SceneObject* fx = CreateObject("Sparks");
  fx->transform().SetPosition({0, 0, -30});  // behind the camera: only the particles are in view
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->additive = true;
  ps->worldSpace = false;
  ps->startSpeed = {0, 0};
  ps->startSize = {3, 3};
  ps->endSize = 1;
  ps->startColor = ps->endColor = Color(1, 0.8f, 0.2f, 1);
  ps->Emit(1);
  fx->transform().SetPosition({0, 0, 8});
  Picture glow = Draw("particles");
  Rgb c = At(glow, kSize / 2, kSize / 2);
  EXPECT_GT(c.r, 200);
  EXPECT_GT(c.r, c.b + 100);
}

}  // namespace
}  // namespace mz
