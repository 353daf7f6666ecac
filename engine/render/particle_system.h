#pragma once
// Particles: soft camera-facing sprites emitted at a rate or in bursts, each living a while, flying
// off at a speed, pulled by gravity and changing colour and size over its life. Runs on scaled game
// time (a pause holds every particle) and draws its own random numbers, so effects never disturb the
// game's random sequence.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/render_device.h"

namespace mz {

enum class ParticleShape {
  kCone,    // out along the object's up axis, spread by shapeAngle
  kSphere,  // out in every direction
};

class ParticleSystem : public Component {
  MZ_COMPONENT(ParticleSystem)

 public:
  ParticleSystem();
  ~ParticleSystem() override;
  void Visit(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  // Emission.
  bool playOnAwake = true;
  bool looping = true;
  float duration = 1;     // seconds of emission per cycle; a one-shot stops emitting after it
  float rateOverTime = 10;  // particles per second while emitting
  int burstCount = 0;     // particles emitted at once at each (re)start of a cycle
  int maxParticles = 400;
  // Each particle.
  Vector2 lifetime{0.8f, 1.2f};     // seconds, drawn between the two
  Vector2 startSpeed{2, 4};         // units per second, drawn between the two
  Vector2 startSize{0.3f, 0.5f};    // units across, drawn between the two
  float endSize = 0.1f;             // size at the end of life, times the start size
  Color startColor = Color::white();
  Color endColor = Color(1, 1, 1, 0);
  float gravity = 0;                // times 9.81 units per second², downwards
  ParticleShape shape = ParticleShape::kCone;
  float shapeAngle = 25;   // cone: degrees off the axis
  float shapeRadius = 0;   // particles start this far from the centre
  bool worldSpace = true;  // false: particles move with the object
  bool additive = false;   // light adds up (sparks, glows) instead of blending (smoke, dust)

  /// Starts emitting (again from the start of a cycle, with its burst).
  void Play();
  /// Stops emitting; living particles finish their lives unless `clear`.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  /// Emits `count` particles now, playing or not.
  void Emit(int count);
  /// Emitting, or particles still alive.
  bool isPlaying() const { return emitting_ || !particles_.empty(); }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// Advances by `dt` seconds (Update does this with the frame time).
  void Simulate(float dt);

  /// Appends the sprites of living particles (four corners each) facing a camera with these axes.
  void AppendSprites(Vector3 cameraRight, Vector3 cameraUp, std::vector<SpriteVertex>& out) const;

  static const std::vector<ParticleSystem*>& All();

 private:
  struct Particle {
    Vector3 position;  // world space, or the object's space when !worldSpace
    Vector3 velocity;
    float age, life, size;
  };
  float Rand01();
  float RandRange(Vector2 r) { return r.x + (r.y - r.x) * Rand01(); }
  void EmitOne();

  std::vector<Particle> particles_;
  bool emitting_ = false;
  float cycleTime_ = 0;
  float emitCarry_ = 0;  // fraction of a particle owed by the rate
  uint64_t rng_;
  int listIndex_ = -1;
};

}  // namespace mz
