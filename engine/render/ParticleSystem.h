#pragma once
// ParticleSystem: billboard particles emitted in bursts and at a rate, in a cone around a local
// axis of the object (up by default). Plays when its object is activated; steps in Update on
// scaled time with engine::Random, needs no GL, and is drawn from the same state when a renderer runs.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

struct ParticleBurst {
  float time = 0.f;  // seconds into the cycle
  int count = 10;
};

struct Particle {
  Vector3 position;  // world space
  Vector3 velocity;
  float age = 0.f;
  float lifetime = 1.f;
  float size = 1.f;
  Color color;
  float rotation = 0.f;  // degrees, in the view plane
};

class ParticleSystem final : public Component {
 public:
  // Main settings.
  float duration = 1.f;        // length of one emission cycle
  bool loop = false;
  bool playOnAwake = true;     // start when the object is activated
  float startLifetime = 1.f;
  float startLifetimeRandom = 0.f;  // extra lifetime in [0, this)
  float startSpeed = 3.f;
  float startSpeedRandom = 0.f;
  float startSize = 0.2f;
  float startSizeRandom = 0.f;
  Color startColor = Color::white();
  float gravityModifier = 0.f; // times 9.81 down
  float drag = 0.f;            // velocity lost per second (fraction)
  int maxParticles = 500;
  bool worldSpace = true;      // false: particles move with the object
  // Emission.
  float rateOverTime = 0.f;    // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  // Shape: a cone around the object's local axis.
  Vector3 shapeAxis = vec3::up;
  float coneAngle = 25.f;      // half angle in degrees; 0 is a straight jet, 90 a hemisphere
  float shapeRadius = 0.f;     // emission disc radius at the base
  // Over lifetime.
  float sizeOverLifetimeEnd = 1.f;          // size multiplier at the end (linear from 1)
  Color colorOverLifetimeEnd = Color::white();  // multiplies startColor at the end (linear from white)
  float endAlpha = 0.f;        // alpha multiplier at the end of a life (fade out)
  // Drawing.
  SpritePtr sprite;            // null: a soft round dot
  bool additive = false;

  void Play();
  /// Stops emitting; living particles finish their lives unless `clear`.
  void Stop(bool clear = false);
  void Clear();
  /// Advances by `dt` seconds (the Update hook calls this with the frame time).
  void Simulate(float dt);

  bool isPlaying() const { return playing_; }
  /// Playing, or particles still alive.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  /// Colour and size of a particle at its age (over-lifetime settings applied).
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;
  float time() const { return time_; }
  /// Total particles emitted since the last Play.
  int64_t emittedCount() const { return emitted_; }

  /// For a process that draws nothing (headless): particles keep their ages, and so their number
  /// and every emission's random draws in order, but not where they are or how they move.
  static void SetMotionSkipped(bool skipped) { motionSkipped_ = skipped; }
  static bool motionSkipped() { return motionSkipped_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Emit(int count);
  void EmitUnseen(int count);
  void Add(Particle p);
  inline static bool motionSkipped_ = false;
  std::vector<Particle> particles_;
  bool playing_ = false;
  float time_ = 0.f;          // time into the current cycle
  float rateCarry_ = 0.f;
  size_t nextBurst_ = 0;
  int64_t emitted_ = 0;
  Vector3 lastPosition_{0.f};
};

}  // namespace engine
