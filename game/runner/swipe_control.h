#pragma once
// Turns the player's input into the runner's four commands: swipes on the touch screen (or with the
// mouse), the arrow and WASD keys, and the gamepad's d-pad and stick. A press yields at most one
// command; two quick taps ask for a hoverboard. The swipe thresholds follow the sensitivity
// setting: this component publishes them to Modules::swipeThresholds.
#include <string>

#include "engine/core/component.h"

class HeroController;

class SwipeControl : public mz::Component {
  MZ_COMPONENT(SwipeControl)

 public:
  mz::Vector2 startPos;
  float minSwipeDistY = 50;  // canvas units of an 800-high screen
  float minSwipeDistX = 50;  // canvas units of a 480-wide screen
  float originSwipeDistY = 50;
  float originSwipeDistX = 50;
  bool firstSwipe = false;
  int pressDown = 0;
  float oldTimeTap = 0;
  std::string oldSwipe;
  float timeDoubleTap = 0.25f;  // seconds between the two taps that ask for a board

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Visit(mz::FieldVisitor& v) override;

 private:
  void Send(HeroController& hero, const char* command, bool checkMoreMove);
  void UseHoverboard();
};
