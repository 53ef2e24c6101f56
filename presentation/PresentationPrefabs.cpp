/*
 * Builds the templates that the play scene's effects are copied from. Small helpers attach the
 * common parts: a tinted sprite, the animator with its event receivers, lines, or a spark burst.
 * PresentationPrefabs returns the pool's templates, while FillParticleTable gives the particle
 * manager its own table and single bursts, which are not in that list. Templates are found by name
 * in the pool and by id, colour and hit points in the table, so a changed name must also change
 * where it is looked up. Sorting orders are offsets from one base, which keeps the layers of an
 * effect in a fixed relation.
 */
#include "presentation/PresentationPrefabs.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "presentation/AnimEventListener.h"
#include "presentation/AnimMessageBridge.h"
#include "presentation/AnimTint.h"
#include "presentation/AnimationListener.h"
#include "presentation/BombTimer.h"
#include "presentation/DoubleRainbowLightning.h"
#include "presentation/DoubleRainbowPart.h"
#include "presentation/DummyObject.h"
#include "presentation/FadeOut.h"
#include "presentation/Highlight.h"
#include "presentation/LightningLine.h"
#include "presentation/LineRendererManager.h"
#include "presentation/CashItemUseing.h"
#include "presentation/MissionIconView.h"
#include "presentation/MissionItemRooting.h"
#include "presentation/Moving.h"
#include "presentation/ParticleManager.h"
#include "presentation/ParticleUnit.h"
#include "presentation/ScoreMovement.h"
#include "presentation/SpriteMessageTarget.h"
#include "presentation/TextOutline.h"

namespace presentation {

using blocks::EColor;
using engine::GameObject;

namespace {

// Splits 0xRRGGBB into channels from 0 to 1 with full alpha. For example 0xFF9A2A gives red 1.0,
// green 154/255 = 0.60 and blue 42/255 = 0.16.
constexpr engine::Color Hex(uint32_t rgb) {
  return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, 1.f};
}

// Effects draw over the board (pieces go up to 900, highlighted ones to 1900).
constexpr int kEffectOrder = 2000;

// Adds a square sprite of the given size, together with an AnimTint on the same object. The
// returned renderer belongs to g, so callers may adjust it further but must not keep it beyond g's
// life.
engine::SpriteRenderer* Sprite(GameObject& g, const std::string& name, float size, int order,
                               engine::Color tint = engine::Color::White()) {
  auto* r = g.AddComponent<engine::SpriteRenderer>(name);
  r->size = {size, size};
  r->sortingOrder = order;
  r->color = tint;
  g.AddComponent<AnimTint>();
  return r;
}

// Puts the animator and the three components that receive its clip events on one object. Templates
// that play a clip call this after adding their own renderers.
void ClipTargets(GameObject& g, const std::string& controller) {
  g.AddComponent<engine::Animator>(controller);
  g.AddComponent<AnimEventListener>();
  g.AddComponent<AnimationListener>();
  g.AddComponent<AnimMessageBridge>();
}

// The builder captures the colour by value, since the template outlives this call. The number is
// part of both the template's name and its controller's name, so colour 2 uses RocketH2 for both.
engine::PrefabRef Rocket(int color) {
  return engine::MakePrefab("RocketH" + std::to_string(color), [color](GameObject& g) {
    const engine::Color tint = PieceTint(static_cast<EColor>(color));
    auto* lift = g.AddComponent<Highlight>();
    lift->depth = 0;  // the heads keep their effect order, plus the lift
    for (const char* head : {"Head0", "Head1"}) {
      GameObject* h = GameObject::Create(head, &g);
      lift->targetRenderers.emplace_back(Sprite(*h, "ui.particle.spark", 0.7f, kEffectOrder, tint));
      // A short streak behind each head, along the flight.
      auto* streak = h->AddComponent<engine::LineRenderer>();
      // Local coordinates make the streak travel and turn with its head.
      streak->useWorldSpace = false;
      // The fifth character tells the heads apart: Head0 trails toward +x and Head1 toward -x, so
      // the two streaks point in opposite directions. Each narrows from 0.22 to 0.02 and fades to
      // transparent at its far end.
      streak->SetPositions({{0, 0, 0}, {head[4] == '0' ? 0.9f : -0.9f, 0, 0}});
      streak->startWidth = 0.22f;
      streak->endWidth = 0.02f;
      streak->colorGradient = engine::Gradient::TwoColors(tint, {tint.r, tint.g, tint.b, 0});
      streak->sortingOrder = kEffectOrder - 1;
    }
    ClipTargets(g, "RocketH" + std::to_string(color));
  });
}

engine::PrefabRef Stroke() {
  // Kept static because the DoubleRainbowPart builder asks for it on each build; all those parts
  // then share one stroke template.
  static engine::PrefabRef prefab = engine::MakePrefab("DoubleRainbowLine", [](GameObject& g) {
    auto* stroke = g.AddComponent<DoubleRainbowLightning>();
    auto line = [&g](const char* name, float width, engine::Gradient gradient, int order) {
      GameObject* child = GameObject::Create(name, &g);
      auto* l = child->AddComponent<engine::LineRenderer>();
      // Reserves five points without placing them; the positions have to be set on the live copy.
      l->SetPositionCount(5);
      l->startWidth = l->endWidth = width;
      l->colorGradient = std::move(gradient);
      l->sortingOrder = order;
      return l;
    };
    engine::Gradient white;
    // Colour keys pair a colour with a place along the line, alpha keys an alpha with a place.
    // Here the first half is transparent and the second rises to 0.8, so three quarters along the
    // alpha is about 0.4.
    white.SetKeys({{engine::Color::White(), 0}, {engine::Color::White(), 1}}, {{0, 0}, {0, 0.5f}, {0.8f, 1}});
    engine::Gradient colour;
    colour.SetKeys({{PieceTint(EColor::RED), 0}, {PieceTint(EColor::YELLOW), 0.33f}, {PieceTint(EColor::BLUE), 0.66f},
                    {PieceTint(EColor::PURPLE), 1}},
                   {{0, 0}, {0, 0.5f}, {1, 1}});
    // The lines are handed to the stroke component directly. The coloured one is wider and one
    // order lower, so the thin white one shows as a core on top of it.
    stroke->mLineRenderer_Child_ColorLine = line("ColorLine", 0.18f, colour, kEffectOrder + 1);
    stroke->mLineRenderer_Child_WhiteLine = line("WhiteLine", 0.07f, white, kEffectOrder + 2);
  });
  return prefab;
}

// Three nested lines, widest at the bottom and the thin white one on top, each a child object of
// the bolt.
engine::PrefabRef Bolt() {
  return engine::MakePrefab("Rainbow_LineRenderer_GQ", [](GameObject& g) {
    g.AddComponent<LightningLine>();
    auto line = [&g](const char* name, float width, engine::Color c, int order) {
      GameObject* child = GameObject::Create(name, &g);
      auto* l = child->AddComponent<engine::LineRenderer>();
      l->SetPositionCount(5);
      l->startWidth = l->endWidth = width;
      engine::Gradient gr;
      // The colour runs from c through white in the middle and back to c. All five alpha keys are
      // zero, so a fresh bolt is invisible until its gradient is given some alpha.
      gr.SetKeys({{c, 0}, {engine::Color::White(), 0.5f}, {c, 1}},
                 {{0, 0}, {0, 0.25f}, {0, 0.5f}, {0, 0.75f}, {0, 1}});
      l->colorGradient = gr;
      l->sortingOrder = order;
    };
    line("MainLine", 0.3f, Hex(0x9AD8FF), kEffectOrder);
    line("ColorLine", 0.14f, Hex(0xFF7AE0), kEffectOrder + 1);
    line("WhiteLine", 0.06f, engine::Color::White(), kEffectOrder + 2);
  });
}

}  // namespace

engine::Color PieceTint(EColor color) {
  switch (color) {
    case EColor::RED: return Hex(0xFF4A4A);
    case EColor::YELLOW: return Hex(0xFFD83A);
    case EColor::GREEN: return Hex(0x4ADB5A);
    case EColor::BLUE: return Hex(0x3A9BFF);
    case EColor::PURPLE: return Hex(0xB45AFF);
    case EColor::ORANGE: return Hex(0xFF9A2A);
    default: return engine::Color::White();
  }
}

// The size and speed passed in are upper limits: sparks start between 60% and 100% of the size and
// between 50% and 100% of the speed. With size 0.35 and speed 4 that is 0.21 to 0.35 and 2 to 4.
engine::PrefabRef BurstPrefab(const char* name, engine::Color tint, int count, float size, float speed) {
  return engine::MakePrefab(name, [tint, count, size, speed](GameObject& g) {
    auto* ps = g.AddComponent<engine::ParticleSystem>();
    ps->burstCount = count;
    ps->duration = 0.1f;
    ps->startLifetime = {0.3f, 0.6f};
    ps->startSpeed = {speed * 0.5f, speed};
    ps->startSize = {size * 0.6f, size};
    ps->startColor = tint;
    ps->colorOverLifetime = engine::Gradient::TwoColors(engine::Color::White(), {1, 1, 1, 0});
    ps->sizeOverLifetime = engine::Curve::Linear(1.f, 0.3f);
    ps->gravity = {0, -3.f};
    ps->sprite = "ui.particle.spark";
    ps->sortingOrder = kEffectOrder;
    // The emission time of 0.1 plus the longest spark life of 0.6 makes 0.7, so the object goes
    // once its last spark has faded. Lengthen either and this must grow too.
    g.AddComponent<ParticleUnit>()->Timer = 0.7f;
  });
}

// One name serves as both the object's name and its controller. The marker is switched off only
// after it is complete, and the caller keeps the returned pointer to show it later.
GameObject* MakeBoosterMarker(const char* controller, const char* sprite, GameObject* parent) {
  GameObject* g = GameObject::Create(controller, parent);
  Sprite(*g, sprite, 1.1f, kEffectOrder + 10);
  ClipTargets(*g, controller);
  g->SetActive(false);
  return g;
}

namespace {

// The table is searched in order, so the rows for plain pieces and the colour bomb stand before
// the obstacle rows. Those two have a single template per colour, the entry for hit points 0.
ParticleManager::Table MakeParticleTable() {
  using blocks::EID;
  ParticleManager::Table table;
  ParticlePrefab rhombus{"rhombus", EID::RHOMBUS, {}};
  for (int c = 0; c < 6; ++c) {
    const std::string name = "Particle_Rhombus" + std::to_string(c);
    rhombus.particleColors.push_back(
        {static_cast<EColor>(c), {BurstPrefab(name.c_str(), PieceTint(static_cast<EColor>(c)), 24, 0.35f, 4.f)}});
  }
  table.push_back(std::move(rhombus));
  table.push_back(
      {"colour bomb", EID::COLOR_BOMB, {{EColor::NONE, {BurstPrefab("Particle_ColorBomb", engine::Color::White(), 30, 0.4f, 4.f)}}}});
  // Obstacles: one dusty burst for every stage of hit points, whatever the obstacle.
  ParticlePrefab dust{"obstacles", EID::NONE, {}};
  std::vector<engine::PrefabRef> stages;
  // The list index is the hit points, and the burst grows with it: 10 sparks at 0, 12 at 1, up to
  // 20 at 5.
  for (int hp = 0; hp < 6; ++hp) stages.push_back(BurstPrefab("Particle_Obstacle", Hex(0xD8C8A8), 10 + 2 * hp, 0.25f, 2.5f));
  for (int id = static_cast<int>(EID::FISH); id <= 56; ++id) {
    dust.id = static_cast<EID>(id);
    dust.particleColors = {};
    // Every colour value from 0 to 6 gets the same stages, so an obstacle finds its burst whatever
    // colour it carries. The rows share the six templates rather than building new ones.
    for (int c = 0; c <= 6; ++c) dust.particleColors.push_back({static_cast<EColor>(c), stages});
    table.push_back(dust);
  }
  return table;
}

}  // namespace

void FillParticleTable(ParticleManager& manager) {
  // Templates only describe how to build a burst, so one set serves every play of the process
  // (the table alone held about 1,700 template references, copied at each scene start).
  static const auto kTable = std::make_shared<const ParticleManager::Table>(MakeParticleTable());
  // One glowing edge of the outline round the hinted pieces; unturned it lies along a top side.
  static const engine::PrefabRef kHint = engine::MakePrefab("HintParticle", [](GameObject& g) {
    Sprite(g, "ui.hint_edge", 0.9f, kEffectOrder);
  });
  static const engine::PrefabRef kStar = BurstPrefab("StarParticle", Hex(0xFFE066), 16, 0.3f, 3.f);
  static const engine::PrefabRef kIce = BurstPrefab("TimeBombIceBurst", Hex(0xAEE8FF), 24, 0.35f, 4.f);
  static const engine::PrefabRef kLava = BurstPrefab("TimeBombLavaBurst", Hex(0xFF6A2A), 24, 0.35f, 4.f);
  // Only the pointer is copied. The table is const because all managers read the same one.
  manager.particles = kTable;
  manager.hintParticle = kHint;
  manager.scoreStarParticle = kStar;
  manager.activeTimeBombIce = kIce;
  manager.activeTimeBombLava = kLava;
}

// Dress removes pool templates that share a name with one of these before putting this list in
// front, so each name returned here replaces the board's version. A new effect that is to come
// from the pool has to be added here.
std::vector<engine::PrefabRef> PresentationPrefabs() {
  std::vector<engine::PrefabRef> out;
  for (int c = 0; c < 6; ++c) out.push_back(Rocket(c));
  out.push_back(engine::MakePrefab("Bomb_Bomb", [](GameObject& g) {
    Sprite(g, "ui.particle.ring", 1.6f, kEffectOrder, Hex(0xFFB040));
    ClipTargets(g, "Bomb_Bomb");
  }));
  out.push_back(engine::MakePrefab("DoubleRainbowPart", [](GameObject& g) {
    Sprite(g, "block.COLOR_BOMB.NONE.1", 0.9f, kEffectOrder);
    // The half keeps a reference to the stroke template, not a live stroke.
    g.AddComponent<DoubleRainbowPart>()->LineObject = Stroke();
  }));
  out.push_back(engine::MakePrefab("RainbowAnim", [](GameObject& g) {
    // Five orders below the base, so the ring lies under the bolts and the other effects.
    auto* ring = Sprite(g, "ui.particle.ring", 1.3f, kEffectOrder - 5, engine::Color{1, 1, 1, 0.8f});
    ClipTargets(g, "RainbowAnim");
    // Every aura draws with one material, so their scrolls run together.
    static const engine::MaterialRef kAura = std::make_shared<engine::Material>("RainbowAura");
    ring->SetSharedMaterial(kAura);
    // The manager gets the same material object the ring draws with, so a change it makes to that
    // material shows on every aura.
    g.AddComponent<LineRendererManager>()->LightningMat = {kAura};
  }));
  out.push_back(Bolt());
  out.push_back(engine::MakePrefab("ItemUseAnim", [](GameObject& g) {
    Sprite(g, "ui.particle.ring", 2.f, kEffectOrder + 50, engine::Color{1, 1, 0.7f, 0.8f});
    ClipTargets(g, "ItemUseAnim");
    g.AddComponent<CashItemUseing>();
  }));
  for (int c = 0; c < 6; ++c) {
    const std::string name = "Particle_Gleam" + std::to_string(c);
    // The colour number ends the name, as with the rockets, so a caller can form the name from the
    // piece's colour.
    out.push_back(BurstPrefab(name.c_str(), PieceTint(static_cast<EColor>(c)), 12, 0.28f, 3.f));
  }
  out.push_back(BurstPrefab("Particle_GleamMove", Hex(0xFFF2B0), 10, 0.25f, 2.f));
  out.push_back(BurstPrefab("Particle_ChangeItem", Hex(0xFFF2B0), 20, 0.3f, 3.f));
  out.push_back(BurstPrefab("Particle_Rhombus", Hex(0xFFC060), 24, 0.35f, 4.f));
  out.push_back(BurstPrefab("BigBombParticle", Hex(0xFFB040), 60, 0.5f, 7.f));
  out.push_back(BurstPrefab("Particle_DoubleRainbow", engine::Color::White(), 80, 0.5f, 8.f));
  out.push_back(engine::MakePrefab("RemainMoveParticle", [](GameObject& g) {
    Sprite(g, "ui.particle.spark", 0.6f, kEffectOrder, Hex(0xFFE066));
    g.AddComponent<Moving>();
  }));
  out.push_back(engine::MakePrefab(MissionItemRooting::kTemplateName, [](GameObject& g) {
    Sprite(g, "", 0.6f, kEffectOrder + 20);
    g.AddComponent<MissionItemRooting>();
    g.AddComponent<MissionIconView>();
    ClipTargets(g, MissionItemRooting::kTemplateName);
  }));
  out.push_back(engine::MakePrefab("GravityObj", [](GameObject& g) {
    // Faint and under the pieces' layer: it tells the way down without covering a face or
    // passing for a line special.
    auto* r = Sprite(g, "ui.gravity_chevron", 0.8f, kGravityArrowOrder, engine::Color{1, 1, 1, 0.4f});
    // Draws only where a sprite mask covers it, so the arrow is cut off at the mask's edge.
    r->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
    g.AddComponent<FadeOut>()->seconds = 0.6f;
  }));
  out.push_back(engine::MakePrefab("ScoreText", [](GameObject& g) {
    auto* t = g.AddComponent<engine::TextMesh>();
    t->fontSize = 30;
    t->outlineWidth = 3;
    t->sortingOrder = kEffectOrder + 30;
    g.AddComponent<ScoreMovement>();
  }));
  out.push_back(engine::MakePrefab("TimeBombText", [](GameObject& g) {
    auto* t = g.AddComponent<engine::TextMesh>();
    t->fontSize = 44;
    // Two orders above the bomb overlays at 400 made below, so the label stays readable over them.
    // It is masked as they are.
    t->sortingOrder = 402;
    t->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
    g.AddComponent<BombTimer>();
    g.AddComponent<TextOutline>()->pixelSize = 1.5f;
  }));
  for (const char* name : {"CircleBombDummy", "RainbowDummy"}) {
    // The first letter picks the kind: RainbowDummy is drawn opaque, CircleBombDummy at 0.35
    // alpha. The flag is worked out here so that the builder captures a plain bool.
    const bool rainbow = name[0] == 'R';
    out.push_back(engine::MakePrefab(name, [rainbow](GameObject& g) {
      // A colour bomb looks the same whether a five made it or the stage placed it.
      auto* r = Sprite(g, rainbow ? "block.COLOR_BOMB.NONE.1" : "", 0.8f, 400, engine::Color{1, 1, 1, rainbow ? 1.f : 0.35f});
      r->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
      // The dummy keeps a pointer to the renderer on its own object, so both live equally long.
      g.AddComponent<DummyObject>()->dummyRenderer = r;
      g.AddComponent<SpriteMessageTarget>();
    }));
  }
  return out;
}

}  // namespace presentation
