// Simple particle emitters for the board's bursts and sparkles: a burst when it starts, a steady
// rate while it plays, particles with a random lifetime, speed and size that fall with gravity
// and change colour and size over their life. Particles live in world space, so a burst stays
// where it went off when its object moves. Only the visual random stream is drawn from, so no
// rule's numbers change; the camera's shake draws from the same stream, though, and it moves the
// board the pieces fall on, so how many numbers a burst draws, and when, is part of the play.
// Playing on enable waits for the first frame, so that the fields set right after AddComponent
// are the ones the burst uses. With `destroyOnEnd` the object removes itself once done.
// Nobody sees a particle until it is drawn. A burst draws its particles' numbers from the visual
// stream when emitted and makes the particles from the same numbers when first looked at; the
// steps are kept and the particles moved through them, one by one as they would have been, when
// next drawn or counted. Each frame only the ages of the particles made together are kept up,
// which is all that tells when the last one is gone, and even those wait through the frames that
// cannot end anything: while the frames keep one length, the steps until the next cohort dies or
// the emission time is over are counted out once, and the ages added up only when next needed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ParticleShape { Circle, Cone };

struct ParticleRange {
  float min = 1, max = 1;
};

class ParticleSystem : public Renderer {
 public:
  bool playOnEnable = true;
  bool loop = false;
  float duration = 1.f;        // seconds of emission
  int burstCount = 10;         // particles at the start of each cycle
  float emissionRate = 0;      // particles per second while emitting
  int maxParticles = 500;
  ParticleRange startLifetime{0.5f, 1.f};
  ParticleRange startSpeed{1.f, 2.f};    // world units per second
  ParticleRange startSize{0.2f, 0.3f};   // world units
  ParticleRange startRotation{0, 0};     // degrees
  Color startColor = Color::White();
  Gradient colorOverLifetime;            // multiplies the start colour
  Curve sizeOverLifetime;                // multiplies the start size; empty: constant
  Vec2 gravity{0, 0};                    // world units per second squared
  ParticleShape shape = ParticleShape::Circle;
  float shapeRadius = 0;                 // emission from inside this radius
  float coneAngle = 25;                  // half angle around the object's up, degrees
  std::string sprite;                    // empty: a soft dot
  bool destroyOnEnd = false;

  void Play();
  void Stop(bool clear = false);
  void Clear() { ClearAll(); }
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool isAlive() const { return playing_ || !cohorts_.empty(); }
  int particleCount() {
    CatchUp();
    return static_cast<int>(particles_.size());
  }
  // Advances the system by dt seconds (Update does it with the frame time).
  void Simulate(float dt);
  // How many numbers a first Play from empty takes from the visual stream (its opening burst),
  // as the system is set now.
  uint32_t OpeningDraws() const;

  Color tint = Color::White();
  Color GetColor() const override { return tint; }
  void SetColor(Color c) override { tint = c; }
  void Draw(DrawList& list, const RenderView& view) override;
  const char* kind() const override { return "particle"; }
  bool WantsUpdate() const override { return true; }
  void Update() override;
  void OnRendererEnable() override;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<ParticleSystem>(*this); }

 private:
  struct Particle {
    Vec2 pos, vel;
    float age = 0, life = 1, size = 1, rotation = 0;
    Color color;
    uint64_t born = 0;  // the first step it goes through
  };
  // The particles made in one step: they age alike, so one age tells when the longest-lived goes.
  struct Cohort {
    uint64_t born = 0;
    float age = 0;
    float longestLife = 0;
  };
  struct StepTaken {
    float dt;
    Vec2 gravity;
  };
  // What a particle is made from, as the system was set when it was emitted.
  struct Recipe {
    ParticleShape shape;
    float coneAngle, shapeRadius;
    ParticleRange startSpeed, startLifetime, startSize, startRotation;
    Color startColor;
  };
  // Particles emitted together and not made yet: the visual stream as they found it.
  struct Burst {
    RandomStream stream;
    Recipe recipe;
    Vec2 origin;
    float up = 0;
    uint32_t count = 0;
    uint64_t born = 0;
  };
  template <bool kMake>
  static float DrawParticle(RandomStream& random, const Recipe& rc, Vec2 origin, float up, Particle* out);
  size_t Living() const { return particles_.size() + unmadeCount_; }
  // Makes the emitted particles not made yet, after those made before them.
  void MakeUnmade() {
    if (unmadeCount_ > 0) MakeUnmadeNow();
  }
  [[gnu::noinline]] void MakeUnmadeNow();
  // Moves every particle through the steps kept since the last catch-up, dropping those whose
  // life ends on the way, exactly as stepping them each frame would have.
  [[gnu::noinline]] void CatchUp();
  void ClearAll();
  // Off the per-frame path: emission while playing, and the end of the last particle.
  [[gnu::noinline]] void Emitting(float dt);
  // The quiet steps only counted so far: kept for the particles, and added to the ages (and the
  // emission time) one step at a time, as Simulate would have.
  void TakeQuietSteps() {
    if (owed_ > 0) [[unlikely]] TakeQuietStepsNow();
  }
  [[gnu::noinline]] void TakeQuietStepsNow();
  // How many coming steps of dt can end nothing: no cohort dies, the emission neither emits nor
  // ends, and the kept steps stay under their cap.
  [[gnu::noinline]] void CountQuietSteps(float dt);
  // A step that is not quiet: a pending play, the simulation, and the quiet steps counted anew.
  [[gnu::noinline]] void FullStep();
  [[gnu::cold]] void End();
  std::vector<Particle> particles_;
  std::vector<Burst> unmade_;  // emitted after every particle in particles_
  size_t unmadeCount_ = 0;
  std::vector<Cohort> cohorts_;
  std::vector<StepTaken> steps_;  // steps from stepsBase_ on, not yet applied to particles_
  uint64_t stepsBase_ = 0;
  uint64_t stepCount_ = 0;
  bool playing_ = false;
  float elapsed_ = 0;
  float emitCarry_ = 0;
  bool ended_ = false;
  bool pendingPlay_ = false;
  // Quiet steps: how many more may be taken at quietDt_ and quietGravity_, and how many were
  // only counted since they were last taken.
  uint32_t quietLeft_ = 0;
  uint32_t owed_ = 0;
  float quietDt_ = 0;
  Vec2 quietGravity_{};
  float quietDuration_ = 0;
};

}  // namespace engine
