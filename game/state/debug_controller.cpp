/*
 * Keeps a text label as a small rolling log. Awake publishes the label through Modules::textDebug,
 * which lets the static Log append from anywhere, while repeating calls add the frame rate and cut
 * old lines.
 */
#include "game/state/debug_controller.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/state/modules.h"

void DebugController::Visit(mz::FieldVisitor& v) {
  v("textDebug", textDebug);
  v("checkFPS", checkFPS);
}

void DebugController::Awake() { Modules::textDebug = textDebug.Get(); }

void DebugController::Start() {
  // The overlay follows the game through every scene switch.
  mz::SceneObject* root = gameObject();
  while (root->parentObject()) root = root->parentObject();
  mz::DontDestroyOnLoad(root);
  if (checkFPS) InvokeRepeating(&DebugController::ShowFPS, 1.0f, 1.0f);
  InvokeRepeating(&DebugController::TrimLines, 3.0f, 3.0f);
}

void DebugController::Update() {
  // A running average of the real frame time, so the shown rate does not flicker.
  const float dt = mz::Time::unscaledDeltaTime;
  // The first frame seeds the average. After that each frame moves it a tenth of the way: 0.020
  // followed by a frame of 0.030 gives 0.021.
  smoothedFrameTime_ = smoothedFrameTime_ == 0 ? dt : smoothedFrameTime_ + (dt - smoothedFrameTime_) * 0.1f;
}

void DebugController::ShowFPS() {
  mz::Text* label = textDebug.Get();
  if (!label || smoothedFrameTime_ <= 0) return;
  label->text += "\nFPS:" + std::to_string(static_cast<int>(1.0f / smoothedFrameTime_));
}

void DebugController::TrimLines() {
  mz::Text* label = textDebug.Get();
  if (!label) return;
  std::string& text = label->text;
  // Between two trims the label may exceed the limit, as this runs only every three seconds.
  int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  if (lines <= kMaxLines) return;
  size_t cut = 0;
  // Each pass moves cut just behind the next line break. With 33 lines it passes three breaks, and
  // the erase leaves 30.
  for (int drop = lines - kMaxLines; drop > 0; --drop) cut = text.find('\n', cut) + 1;
  text.erase(0, cut);
}

void DebugController::Log(const std::string& line) {
  mz::Text* label = Modules::textDebug.Get();
  if (!label) return;
  label->text += label->text.empty() ? line : "\n" + line;
}
