#pragma once
// The track streamer. The runner never moves forward: it stays at z = 0 while this lays chunks from
// the pools one after another along z, moves every laid chunk towards the runner each frame, hides a
// chunk once it is far enough behind and lays the next one in front, and turns the world at a
// crossroads. It owns the world speed (the slow ramp of a run, the score marks that raise the cap,
// the boosts of items), turns distance into score (the run's in-run layer shows it), shows the
// milestone texts, and records where the track stands so the menu can show the same place after the next start.
//
// Its frame step is a LateUpdate: it runs after every other frame step, so the runner's motion and
// the contacts of the frame have happened when the world moves.
//
// Invariant while running forward: the laid chunks abut exactly, there are maxShowTerrainFront of
// them, and they come from pool indexes runCodeTerrain - maxShowTerrainFront ... runCodeTerrain - 1
// (wrapping past the end of the pool) or are substitutes found elsewhere in the pool.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "game/state/modules.h"

class CreatePoolTerrains;
class TerrainInformation;
namespace mz {
class Material;
}

/// The three looks of the track: city scenes, the sky road and the temple.
enum class SceneLook { normal, bonusRoad, temple };

class TerrainController : public mz::Component {
  MZ_COMPONENT(TerrainController)

 public:
  int indexScenesNow = 0;
  std::vector<int> listIndexScenesNormal;
  std::vector<int> listIndexScenesBonus;
  std::vector<int> listIndexScenesTemple;
  int maxShowTerrainFront = 4;  // chunks laid at once running forward
  int maxShowTerrainBack = 4;   // chunks laid at once when a bonus road starts
  int originMaxShowFront = 4;
  int originMaxShowBack = 4;
  int runFront = 1;  // +1 lays new chunks ahead, -1 behind (the bonus road's run-back)
  std::vector<mz::Ref<TerrainInformation>> listShowTerrain;  // entry 0 is hidden next
  int runCodeTerrain = 0;       // pool index of the next chunk to lay
  float pointCodeTerrain = 0;   // z of a chunk laid when none is laid
  std::string listCodeTerrain;  // codes still to replay, or the laid ones after a resume query
  float numEditSpeed = 0.75f;   // world units per second per unit of speed
  float pointBySpeed = 1;       // score per world unit, before the multiplier
  float timeChangeSpeed = 3;
  float stepSpeedMove = 0.001f;
  float destanShowMore = 15;  // how far behind the runner a chunk's far end goes before it is hidden
  mz::Ref<mz::SceneObject> effectAvatar;
  mz::Ref<mz::SceneObject> containEffectAvatar;
  mz::Ref<CreatePoolTerrains> poolTerrains;
  mz::Ref<mz::SceneObject> fakeFogWater;  // the water-fog plane
  float oldSpeedGame = 1;
  int oldIndexScenesNow = -1;  // the normal scene to go back to; -1 none
  float pointFirst = 0;
  float distanEffect = 3;   // length of the knock-back at the end of a run
  float speedEffect = 0.25f;  // knock-back per frame, whatever the frame time
  int indexMarkPoint = 0;   // score marks passed in this run
  bool changeScoreTop = false;
  float oldTimeEffect = 0;
  float oldTimeLoad = -0.2f;
  bool checkFakeWaterBefore = false;

  // ---- seams for the parts of the frame that other modules own ------------------------------------
  /// Height of the ground under the runner (the runner's ground probe); 0 while there is none.
  static inline std::function<float()> getGroundNear;
  /// The run's in-run layer shows the score, which the frame step has just raised.
  static inline std::function<void()> showScore;
  /// The chases at the end of the frame step: the world top score, then the rival.
  static inline std::function<void(TerrainController&)> chaseTopScore;
  static inline std::function<void(TerrainController&)> chaseRival;
  /// Hands a text effect just made under parentTextEffect the group it hides while it plays.
  static inline std::function<void(mz::SceneObject* effect, mz::SceneObject* hides)> playTextEffect;
  /// The height fog of the flying-camera climb: its distances for the look just applied.
  static inline std::function<void(bool resetColorTemple)> resetHeightFog;

  // ---- the world speed ----------------------------------------------------------------------------
  // The track is the one writer of speedGame, speedGameNow, speedAddMoreUse and the cap
  // maxSpeedGame; the run and the runner ask it for these changes.

  /// The speeds a run starts with: base 0.75, the cap back at maxSpeedOrigin, no multiplier.
  static void ResetRunSpeed();
  /// A stumble: the world runs at `multiplier` of its speed until the slow-down is removed.
  static void SlowDown(float multiplier);
  /// Ends a slow-down; a multiplier of 1 or more is left as it is.
  static void RemoveSlowDown();
  /// Drops any multiplier, slow or fast (a rebirth).
  static void ClearSpeedMultiplier();
  /// A flight's multiplier of the world speed (2 while a jetpack, hoverbike or jet ball flies, 1 after).
  static void SetFlightMultiplier(float multiplier);
  /// The base speed set by an item (the trampoline's fixed speed, and the saved speed it gives back).
  static void SetItemBaseSpeed(float speed);
  /// Lifts the base speed to `floor` (a score booster's); a speed at or above it stays.
  static void RaiseSpeedTo(float floor);

  void Start() override;
  void OnDestroy() override;
  void LateUpdate() override;

  /// Back to the menu: the normal look, the resume point's scene and chunks laid at once.
  void ResetTerrain();
  /// Lays the next chunk of the scene in use (or one of its substitutes).
  void AddNewTerrain(bool handleSafe);
  /// One step of the world speed ramp; schedules the next until the cap has been passed once.
  void UpdateSpeedMap();
  /// Speeds up the bonus road's run-back.
  void UpdateSpeedBack();
  /// The resume point (scene index, pool index, z, runner height); fills listCodeTerrain with the
  /// laid chunks when they can be replayed.
  Modules::TerrainResumePoint GetPointRunTerrain();
  /// Appends the codes of the laid chunks to listCodeTerrain.
  void GetListCodeTerrainNow();

  /// Switches to a random bonus road, laid backwards while the world runs in reverse.
  void SetBonusScene();
  /// Switches to a random temple run.
  void SetTempleScene();
  /// Back to a normal scene: the one left for a bonus road or temple, else `indexScene`, else
  /// (negative) a different one drawn at random.
  void SetNewScene(int indexScene);
  void SetSkyBox(const std::shared_ptr<mz::Material>& newSkybox);
  /// Panels, sky, fog colour and fog pull-in of a look; then the height fog.
  void ApplySceneLook(SceneLook look, bool menuReset);

  /// The effects level (Modules::reducedEffect) on what is laid now, as laying a chunk would apply
  /// it: each chunk's two-sided and water decorations, and the water-fog plane.
  void ApplyEffectsLevel();

  /// Pool and codes of the scene in use (null while the pools are not built).
  const std::vector<mz::Ref<TerrainInformation>>* PoolNow() const;
  bool IsNormalScene(int indexScene) const;

  void Visit(mz::FieldVisitor& v) override;

 private:
  CreatePoolTerrains* Pool();
  void HideLaidChunks();
  bool LayOne(bool handleSafe);
  void EndRunBack(bool handleSafe);
  void StepCrossroads();
  void StepScore(float step);
  void StepMilestones(float gain);
  void ShowTextEffect(const Modules::ObjectList& effects);
};
