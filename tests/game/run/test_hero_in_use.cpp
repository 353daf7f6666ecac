// Which hero the menu puts in use, from the listed hero models: the equipped one when it is listed,
// else the first; a trial of a hero no longer listed ends; the hero shown brings its speed bonus.
#include <gtest/gtest.h>

#include "run_fixture.h"

namespace runtest {
namespace {

class HeroInUse : public RunTest {};

TEST_F(HeroInUse, AMissingHeroFallsBackToTheFirstListedAndATrialOfOneEnds) {
  Boot();
  auto model = [&](const char* code, float speed) {
    mz::SceneObject* o = scene().CreateObject(std::string("HeroModel") + code);
    o->SetActive(false);
    auto* hero = o->AddComponent<HeroController>();
    hero->idHero = code;
    hero->speedPercent = speed;
    return mz::Ref<mz::SceneObject>(o);
  };
  Modules::listHeroUse = {model("001", 0), model("002", 0.05f)};
  struct Case {
    const char* use;
    const char* trying;
    const char* useAfter;
    const char* tryingAfter;
    float speed;
  };
  const Case cases[] = {
      {"002", "", "002", "", 0.05f},   // listed: kept
      {"007", "", "001", "", 0},       // not listed: the first
      {"001", "002", "001", "002", 0.05f},  // a listed trial is shown
      {"002", "009", "002", "", 0.05f},     // a trial no longer listed ends
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.use) + " / " + c.trying);
    Modules::codeHeroUse = c.use;
    Modules::codeHeroTrying = c.trying;
    Modules::speedPercentHero = -1;
    Page().CreateCharacters();
    EXPECT_EQ(Modules::codeHeroUse, c.useAfter);
    EXPECT_EQ(Modules::codeHeroTrying, c.tryingAfter);
    EXPECT_FLOAT_EQ(Modules::speedPercentHero, c.speed);
  }
  Modules::listHeroUse.clear();
}

}  // namespace
}  // namespace runtest
