// Worn models: a template's fitting for the body type puts its copy on the named bone.
#include "engine/core/prefab.h"
#include "game/objects/item_add_hero.h"
#include "tests/game/objects/objects_fixture.h"

namespace objectstest {
namespace {

using mz::SceneObject;
using mz::Vector3;

// Gives the runner a small skeleton, Hips > ArmR > ForeArmR, and an inactive template with one
// child. The scene owns all of it, so the pointers hold until the base TearDown drops the engine.
class WornModels : public ObjectsTest {
 protected:
  void SetUp() override {
    // Must come first: it creates the engine and the runner that the bones hang from.
    ObjectsTest::SetUp();
    SceneObject* hips = scene().CreateObject("Hips", &runner_->transform());
    // Two levels below the hips, so a search of the runner's direct children alone would miss it.
    arm_ = scene().CreateObject("ForeArmR", &scene().CreateObject("ArmR", &hips->transform())->transform());
    SceneObject* t = scene().CreateObject("ItemShoe");
    t->SetActive(false);
    scene().CreateObject("Sole", &t->transform());
    template_ = t->AddComponent<ItemAddHero>();
    // Each fitting is body, bone, position, angles and scale. Body "001" is there twice to show
    // that the first wins, and "002" names a bone the skeleton lacks.
    template_->setupItem = {{"001", "ForeArmR", {0, -0.5f, 0.2f}, {0, 90, 0}, {2, 2, 2}},
                            {"002", "NoSuchBone", {1, 0, 0}, {}, {1, 1, 1}},
                            {"001", "Hips", {}, {}, {1, 1, 1}}};
  }
  SceneObject* arm_ = nullptr;
  ItemAddHero* template_ = nullptr;
};

TEST_F(WornModels, TheFirstFittingOfTheBodyPlacesTheCopyOnItsBone) {
  SceneObject* worn = Modules::SetModelUseItem(&runner_->transform(), "001", template_, "ShoeRight");
  ASSERT_NE(worn, nullptr);
  EXPECT_EQ(worn->name(), "ShoeRight");
  EXPECT_TRUE(worn->activeSelf()) << "the template is inactive, its copy is shown";
  EXPECT_EQ(worn->transform().parent(), &arm_->transform());
  EXPECT_NEAR(worn->transform().localPosition().y, -0.5f, 1e-5f);
  // The second "001" fitting has scale 1, so a 2 shows which was used.
  EXPECT_NEAR(worn->transform().localScale().x, 2, 1e-5f);
  EXPECT_NEAR(worn->transform().localEulerAngles().y, 90, 1e-3f);
  ASSERT_NE(worn->GetComponent<ItemAddHero>(), nullptr);
  EXPECT_EQ(worn->GetComponent<ItemAddHero>()->setupItem.size(), 3u) << "the fittings travel with the copy";
  // The template's Sole was copied along.
  EXPECT_EQ(worn->childCount(), 1);
  EXPECT_EQ(Modules::GetModelUseItem(&runner_->transform(), "ShoeRight"), worn);
}

TEST_F(WornModels, AMissingBoneFallsBackToTheCharacterAndAMissingBodyAttachesNothing) {
  SceneObject* worn = Modules::SetModelUseItem(&runner_->transform(), "002", template_, "ShoeLeft");
  ASSERT_NE(worn, nullptr);
  EXPECT_EQ(worn->transform().parent(), &runner_->transform());
  // No fitting has body "009", so there is no fallback to the character here.
  EXPECT_EQ(Modules::SetModelUseItem(&runner_->transform(), "009", template_, "Magnet"), nullptr);
  EXPECT_EQ(Modules::GetModelUseItem(&runner_->transform(), "Magnet"), nullptr);
}

TEST_F(WornModels, HiddenModelsAreStillFoundAndRemovedOnesAreGoneAtOnce) {
  Modules::SetModelUseItem(&runner_->transform(), "001", template_, "Skis");
  SceneObject* hidden = Modules::HideModelUseItem(&runner_->transform(), "Skis");
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_EQ(Modules::GetModelUseItem(&runner_->transform(), "Skis"), hidden);
  Modules::RemoveModelUseItem(&runner_->transform(), "Skis");
  // No frame has run since the removal, so the lookup must already pass over the removed model.
  EXPECT_EQ(Modules::GetModelUseItem(&runner_->transform(), "Skis"), nullptr) << "before the frame ends";
  // The name is free again at once, and the lookup must give the new copy.
  SceneObject* again = Modules::SetModelUseItem(&runner_->transform(), "001", template_, "Skis");
  EXPECT_EQ(Modules::GetModelUseItem(&runner_->transform(), "Skis"), again);
}

}  // namespace
}  // namespace objectstest
