/*
 * Keeps three static wait counters with the epoch that guards their release, and forwards effect
 * requests to BombEffects. Clear zeroes the counters and advances the epoch together, and the
 * Release methods all go through Lower, which refuses an epoch from before the last Clear.
 * ShowMarker ties into the same counters: it restarts a marker's clip, or releases the hold itself
 * when the marker is absent.
 */
#include "presentation/AnimationManager.h"

#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "presentation/BombEffects.h"
#include "presentation/CameraShake.h"

namespace presentation {

int AnimationManager::AnimCount = 0;
int AnimationManager::RainbowCount = 0;
int AnimationManager::FactionCount = 0;

namespace {

// Starts at 1 and only grows, so the 0 an AnimEventListener holds before its first OnEnable
// matches no generation.
int epoch = 1;

bool Lower(int& counter, int raisedIn) {
  // A negative raisedIn skips this check. Otherwise, an effect raised in epoch 3 that ends after
  // Clear has moved on to 4 is refused, and a wait raised since then stays in place.
  if (raisedIn >= 0 && raisedIn != epoch) return false;
  // Keeps a surplus release from taking the counter below 0, and the false result tells the caller
  // that nothing was lowered.
  if (counter <= 0) return false;
  --counter;
  return true;
}

}  // namespace

void AnimationManager::Clear() {
  AnimCount = 0;
  RainbowCount = 0;
  FactionCount = 0;
  ++epoch;
}

int AnimationManager::Epoch() { return epoch; }
bool AnimationManager::ReleaseAnim(int raisedIn) { return Lower(AnimCount, raisedIn); }
bool AnimationManager::ReleaseRainbow(int raisedIn) { return Lower(RainbowCount, raisedIn); }
bool AnimationManager::ReleaseFaction(int raisedIn) { return Lower(FactionCount, raisedIn); }

void AnimationManager::ShowBomb(blocks::EID id, blocks::EColor color, engine::Vec3 cell) {
  BombEffects::ShowBomb(id, color, cell);
}

void AnimationManager::ShowBomb(blocks::ECombine combine, blocks::EColor color, engine::Vec3 cell,
                                engine::Vec2 cellSize, const std::vector<engine::Vec3>& pairCells) {
  BombEffects::ShowBomb(combine, color, cell, cellSize, pairCells);
}

void AnimationManager::ShowDoubleRhombus(engine::Vec3 position) { BombEffects::ShowParticleAt("BigBombParticle", position); }

void AnimationManager::ShowDoubleRainbowPop(engine::Vec3 position) {
  BombEffects::ShowParticleAt("Particle_DoubleRainbow", position);
}

void AnimationManager::ShowMarker(engine::Handle<engine::GameObject>& marker, engine::Vec3 cell) {
  engine::GameObject* obj = marker.Get();
  // A scene without the marker has no clip to end the hold: it ends at once.
  if (!obj) {
    ReleaseAnim();
    return;
  }
  // Moved before it is switched on, so the clip starts at the right cell.
  obj->transform().SetPosition(cell);
  // Switched off and on again, so that a marker still showing starts its clip over.
  obj->SetActive(false);
  obj->SetActive(true);
}

void AnimationManager::Update() {
  if (!engine::Input::GetKeyDown('a') && !engine::Input::GetKeyDown('A')) return;
  if (auto* shake = CameraShake::GetInstance()) shake->Shaking(0.4f, 0.2f);
}

AnimationManager* AnimationManager::FindInstance() {
  AnimationManager* found = engine::Runtime::Get().FindObjectOfType<AnimationManager>();
  // The result is stored even when nothing was found, which leaves the handle empty and not
  // pointing at an earlier instance.
  cached_ = engine::Handle<AnimationManager>(found);
  return found;
}

}  // namespace presentation
