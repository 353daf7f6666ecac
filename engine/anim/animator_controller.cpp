/*
 * Builds a controller's tables of states and transitions and looks things up in them. Transitions
 * hold state names rather than indices, so they may be added before the states they name. Each
 * lookup is a linear search that takes the first match, and a wrong name only shows as -1 or null,
 * or as a message from Validate. Exits share the list with triggered transitions and are told
 * apart by their empty trigger.
 */
#include "engine/anim/animator_controller.h"

namespace mz {

AnimatorStateDef& AnimatorController::AddState(std::string name, ClipHandle clip) {
  // Copies the name, which is moved away further down. A default chosen earlier stays, even when
  // its state is not added yet.
  if (defaultState_.empty()) defaultState_ = name;
  int i = FindState(name);
  if (i >= 0) {
    // Replacing in place keeps the index, while speed, wrap mode and end event go back to their
    // defaults.
    states_[static_cast<size_t>(i)] = AnimatorStateDef{};
  } else {
    states_.emplace_back();
    i = static_cast<int>(states_.size()) - 1;
  }
  AnimatorStateDef& s = states_[static_cast<size_t>(i)];
  s.name = std::move(name);
  s.clip = std::move(clip);
  // The reference points into states_, so set its fields before the next AddState, which may
  // reallocate the vector.
  return s;
}

AnimatorController& AnimatorController::AddTransition(std::string from, std::string trigger, std::string to,
                                                      float fadeLength) {
  transitions_.push_back({std::move(from), std::move(trigger), std::move(to), fadeLength});
  return *this;
}

AnimatorController& AnimatorController::AddExitTransition(std::string from, std::string to, float fadeLength) {
  transitions_.push_back({std::move(from), "", std::move(to), fadeLength});
  return *this;
}

int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

const AnimatorTransition* AnimatorController::FindTriggerTransition(std::string_view from,
                                                                    std::string_view trigger) const {
  // Without this, an empty trigger would match exit transitions.
  if (trigger.empty()) return nullptr;
  for (const auto& t : transitions_)
    if (t.from == from && t.trigger == trigger) return &t;
  for (const auto& t : transitions_)
    if (t.from == kAnyState && t.trigger == trigger) return &t;
  return nullptr;
}

const AnimatorTransition* AnimatorController::FindExitTransition(std::string_view from) const {
  for (const auto& t : transitions_)
    if (t.from == from && t.trigger.empty()) return &t;
  return nullptr;
}

std::string AnimatorController::Validate() const {
  if (states_.empty()) return "controller \"" + name_ + "\" has no states";
  if (FindState(defaultState_) < 0) return "controller \"" + name_ + "\": default state \"" + defaultState_ + "\" is unknown";
  for (const auto& t : transitions_) {
    if (t.from != kAnyState && FindState(t.from) < 0)
      return "controller \"" + name_ + "\": transition from unknown state \"" + t.from + "\"";
    if (FindState(t.to) < 0) return "controller \"" + name_ + "\": transition to unknown state \"" + t.to + "\"";
    if (t.from == kAnyState && t.trigger.empty())
      return "controller \"" + name_ + "\": a transition from any state needs a trigger";
  }
  return {};
}

}  // namespace mz
