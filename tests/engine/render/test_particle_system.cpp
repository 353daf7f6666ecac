/*
 * Steps a particle system by hand through Simulate, without running frames, and checks particle
 * counts, play state and sprite corners at known times. Make gives the lifetime and speed ranges
 * equal ends, so the expected numbers can be worked out beforehand, and Run advances in steps of
 * 0.02 seconds unless told otherwise.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"

namespace mz {
namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  ParticleSystem* Make() {
    auto* p = CreateObject("Effect")->AddComponent<ParticleSystem>();
    p->playOnAwake = false;
    p->lifetime = {1, 1};
    p->startSpeed = {2, 2};
    return p;
  }
  static void Run(ParticleSystem* p, float seconds, float step = 0.02f) {
    // The slack keeps summed rounding errors from adding a step: 0.3 s must be 15 steps, not 16.
    for (float t = 0; t < seconds - 1e-4f; t += step) p->Simulate(step);
  }
  Engine engine_;
};

TEST_F(ParticleSystemTest, RateAndLifetimeSetHowManyLive) {
  ParticleSystem* p = Make();
  p->rateOverTime = 50;
  p->lifetime = {0.5f, 0.5f};
  p->Play();
  Run(p, 2);
  // A steady state of rate × lifetime.
  EXPECT_NEAR(p->particleCount(), 25, 2);
  p->maxParticles = 10;
  p->Clear();
  // Clear removes the particles but emission goes on; without the cap this would climb back to
  // about 25.
  Run(p, 1);
  EXPECT_EQ(p->particleCount(), 10);
}

TEST_F(ParticleSystemTest, StopLetsTheLivingFinish) {
  ParticleSystem* p = Make();
  p->rateOverTime = 20;
  p->Play();
  Run(p, 0.5f);
  int living = p->particleCount();
  ASSERT_GT(living, 5);
  p->Stop();
  EXPECT_FALSE(p->isEmitting());
  EXPECT_TRUE(p->isPlaying());
  Run(p, 0.4f);
  EXPECT_LE(p->particleCount(), living);
  // Now 1.1 s after Stop, past the 1 s lifetime of even the youngest particle.
  Run(p, 0.7f);
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_FALSE(p->isPlaying());
  // Stopping with clear drops them at once.
  p->Play();
  Run(p, 0.3f);
  p->Stop(true);
  EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleSystemTest, OneShotEmitsItsBurstAndEndsAfterItsDuration) {
  ParticleSystem* p = Make();
  p->looping = false;
  p->duration = 0.2f;
  p->rateOverTime = 0;
  p->burstCount = 12;
  p->Play();
  // The burst comes from Play itself, before any Simulate.
  EXPECT_EQ(p->particleCount(), 12);
  Run(p, 0.3f);
  EXPECT_FALSE(p->isEmitting());
  EXPECT_EQ(p->particleCount(), 12);  // no second burst
  Run(p, 1);
  EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleSystemTest, GravityPullsAndLifeChangesColourAndSize) {
  ParticleSystem* p = Make();
  p->shapeAngle = 0;  // straight up at 2 units per second
  p->gravity = 1;
  p->startSize = {1, 1};
  p->endSize = 0.5f;
  p->startColor = Color(1, 0, 0, 1);
  p->endColor = Color(0, 0, 1, 0);
  p->Emit(1);
  std::vector<SpriteVertex> quad;
  p->AppendSprites({1, 0, 0}, {0, 1, 0}, quad);
  ASSERT_EQ(quad.size(), 4u);
  EXPECT_NEAR(quad[1].position.x - quad[0].position.x, 1.0f, 1e-5f);
  EXPECT_EQ(quad[0].color, PackColor(Color(1, 0, 0, 1)));

  Run(p, 0.6f);  // rises and falls: 2·t − 9.81·t²/2 < 0 by then
  // AppendSprites adds to the list, so the old corners must go first.
  quad.clear();
  p->AppendSprites({1, 0, 0}, {0, 1, 0}, quad);
  ASSERT_EQ(quad.size(), 4u);
  // Corners 0 and 2 are opposite, so their midpoint is the sprite's centre.
  float centreY = (quad[0].position.y + quad[2].position.y) * 0.5f;
  EXPECT_LT(centreY, 0);
  // The size shrinks evenly from 1 to 0.5 over the 1 s life, so it is 0.7 after 0.6 s.
  EXPECT_NEAR(quad[1].position.x - quad[0].position.x, 1.0f - 0.5f * 0.6f, 0.03f);
  EXPECT_NEAR(static_cast<int>(quad[0].color & 0xffu), 102, 2);  // red 1 → 0 at 60 % of its life
}

TEST_F(ParticleSystemTest, EffectsLeaveTheGameRandomSequenceAlone) {
  Random::Seed(42);
  int expected = Random::Range(0, 1000000);
  Random::Seed(42);
  ParticleSystem* p = Make();
  p->shape = ParticleShape::kSphere;
  p->Emit(100);
  Run(p, 0.2f);
  // Had the particles drawn from Random, this would be a later number of the seeded sequence.
  EXPECT_EQ(Random::Range(0, 1000000), expected);
}

}  // namespace
}  // namespace mz
