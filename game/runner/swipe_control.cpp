/*
 * Reads keys, gamepad flicks and pointer drags each frame and turns them into moves of the main
 * hero, or into calls of the RunnerHooks callbacks. The three sources are polled one after another
 * in Update, so one frame can deliver commands from more than one of them. A drag is tracked
 * through startPos and firstSwipe from press to release, and pressDown with oldTimeTap remembers
 * the previous tap.
 */
#include "game/runner/swipe_control.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/runner/hero_controller.h"
#include "game/runner/runner_hooks.h"
#include "game/state/modules.h"

using mz::Input;
using mz::KeyCode;

void SwipeControl::Awake() {
  Modules::swipeThresholds = {this, &minSwipeDistY, &minSwipeDistX, &originSwipeDistY, &originSwipeDistX};
}

void SwipeControl::Start() {
  // The origins are copied before the sensitivity update, because the working thresholds can be
  // rewritten through the pointers published in Awake.
  originSwipeDistY = minSwipeDistY;
  originSwipeDistX = minSwipeDistX;
  Modules::UpdateValueSensitivity();
}

void SwipeControl::OnDestroy() {
  // Clears the pointers into this object before they dangle, but leaves them alone if another
  // instance has published its own since.
  if (Modules::swipeThresholds.owner.Get() == this) Modules::swipeThresholds = {};
}

void SwipeControl::UseHoverboard() {
  if (RunnerHooks::useHoverboard) RunnerHooks::useHoverboard();
}

void SwipeControl::Send(HeroController& hero, const char* command, bool checkMoreMove) {
  const std::string c = command;
  if (c == "left") hero.MoveLeft(checkMoreMove);
  else if (c == "right") hero.MoveRight(checkMoreMove);
  else if (c == "up") hero.MoveUp(checkMoreMove);
  else hero.MoveDown(checkMoreMove);
}

void SwipeControl::Update() {
  // A pause drops the drag in progress, so after it a new press is needed before a swipe can fire.
  // Keys are ignored too, Escape included.
  if (mz::Time::timeScale == 0) {
    firstSwipe = false;
    oldSwipe.clear();
    return;
  }
  HeroController* hero = HeroController::MainHero();

  // Keys, first match only.
  if (Input::GetKeyDown(KeyCode::Escape)) {
    if (RunnerHooks::escapePressed) RunnerHooks::escapePressed();
  } else if (Input::GetKeyDown(KeyCode::Up) || Input::GetKeyDown(KeyCode::W)) {
    if (hero) hero->MoveUp(true);
  } else if (Input::GetKeyDown(KeyCode::Down) || Input::GetKeyDown(KeyCode::S)) {
    if (hero) hero->MoveDown(true);
  } else if (Input::GetKeyDown(KeyCode::Left) || Input::GetKeyDown(KeyCode::A)) {
    if (hero) hero->MoveLeft(true);
  } else if (Input::GetKeyDown(KeyCode::Right) || Input::GetKeyDown(KeyCode::D)) {
    if (hero) hero->MoveRight(true);
  } else if (Input::GetKeyDown(KeyCode::Space)) {
    UseHoverboard();
  }

  // The gamepad's flicks count as keys.
  if (hero) switch (Input::gamepadSwipe()) {
      case mz::SwipeCommand::Left: hero->MoveLeft(true); break;
      case mz::SwipeCommand::Right: hero->MoveRight(true); break;
      case mz::SwipeCommand::Up: hero->MoveUp(true); break;
      case mz::SwipeCommand::Down: hero->MoveDown(true); break;
      default: break;
    }

  // Swipes.
  if (Input::GetMouseButtonDown(0)) {
    startPos = Input::mousePosition();
    firstSwipe = true;
    const float now = static_cast<float>(mz::Time::time);
    // With the default 0.25 s, presses at 10.0 and 10.2 ask for a board. The count then returns to
    // 0, so a third quick press starts a new pair.
    if (pressDown > 0 && now - oldTimeTap <= timeDoubleTap) {
      pressDown = 0;
      UseHoverboard();
    } else {
      pressDown = 1;
      oldTimeTap = now;
    }
  }
  if (Input::GetMouseButton(0) && firstSwipe) {
    const mz::Vector2 d = Input::mousePosition() - startPos;
    const float w = static_cast<float>(Input::screenWidth());
    const float h = static_cast<float>(Input::screenHeight());
    const char* command = nullptr;
    // The longer axis decides the direction, and a tie counts as vertical.
    if (std::fabs(d.x) <= std::fabs(d.y)) {
      // The threshold scales with the screen: if KTCScenes.y is 800, 50 units on a screen 1600
      // pixels high need a drag of more than 100 pixels.
      if (std::fabs(d.y) > minSwipeDistY * h / Modules::KTCScenes.y) command = d.y > 0 ? "up" : "down";
    } else if (std::fabs(d.x) > minSwipeDistX * w / Modules::KTCScenes.x) {
      command = d.x < 0 ? "left" : "right";
    }
    if (command) {
      const bool checkMoreMove = oldSwipe.empty();
      oldSwipe = command;
      // Ends tracking until the next press, so a long drag gives one command. Resetting pressDown
      // keeps the swipe's press from counting as the first of two taps.
      firstSwipe = false;
      pressDown = 0;
      if (hero) Send(*hero, command, checkMoreMove);
    }
  }
  if (Input::GetMouseButtonUp(0)) {
    firstSwipe = false;
    oldSwipe.clear();
  }
}

void SwipeControl::Visit(mz::FieldVisitor& v) {
  v("startPos", startPos);
  v("minSwipeDistY", minSwipeDistY);
  v("minSwipeDistX", minSwipeDistX);
  v("originSwipeDistY", originSwipeDistY);
  v("originSwipeDistX", originSwipeDistX);
  v("firstSwipe", firstSwipe);
  v("pressDown", pressDown);
  v("oldTimeTap", oldTimeTap);
  v("oldSwipe", oldSwipe);
  v("timeDoubleTap", timeDoubleTap);
}
