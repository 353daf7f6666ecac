#include "game/objects/high_items_controller.h"

#include <vector>

#include "engine/audio/sound_effects.h"
#include "engine/core/scene.h"
#include "engine/render/particle_system.h"
#include "game/state/loading_job.h"
#include "game/state/modules.h"

using namespace mz;

namespace {

// Pool sizes: a row of coins taken at top speed keeps about six bursts alive at once.
constexpr int kRevealEffects = 6;
constexpr int kCoinEffects = 8;
constexpr int kItemEffects = 4;
constexpr int kBoomEffects = 3;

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
  std::erase_if(out, [](const Ref<SceneObject>& r) { return !r.Get(); });
  Scene* scene = holder->scene();
  while (static_cast<int>(out.size()) < n) {
    SceneObject* o = scene->CreateObject(b.name, &holder->transform());
    auto* p = o->AddComponent<ParticleSystem>();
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
    end.a = 0;
    p->endColor = end;
    p->gravity = b.gravity;
    p->shape = ParticleShape::kSphere;
    p->additive = true;
    out.emplace_back(o);
  }
}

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

}  // namespace

HighItemsController* HighItemsController::Find() {
  SceneObject* holder = Modules::poolOthers.Get();
  return holder ? holder->GetComponent<HighItemsController>() : nullptr;
}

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
  if (!audioBoom) audioBoom = std::const_pointer_cast<AudioClip>(SoundEffectClip(SoundEffect::kCrash));
}

void HighItemsController::PlayEffectCoin(SceneObject* parent) {
  if (!parent) return;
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

void HighItemsController::PlayEffectEatItems(Vector3 point, bool playAudio) {
  PlayAt(listParEatItems, point);
  if (playAudio) Modules::PlayAudioClipFree(audioEatItems, false);
}

void HighItemsController::PlayEffectBoom(Vector3 point) {
  PlayAt(listParBoom, point);
  Modules::PlayAudioClipFree(audioBoom, false);
}

void HighItemsController::ResetAllItems() {
  for (auto* list : {&listCoins, &listItems})
    for (const Ref<SceneObject>& ref : *list)
      if (SceneObject* o = ref.Get()) o->SetActive(false);
}

void HighItemsController::Visit(FieldVisitor& v) {
  v("listCoins", listCoins);
  v("listItems", listItems);
  v("listParCoins", listParCoins);
  v("listParEatCoins", listParEatCoins);
  v("listParEatItems", listParEatItems);
  v("listParBoom", listParBoom);
}
