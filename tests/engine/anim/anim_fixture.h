#pragma once
// Shared pieces of the animation tests: a fresh Engine per test, a small figure to animate, and a
// component with an animatable alpha and tint that also writes down the events it hears.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animatable.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace mz::test {

class Fader : public Component, public Animatable, public AnimationEventReceiver {
  MZ_COMPONENT(Fader)
 public:
  float alpha = 1;
  Color tint = Color::white();
  std::vector<std::string> heard;

  bool SetAnimatedFloat(std::string_view name, float v) override {
    if (name != "alpha") return false;
    alpha = v;
    return true;
  }
  bool SetAnimatedColor(std::string_view name, Color c) override {
    if (name != "tint") return false;
    tint = c;
    return true;
  }
  std::optional<float> GetAnimatedFloat(std::string_view name) const override {
    return name == "alpha" ? std::optional<float>(alpha) : std::nullopt;
  }
  std::optional<Color> GetAnimatedColor(std::string_view name) const override {
    return name == "tint" ? std::optional<Color>(tint) : std::nullopt;
  }
  void OnAnimationEvent(const AnimationEvent& e) override { heard.push_back(e.functionName); }
};

/// x of "Body" goes from 0 to 1 over one second, so x reads as the clip's time.
inline std::shared_ptr<AnimationClip> RampClip(std::string name, WrapMode wrap = WrapMode::kOnce,
                                               float length = 1) {
  auto c = std::make_shared<AnimationClip>(std::move(name), wrap);
  c->Position("Body").Key(0, Vector3(0, 0, 0)).Key(length, Vector3(length, 0, 0));
  return c;
}

/// A clip that holds "Body" at x = `x`.
inline std::shared_ptr<AnimationClip> HoldClip(std::string name, float x, float length = 0.5f) {
  auto c = std::make_shared<AnimationClip>(std::move(name), WrapMode::kLoop);
  c->Position("Body").Key(0, Vector3(x, 0, 0)).Key(length, Vector3(x, 0, 0));
  return c;
}

class AnimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = std::make_unique<Engine>();
    root_ = CreateObject("Figure");
    body_ = CreateObject("Body", &root_->transform());
    arm_ = CreateObject("Arm", &body_->transform());
    fader_ = root_->AddComponent<Fader>();
  }
  void TearDown() override {
    Time::timeScale = 1;
    engine_.reset();
  }
  /// Runs `frames` frames of `dt` real seconds each.
  void Step(int frames = 1, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) engine_->Frame(dt);
  }
  float BodyX() const { return body_->transform().localPosition().x; }

  std::unique_ptr<Engine> engine_;
  SceneObject* root_ = nullptr;
  SceneObject* body_ = nullptr;
  SceneObject* arm_ = nullptr;
  Fader* fader_ = nullptr;
};

}  // namespace mz::test
