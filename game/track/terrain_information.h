#pragma once
// One per chunk template and per chunk instance: names the chunk by its code, gives its length along
// z, lists the chunks that may stand in for it, and holds the obstacles, pickups and decoration that
// ride on it. Every time the track lays the chunk, `Restart` brings those objects back to how the
// chunk was made: at once, or spread over the next frames when the chunk is laid during a run.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

class TerrainInformation : public mz::Component {
  MZ_COMPONENT(TerrainInformation)

 public:
  std::string codeTerrain = "A00";
  float lengthTerrain = 5;                  // along z, in world units
  std::vector<std::string> listTerrainRan;  // codes of the substitutes
  int percentRan = 0;                       // chance in percent that a substitute is laid instead
  bool supportMenu = true;                  // may lie under the runner while the menu is shown
  bool isWaterTerrain = false;
  bool fakeFogWater = false;  // the track shows its water-fog plane while this chunk is laid
  float highFogWater = -2.5f;
  mz::Ref<mz::SceneObject> objectRotate;   // the turning part of a crossroads chunk
  mz::Ref<mz::SceneObject> objectTwoSide;  // decoration left out at the lowest effects level
  mz::Ref<mz::SceneObject> objectWater;    // water decoration shown only at the highest effects level
  mz::Ref<mz::SceneObject> containDisplays;
  mz::Ref<mz::SceneObject> containInsteads;
  mz::Ref<mz::SceneObject> coinDisplays;   // holder of coin rows
  mz::Ref<mz::SceneObject> coinInsteads;   // holder of alternate coin rows
  std::vector<mz::Ref<mz::SceneObject>> listObjectChilds;

  /// Shows or hides the two decorations for the effects level (Modules::reducedEffect).
  void ApplyEffectsLevel();

  // Collected once by GetStart; the two position lists run parallel to the object lists.
  std::vector<mz::Ref<mz::SceneObject>> listDisplays;
  std::vector<mz::Ref<mz::SceneObject>> listInsteads;
  std::vector<mz::Vector3> listOriginPointDisplays;
  std::vector<mz::Vector3> listOriginPointInsteads;

  // The spread reset: `runReset` walks the alternates (phase 0) and then the displays (phase 1).
  int runReset = 0;
  int typeReset = 0;
  bool startReset = false;
  int handelPerTime = 2;  // steps per frame

  /// Collects the objects shown and hidden on every pass and records where they stand. Run once per
  /// instance, right after it was made.
  void GetStart();
  /// Brings the chunk back for a new pass: at once, or with `handleSafe` spread over the frames
  /// that follow, `handelPerTime` objects a frame.
  void Restart(bool handleSafe);

  void Update() override;
  void Visit(mz::FieldVisitor& v) override;

 private:
  void ResetInstead(size_t i);
  void ResetDisplay(size_t i);
};

