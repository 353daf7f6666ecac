#include "engine/anim/animator.h"

#include <algorithm>

#include "engine/anim/anim_library.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace mz {
namespace {

// States without a clip end at once; a ring of them must not spin a frame forever.
constexpr int kMaxStatesPerStep = 8;
const std::string kNoState;

}  // namespace

void Animator::SetController(ControllerHandle c) {
  controller_ = std::move(c);
  controller = controller_ ? controller_->name() : std::string();
  if (controller_) AnimLibrary::AddControllerIfAbsent(controller_);
  current_ = -1;
  if (controller_) Enter(controller_->FindState(controller_->defaultState()), 0, 0);
}

void Animator::ResolveController() {
  if (controller.empty() || (controller_ && controller_->name() == controller)) return;
  if (ControllerHandle c = AnimLibrary::FindController(controller)) SetController(std::move(c));
}

const AnimatorStateDef* Animator::state() const {
  if (!controller_ || current_ < 0) return nullptr;
  return &controller_->states()[static_cast<size_t>(current_)];
}

const std::string& Animator::currentStateName() const {
  const AnimatorStateDef* s = state();
  return s ? s->name : kNoState;
}

float Animator::currentNormalizedTime() const {
  const AnimatorStateDef* s = state();
  float len = s ? s->length() : 0;
  return len > 0 ? currentStateTime() / len : 0;
}

void Animator::Enter(int index, float fadeLength, float normalizedTime) {
  if (!controller_ || index < 0) return;
  current_ = index;
  ended_ = false;
  const AnimatorStateDef& s = controller_->states()[static_cast<size_t>(index)];
  playback_.End();
  playback_.SetClip(s.clip);
  playback_.SetTime(static_cast<double>(normalizedTime) * s.length());
  playback_.Begin(gameObject(), fadeLength);
}

bool Animator::Play(std::string_view name, float normalizedTime) {
  ResolveController();
  int i = controller_ ? controller_->FindState(name) : -1;
  if (i < 0) return false;
  Enter(i, 0, normalizedTime);
  return true;
}

// ---- triggers -----------------------------------------------------------------------------------

void Animator::SetTrigger(std::string_view name) {
  if (!IsTriggerSet(name)) triggers_.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) { std::erase(triggers_, std::string(name)); }

bool Animator::IsTriggerSet(std::string_view name) const {
  return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

void Animator::AddEventHandler(AnimationEventHandler handler) { handlers_.emplace_back("", std::move(handler)); }

void Animator::AddEventHandler(std::string functionName, AnimationEventHandler handler) {
  handlers_.emplace_back(std::move(functionName), std::move(handler));
}

// ---- lifecycle ----------------------------------------------------------------------------------

void Animator::Visit(FieldVisitor& v) {
  v("controller", controller);
  v("updateMode", updateMode);
  v("speed", speed);
}

void Animator::Awake() { ResolveController(); }

void Animator::OnEnable() {
  ResolveController();
  if (controller_) Enter(controller_->FindState(controller_->defaultState()), 0, 0);
}

void Animator::LateUpdate() {
  ResolveController();
  if (!state()) return;
  fired_.clear();

  // 1. Triggers set since the last step, each against the state current when its turn comes.
  std::vector<std::string> triggers;
  triggers.swap(triggers_);
  for (const std::string& trigger : triggers)
    if (const AnimatorTransition* t = controller_->FindTriggerTransition(state()->name, trigger))
      Enter(controller_->FindState(t->to), t->fadeLength, 0);

  // 2. Time, and the ends of once clips with the exits they take.
  float dt = (updateMode == AnimUpdateMode::kUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime) * speed;
  for (int n = 0; n < kMaxStatesPerStep && !ended_; ++n) {
    const AnimatorStateDef& s = *state();
    bool finished = s.clip ? playback_.Step(dt, s.speed, s.wrap(), &fired_) : true;
    if (!finished) break;
    if (!s.endEvent.empty()) {
      AnimationEvent e;
      e.time = s.length();
      e.functionName = s.endEvent;
      fired_.push_back(std::move(e));
    }
    const AnimatorTransition* exit = controller_->FindExitTransition(s.name);
    if (!exit) {
      ended_ = true;
      break;
    }
    // The next state begins in this frame, so its step here only fires its start events (and ends
    // it at once when it has no length).
    Enter(controller_->FindState(exit->to), exit->fadeLength, 0);
  }

  // 3. The pose, then the events, which may trigger, play or hide freely.
  playback_.Apply();
  std::vector<AnimationEvent> events;
  events.swap(fired_);
  DispatchAnimationEvents(this, handlers_, events);
}

}  // namespace mz
