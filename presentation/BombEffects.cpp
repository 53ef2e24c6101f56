/*
 * Turns a blast kind into effect objects at world positions: rockets laid along the blast's lines,
 * a particle burst, or a longer effect that holds the board. Copies come from the pool, and an
 * EffectClip times the rockets and big bombs that have no Animator. The big bomb and the double
 * rainbow raise AnimCount before making anything and note the epoch, because the matching release
 * comes later, from a clip callback or from the template itself. For these two a missing template
 * costs the picture but not the release, since HoldingCopy supplies a bare object to carry the
 * clip.
 */
#include "presentation/BombEffects.h"

#include <string>

#include "board/StageManager.h"
#include "engine/anim/Animator.h"
#include "foundation/DynamicObjectPool.h"
#include "foundation/SoundManager.h"
#include "presentation/AnimationManager.h"
#include "presentation/DoubleRainbowPart.h"
#include "presentation/ParticleManager.h"
#include "presentation/EffectClip.h"
#include "presentation/Highlight.h"
#include "presentation/LightningLine.h"
#include "presentation/Moving.h"
#include "presentation/BurstStandIn.h"

namespace presentation {

using blocks::ECombine;
using blocks::EColor;
using blocks::EID;

namespace {

// Set to zero by both ShowBomb overloads and raised by Rocket once a copy was obtained, so a
// missing template is not counted.
int lastRockets = 0;

// Null when there is no pool or the pool yields nothing, so callers have to test the result or go
// through HoldingCopy.
engine::GameObject* FreshCopy(const std::string& name) {
  auto* pool = foundation::DynamicObjectPool::GetInstance();
  engine::GameObject* obj = pool ? pool->GetObjectForType(name, false) : nullptr;
  // Unseen, its clip still paces it and fires its events, but poses nothing.
  if (obj && !Sight::Seen())
    if (auto* animator = obj->GetComponent<engine::Animator>()) animator->writesPose = false;
  return obj;
}

// Adds the clip when the object lacks one, which lets a bare object from HoldingCopy be timed like
// a template's copy.
EffectClip* ClipOf(engine::GameObject* obj) {
  auto* clip = obj->GetComponent<EffectClip>();
  return clip ? clip : obj->AddComponent<EffectClip>();
}

// An effect that holds the board must let it go even when its template is missing, or the
// board would never unlock: such an effect runs on a bare object of the same name.
engine::GameObject* HoldingCopy(const std::string& name) {
  if (engine::GameObject* obj = FreshCopy(name)) return obj;
  return engine::GameObject::Create(name);
}

// The colour's number picks the template, with NONE drawn as ORANGE. The turn is in degrees: 0
// lies along the row, 90 along the column, 45 and 135 along the diagonals. The trigger goes out as
// a message, "AnimTrigger:NotX" for straight rockets and "AnimTrigger:X" for diagonal ones.
engine::GameObject* Rocket(EColor color, engine::Vec3 at, float turn, const char* trigger) {
  const int c = color == EColor::NONE ? static_cast<int>(EColor::ORANGE) : static_cast<int>(color);
  engine::GameObject* rocket = FreshCopy("RocketH" + std::to_string(c));
  if (!rocket) return nullptr;
  ++lastRockets;
  rocket->transform().SetPosition(at);
  rocket->transform().localRotation = turn;
  rocket->SendMessage(std::string("AnimTrigger:") + trigger);
  // A rocket with its clip leaves by the clip's own event.
  if (!rocket->GetComponent<engine::Animator>()) ClipOf(rocket)->Play(BombEffects::kRocketClip);
  return rocket;
}

void ReleaseAnim(int epoch) { AnimationManager::ReleaseAnim(epoch); }

}  // namespace

int BombEffects::LastRocketCount() { return lastRockets; }

engine::GameObject* BombEffects::ShowParticleAt(const char* templateName, engine::Vec3 position) {
  engine::GameObject* obj = BurstStandIn::FromPool(templateName, false);
  if (!obj) return nullptr;
  obj->transform().SetPosition(position);
  ClipOf(obj)->Play(kParticleClip);
  return obj;
}

void BombEffects::ShowBomb(EID id, EColor color, engine::Vec3 cell) {
  lastRockets = 0;
  switch (id) {
    case EID::HORIZONTAL: Rocket(color, cell, 0.f, "NotX"); break;
    case EID::VERTICAL: {
      engine::GameObject* rocket = Rocket(color, cell, 90.f, "NotX");
      // The tutorial's red column rocket shows over its dimming.
      auto* stage = board::StageManager::GetInstance();
      // The lift needs all of these at once: a rocket was made, it is red, the stage reports the
      // tutorial, and the copy carries a Highlight. Otherwise the rocket keeps its usual depth.
      if (rocket && color == EColor::RED && stage && stage->TutorialCheck())
        if (auto* lift = rocket->GetComponent<Highlight>()) {
          lift->Init();
          lift->SetHighlight(true);
        }
      break;
    }
    case EID::X:
      Rocket(color, cell, 45.f, "X");
      Rocket(color, cell, 135.f, "X");
      break;
    case EID::RHOMBUS:
      // The table's own burst when it has one (unseen, a stand-in: nothing comes back).
      if (auto* pm = ParticleManager::GetInstance(); pm && pm->FindParticle(id, color, 0)) pm->ShowParticle(id, color, 0, cell);
      else ShowParticleAt("Particle_Rhombus", cell);
      break;
    default: break;
  }
}

void BombEffects::ShowBomb(ECombine combine, EColor color, engine::Vec3 cell, engine::Vec2 size,
                           const std::vector<engine::Vec3>& pairCells) {
  lastRockets = 0;
  if (color == EColor::NONE) color = EColor::ORANGE;
  // Centres one cell away for the side rockets of the big pairings. With the cell at (2, 3) and a
  // size of (0.5, 0.6), up is (2, 3.6) and left is (1.5, 3).
  const engine::Vec3 up = cell + engine::Vec3{0, size.y, 0}, down = cell - engine::Vec3{0, size.y, 0};
  const engine::Vec3 right = cell + engine::Vec3{size.x, 0, 0}, left = cell - engine::Vec3{size.x, 0, 0};
  switch (combine) {
    case ECombine::CROSS:
      Rocket(color, cell, 90.f, "NotX");
      Rocket(color, cell, 0.f, "NotX");
      break;
    case ECombine::ASTERISK:
    // Both pairings draw the same four lines, at 0, 45, 90 and 135 degrees.
    case ECombine::X_X:
      Rocket(color, cell, 90.f, "NotX");
      Rocket(color, cell, 0.f, "NotX");
      Rocket(color, cell, 45.f, "X");
      Rocket(color, cell, 135.f, "X");
      break;
    // Three rows and three columns make six rockets. The copies above and below lie along rows and
    // those to the sides along columns; swapping the turns would stack them on the middle lines.
    case ECombine::BIG_CROSS:
      Rocket(color, cell, 90.f, "NotX");
      Rocket(color, cell, 0.f, "NotX");
      Rocket(color, up, 0.f, "NotX");
      Rocket(color, down, 0.f, "NotX");
      Rocket(color, right, 90.f, "NotX");
      Rocket(color, left, 90.f, "NotX");
      break;
    case ECombine::BIG_X:
      // Five centres with two diagonals each give ten rockets.
      for (engine::Vec3 at : {cell, up, down, right, left}) {
        Rocket(color, at, 45.f, "X");
        Rocket(color, at, 135.f, "X");
      }
      break;
    case ECombine::BIG_RHOMBUS: {
      // Raised here, before the bomb exists, so the caller must not raise it as well. The epoch is
      // read now because the release runs later: if Clear comes in between, the old epoch no
      // longer matches and a newer effect's count stays untouched.
      ++AnimationManager::AnimCount;
      const int epoch = AnimationManager::Epoch();
      engine::GameObject* bomb = HoldingCopy("Bomb_Bomb");
      bomb->transform().SetPosition(cell);
      // The template's clip pops the bomb and lets the board go (BigBombPop, EndAnim); a bare
      // stand-in keeps the same timing.
      if (!bomb->GetComponent<engine::Animator>())
        ClipOf(bomb)->Play(kBigBombClip, kBigBombClip, [cell, epoch] {
          ShowParticleAt("BigBombParticle", cell);
          ReleaseAnim(epoch);
        });
      if (auto* sm = foundation::SoundManager::GetInstance()) sm->Play(sm->BombDoubleCircle, 0.5f);
      break;
    }
    case ECombine::RAINBOW_RAINBOW: {
      ++AnimationManager::AnimCount;
      const int epoch = AnimationManager::Epoch();
      // With fewer than two swapped cells both halves start on the blast's own cell, so indexes 0
      // and 1 are valid below and the meeting point is that cell.
      std::vector<engine::Vec3> cells = pairCells.size() >= 2 ? pairCells : std::vector<engine::Vec3>{cell, cell};
      // Halves of the template fly, strike and release by themselves; the first one leads.
      engine::GameObject* first = FreshCopy("DoubleRainbowPart");
      DoubleRainbowPart* a = first ? first->GetComponent<DoubleRainbowPart>() : nullptr;
      // The second half is fetched only once the first has proved to carry the part component,
      // since one half alone cannot run the flight.
      engine::GameObject* second = a ? FreshCopy("DoubleRainbowPart") : nullptr;
      DoubleRainbowPart* b = second ? second->GetComponent<DoubleRainbowPart>() : nullptr;
      if (a && b) {
        first->transform().SetPosition(cells[0]);
        second->transform().SetPosition(cells[1]);
        // Roles and partners are set on both halves before either Init runs, so neither starts
        // with its partner missing.
        a->isMaster = true;
        b->isMaster = false;
        a->differentPart = b;
        b->differentPart = a;
        a->Init();
        b->Init();
        break;
      }
      // Copies without the part component cannot release the board themselves. They are discarded,
      // and two clip-timed halves take over under the count already raised.
      for (engine::GameObject* stray : {first, second})
        if (stray) engine::GameObject::Destroy(stray);
      for (size_t i = 0; i < 2; ++i) {
        engine::GameObject* part = HoldingCopy("DoubleRainbowPart");
        part->transform().SetPosition(cells[i]);
        // Only the leading half lets the board go; the two meet halfway.
        const engine::Vec3 meet = (cells[0] + cells[1]) * 0.5f;
        if (i == 0) {
          if (auto* sm = foundation::SoundManager::GetInstance()) {
            sm->Play(sm->BombDoubleRainbow, 0.5f);
            sm->Play(sm->DoubleRainbowReady, 0.5f);
          }
          // The leading clip lasts 1.6 + 0.5 = 2.1 seconds, and its callback at 1.6 shows the
          // burst and releases the board while the halves linger. The other half gets no callback,
          // because AnimCount was raised once and must be lowered once.
          ClipOf(part)->Play(kDoubleRainbowFlight + kDoubleRainbowLinger, kDoubleRainbowFlight, [meet, epoch] {
            ShowParticleAt("Particle_DoubleRainbow", meet);
            ReleaseAnim(epoch);
          });
        } else {
          ClipOf(part)->Play(kDoubleRainbowFlight + kDoubleRainbowLinger);
        }
      }
      break;
    }
    default: break;
  }
}

// The names must match the strings fetched by name, or the pool finds no template. These prefabs
// carry neither an Animator nor a DoubleRainbowPart component, so effects built from them take the
// clip-timed branches above.
std::vector<engine::PrefabRef> BombEffects::EffectPrefabs() {
  std::vector<engine::PrefabRef> out;
  auto clip = [](std::string name) {
    return engine::MakePrefab(std::move(name), [](engine::GameObject& g) { g.AddComponent<EffectClip>(); });
  };
  // Gives RocketH0 to RocketH5; Rocket builds the same names from the colour's number.
  for (int c = 0; c < 6; ++c) out.push_back(clip("RocketH" + std::to_string(c)));
  for (const char* name : {"Bomb_Bomb", "DoubleRainbowPart", "BigBombParticle", "Particle_DoubleRainbow",
                           "Particle_Rhombus", "Particle_ChangeItem", "RainbowAnim"})
    out.push_back(clip(name));
  out.push_back(engine::MakePrefab("Rainbow_LineRenderer_GQ", [](engine::GameObject& g) {
    g.AddComponent<LightningLine>();
  }));
  out.push_back(engine::MakePrefab("RemainMoveParticle", [](engine::GameObject& g) { g.AddComponent<Moving>(); }));
  return out;
}

}  // namespace presentation
