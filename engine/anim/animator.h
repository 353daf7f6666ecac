#pragma once
// Animator: runs an AnimatorController on the object it sits on. Named triggers move it between
// states ("TriOpen", "TriClose", "TriPlay", "TriIdle", "TriReset" ...); the end of a state's clip
// can move it on and fire an event. Dialogs open and close this way, and the main page's play
// transition ends with the event that starts the run:
//
//   page->GetComponent<Animator>()->SetTrigger("TriPlay");
//   // the "Play" state's endEvent "StartMainGame" reaches PageMainGame::OnAnimationEvent, or:
//   animator->AddEventHandler("StartMainGame", [this](const AnimationEvent&) { StartMainGame(); });
//   if (overlay->IsInState("BGEffectBonusRoadShow")) ...
//
// Dialogs run on real time (updateMode kUnscaledTime) so they open and close while the game is
// paused with a time scale of 0.
//
// Triggers: a trigger waits for the animator's next step (in LateUpdate, also when it was set on an
// inactive object before it was shown). That step takes, for each trigger in the order set, the
// transition it fires out of the state current at that moment; a trigger no transition wants is
// dropped then, so a stale trigger never fires a transition later by surprise. The current state
// changes at the moment of the transition; a fade only smooths the pose. Enabling the animator (and
// so showing its object) starts it again from the default state.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/clip_playback.h"
#include "engine/core/component.h"

namespace mz {

class Animator : public Component {
  MZ_COMPONENT(Animator)

 public:
  /// Uses `controller` from its default state. The controller also goes into the AnimLibrary when
  /// its name is free there, so copies made by Instantiate and prefabs find it.
  void SetController(ControllerHandle controller);
  const ControllerHandle& controllerAsset() const { return controller_; }

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;

  bool IsInState(std::string_view name) const { return currentStateName() == name; }
  /// The current state's name; "" without a controller.
  const std::string& currentStateName() const;
  /// Seconds of clip time since the current state began (within the lap, for loops).
  float currentStateTime() const { return static_cast<float>(playback_.time()); }
  /// Current state time over its clip's length (0 for a state without a clip).
  float currentNormalizedTime() const;
  /// True while blending into the current state.
  bool isInTransition() const { return playback_.fading(); }
  /// Jumps to `state` at once, at the given share of its clip; false for an unknown state.
  bool Play(std::string_view state, float normalizedTime = 0);

  void AddEventHandler(AnimationEventHandler handler);
  void AddEventHandler(std::string functionName, AnimationEventHandler handler);
  void ClearEventHandlers() { handlers_.clear(); }

  // ---- fields (prefabs and copies) --------------------------------------------------------------
  std::string controller;  // controller name in the AnimLibrary, when not set in code
  AnimUpdateMode updateMode = AnimUpdateMode::kNormal;
  float speed = 1;  // multiplies every state's speed and every fade

  void Visit(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void ResolveController();
  void Enter(int state, float fadeLength, float normalizedTime);
  const AnimatorStateDef* state() const;

  ControllerHandle controller_;
  int current_ = -1;
  bool ended_ = false;  // the current once clip ended with no way out: hold its last pose
  ClipPlayback playback_;
  std::vector<std::string> triggers_;  // in the order set, each name once
  AnimationEventHandlers handlers_;
  std::vector<AnimationEvent> fired_;
};

}  // namespace mz
