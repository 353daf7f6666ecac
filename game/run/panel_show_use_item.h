#pragma once
// The timer of a power-up in use: a small panel beside the track with the item's icon and a bar
// that drains as its time runs out. Panels stack in two columns (even slots on the left, odd ones on
// the right) and drop into the row their slot names; when one closes, the panels above it in the
// same column drop one row.
//
//   SetPanelShowItem(TypeItems::magnet, 2);   // a magnet's timer, or the running one restarted
//   FindItemPanel(TypeItems::magnet)->LastTime();
//
// Time counts in fixed steps. A jetpack, hoverbike or jet ball panel counts on every step; any other
// panel counts only during play while no flight is on, so a magnet's seconds wait for the flight
// to end. At time-out the panel ends its item (sneaker, magnet, multiplier, board, double coins;
// flights end themselves when their panel is gone) and closes.
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector.h"
#include "game/objects/type_items.h"

namespace mz {
class Image;
}

class PanelShowUseItem : public mz::Component {
  MZ_COMPONENT(PanelShowUseItem)

 public:
  int numberSlot = 0;                      // even: left column, odd: right; row = slot / 2
  TypeItems codeItemNow = TypeItems::coin;  // the kind it times
  mz::Vector2 timeUseItem{10, 10};         // the window of seconds the next draw takes from
  int totalTime = 0;                       // fixed steps drawn for this use
  int runTimeCool = 0;                     // fixed steps counted so far
  bool removingPanel = false;              // closing: counts no more
  bool handleContent = true;               // end the item at time-out
  bool finishNormal = true;                // the time ran out by itself (not closed early)
  float secondsDrawn = 0;                  // the whole seconds drawn by the last ResetTime

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void Visit(mz::FieldVisitor& v) override;

  /// A new use: draws the duration from `newTime` in whole seconds and counts from zero again.
  void ResetTime(mz::Vector2 newTime);
  /// Closes at the next step; with `handleContentInput` false the item is not ended by the panel.
  void RemovePanel(bool handleContentInput);
  /// The time has run out and the panel is not closing yet.
  bool LastTime() const;
  /// Starts the close: the panel shrinks away and is gone 0.3 s later.
  void SetClosePanel();
  /// Drops the panels above this one in its column by a row, then goes.
  void DestroyPanel();

  /// Where the panel of `slot` rests in its holder.
  static mz::Vector2 SlotPosition(int slot);

 private:
  /// Whether this kind's time counts on this step.
  bool Counting() const;
  /// Ends the item of this kind, as its time ran out.
  void EndItem();
  mz::Image* runTime_ = nullptr;
};

/// Opens the timer of `codeItem` with item icon `icon` (index into the item icons), or restarts the
/// one already showing. Does nothing without the panels' holder.
void SetPanelShowItem(TypeItems codeItem, int icon);
/// The panel timing `codeItem` (not closing), or null.
PanelShowUseItem* FindItemPanel(TypeItems codeItem);
/// Closes every panel of that kind (RemovePanel).
void RemoveProgress(TypeItems codeItem, bool handleContent);
/// Points the runner's item-panel hooks at these panels.
void SetupItemPanelHooks();
