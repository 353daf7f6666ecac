/*
 * Feeds a line of coins, and now and then power-ups, ahead of an airborne runner, and plays the
 * bursts and sounds of taken pickups and blasts. Awake builds the pools; FixedUpdate then drives
 * the trail from the lock flag, the last coin's index, the lane pair and the run counters, laying
 * at most one coin a step. Pieces enter the track through Lay, and a piece that is inactive in the
 * hierarchy counts as free, so nothing has to hand pieces back. The effect pools go by whether a
 * particle system is still playing.
 */
#include "game/objects/high_items_controller.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/sound_effects.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_resources.h"
#include "game/objects/item_information.h"
#include "game/objects/pickup_models.h"
#include "game/state/loading_job.h"
#include "game/state/modules.h"

using namespace mz;

namespace {

// Pool sizes: a row of coins taken at top speed keeps about six bursts alive at once.
constexpr int kRevealEffects = 6;
constexpr int kCoinEffects = 8;
constexpr int kItemEffects = 4;
constexpr int kBoomEffects = 3;
// The trail's pools: a coin every 5 from 50 ahead to 10 behind is 12 at once, and the power-ups
// of one lane run (two at most) are gone long before the next.
constexpr int kTrailCoins = 16;
constexpr TypeItems kTrailItems[] = {TypeItems::jetpack, TypeItems::hoverbike, TypeItems::jetball, TypeItems::magnet,
                                     TypeItems::magnet,  TypeItems::xpoint,    TypeItems::doubleCoin, TypeItems::sneaker};
constexpr float kLaneWidth = 5;

// One recipe for a pooled effect. The Vector2 fields are handed to the particle system as they
// are, and the colours are 0xRRGGBB without alpha, since MakePool sets the fade itself.
struct Burst {
  const char* name;
  int count;
  Vector2 life, speed, size;
  uint32_t from, to;
  float gravity;
};

// The looks: a soft gold twinkle as coins appear, a white-gold splash as one is taken, a wide
// blue-white ring for an item, fire for a blast.
constexpr Burst kReveal{"ParCoin", 10, {0.25f, 0.45f}, {0.5f, 1.5f}, {0.35f, 0.6f}, 0xfff3b0, 0xffd23f, 0};
constexpr Burst kEatCoin{"ParEatCoin", 14, {0.2f, 0.4f}, {3, 6}, {0.25f, 0.45f}, 0xffffff, 0x7ee8fa, -0.2f};
constexpr Burst kEatItem{"ParEatItem", 24, {0.3f, 0.6f}, {4, 8}, {0.4f, 0.7f}, 0xe0fbfc, 0x3a86ff, 0};
constexpr Burst kBoom{"ParBoom", 36, {0.35f, 0.7f}, {4, 9}, {0.6f, 1.1f}, 0xffd23f, 0xe63946, 0.4f};

/// Tops the pool up to `n` effects (a reveal sparkle rides on its coin and goes if the coin does).
void MakePool(SceneObject* holder, const Burst& b, int n, std::vector<Ref<SceneObject>>& out) {
  // References to objects that are gone must leave first: they would still count towards the size,
  // and the loop below would then make too few effects.
  std::erase_if(out, [](const Ref<SceneObject>& r) { return !r.Get(); });
  Scene* scene = holder->scene();
  while (static_cast<int>(out.size()) < n) {
    SceneObject* o = scene->CreateObject(b.name, &holder->transform());
    auto* p = o->AddComponent<ParticleSystem>();
    // A new effect has to stay idle, neither starting by itself nor looping, because FreeEffect
    // takes a playing system for a busy one.
    p->playOnAwake = false;
    p->looping = false;
    p->duration = 0.05f;
    p->rateOverTime = 0;
    p->burstCount = b.count;
    p->lifetime = b.life;
    p->startSpeed = b.speed;
    p->startSize = b.size;
    p->endSize = 0.2f;
    p->startColor = Color::Hex(b.from);
    Color end = Color::Hex(b.to);
    // The end colour keeps its hue but has zero alpha, so particles fade out instead of vanishing.
    end.a = 0;
    p->endColor = end;
    p->gravity = b.gravity;
    p->shape = ParticleShape::kSphere;
    p->additive = true;
    out.emplace_back(o);
  }
}

// Returns null when every effect is busy or gone. The result is not reserved: it stays free to the
// next caller until Play is called on it.
ParticleSystem* FreeEffect(const std::vector<Ref<SceneObject>>& pool) {
  for (const Ref<SceneObject>& ref : pool) {
    SceneObject* o = ref.Get();
    auto* p = o ? o->GetComponent<ParticleSystem>() : nullptr;
    if (p && !p->isPlaying()) return p;
  }
  return nullptr;
}

void PlayAt(const std::vector<Ref<SceneObject>>& pool, Vector3 point) {
  if (ParticleSystem* p = FreeEffect(pool)) {
    p->transform()->SetPosition(point);
    p->Play();
  }
}

bool FlightKind(TypeItems k) { return k == TypeItems::jetpack || k == TypeItems::hoverbike || k == TypeItems::jetball; }

/// A trail piece: a high pick-up with its trigger and its model (hidden until revealed).
SceneObject* MakePiece(SceneObject* holder, TypeItems kind) {
  Scene* scene = holder->scene();
  const bool coin = kind == TypeItems::coin;
  SceneObject* piece = scene->CreateObject(coin ? "TrailCoin" : "TrailItem", &holder->transform());
  SceneObject* model = scene->CreateObject("Model", &piece->transform());
  auto* r = model->AddComponent<MeshRenderer>();
  if (coin) {
    MeshRecipe gem;
    gem.shape = Primitive::kGem;
    gem.size = {0.9f, 1.1f, 0.9f};
    gem.segments = 8;
    r->SetMesh(gem);
    if (MaterialPtr m = RenderResources::FindMaterial("CoinGem")) r->SetSharedMaterial(0, m);
  } else {
    ApplyPickupModel(r, kind);
  }
  auto* box = piece->AddComponent<BoxCollider>();
  box->SetTrigger(true);
  box->SetSize(coin ? Vector3{1.4f, 1.4f, 1.4f} : Vector3{1.8f, 1.8f, 1.8f});
  auto* item = piece->AddComponent<ItemInformation>();
  item->typeItem = kind;
  item->heightItem = true;
  item->meshShow = model;
  item->pointFllow = piece;
  // Pieces start hidden, which is also what makes them free to the trail and to Candidates.
  piece->SetActive(false);
  return piece;
}

}  // namespace

Color ItemKindColor(TypeItems kind) {
  switch (kind) {
    case TypeItems::coin: return Color::Hex(0x7ee8fa);
    case TypeItems::key: return Color::Hex(0xffd23f);
    case TypeItems::sneaker: return Color::Hex(0x5be37a);
    case TypeItems::magnet: return Color::Hex(0xff4d4d);
    case TypeItems::jetpack: return Color::Hex(0xff9f1c);
    case TypeItems::xpoint: return Color::Hex(0xb86bff);
    case TypeItems::hoverbike: return Color::Hex(0x3fa9ff);
    case TypeItems::jetball: return Color::Hex(0x48cae4);
    case TypeItems::doubleCoin: return Color::Hex(0xff4fd8);
    case TypeItems::boomTNT: return Color::Hex(0xe63946);
    case TypeItems::blueArrow: return Color::Hex(0x1d6fd8);
    case TypeItems::secretBox: return Color::Hex(0x9d4edd);
    case TypeItems::mysteryBox: return Color::Hex(0x7b2cbf);
    case TypeItems::spinWheel: return Color::Hex(0xffbe0b);
    default: return Color::Hex(0xe0fbfc);
  }
}

HighItemsController* HighItemsController::Find() {
  SceneObject* holder = Modules::poolOthers.Get();
  return holder ? holder->GetComponent<HighItemsController>() : nullptr;
}

// The flag keeps the extension from being registered twice, however often this is called. The
// extension itself looks for an existing controller, so a holder that already has one does not get
// a second.
void HighItemsController::AddToLoadingScene() {
  static bool added = false;
  if (added) return;
  added = true;
  AddLoadingSceneExtension([](LoadingSceneParts& parts) {
    if (parts.poolOthers && !parts.poolOthers->GetComponent<HighItemsController>())
      parts.poolOthers->AddComponent<HighItemsController>();
  });
}

void HighItemsController::Awake() {
  // Pools a template filled are kept as they are.
  SceneObject* holder = gameObject();
  if (listParCoins.empty()) MakePool(holder, kReveal, kRevealEffects, listParCoins);
  if (listParEatCoins.empty()) MakePool(holder, kEatCoin, kCoinEffects, listParEatCoins);
  if (listParEatItems.empty()) MakePool(holder, kEatItem, kItemEffects, listParEatItems);
  if (listParBoom.empty()) MakePool(holder, kBoom, kBoomEffects, listParBoom);
  if (!audioEatCoins) audioEatCoins = std::const_pointer_cast<AudioClip>(SoundEffectClip(SoundEffect::kCoin));
  if (!audioEatItems) audioEatItems = std::const_pointer_cast<AudioClip>(SoundEffectClip(SoundEffect::kPowerUp));
  if (!audioBoom) audioBoom = std::const_pointer_cast<AudioClip>(SoundEffectClip(SoundEffect::kBoom));
  // Only when both lists are empty: a template that filled just one of them keeps the other empty
  // here, and the top-up waits for the next flight.
  if (listCoins.empty() && listItems.empty()) FillTrailPools();
}

void HighItemsController::FillTrailPools() {
  // Pieces ride on chunks, and go with them when the track's scene goes: the pools are topped up.
  std::erase_if(listCoins, [](const Ref<SceneObject>& r) { return !r.Get(); });
  std::erase_if(listItems, [](const Ref<SceneObject>& r) { return !r.Get(); });
  while (static_cast<int>(listCoins.size()) < kTrailCoins) listCoins.emplace_back(MakePiece(gameObject(), TypeItems::coin));
  // Starts from the full set and strikes out one entry for each piece still there. Kinds may
  // repeat: with one of the two magnets left, a single magnet entry is struck and one new magnet
  // is made.
  std::vector<TypeItems> missing(std::begin(kTrailItems), std::end(kTrailItems));
  for (const Ref<SceneObject>& ref : listItems)
    if (auto* item = ref->GetComponent<ItemInformation>())
      if (auto it = std::find(missing.begin(), missing.end(), item->typeItem); it != missing.end()) missing.erase(it);
  for (TypeItems kind : missing) listItems.emplace_back(MakePiece(gameObject(), kind));
  oldIndexCoins = 0;
}

// ---- the air trail ------------------------------------------------------------------------------

int HighItemsController::DrawLaneRun() const {
  const int from = Modules::RoundToInt(rangeChange.x), to = Modules::RoundToInt(rangeChange.y);
  // The upper bound is left out of the draw, so 15 and 30 give 15 to 29. Bounds that are equal or
  // reversed give the lower one's value without drawing.
  return to > from ? Random::Range(from, to) : from;
}

void HighItemsController::Lay(SceneObject* piece, float x) {
  SceneObject* chunk = lastLaidChunk ? lastLaidChunk() : nullptr;
  // The parent is set before the position because the position is in world space: the piece
  // appears at the same spot whichever chunk carries it. With no chunk known it hangs on the
  // holder.
  piece->transform().SetParent(chunk ? &chunk->transform() : &gameObject()->transform(), false);
  piece->transform().SetPosition({x, heighItems, farMaxItems});
  piece->SetActive(true);
  if (auto* item = piece->GetComponent<ItemInformation>()) {
    // Pieces are used again and again, so the state of the last pass is reset before the item is
    // started anew.
    item->ResetItem();
    item->CallStart();
  }
}

void HighItemsController::FixedUpdate() {
  if (Modules::statusGame != StatusGame::play) return;
  const bool flying = Modules::useRocket || Modules::useCable || Modules::useJetBall;
  if (!flying && !Modules::useJumper) {
    // The flag makes the clearing happen once, on the first step after landing, and not on every
    // step on the ground.
    if (!lockAllItem) {
      ResetAllItems();
      lockAllItem = true;
    }
    return;
  }
  // The lock is still set from the ground, which marks the first step of a flight: the moment to
  // replace pieces that went with their chunks.
  if (lockAllItem) FillTrailPools();  // a flight starts
  lockAllItem = false;
  if (listCoins.empty()) return;
  // The index is a visited field and the pool's size can differ from what it was, so it is brought
  // into range before use.
  oldIndexCoins = std::clamp(oldIndexCoins, 0, static_cast<int>(listCoins.size()) - 1);
  SceneObject* last = listCoins[static_cast<size_t>(oldIndexCoins)].Get();
  if (!last) return;

  // A piece counts as out while it shows: one left on a chunk the track has put away is free again.
  if (!last->activeInHierarchy()) {
    // The trail starts.
    Lay(last, indexLane * kLaneWidth);
    totalCoinLane = DrawLaneRun();
    runCoinLane = 1;
    return;
  }
  // Spacing is measured from the last coin, which comes nearer with the track. With 50 and 5, the
  // next coin is laid once the last one is at z 45 or less.
  if (last->transform().position().z > farMaxItems - distance) return;

  int next = -1;
  for (size_t i = 0; i < listCoins.size(); ++i) {
    SceneObject* c = listCoins[i].Get();
    if (c && !c->activeInHierarchy()) {
      next = static_cast<int>(i);
      break;
    }
  }
  if (next < 0) return;  // every trail coin is out: wait
  float x = indexLane * kLaneWidth;
  // One of the two lanes is the middle, 0, as a move goes from the middle to a side or back. The
  // other lane times half a lane width is therefore the midpoint: 2.5 for 0 to 1 and also for 1 to
  // 0.
  if (oldLane != indexLane) {
    // The first coin after a change sits half way between the two lanes.
    x = 2.5f * static_cast<float>(indexLane != 0 ? indexLane : oldLane);
    oldLane = indexLane;
  }
  Lay(listCoins[static_cast<size_t>(next)].Get(), x);
  oldIndexCoins = next;
  ++runCoinLane;

  // With a lower bound of 15 this is 7.5 rounded, coin 8. The shortest run is 15 coins, so every
  // run passes this point, well after the trail has settled in its lane.
  if (runCoinLane == Modules::RoundToInt(rangeChange.x * 0.5))
    if (Modules::useJumper || Random::Range(0, 100) < percentItems) PlacePowerUps();

  // The old lane is kept beside the new one, and that difference tells the next coin to sit half
  // way. It comes after the power-ups, which need the lane of the current run.
  if (runCoinLane >= totalCoinLane) {
    oldLane = indexLane;
    indexLane = indexLane == 0 ? (Random::Range(0, 2) == 0 ? -1 : 1) : 0;
    totalCoinLane = DrawLaneRun();
    runCoinLane = 1;
  }
}

// The trail is fed only in flight or on a trampoline, so no trampoline means flying here. The
// chance for flight kinds is drawn anew for each piece on each call, so two calls in a row can
// give different lists.
std::vector<SceneObject*> HighItemsController::Candidates() const {
  const bool flying = !Modules::useJumper;
  std::vector<SceneObject*> out;
  for (const Ref<SceneObject>& ref : listItems) {
    SceneObject* o = ref.Get();
    auto* item = o ? o->GetComponent<ItemInformation>() : nullptr;
    if (!item || o->activeInHierarchy()) continue;
    if (item->typeItem == TypeItems::hoverbike && !Modules::allowUseHoverbike) continue;  // not in a tunnel
    if (FlightKind(item->typeItem) && (flying || Random::Range(0, 2) == 0)) continue;
    out.push_back(o);
  }
  return out;
}

// Power-ups keep out of the trail's own lane. With the trail in lane 1, a pair goes to lanes -1
// and 0 and a single one to the middle; with the trail in the middle, a single one goes to a
// random side.
void HighItemsController::PlacePowerUps() {
  std::vector<SceneObject*> candidates = Candidates();
  const bool two = Modules::useJumper || Random::Range(0, 2) == 0;
  std::vector<int> lanes;
  if (two) {
    // A pair is all or nothing: with one candidate left, none is laid.
    if (candidates.size() < 2) return;
    for (int lane : {-1, 0, 1})
      if (lane != indexLane) lanes.push_back(lane);
  } else {
    if (candidates.empty()) return;
    lanes.push_back(indexLane != 0 ? 0 : (Random::Range(0, 2) == 0 ? -1 : 1));
  }
  for (int lane : lanes) {
    const int pick = Random::Range(0, static_cast<int>(candidates.size()));
    Lay(candidates[static_cast<size_t>(pick)], lane * kLaneWidth);
    // A laid piece leaves the list, or the second lane could draw it again and pull it out of the
    // first.
    candidates.erase(candidates.begin() + pick);
  }
}

void HighItemsController::PlayEffectCoin(SceneObject* parent) {
  if (!parent) return;
  // Sparkles hang on the coins they reveal and are lost with them, so this pool is topped up on
  // each request.
  MakePool(gameObject(), kReveal, kRevealEffects, listParCoins);
  ParticleSystem* p = FreeEffect(listParCoins);
  if (!p) return;
  p->transform()->SetParent(&parent->transform(), false);
  p->transform()->SetLocalPosition(Vector3::zero());
  p->Play();
}

void HighItemsController::PlayEffectEatCoins(Vector3 point) {
  PlayAt(listParEatCoins, point);
  Modules::PlayAudioClipFree(audioEatCoins, true);
}

void HighItemsController::PlayEffectEatItems(Vector3 point, bool playAudio, TypeItems kind) {
  if (ParticleSystem* p = FreeEffect(listParEatItems)) {
    // A white core bursting into the kind's own colour.
    Color end = ItemKindColor(kind);
    end.a = 0;
    // The pool serves all kinds, so the colour is set again before each burst; otherwise the last
    // kind's tint would stay.
    p->endColor = end;
    p->transform()->SetPosition(point);
    p->Play();
  }
  if (playAudio) Modules::PlayAudioClipFree(audioEatItems, false);
}

void HighItemsController::PlayEffectBoom(Vector3 point) {
  PlayAt(listParBoom, point);
  Modules::PlayAudioClipFree(audioBoom, false);
}

// Pieces are only hidden, not moved back: they stay on their chunk until Lay gives them a new
// parent, or go with it.
void HighItemsController::ResetAllItems() {
  for (auto* list : {&listCoins, &listItems})
    for (const Ref<SceneObject>& ref : *list)
      if (SceneObject* o = ref.Get()) o->SetActive(false);
}

void HighItemsController::Visit(FieldVisitor& v) {
  v("heighItems", heighItems);
  v("farMaxItems", farMaxItems);
  v("rangeChange", rangeChange);
  v("percentItems", percentItems);
  v("lockAllItem", lockAllItem);
  v("oldIndexCoins", oldIndexCoins);
  v("runCoinLane", runCoinLane);
  v("totalCoinLane", totalCoinLane);
  v("indexLane", indexLane);
  v("oldLane", oldLane);
  v("distance", distance);
  v("listCoins", listCoins);
  v("listItems", listItems);
  v("listParCoins", listParCoins);
  v("listParEatCoins", listParEatCoins);
  v("listParEatItems", listParEatItems);
  v("listParBoom", listParBoom);
}
