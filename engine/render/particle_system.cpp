/*
 * Emits, ages and moves particles on the CPU and turns the living into camera-facing quads. Play
 * opens a cycle with its burst; Update then hands frame time to Simulate, which moves the living
 * before it emits, so new particles first move on the next step. Emission, gravity and drawing
 * each consult worldSpace to know which space the stored positions are in, so changing it while
 * particles live reinterprets them. Enabled systems also share a registry, in which each knows its
 * own index.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/process_static.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace mz {
namespace {

std::vector<ParticleSystem*>& Registry() {
  return ProcessStatic<std::vector<ParticleSystem*>>::Get();  // outlives every particle system
}

uint64_t gSeed = 0x9e3779b97f4a7c15ull;

}  // namespace

// Advancing the shared seed gives each system a different starting state, repeatable for the same
// order of construction.
ParticleSystem::ParticleSystem() : rng_(gSeed += 0x9e3779b97f4a7c15ull) {}

ParticleSystem::~ParticleSystem() {
  // The registry holds raw pointers, so a system still listed must take itself out before it goes.
  if (listIndex_ >= 0) OnDisable();
}

void ParticleSystem::Visit(FieldVisitor& v) {
  v("playOnAwake", playOnAwake);
  v("looping", looping);
  v("duration", duration);
  v("rateOverTime", rateOverTime);
  v("burstCount", burstCount);
  v("maxParticles", maxParticles);
  v("lifetime", lifetime);
  v("startSpeed", startSpeed);
  v("startSize", startSize);
  v("endSize", endSize);
  v("startColor", startColor);
  v("endColor", endColor);
  v("gravity", gravity);
  v("shape", shape);
  v("shapeAngle", shapeAngle);
  v("shapeRadius", shapeRadius);
  v("worldSpace", worldSpace);
  v("additive", additive);
}

void ParticleSystem::OnEnable() {
  if (listIndex_ >= 0) return;
  auto& list = Registry();
  listIndex_ = static_cast<int>(list.size());
  list.push_back(this);
}

void ParticleSystem::OnDisable() {
  if (listIndex_ < 0) return;
  auto& list = Registry();
  ParticleSystem* last = list.back();
  // The last entry fills the gap, so removal needs no search but changes the order. When this
  // system is itself the last, the index written below is its own, which is why -1 is set at the
  // end.
  list[static_cast<size_t>(listIndex_)] = last;
  last->listIndex_ = listIndex_;
  list.pop_back();
  listIndex_ = -1;
}

const std::vector<ParticleSystem*>& ParticleSystem::All() { return Registry(); }

void ParticleSystem::Start() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime); }

float ParticleSystem::Rand01() {
  // xorshift64*: quick, and ours alone.
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  // The shift keeps the top 24 bits, which a float holds exactly, so the result can be 0 but never
  // reaches 1.
  return static_cast<float>((rng_ * 0x2545f4914f6cdd1dull) >> 40) / static_cast<float>(1 << 24);
}

void ParticleSystem::Play() {
  emitting_ = true;
  cycleTime_ = 0;
  emitCarry_ = 0;
  Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  // At the cap a particle is dropped, not owed for later; a negative cap counts as 0.
  if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles)) return;
  Vector3 dir;
  if (shape == ParticleShape::kSphere) {
    float z = Rand01() * 2 - 1, a = Rand01() * 2 * mathf::kPi, r = std::sqrt(std::max(0.0f, 1 - z * z));
    dir = {r * std::cos(a), z, r * std::sin(a)};
  } else {
    float spread = std::clamp(shapeAngle, 0.0f, 180.0f) * mathf::kDeg2Rad;
    // Drawing the cosine evenly, not the angle, spreads directions evenly over the cap instead of
    // crowding the axis. At 25 degrees it runs from about 0.906 to 1.
    float cosT = 1 - Rand01() * (1 - std::cos(spread)), sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
    float a = Rand01() * 2 * mathf::kPi;
    dir = {sinT * std::cos(a), cosT, sinT * std::sin(a)};
  }
  Particle p;
  p.position = dir * shapeRadius;
  p.velocity = dir * RandRange(startSpeed);
  p.age = 0;
  // The floor keeps life above zero, as AppendSprites divides by it.
  p.life = std::max(0.01f, RandRange(lifetime));
  p.size = RandRange(startSize);
  if (worldSpace && gameObject()) {
    const Matrix4& m = transform()->localToWorldMatrix();
    p.position = m.MultiplyPoint(p.position);
    // Velocity takes only the rotation, so the object's scale does not alter the speed.
    p.velocity = transform()->rotation() * p.velocity;
  }
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  // Age and move the living; the dead swap out (order does not matter for soft sprites).
  Vector3 g(0, -9.81f * gravity, 0);
  // Velocities are in object space here, so gravity is turned into it to keep pulling down in the
  // world.
  if (!worldSpace && gameObject()) g = transform()->rotation().Inverse() * g;
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.life) {
      // `i` stays put so that the particle moved into this slot is aged in this step too.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += g * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  if (!emitting_) return;
  // Without a floor, a zero duration would make steps of zero length and the loop below would not
  // end.
  float cycle = std::max(0.01f, duration);
  float remaining = dt;
  while (remaining > 0 && emitting_) {
    // Steps stop at the cycle's end so the burst falls between them: 0.9 into a 1 second cycle, a
    // dt of 0.25 splits into 0.1 and 0.15.
    float step = std::min(remaining, cycle - cycleTime_);
    emitCarry_ += std::max(0.0f, rateOverTime) * step;
    // The fraction carries over: at 10 per second and 0.016 s steps, the seventh step reaches
    // 1.12, emits 1 and keeps 0.12.
    int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    Emit(n);
    cycleTime_ += step;
    remaining -= step;
    // The tolerance closes a cycle whose summed steps fall just short through rounding.
    if (cycleTime_ >= cycle - 1e-6f) {
      if (looping) {
        cycleTime_ = 0;
        Emit(burstCount);
      } else {
        emitting_ = false;
      }
    }
  }
}

void ParticleSystem::AppendSprites(Vector3 right, Vector3 up, std::vector<SpriteVertex>& out) const {
  if (particles_.empty()) return;
  const Matrix4* local = (!worldSpace && gameObject()) ? &transform()->localToWorldMatrix() : nullptr;
  out.reserve(out.size() + particles_.size() * 4);
  for (const Particle& p : particles_) {
    float t = p.age / p.life;
    // endSize scales the start size: size 0.4 with endSize 0.1 is 0.22 across at half life, so
    // `half` is 0.11.
    float half = 0.5f * p.size * mathf::Lerp(1.0f, endSize, t);
    uint32_t c = PackColor(Color::Lerp(startColor, endColor, t));
    // Only the centre goes through the object's matrix; the corners use the camera axes, so
    // sprites keep facing the camera at their own size.
    Vector3 center = local ? local->MultiplyPoint(p.position) : p.position;
    Vector3 r = right * half, u = up * half;
    out.push_back({center - r - u, {0, 0}, c});
    out.push_back({center + r - u, {1, 0}, c});
    out.push_back({center + r + u, {1, 1}, c});
    out.push_back({center - r + u, {0, 1}, c});
  }
}

}  // namespace mz
