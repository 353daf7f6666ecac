// What the power-up items look like: each pick-up's model turning in front of the runner, the
// worn models, and the secret box's message, drawn offscreen with GL into PNG files (in the build
// folder, "look/"). Checked loosely (each pick-up shows in its own colour where it stands); the
// files are for people to look at when the look changes.
#include "engine/math/picture.h"
#include "engine/render/mesh_renderer.h"
#include "game/objects/high_items_controller.h"
#include "game/objects/pickup_models.h"
#include "tests/support/look_window.h"
#include "tests/game/run/run_fixture.h"

namespace runtest {
namespace {

constexpr int kWidth = 360, kHeight = 640;

class ItemLook : public RunTest {
 protected:
  void SetUp() override {
    if (!look_.ok()) GTEST_SKIP() << "no GL here: " << look_.error();
    ASSERT_NO_FATAL_FAILURE(RunTest::SetUp());
    if (!runtime_->render() || !runtime_->renderError().empty()) GTEST_SKIP() << runtime_->renderError();
    mz::Input::SetScreenSize(kWidth, kHeight);
    ASSERT_NO_FATAL_FAILURE(Boot());
  }
  void TearDown() override {
    if (runtime_) RunTest::TearDown();
    look_.Close();
  }
  GameRuntime::Options RuntimeOptions() override { return {.drawing = true}; }

  mz::Picture Shot(const std::string& name) {
    Frames(1);
    return look_.Keep(MZ_LOOK_DIR, name);
  }

  /// Pixels within `tolerance` of the colour in the box (fractions of the picture, y from the top).
  static int CountNear(const mz::Picture& p, mz::Color c, float x0, float y0, float x1, float y1, int tolerance) {
    const unsigned rgb = static_cast<unsigned>(static_cast<int>(c.r * 255)) << 16 |
                         static_cast<unsigned>(static_cast<int>(c.g * 255)) << 8 | static_cast<unsigned>(static_cast<int>(c.b * 255));
    return mztest::LookWindow::CountNear(p, rgb, x0, y0, x1, y1, tolerance);
  }

  mztest::LookWindow look_{kWidth, kHeight};
};

TEST_F(ItemLook, EachPickUpShowsItsOwnModelAndColour) {
  // The menu's runner stands at the origin, the camera before it: a pick-up is held up beside it.
  mz::SceneObject* stand = scene().CreateObject("PickUpOnShow");
  mz::SceneObject* model = scene().CreateObject("Model", &stand->transform());
  auto* renderer = model->AddComponent<mz::MeshRenderer>();
  const mz::Vector3 runner = Hero().transform()->position();
  stand->transform().SetPosition(runner + mz::Vector3{1.6f, 1.6f, -1.5f});
  stand->transform().SetLocalScale({1.3f, 1.3f, 1.3f});
  struct Kind {
    TypeItems kind;
    const char* name;
  };
  for (const Kind& k : {Kind{TypeItems::sneaker, "sneaker"}, Kind{TypeItems::magnet, "magnet"},
                        Kind{TypeItems::jetpack, "jetpack"}, Kind{TypeItems::xpoint, "multiplier"},
                        Kind{TypeItems::doubleCoin, "double_coins"}, Kind{TypeItems::hoverbike, "hoverbike"},
                        Kind{TypeItems::jetball, "jet_ball"}, Kind{TypeItems::mysteryBox, "mystery_box"},
                        Kind{TypeItems::secretBox, "secret_box"}, Kind{TypeItems::spinWheel, "spin_wheel"},
                        Kind{TypeItems::scoreBooster, "score_booster"}, Kind{TypeItems::headStart, "head_start"},
                        Kind{TypeItems::hoverboard, "hoverboard"}, Kind{TypeItems::balloon, "balloon"},
                        Kind{TypeItems::missions, "mission_token"}}) {
    SCOPED_TRACE(k.name);
    ASSERT_TRUE(ApplyPickupModel(renderer, k.kind));
    model->transform().SetLocalEulerAngles({-10, 35, 0});
    mz::Picture p = Shot(std::string("pickup_") + k.name);
    EXPECT_GT(CountNear(p, renderer->sharedMaterial(0)->color(), 0, 0, 1, 1, 120) +
                  CountNear(p, renderer->sharedMaterial(2)->color(), 0, 0, 1, 1, 120),
              100)
        << "the pick-up shows";
  }
}

TEST_F(ItemLook, AFlightAndTheSecretBoxMessage) {
  ASSERT_NO_FATAL_FAILURE(Play());
  Modules::timeUseRocket = {30, 30};
  Hero().RunFunctionItem(TypeItems::sneaker, 0, false);
  Seconds(0.3f);
  Shot("worn_sneakers");
  Hero().RunFunctionItem(TypeItems::jetpack, 0, false);
  Seconds(2.5f);
  Shot("flight_jetpack");
  Hero().RunFunctionItem(TypeItems::jetball, 0, false);
  Seconds(1.5f);
  Shot("flight_jet_ball");
  Hero().RunFunctionItem(TypeItems::hoverbike, 0, false);
  Seconds(1.5f);
  Shot("flight_hoverbike");
  Hero().RunFunctionItem(TypeItems::secretBox, 0, false);
  Seconds(0.3f);
  mz::Picture message = Shot("secret_box_message");
  EXPECT_GT(CountNear(message, mz::Color::Hex(0xFFD23F), 0.1f, 0.25f, 0.9f, 0.55f, 60), 150) << "gold letters over the track";
}

}  // namespace
}  // namespace runtest
