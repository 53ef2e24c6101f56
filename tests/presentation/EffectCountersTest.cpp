// The wait counters that pace a turn: each effect that raises one lowers it exactly once, at the
// moment its clip or flight says, and no release takes a counter below zero or outlives a reset.
#include <algorithm>

#include "PresentationFixture.h"
#include "engine/core/GameObject.h"
#include "board/StageManager.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/AnimEventListener.h"
#include "presentation/BombEffects.h"
#include "presentation/AnimationManager.h"
#include "presentation/LightningLine.h"

namespace {

using presentation::AnimationManager;

class EffectCountersTest : public PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    AnimationManager::Clear();
  }
  static int Live(const std::string& name) {
    engine::GameObject* parent = engine::GameObject::Find("NotShakingObj");
    int n = 0;
    if (parent)
      for (int i = 0; i < parent->transform().childCount(); ++i) {
        engine::GameObject& g = parent->transform().GetChild(i)->gameObject();
        if (g.name() == name && g.activeSelf() && !g.IsDestroyPending()) ++n;
      }
    return n;
  }
  // Frames until pred holds (at most `limit`); -1 when it never did.
  template <class P>
  int FramesUntil(P pred, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (pred()) return i;
      Frames(1);
      lowest_ = std::min({lowest_, AnimationManager::AnimCount, AnimationManager::RainbowCount});
      highest_ = std::max(highest_, AnimationManager::AnimCount);
    }
    return pred() ? limit : -1;
  }
  int lowest_ = 0, highest_ = 0;
};

TEST_F(EffectCountersTest, ReleasesNeverGoBelowZeroNorOutliveAReset) {
  struct Case {
    int raised;
    bool resetBetween;
    int expectAfter;
    bool expectLowered;
  } cases[] = {{0, false, 0, false}, {1, false, 0, true}, {2, false, 1, true}, {1, true, 0, false}};
  for (const auto& c : cases) {
    AnimationManager::Clear();
    const int epoch = AnimationManager::Epoch();
    AnimationManager::AnimCount = c.raised;
    if (c.resetBetween) {
      AnimationManager::Clear();
      AnimationManager::AnimCount = c.raised;  // a newer effect's raise
    }
    const int before = AnimationManager::AnimCount;
    EXPECT_EQ(AnimationManager::ReleaseAnim(epoch), c.expectLowered) << c.raised << " " << c.resetBetween;
    EXPECT_EQ(AnimationManager::AnimCount, c.resetBetween ? before : c.expectAfter);
  }
  AnimationManager::Clear();
  EXPECT_FALSE(AnimationManager::ReleaseRainbow());
  EXPECT_FALSE(AnimationManager::ReleaseFaction());
  EXPECT_EQ(AnimationManager::RainbowCount, 0);
  EXPECT_EQ(AnimationManager::FactionCount, 0);
}

// An effect switched on before the stage was set up again must not free the new stage's wait.
TEST_F(EffectCountersTest, AClipEventFromBeforeAResetReleasesNothing) {
  auto* obj = engine::GameObject::Create("Marker");
  auto* listener = obj->AddComponent<presentation::AnimEventListener>();
  AnimationManager::AnimCount = 1;
  AnimationManager::Clear();
  AnimationManager::AnimCount = 1;
  obj->SendMessage("EndAnim");
  EXPECT_EQ(AnimationManager::AnimCount, 1);
  obj->SetActive(false);
  obj->SetActive(true);  // a fresh use
  obj->SendMessage("EndAnim");
  obj->SendMessage("EndAnim");
  EXPECT_EQ(AnimationManager::AnimCount, 0);
  EXPECT_EQ(listener->releases(), 1);
}

// Stage 148 has two rhombus bombs side by side at (3,4) and (4,4).
TEST_F(EffectCountersTest, ARhombusPairHoldsTheBoardUntilItsClipEnds) {
  Load(148);
  Do({{"do", "until"}, {"state", "WAITUSERINPUT"}});
  Do({{"do", "swap"}, {"x", 3}, {"y", 4}, {"dir", "RIGHT"}});
  ASSERT_GE(FramesUntil([] { return AnimationManager::AnimCount > 0; }, 60), 0);
  EXPECT_EQ(AnimationManager::AnimCount, 1);
  EXPECT_EQ(Live("Bomb_Bomb"), 1);
  engine::Json effects = Dump()["effects"];
  EXPECT_EQ(effects["live"].value("Bomb_Bomb", 0), 1);
  EXPECT_EQ(effects["AnimCount"], 1);
  const int held = FramesUntil([] { return AnimationManager::AnimCount == 0; }, 240);
  // The clip's EndAnim at 0.8 s, and the bomb is still on screen then (it leaves at 0.9 s).
  EXPECT_NEAR(held, 48, 2);
  EXPECT_EQ(highest_, 1);
  EXPECT_EQ(Live("Bomb_Bomb"), 1);
  FramesUntil([] { return false; }, 20);
  EXPECT_EQ(Live("Bomb_Bomb"), 0);
  Do({{"do", "until"}, {"state", "WAITUSERINPUT"}, {"timeout", 30}});
  EXPECT_EQ(AnimationManager::AnimCount, 0);
  EXPECT_EQ(lowest_, 0);
}

// Stage 192 has two colour bombs side by side.
TEST_F(EffectCountersTest, TwoColourBombsHoldTheBoardUntilTheLeadingHalfLands) {
  Load(192);
  Do({{"do", "until"}, {"state", "WAITUSERINPUT"}});
  Do({{"do", "swap"}, {"x", 3}, {"y", 4}, {"dir", "RIGHT"}});
  ASSERT_GE(FramesUntil([] { return AnimationManager::AnimCount > 0; }, 60), 0);
  EXPECT_EQ(Live("DoubleRainbowPart"), 2);
  const int held = FramesUntil([] { return AnimationManager::AnimCount == 0; }, 400);
  EXPECT_NEAR(held, 120, 3);  // the halves' two-second flight
  EXPECT_EQ(highest_, 1);
  FramesUntil([] { return false; }, 40);
  EXPECT_EQ(Live("DoubleRainbowPart"), 0);
  Do({{"do", "until"}, {"state", "WAITUSERINPUT"}, {"timeout", 30}});
  EXPECT_EQ(lowest_, 0);
}

// Stage 9602 has one colour bomb at (3,4).
TEST_F(EffectCountersTest, AColourBombWaitsForEveryBolt) {
  Load(9602);
  Do({{"do", "until"}, {"state", "WAITUSERINPUT"}});
  Do({{"do", "swap"}, {"x", 3}, {"y", 4}, {"dir", "RIGHT"}});
  ASSERT_GE(FramesUntil([] { return AnimationManager::RainbowCount > 0; }, 60), 0);
  int mostBolts = 0;
  auto boltsRunning = [] {
    int n = 0;
    for (auto* bolt : engine::Runtime::Get().FindObjectsOfType<presentation::LightningLine>())
      if (!bolt->HasEnded() && !bolt->gameObject().IsDestroyPending()) ++n;
    return n;
  };
  for (int i = 0; i < 300 && AnimationManager::RainbowCount > 0; ++i) {
    mostBolts = std::max(mostBolts, boltsRunning());
    Frames(1);
    // The run is over only once no bolt of it still runs.
    if (AnimationManager::RainbowCount == 0) EXPECT_EQ(boltsRunning(), 0);
  }
  EXPECT_EQ(AnimationManager::RainbowCount, 0);
  EXPECT_GE(mostBolts, 3);
  Do({{"do", "until"}, {"state", "WAITUSERINPUT"}, {"timeout", 30}});
  EXPECT_EQ(AnimationManager::RainbowCount, 0);
}

TEST_F(EffectCountersTest, ABoosterMarkerLetsTheBoardGoAtItsEndAndSwitchesOff) {
  Load(1);
  Do({{"do", "until"}, {"state", "WAITUSERINPUT"}});
  auto* am = AnimationManager::GetInstance();
  ASSERT_NE(am, nullptr);
  for (int use = 0; use < 2; ++use) {
    ++AnimationManager::AnimCount;
    am->ShowHammer({0.8f, -0.8f, 0});
    engine::GameObject* marker = am->hammerObj.Get();
    ASSERT_NE(marker, nullptr);
    const int held = FramesUntil([] { return AnimationManager::AnimCount == 0; }, 120);
    EXPECT_NEAR(held, 36, 2);  // EndAnim at 0.6 s
    FramesUntil([] { return false; }, 6);
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_EQ(marker->transform().position().x, 0.8f);
  }
  EXPECT_EQ(lowest_, 0);
}

// Only the tutorial's red column rocket is lifted over the dimming.
TEST_F(EffectCountersTest, OnlyATutorialsRedColumnRocketShowsOverTheDimming) {
  Load(1);
  Frames(2);
  auto* stage = board::StageManager::GetInstance();
  ASSERT_NE(stage, nullptr);
  const bool tutorial = stage->TutorialCheck();
  struct Case {
    blocks::EID id;
    blocks::EColor color;
    bool lifted;
  } cases[] = {{blocks::EID::VERTICAL, blocks::EColor::RED, tutorial},
               {blocks::EID::VERTICAL, blocks::EColor::BLUE, false},
               {blocks::EID::HORIZONTAL, blocks::EColor::RED, false}};
  for (const auto& c : cases) {
    presentation::BombEffects::ShowBomb(c.id, c.color, {0, 0, 0});
    engine::GameObject* parent = engine::GameObject::Find("NotShakingObj");
    ASSERT_NE(parent, nullptr);
    engine::GameObject* rocket = &parent->transform().GetChild(parent->transform().childCount() - 1)->gameObject();
    auto* head = rocket->FindChild("Head0")->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(head->sortingOrder > 2500, c.lifted) << static_cast<int>(c.id) << " " << static_cast<int>(c.color);
    EXPECT_EQ(head->maskInteraction == engine::SpriteMaskInteraction::None, true);
  }
}

}  // namespace
