#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

namespace {
float Pick(const ParticleRange& r) { return r.max > r.min ? Random::Visual().Range(r.min, r.max) : r.min; }
}  // namespace

void ParticleSystem::OnRendererEnable() {
  if (playOnEnable) pendingPlay_ = true;
}

void ParticleSystem::Play() {
  pendingPlay_ = false;
  playing_ = true;
  ended_ = false;
  elapsed_ = 0;
  emitCarry_ = 0;
  Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
  const Transform& t = transform();
  Vec3 origin = t.position();
  float up = (t.rotation() + 90.f) * kDeg2Rad;
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    float dirAngle;
    if (shape == ParticleShape::Cone) dirAngle = up + Random::Visual().Range(-coneAngle, coneAngle) * kDeg2Rad;
    else dirAngle = Random::Visual().Range(0.f, 360.f) * kDeg2Rad;
    Vec2 dir{std::cos(dirAngle), std::sin(dirAngle)};
    float r = shapeRadius > 0 ? shapeRadius * std::sqrt(Random::Visual().Value()) : 0.f;
    p.pos = origin.xy() + dir * r;
    p.vel = dir * Pick(startSpeed);
    p.life = std::max(0.01f, Pick(startLifetime));
    p.size = Pick(startSize);
    p.rotation = Pick(startRotation);
    p.color = startColor;
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (playing_) {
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
  // One pass ages, moves and drops the particles that lived their life, keeping their order.
  size_t kept = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.life) continue;
    p.vel += gravity * dt;
    p.pos += p.vel * dt;
    if (kept != i) particles_[kept] = p;
    ++kept;
  }
  particles_.resize(kept);
  if (!playing_ && particles_.empty() && !ended_) {
    ended_ = true;
    if (destroyOnEnd) GameObject::Destroy(&gameObject());
  }
}

void ParticleSystem::Update() {
  if (pendingPlay_) Play();
  Simulate(Time::deltaTime());
}

void ParticleSystem::Draw(DrawList& list, const RenderView& view) {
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
