// The track's frame step: knock-back, gate, crossroads turn, the speed of the frame, moving and
// recycling chunks, then the score with its marks, task reports and milestone texts.
#include <algorithm>

#include "engine/core/prefab.h"
#include "engine/core/time.h"
#include "game/state/task_data.h"
#include "game/track/terrain_controller.h"
#include "game/track/terrain_information.h"

using namespace mz;

namespace {

float ChunkZ(const TerrainInformation* t) { return t->transform()->position().z; }

void MoveZ(TerrainInformation* t, float dz) {
  Transform* tr = t->transform();
  Vector3 p = tr->position();
  tr->SetPosition({p.x, p.y, p.z + dz});
}

// Distance score reported to the task ladder: (task, target).
constexpr std::pair<int, float> kScoreTasks[] = {
    {1, 1000},    {8, 2000},     {16, 6000},    {47, 100000},  {52, 50000},
    {58, 250000}, {71, 500000},  {78, 250000},  {85, 50000},   {109, 80000},
    {123, 50000}, {140, 120000}, {142, 500000}, {148, 1500000}, {157, 2000000}};
constexpr std::pair<int, float> kNoDiamondTasks[] = {{13, 500},  {36, 1000},  {72, 1500},
                                                     {81, 2000}, {111, 4000}, {143, 12000}};
constexpr std::pair<int, float> kNoJumpTasks[] = {{82, 5000}, {102, 10000}, {134, 15000}, {158, 25000}};

// The score marks of a run: at each the speed cap grows by its factor.
struct ScoreMark {
  float score;
  float factor;
};
constexpr ScoreMark kScoreMarks[] = {{100000, 1.1f}, {250000, 1.1f}, {500000, 1.05f}};

}  // namespace

void TerrainController::LateUpdate() {
  // 1. Knock-back at the end of a run: the track slides back a little, the end-of-run sequence
  // waits for it.
  if (Modules::statusGame == StatusGame::over && !Modules::runGameOverEffect) {
    TerrainInformation* first = listShowTerrain.empty() ? nullptr : listShowTerrain[0].Get();
    if (!first) {
      Modules::runGameOverEffect = true;  // nothing to slide: the sequence need not wait
    } else {
      if (!Modules::getPointFirst) {
        Modules::getPointFirst = true;
        pointFirst = ChunkZ(first);
      }
      for (const Ref<TerrainInformation>& t : listShowTerrain)
        if (t) MoveZ(t.Get(), speedEffect);
      if (ChunkZ(first) > pointFirst + distanEffect) Modules::runGameOverEffect = true;
    }
  }

  // 2. Gate.
  if (Modules::statusGame != StatusGame::play && Modules::statusGame != StatusGame::bonusEffect) return;
  if (SceneObject* panel = Modules::panelBGEffectBonus.Get(); panel && panel->activeInHierarchy() && !Modules::runAffterDownBonus)
    return;
  if (listShowTerrain.empty()) return;

  // 3. A crossroads turn takes the whole frame.
  if (Modules::runCrossroads) {
    StepCrossroads();
    return;
  }

  // 4. Speed of the frame: every boost is a share of the same base, and the cap holds running
  // forward only.
  Modules::speedGameNow = Modules::speedGame;
  if (runFront >= 1) {
    const float base = Modules::speedGameNow;
    float now = base;
    if (Modules::useSkis) now += 0.18f * base;
    for (float share : {Modules::speedPercentSkis, Modules::speedPercentHero, Modules::speedPercentJetpack,
                        Modules::speedBoatUp, Modules::speedSneakerJump, Modules::speedBuleArrow})
      now += share * base;
    Modules::speedGameNow = std::min(now, Modules::maxSpeedGame);
  }

  // 5. Move.
  const float step = numEditSpeed * Modules::speedGameNow * Modules::speedAddMoreUse * Time::deltaTime;
  for (const Ref<TerrainInformation>& t : listShowTerrain)
    if (t) MoveZ(t.Get(), -step * static_cast<float>(runFront));

  // 6. Recycle at most one chunk: a long frame catches up over the frames that follow.
  if (runFront >= 1) {
    TerrainInformation* first = listShowTerrain[0].Get();
    if (!first || ChunkZ(first) <= -0.5f * first->lengthTerrain - destanShowMore) {
      if (first) first->gameObject()->SetActive(false);
      listShowTerrain.erase(listShowTerrain.begin());
      AddNewTerrain(true);
    }
  } else {
    TerrainInformation* last = listShowTerrain.back().Get();
    if (!last || ChunkZ(last) >= -destanShowMore) {
      if (TerrainInformation* first = listShowTerrain[0].Get()) first->gameObject()->SetActive(false);
      listShowTerrain.erase(listShowTerrain.begin());
      AddNewTerrain(true);
    }
  }

  // 7. No score in the tutorial or while the world runs backwards.
  if (Modules::gameGuide == "YES" || runFront < 1) return;

  StepScore(step);
}

void TerrainController::StepCrossroads() {
  const float dt = Time::deltaTime;
  if (Modules::moveCrossroads) {
    // Slide: the crossroads comes to the runner, then the rest of the track follows in one go.
    SceneObject* cross = Modules::terrainCrossroads.Get();
    if (!cross) {
      Modules::runCrossroads = false;
      Modules::moveCrossroads = false;
      return;
    }
    Transform& t = cross->transform();
    Vector3 p = Vector3::MoveTowards(t.position(), Vector3::zero(), Modules::speedCrossroads / 5.0f * dt);
    if (p.Magnitude() <= 0.15f) {
      t.SetPosition(Vector3::zero());
      for (const Ref<TerrainInformation>& c : listShowTerrain)
        if (c && c->gameObject() != cross) MoveZ(c.Get(), -Modules::detalTerrain);
      Modules::moveCrossroads = false;
    } else {
      t.SetPosition(p);
    }
    return;
  }
  // Turn: a quarter turn at the crossroads, to the left or the right, ending on the exact angle.
  SceneObject* rotate = Modules::rotateCrossroads.Get();
  if (!rotate) {
    Modules::runCrossroads = false;
    return;
  }
  Transform& t = rotate->transform();
  const float delta = Modules::speedCrossroads * dt;
  t.Rotate({0, Modules::leftCrossroads ? delta : -delta, 0});
  Vector3 e = t.localEulerAngles();
  float yaw = e.y;
  if (Modules::leftCrossroads) {
    if (yaw < 90) return;
    yaw = 90;
  } else {
    if (yaw == 0) yaw = 360;
    if (yaw > 270) return;
    yaw = 270;
  }
  t.SetLocalEulerAngles({e.x, yaw, e.z});
  Modules::runCrossroads = false;
}

void TerrainController::StepScore(float step) {
  // 8. Score and the marks that raise the speed cap, one mark a frame and in order.
  const float gain = step * pointBySpeed * static_cast<float>(Modules::xPointPlayer);
  Modules::scorePlayer += gain;
  if (indexMarkPoint < 3 && Modules::scorePlayer >= kScoreMarks[indexMarkPoint].score) {
    Modules::maxSpeedGame *= kScoreMarks[indexMarkPoint].factor;
    ++indexMarkPoint;
  }

  // 9. Task reports.
  for (auto [task, target] : kScoreTasks) TaskData::HandleTask(task, gain, target, 0);
  if (Modules::useBoat) TaskData::HandleTask(98, gain, 60000, 0);
  TaskData::countScoreNoDiamond += gain;
  TaskData::countScoreNoJump += gain;
  TaskData::countScoreNoItem += gain;
  for (auto [task, target] : kNoDiamondTasks) TaskData::HandleTaskStay(task, TaskData::countScoreNoDiamond, target);
  for (auto [task, target] : kNoJumpTasks) TaskData::HandleTaskStay(task, TaskData::countScoreNoJump, target);
  TaskData::HandleTaskStay(153, TaskData::countScoreNoItem, 120000);

  // 10. Milestone texts, 11. the label (the run's in-run layer shows it), 12. the chases.
  StepMilestones(gain);
  if (showScore) showScore();
  if (chaseTopScore) chaseTopScore(*this);
  if (chaseRival) chaseRival(*this);
}

void TerrainController::StepMilestones(float gain) {
  struct Level {
    bool* shown;
    float threshold;
    const Modules::ObjectList* effects;
  };
  // Only the first level not yet shown is looked at, so the texts come in order, one a frame.
  auto examine = [this](std::initializer_list<Level> levels, float score) {
    for (const Level& l : levels) {
      if (*l.shown) continue;
      if (score >= l.threshold) {
        ShowTextEffect(*l.effects);
        *l.shown = true;
      }
      return;
    }
  };
  if (!Modules::useBonus) {
    examine({{&Modules::mesNormalTextGood, static_cast<float>(Modules::scoreNormalTextGood), &Modules::textGood},
             {&Modules::mesNormalTextAwesome, static_cast<float>(Modules::scoreNormalTextAwesome), &Modules::textAwesome},
             {&Modules::mesNormalTextPerfect, static_cast<float>(Modules::scoreNormalTextPerfect), &Modules::textPerfect},
             {&Modules::mesNormalTextExellent, static_cast<float>(Modules::scoreNormalTextExellent), &Modules::textExcellent}},
            Modules::scorePlayer);
  } else {
    Modules::scoreBonusRoadRun += gain;
    examine({{&Modules::mesBonusTextAwesome, static_cast<float>(Modules::scoreBonusTextAwesome), &Modules::textAwesome},
             {&Modules::mesBonusTextPerfect, static_cast<float>(Modules::scoreBonusTextPerfect), &Modules::textPerfect}},
            Modules::scoreBonusRoadRun);
  }
}

void TerrainController::ShowTextEffect(const Modules::ObjectList& effects) {
  SceneObject* parent = Modules::parentTextEffect.Get();
  if (!parent) return;
  for (int i = 0; i < parent->childCount(); ++i) Destroy(parent->GetChild(i));
  const int language = Modules::indexLanguage;
  if (language < 0 || language >= static_cast<int>(effects.size())) return;
  const SceneObject* original = effects[static_cast<size_t>(language)].Get();
  if (!original) return;
  SceneObject* effect = Instantiate(original, &parent->transform());
  if (!effect) return;
  effect->SetActive(true);  // the list holds sleeping templates; the copy is the one that plays
  if (playTextEffect) playTextEffect(effect, Modules::parentShowHide.Get());
}
