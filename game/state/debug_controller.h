#pragma once
// The optional on-screen debug overlay: the last 30 lines written to it and, when asked, the frame
// rate once a second. It exists only when the game was started with the overlay on.
#include <string>

#include "engine/core/component.h"
#include "game/state/modules_types.h"

class DebugController : public mz::Component {
  MZ_COMPONENT(DebugController)
 public:
  Modules::TextRef textDebug;
  bool checkFPS = false;

  static constexpr int kMaxLines = 30;

  void Visit(mz::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  void ShowFPS();
  /// Keeps only the last kMaxLines lines.
  void TrimLines();

  /// Appends a line to the overlay; nothing when there is none.
  static void Log(const std::string& line);

 private:
  float smoothedFrameTime_ = 0;
};
