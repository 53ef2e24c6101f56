#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

namespace {
// Kept steps past this many are applied at once, so that a system never drawn does not hoard them.
constexpr size_t kMaxKeptSteps = 240;
float Pick(RandomStream& random, const ParticleRange& r) { return r.max > r.min ? random.Range(r.min, r.max) : r.min; }
}  // namespace

void ParticleSystem::OnRendererEnable() {
  if (playOnEnable) pendingPlay_ = true;
}

void ParticleSystem::Play() {
  TakeQuietSteps();
  pendingPlay_ = false;
  playing_ = true;
  ended_ = false;
  elapsed_ = 0;
  emitCarry_ = 0;
  Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
  TakeQuietSteps();
  quietLeft_ = 0;
  playing_ = false;
  if (clear) ClearAll();
}

void ParticleSystem::ClearAll() {
  TakeQuietSteps();
  quietLeft_ = 0;
  particles_.clear();
  unmade_.clear();
  unmadeCount_ = 0;
  cohorts_.clear();
  steps_.clear();
  stepsBase_ = stepCount_;
}

// Every particle's numbers in one order, whether it is made now or its draws are only passed
// over: the visual stream moves on by the same draws either way.
template <bool kMake>
float ParticleSystem::DrawParticle(RandomStream& random, const Recipe& rc, Vec2 origin, float up, Particle* out) {
  const float angle = rc.shape == ParticleShape::Cone ? random.Range(-rc.coneAngle, rc.coneAngle) : random.Range(0.f, 360.f);
  const float spread = rc.shapeRadius > 0 ? random.Value() : 0.f;
  const float speed = Pick(random, rc.startSpeed);
  const float life = std::max(0.01f, Pick(random, rc.startLifetime));
  const float size = Pick(random, rc.startSize);
  const float rotation = Pick(random, rc.startRotation);
  if constexpr (kMake) {
    const float dirAngle = rc.shape == ParticleShape::Cone ? up + angle * kDeg2Rad : angle * kDeg2Rad;
    Vec2 dir{std::cos(dirAngle), std::sin(dirAngle)};
    float r = rc.shapeRadius > 0 ? rc.shapeRadius * std::sqrt(spread) : 0.f;
    out->pos = origin + dir * r;
    out->vel = dir * speed;
    out->life = life;
    out->size = size;
    out->rotation = rotation;
    out->color = rc.startColor;
  } else {
    (void)angle, (void)spread, (void)speed, (void)size, (void)rotation, (void)origin, (void)up, (void)out;
  }
  return life;
}

void ParticleSystem::Emit(int count) {
  // A new cohort starts at age 0: the others' ages first, and the quiet count starts over.
  TakeQuietSteps();
  quietLeft_ = 0;
  // The cap counts living particles: those that died in kept steps are dropped first.
  if (!steps_.empty() && Living() + static_cast<size_t>(std::max(count, 0)) > static_cast<size_t>(maxParticles))
    CatchUp();
  if (count <= 0 || static_cast<int>(Living()) >= maxParticles) return;
  if (steps_.capacity() == 0) steps_.reserve(64);  // a burst's whole life, in one allocation
  const Transform& t = transform();
  Vec3 origin = t.position();
  float up = (t.rotation() + 90.f) * kDeg2Rad;
  RandomStream& random = Random::Visual();
  const size_t room = static_cast<size_t>(maxParticles) - Living();
  const size_t n = std::min(static_cast<size_t>(count), room);
  // Only the lives are needed now (they tell when the burst ends); the particles are made from the
  // same draws when first looked at, with the settings and the place they were emitted with.
  Burst& b = unmade_.emplace_back();
  b.stream = random;
  b.recipe = {shape, coneAngle, shapeRadius, startSpeed, startLifetime, startSize, startRotation, startColor};
  b.origin = origin.xy();
  b.up = up;
  b.count = static_cast<uint32_t>(n);
  b.born = stepCount_;
  unmadeCount_ += n;
  float longest = 0;  // every life is at least 0.01
  for (size_t i = 0; i < n; ++i) longest = std::max(longest, DrawParticle<false>(random, b.recipe, b.origin, up, nullptr));
  // The particles made in one step join one cohort, whose longest life is theirs.
  if (n == 0) return;
  if (cohorts_.empty() || cohorts_.back().born != stepCount_) cohorts_.push_back({stepCount_, 0.f, longest});
  else cohorts_.back().longestLife = std::max(cohorts_.back().longestLife, longest);
}

uint32_t ParticleSystem::OpeningDraws() const {
  if (burstCount <= 0 || maxParticles <= 0) return 0;
  // One draw a number DrawParticle takes: the angle always, the rest only over a range.
  auto ranged = [](const ParticleRange& r) { return r.max > r.min ? 1u : 0u; };
  const uint32_t each = 1u + (shapeRadius > 0 ? 1u : 0u) + ranged(startSpeed) + ranged(startLifetime) +
                        ranged(startSize) + ranged(startRotation);
  return static_cast<uint32_t>(std::min(burstCount, maxParticles)) * each;
}

void ParticleSystem::MakeUnmadeNow() {
  // One allocation for all of them rather than a doubling at every few.
  if (const size_t need = particles_.size() + unmadeCount_; need > particles_.capacity())
    particles_.reserve(std::max(need, 2 * particles_.capacity()));
  for (Burst& b : unmade_) {
    RandomStream random = b.stream;
    for (uint32_t i = 0; i < b.count; ++i) {
      Particle& p = particles_.emplace_back();
      DrawParticle<true>(random, b.recipe, b.origin, b.up, &p);
      p.born = b.born;
    }
  }
  unmade_.clear();
  unmadeCount_ = 0;
}

void ParticleSystem::CatchUp() {
  MakeUnmade();
  TakeQuietSteps();
  if (steps_.empty()) return;
  const uint64_t end = stepsBase_ + steps_.size();
  // One pass ages, moves and drops the particles that lived their life, keeping their order.
  size_t kept = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle p = particles_[i];
    bool alive = true;
    for (uint64_t s = std::max(p.born, stepsBase_); s < end; ++s) {
      const StepTaken& step = steps_[static_cast<size_t>(s - stepsBase_)];
      p.age += step.dt;
      if (p.age >= p.life) {
        alive = false;
        break;
      }
      p.vel += step.gravity * step.dt;
      p.pos += p.vel * step.dt;
    }
    if (!alive) continue;
    particles_[kept++] = p;
  }
  particles_.resize(kept);
  steps_.clear();
  stepsBase_ = end;
}

void ParticleSystem::TakeQuietStepsNow() {
  const uint32_t n = owed_;
  owed_ = 0;
  const float dt = quietDt_;
  steps_.insert(steps_.end(), n, StepTaken{dt, quietGravity_});
  for (Cohort& c : cohorts_)
    for (uint32_t i = 0; i < n; ++i) c.age += dt;
  // Playing does not change during counted steps (Play and Stop take them first).
  if (playing_)
    for (uint32_t i = 0; i < n; ++i) elapsed_ += dt;
}

void ParticleSystem::CountQuietSteps(float dt) {
  quietLeft_ = 0;
  if (cohorts_.empty() || (playing_ && emissionRate > 0) || steps_.size() + 1 >= kMaxKeptSteps) return;
  // Each step adds dt to every age as Simulate does; a step is quiet while each sum stays where
  // Simulate keeps going.
  uint32_t left = static_cast<uint32_t>(kMaxKeptSteps - 1 - steps_.size());
  if (playing_) {
    float elapsed = elapsed_;
    uint32_t n = 0;
    while (n < left && !((elapsed += dt) >= duration)) ++n;
    left = n;
  }
  for (const Cohort& c : cohorts_) {
    float age = c.age;
    uint32_t n = 0;
    while (n < left && (age += dt) < c.longestLife) ++n;
    left = n;
  }
  quietLeft_ = left;
  quietDt_ = dt;
  quietGravity_ = gravity;
  quietDuration_ = duration;
}

void ParticleSystem::Simulate(float dt) {
  TakeQuietSteps();
  quietLeft_ = 0;
  if (playing_) Emitting(dt);
  if (!cohorts_.empty()) {
    steps_.push_back({dt, gravity});
    size_t kept = 0;
    for (Cohort& c : cohorts_) {
      c.age += dt;
      if (c.age < c.longestLife) cohorts_[kept++] = c;
    }
    cohorts_.resize(kept);
  }
  ++stepCount_;
  if (cohorts_.empty()) {
    ClearAll();
    if (!playing_ && !ended_) End();
  } else if (steps_.size() >= kMaxKeptSteps) {
    CatchUp();
  }
}

void ParticleSystem::Emitting(float dt) {
  elapsed_ += dt;
  if (emissionRate > 0 && elapsed_ <= duration) {
    emitCarry_ += emissionRate * dt;
    int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    Emit(n);
  }
  if (elapsed_ >= duration) {
    if (loop) {
      elapsed_ -= duration;
      Emit(burstCount);
    } else {
      playing_ = false;
    }
  }
}

void ParticleSystem::End() {
  ended_ = true;
  if (destroyOnEnd) GameObject::Destroy(&gameObject());
}

void ParticleSystem::Update() {
  // A quiet step is only counted. A frame of another length, a new gravity, emission at a rate or
  // an emission time changed meanwhile go the full way.
  if (quietLeft_ > 0 && !pendingPlay_) [[likely]] {
    auto same = [](float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); };
    if (same(Runtime::Get().deltaTime, quietDt_) && same(gravity.x, quietGravity_.x) &&
        same(gravity.y, quietGravity_.y) && (!playing_ || (emissionRate <= 0 && same(duration, quietDuration_)))) {
      --quietLeft_;
      ++owed_;
      ++stepCount_;
      return;
    }
  }
  // Done and empty (a pooled burst between uses), a step would only count itself: nothing reads
  // the count until the next particle is made, and then only against itself.
  if (!pendingPlay_ && !playing_ && ended_ && cohorts_.empty()) return;
  FullStep();
}

void ParticleSystem::FullStep() {
  if (pendingPlay_) Play();
  const float dt = Runtime::Get().deltaTime;
  Simulate(dt);
  CountQuietSteps(dt);
}

void ParticleSystem::Draw(DrawList& list, const RenderView& view) {
  CatchUp();
  if (particles_.empty()) return;
  const Sprite* tex = sprite.empty() ? SpriteLibrary::Get().SoftDot() : SpriteLibrary::Get().Find(sprite);
  DrawCommand& c = list.BeginMesh(tex, Color::White());
  size_t cmd = list.commands.size() - 1;
  (void)c;
  bool sized = !sizeOverLifetime.empty();
  for (const Particle& p : particles_) {
    float u = p.age / p.life;
    float half = p.size * (sized ? sizeOverLifetime.Evaluate(u) : 1.f) * 0.5f * view.pixelsPerUnit;
    if (half <= 0.01f) continue;
    Color col = p.color * colorOverLifetime.Evaluate(u) * tint;
    Vec2 ctr = view.ToScreen({p.pos.x, p.pos.y, 0});
    float ca = std::cos(p.rotation * kDeg2Rad) * half, sa = std::sin(p.rotation * kDeg2Rad) * half;
    Vec2 ax{ca, sa}, ay{-sa, ca};
    DrawVertex v0{ctr - ax - ay, {0, 1}, col}, v1{ctr + ax - ay, {1, 1}, col};
    DrawVertex v2{ctr + ax + ay, {1, 0}, col}, v3{ctr - ax + ay, {0, 0}, col};
    list.AddTriangle(v0, v1, v2);
    list.AddTriangle(v0, v2, v3);
  }
  list.commands[cmd].items = list.commands[cmd].vertexCount / 6;
}

}  // namespace engine
