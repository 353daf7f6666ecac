#pragma once
// Shared pieces of the engine core tests: a fresh Engine per test, a component that writes every
// lifecycle call into one log, and a leak check on the handle table.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace mz::test {

/// Every lifecycle call of every Recorder, in order, as "label.Event".
inline std::vector<std::string>& CallLog() {
  static std::vector<std::string> log;
  return log;
}

/// The log joined with spaces, then cleared: each check reads what happened since the last one.
inline std::string TakeLog() {
  std::ostringstream out;
  for (size_t i = 0; i < CallLog().size(); ++i) out << (i ? " " : "") << CallLog()[i];
  CallLog().clear();
  return out.str();
}

class Recorder : public Component {
  MZ_COMPONENT(Recorder)
 public:
  std::string label = "R";
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) { CallLog().push_back(label + "." + what); }
};

inline Recorder* AddRecorder(SceneObject* o, std::string label) {
  auto c = std::make_unique<Recorder>();
  c->label = std::move(label);
  return static_cast<Recorder*>(o->AddComponent(std::move(c)));
}

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    liveAtStart_ = handles::LiveCount();
    engine_ = std::make_unique<Engine>();
    CallLog().clear();
  }
  void TearDown() override {
    engine_.reset();
    CallLog().clear();
    // Every object and component made by the test went with the engine.
    EXPECT_EQ(handles::LiveCount(), liveAtStart_);
  }
  /// Runs `frames` frames of `dt` real seconds each.
  void Step(int frames = 1, float dt = 0.02f) {
    for (int i = 0; i < frames; ++i) engine_->Frame(dt);
  }
  /// A new engine (the old one and everything in it goes first).
  void Restart() {
    engine_.reset();
    engine_ = std::make_unique<Engine>();
  }

  std::unique_ptr<Engine> engine_;
  size_t liveAtStart_ = 0;
};

}  // namespace mz::test
