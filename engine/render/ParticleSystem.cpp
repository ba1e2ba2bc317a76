#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/platform/Random.h"
#include "engine/platform/Time.h"

namespace engine {

void ParticleSystem::OnEnable() {
  lastPosition_ = transform()->position();
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  // A pooled effect hidden and shown again starts clean.
  playing_ = false;
  particles_.clear();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Play() {
  playing_ = true;
  time_ = 0.f;
  rateCarry_ = 0.f;
  nextBurst_ = 0;
  emitted_ = 0;
  std::stable_sort(bursts.begin(), bursts.end(), [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
  // Bursts at time 0 go out at once, so a burst is visible in the frame its object turns on.
  Simulate(0.f);
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  if (motionSkipped_) {
    EmitUnseen(count);
    return;
  }
  Transform* tr = transform();
  Quaternion rot = tr->rotation();
  Vector3 axis = glm::length(shapeAxis) > 1e-6f ? glm::normalize(shapeAxis) : vec3::up;
  // Any two directions perpendicular to the axis, for the cone and the base disc.
  Vector3 side = std::fabs(axis.y) < 0.99f ? glm::normalize(glm::cross(axis, vec3::up)) : vec3::right;
  Vector3 side2 = glm::cross(axis, side);
  Vector3 origin = worldSpace ? tr->position() : Vector3{0.f};
  for (int k = 0; k < count && static_cast<int>(particles_.size()) < maxParticles; ++k) {
    float az = Random::Range(0.f, 6.2831853f);
    float cosMax = std::cos(glm::radians(mathf::Clamp(coneAngle, 0.f, 180.f)));
    float cz = Random::Range(cosMax, 1.f);  // uniform over the cone's cap
    float sz = std::sqrt(std::max(0.f, 1.f - cz * cz));
    Vector3 dirLocal = axis * cz + (side * std::cos(az) + side2 * std::sin(az)) * sz;
    float rr = shapeRadius > 0.f ? shapeRadius * std::sqrt(Random::value()) : 0.f;
    float ra = Random::Range(0.f, 6.2831853f);
    Vector3 offLocal = (side * std::cos(ra) + side2 * std::sin(ra)) * rr;
    Particle p;
    p.position = origin + (worldSpace ? rot * offLocal : offLocal);
    float speed = startSpeed + (startSpeedRandom > 0.f ? Random::Range(0.f, startSpeedRandom) : 0.f);
    p.velocity = (worldSpace ? rot * dirLocal : dirLocal) * speed;
    Add(p);
  }
}

// The last draws of an emitted particle, shared by both kinds of emission.
void ParticleSystem::Add(Particle p) {
  p.lifetime = startLifetime + (startLifetimeRandom > 0.f ? Random::Range(0.f, startLifetimeRandom) : 0.f);
  if (p.lifetime <= 0.f) p.lifetime = 1e-3f;
  p.size = startSize + (startSizeRandom > 0.f ? Random::Range(0.f, startSizeRandom) : 0.f);
  p.color = startColor;
  p.rotation = Random::Range(0.f, 360.f);
  particles_.push_back(p);
  ++emitted_;
}

// The same draws as Emit, in the same order, so the shared stream reads the same afterwards; the
// particle keeps all but where it starts and how it moves.
void ParticleSystem::EmitUnseen(int count) {
  const float cosMax = std::cos(glm::radians(mathf::Clamp(coneAngle, 0.f, 180.f)));
  for (int k = 0; k < count && static_cast<int>(particles_.size()) < maxParticles; ++k) {
    Random::Range(0.f, 6.2831853f);
    Random::Range(cosMax, 1.f);
    if (shapeRadius > 0.f) Random::value();
    Random::Range(0.f, 6.2831853f);
    if (startSpeedRandom > 0.f) Random::Range(0.f, startSpeedRandom);
    Add(Particle{});
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0.f) dt = 0.f;
  // Age and move the living ones first, so that new particles start at age 0 this frame.
  const Vector3 gravity{0.f, -9.81f * gravityModifier, 0.f};
  size_t w = 0;
  for (size_t r = 0; r < particles_.size(); ++r) {
    Particle& p = particles_[r];  // in place: most live on, and only the dead leave gaps
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    if (!motionSkipped_) {
      p.velocity += gravity * dt;
      if (drag > 0.f) p.velocity *= std::max(0.f, 1.f - drag * dt);
      p.position += p.velocity * dt;
    }
    if (w != r) particles_[w] = p;
    ++w;
  }
  particles_.resize(w);
  if (!playing_) return;

  float before = time_;
  time_ += dt;
  for (; nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_; ++nextBurst_) Emit(bursts[nextBurst_].count);
  if (rateOverTime > 0.f) {
    float span = std::min(time_, duration) - std::min(before, duration);
    rateCarry_ += span * rateOverTime;
    int n = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(n);
    Emit(n);
  }
  if (time_ >= duration) {
    if (loop && duration > 0.f) {
      time_ = std::fmod(time_, duration);
      nextBurst_ = 0;
      // Bursts of the new cycle that the overshoot already passed.
      for (; nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_; ++nextBurst_) Emit(bursts[nextBurst_].count);
    } else {
      playing_ = false;
    }
  }
}

}  // namespace engine

namespace engine {

Color ParticleSystem::ColorOf(const Particle& p) const {
  float t = mathf::Clamp01(p.age / p.lifetime);
  Color end = colorOverLifetimeEnd;
  return {p.color.r * mathf::Lerp(1.f, end.r, t), p.color.g * mathf::Lerp(1.f, end.g, t),
          p.color.b * mathf::Lerp(1.f, end.b, t), p.color.a * mathf::Lerp(1.f, end.a, t) * mathf::Lerp(1.f, endAlpha, t)};
}

float ParticleSystem::SizeOf(const Particle& p) const {
  return p.size * mathf::Lerp(1.f, sizeOverLifetimeEnd, p.age / p.lifetime);
}

}  // namespace engine
