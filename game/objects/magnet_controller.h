#pragma once
// Draws coins in reach to the runner. A scan, at most ten a second, takes every shown coin within
// `radiusMagnet` that is not already flying and gives it a MoveToMagnet; the coin then flies by
// itself and counts once it arrives.
//
//   magnet power-up  every coin in reach flies to the magnet's own object (on the runner)
//   shoes, board     only coins of the runner's lane (0.5 sideways) lower than the runner and behind
//                    it, the ones a jump passed over; inactive while a stronger magnet works
//
// The values each kind is given (`ApplyMagnetValues`) are chosen so the power-up pulls a coin from
// the far lane and 15 ahead in about 0.3 s:
//
//   kind        radiusMagnet  speedMove  radiusEnd
//   magnet      20            60/s       0.5
//   sneaker     8             40/s       0.5
//   hoverboard  8             40/s       0.5
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "game/objects/type_magnet.h"

class MagnetController : public mz::Component {
  MZ_COMPONENT(MagnetController)

 public:
  float radiusMagnet = 10;  // reach
  float speedMove = 0.1f;   // flight speed of an attracted coin, units per second
  float radiusEnd = 0.1f;   // an attracted coin this near its target is taken
  TypeMagnet typeMagnet = TypeMagnet::magnet;
  float oldTime = 0;  // game time of the last scan

  /// Gives the magnet the reach and speeds chosen for its kind (table above).
  void ApplyMagnetValues(TypeMagnet kind);
  /// Sends `coinSet` flying to `objectFollow`.
  void SetupCoins(mz::SceneObject* coinSet, mz::SceneObject* objectFollow);
  /// Whether this kind works now (a stronger magnet in use silences the shoes and the board).
  bool Active() const;

  void FixedUpdate() override;
  void Visit(mz::FieldVisitor& v) override;
};

/// Puts a magnet of `kind` with its chosen values on `holder`.
MagnetController* AddMagnet(mz::SceneObject* holder, TypeMagnet kind);
