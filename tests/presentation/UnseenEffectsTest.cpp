// A play nobody sees (the auto-play) makes no bursts, only stand-ins for them. The board's shake
// and every other look draw from the same visual stream as the bursts, and the shake moves the
// board the pieces fall on, so whatever draws from that stream must draw, frame by frame, the very
// numbers it draws when the bursts are made.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/DynamicObjectPool.h"
#include "presentation/BombEffects.h"
#include "presentation/LightningLine.h"
#include "presentation/MissionItemRooting.h"
#include "presentation/ParticleManager.h"
#include "presentation/PresentationPrefabs.h"
#include "presentation/Sight.h"

namespace {

using blocks::EColor;
using blocks::EID;
using engine::GameObject;

// Draws from the visual stream in its fixed step (before any burst of the frame takes its
// numbers) and after the frame's updates, and asks for bursts from inside the frame.
class Watcher : public engine::Component {
 public:
  std::vector<uint32_t> drawn;
  std::function<void()> inFixedStep;
  void FixedUpdate() override {
    drawn.push_back(engine::Random::Visual().NextU32());
    if (inFixedStep) inFixedStep();
  }
  void LateUpdate() override { drawn.push_back(engine::Random::Visual().NextU32()); }
};

struct Played {
  std::vector<uint32_t> drawn;
  size_t mostPlainBursts = 0;  // live one-shot bursts at the end of a frame, at most
};

class UnseenEffectsTest : public ::testing::Test {
 protected:
  // Bursts of every road a pop shows one by: a pooled gleam, the table's burst by kind, a bomb's
  // burst with its clip, and a looping burst, which only a real copy can play.
  Played Play(bool seen) {
    engine::Runtime::Reset();
    engine::Random::Seed(3);
    std::optional<presentation::Sight::Unseen> unseen;
    if (!seen) unseen.emplace();
    auto* watcher = GameObject::Create("Watcher")->AddComponent<Watcher>();
    GameObject* effects = GameObject::Create("Effects");
    auto* pool = GameObject::Create("Pool")->AddComponent<foundation::DynamicObjectPool>();
    for (const auto& p : {gleam, bomb}) {
      pool->_objectTemplates.push_back(p);
      pool->_objectParents.emplace_back(effects);
      pool->_amountToBuffer.push_back(0);
    }
    pool->Init();
    auto* pm = GameObject::Create("Particles")->AddComponent<presentation::ParticleManager>();
    pm->particleTransform = effects;
    pm->particles = std::make_shared<const presentation::ParticleManager::Table>(presentation::ParticleManager::Table{
        {"dust", EID::FISH, {{EColor::NONE, {dust}}}}, {"loop", EID::OAK, {{EColor::NONE, {looping}}}}});
    int frame = 0;
    watcher->inFixedStep = [&] {
      if (frame % 4 == 1) pm->ShowParticle(EID::NORMAL, EColor::RED, 0, {1, 1, 0});
    };
    Played out;
    for (; frame < 40; ++frame) {
      if (frame % 3 == 0) pm->ShowParticle(EID::NORMAL, EColor::RED, 0, {0, 0, 0});
      if (frame % 5 == 1) pm->ShowParticle(EID::FISH, EColor::NONE, 0, {0, 1, 0});
      if (frame % 7 == 3) presentation::BombEffects::ShowParticleAt("BigBombParticle", {1, 0, 0});
      if (frame == 2 || frame == 21) {
        pm->ShowParticle(EID::OAK, EColor::NONE, 0, {2, 0, 0});
        pm->ShowParticle(EID::NORMAL, EColor::RED, 0, {0, 0, 0});
      }
      engine::Runtime::Get().Step();
      size_t plain = 0;
      for (const auto* ps : engine::Runtime::Get().FindObjectsOfType<engine::ParticleSystem>())
        if (!ps->loop) ++plain;
      out.mostPlainBursts = std::max(out.mostPlainBursts, plain);
    }
    out.drawn = watcher->drawn;
    return out;
  }

  engine::PrefabRef gleam = presentation::BurstPrefab("Particle_Gleam0", engine::Color::White(), 12, 0.28f, 3.f);
  engine::PrefabRef bomb = presentation::BurstPrefab("BigBombParticle", engine::Color::White(), 60, 0.5f, 7.f);
  engine::PrefabRef dust = presentation::BurstPrefab("Particle_Obstacle", engine::Color::White(), 14, 0.25f, 2.5f);
  engine::PrefabRef looping = engine::MakePrefab("Sparkles", [](GameObject& g) {
    auto* ps = g.AddComponent<engine::ParticleSystem>();
    ps->loop = true;
    ps->duration = 0.2f;
    ps->burstCount = 5;
    ps->startSpeed = {1, 2};
  });
};

TEST_F(UnseenEffectsTest, StandInsTakeTheVisualNumbersTheirBurstsWouldHaveTakenWhenTheyWould) {
  const Played shown = Play(true);
  const Played unseen = Play(false);
  ASSERT_EQ(shown.drawn.size(), 80u);
  EXPECT_EQ(unseen.drawn, shown.drawn);
  // Only the first copy of each one-shot template is made (to learn that it is one), and it lives
  // through the 40 frames; shown, the bursts pile up.
  EXPECT_LE(unseen.mostPlainBursts, 3u);
  EXPECT_GT(shown.mostPlainBursts, 10u);
  // Seen again, the same.
  EXPECT_EQ(Play(true).drawn, shown.drawn);
}

// Unseen, a mission icon and a colour bomb's bolt lay no picture on the way, but the turn waits
// for their ends: each must land, arrive and end on the very frame it does when seen.
TEST_F(UnseenEffectsTest, FlightsAndBoltsEndOnTheFramesTheyEndOnWhenSeen) {
  struct Case {
    const char* name;
    int flightType;
    float flightTime;
    int targetOffAt;  // the bolt's target is switched off at this frame; -1 never
  } cases[] = {{"a plain flight, a bolt that runs out", 0, 0.5f, -1},
               {"a quick flight, a bolt whose target goes as it draws in", 1, 0.3f, 10},
               {"a picture's flight, a bolt whose target goes as it fades", 2, 0.8f, 33}};
  struct Ends {
    int landed = -1, arrived = -1, ended = -1;
    bool operator==(const Ends&) const = default;
  };
  auto run = [](const Case& c, bool seen) {
    engine::Runtime::Reset();
    std::optional<presentation::Sight::Unseen> unseen;
    if (!seen) unseen.emplace();
    Ends ends;
    int frame = 0;
    presentation::MissionItemRooting::landed = [&](int) { ends.landed = frame; };
    auto* icon = GameObject::Create("Icon")->AddComponent<presentation::MissionItemRooting>();
    icon->StartAnim("", {2, 0}, {-2, 5}, 0, c.flightType, false, c.flightTime);
    GameObject* from = GameObject::Create("Bomb");
    GameObject* to = GameObject::Create("Target");
    to->transform().localPosition = {3, 1, 0};
    GameObject* bolt = GameObject::Create("Bolt");
    for (const char* line : {"MainLine", "WhiteLine", "ColorLine"})
      GameObject::Create(line, bolt)->AddComponent<engine::LineRenderer>()->startWidth = 0.2f;
    auto* lightning = bolt->AddComponent<presentation::LightningLine>();
    lightning->SetBossBlock([&] { ends.arrived = frame; }, [&] { ends.ended = frame; });
    lightning->RendererSetting(from, to, 0.4f);
    for (; frame < 90; ++frame) {
      if (frame == c.targetOffAt) to->SetActive(false);
      engine::Runtime::Get().Step();
    }
    presentation::MissionItemRooting::landed = nullptr;
    return ends;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Ends shown = run(c, true);
    EXPECT_GT(shown.landed, 0);
    EXPECT_GT(shown.ended, 0);
    EXPECT_EQ(run(c, false), shown);
  }
}

}  // namespace
