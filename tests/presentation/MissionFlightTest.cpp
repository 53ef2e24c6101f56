// Collected pieces fly to their mission slot and the shown count drops only as they land, while
// the turn waits for the flights.
#include "BoardHelpers.h"
#include "PresentationFixture.h"
#include "board/StageManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/DataContainer.h"
#include "presentation/GameUIView.h"
#include "presentation/MissionCollectContainer.h"
#include "presentation/MissionIconView.h"
#include "presentation/MissionItemRooting.h"

namespace {

class MissionFlightTest : public PresentationTest {};

int LiveIcons() {
  engine::GameObject* parent = engine::GameObject::Find("NotShakingObj");
  if (!parent) return 0;
  int n = 0;
  for (int i = 0; i < parent->transform().childCount(); ++i) {
    engine::GameObject& g = parent->transform().GetChild(i)->gameObject();
    if (g.name() == "MissionItemRootingOb" && g.activeSelf() && !g.IsDestroyPending()) ++n;
  }
  return n;
}

// Stage 1 asks for reds only.
TEST_F(MissionFlightTest, ThreeRedsFlyASecondAndTheCountDropsAsTheyLand) {
  Load(1);
  Do({{"do", "until"}, {"state", "WAITUSERINPUT"}});
  auto* view = engine::Runtime::Get().FindObjectOfType<presentation::GameUIView>();
  ASSERT_NE(view, nullptr);
  const auto* rec = foundation::DataContainer::GetInstance()->GetMapDataOrNULL(1);
  ASSERT_NE(rec, nullptr);
  const int reds = rec->Missions().at(0).count;
  ASSERT_GT(reds, 3);
  ASSERT_EQ(view->ShownMissionCount(0), std::to_string(reds));
  auto move = FindPlainThree(Dump()["board"], "RED");
  ASSERT_TRUE(move) << "no plain red three on this board";
  Do({{"do", "swap"}, {"x", move->x}, {"y", move->y}, {"dir", move->dir}});

  // Wait for the launch, then count the frames until the first landing.
  int frames = 0;
  while (board::StageManager::CollectAnimCount == 0 && frames < 120) {
    Frames(1);
    ++frames;
  }
  ASSERT_EQ(board::StageManager::CollectAnimCount, 3);
  EXPECT_EQ(LiveIcons(), 3);
  int flight = 0;
  while (board::StageManager::CollectAnimCount >= 3 && flight < 180) {
    EXPECT_EQ(view->ShownMissionCount(0), std::to_string(reds)) << "the count dropped before its icons landed";
    Frames(1);
    ++flight;
  }
  // A second's flight at 60 frames a second, give or take the frame the routine starts in.
  EXPECT_NEAR(flight, 60, 3);
  // All three land together; the display shows it in the frame after.
  EXPECT_EQ(board::StageManager::CollectAnimCount, 0);
  Frames(1);
  EXPECT_EQ(view->ShownMissionCount(0), std::to_string(reds - 3));
  Do({{"do", "until"}, {"state", "WAITUSERINPUT"}, {"timeout", 20}});
  EXPECT_EQ(board::StageManager::CollectAnimCount, 0);
  // The landing clip shrinks the icons away over a fifth of a second.
  Frames(15);
  EXPECT_EQ(LiveIcons(), 0);
}

TEST_F(MissionFlightTest, TheKindOfAFlightChoosesItsClipAndLeastTime) {
  struct Case {
    int type;
    float time;
    const char* trigger;
    float flown;
  } cases[] = {{0, 0.5f, "Normal", 1.f}, {0, 1.5f, "Normal", 1.5f}, {1, 0.5f, "Oscillate", 0.5f},
               {2, 0.8f, "Picture", 0.8f}, {7, 0.8f, "Oscillate", 0.8f}};
  for (const auto& c : cases) {
    auto* icon = engine::GameObject::Create("Icon")->AddComponent<presentation::MissionItemRooting>();
    icon->StartAnim("", {2, 0}, {-2, 5}, 0, c.type, false, c.time);
    EXPECT_EQ(icon->trigger, c.trigger) << c.type;
    EXPECT_FLOAT_EQ(icon->_moveTime, c.flown) << c.type;
  }
}

TEST_F(MissionFlightTest, AFlightToTheLeftLeavesFastAndSettlesFromTheLeft) {
  auto* icon = engine::GameObject::Create("Icon")->AddComponent<presentation::MissionItemRooting>();
  int landings = 0;
  presentation::MissionItemRooting::landed = [&landings](int) { ++landings; };
  icon->StartAnim("", {2, 0}, {-2, 5}, 0, 1, false, 1.f);
  const float t0 = icon->FlightX(0), early = icon->FlightX(0.05f);
  EXPECT_FLOAT_EQ(t0, 2.f);
  EXPECT_LT(early, 2.f - 0.25f);  // leaving at 6 units a second
  EXPECT_LT(icon->FlightX(0.95f), -2.f);  // and arriving from beyond the slot
  EXPECT_FLOAT_EQ(icon->FlightX(1.f), -2.f);
  for (int i = 0; i < 70; ++i) engine::Runtime::Get().Step();
  EXPECT_EQ(landings, 1);
  presentation::MissionItemRooting::landed = nullptr;
}

TEST_F(MissionFlightTest, AnIconShowsThePictureOfEachFlightItIsGivenEvenAfterItsFlightIsReplaced) {
  engine::GameObject* obj = engine::GameObject::Create("Icon");
  auto* renderer = obj->AddComponent<engine::SpriteRenderer>();
  obj->AddComponent<presentation::MissionIconView>();
  auto* flight = obj->AddComponent<presentation::MissionItemRooting>();
  struct Step {
    const char* sprite;  // given to the flight before the frame
    bool newFlight;      // the flight component is replaced first
  };
  // The same picture again, another one, back to the first; then a new flight whose count of
  // settings matches the old one's.
  const Step steps[] = {{"blue", false}, {"blue", false}, {"red", false}, {"blue", false}, {"green", true}};
  for (const Step& step : steps) {
    if (step.newFlight) {
      engine::GameObject::Destroy(flight);
      engine::Runtime::Get().Step();
      flight = obj->AddComponent<presentation::MissionItemRooting>();
      for (int i = 0; i < 3; ++i) flight->StartAnim("old", {0, 0}, {1, 1}, 0, 1, false, 5.f);
    }
    flight->StartAnim(step.sprite, {0, 0}, {1, 1}, 0, 1, false, 5.f);
    engine::Runtime::Get().Step();
    EXPECT_EQ(renderer->sprite(), step.sprite);
  }
}

TEST_F(MissionFlightTest, TheIconCatalogueFallsThroughEntriesWithTooFewPictures) {
  presentation::MissionCollectContainer c;
  c.missionSprites = {{"short", blocks::EID::OAK, {"a0", "a1"}}, {"long", blocks::EID::OAK, {"b0", "b1", "b2", "b3"}}};
  struct Case {
    int value;
    const char* sprite;
  } cases[] = {{0, "a0"}, {1, "a1"}, {3, "b3"}, {4, ""}, {-1, ""}};
  for (const auto& k : cases) EXPECT_EQ(c.GetSpriteOrNull(blocks::EID::OAK, k.value), k.sprite) << k.value;
  EXPECT_EQ(c.GetSpriteOrNull(blocks::EID::GOLD, 0), "");
}

}  // namespace
