// Every controller the game ships loads whole, names only registered state hooks, and fires the
// events the board waits on: a clip that forgets one leaves a counter raised and the board
// locked, so this is what keeps a changed clip from shipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "presentation/PresentationStateHooks.h"

namespace {

using engine::RequiredAnimEvent;

std::vector<RequiredAnimEvent> Contract() {
  std::vector<RequiredAnimEvent> r;
  for (int c = 0; c < 6; ++c) {
    const std::string name = "RocketH" + std::to_string(c);
    r.push_back({name, "NotX", "SetActiveFalse"});
    r.push_back({name, "X", "SetActiveFalse"});
  }
  r.push_back({"Bomb_Bomb", "Pop", "BigBombPop"});
  r.push_back({"Bomb_Bomb", "Pop", "EndAnim"});
  r.push_back({"Bomb_Bomb", "Pop", "SetActiveFalse"});
  for (const char* marker : {"HammerMarker", "CrossMarker", "CircleMarker", "RainbowMarker"}) {
    r.push_back({marker, "Use", "EndAnim"});
    r.push_back({marker, "Use", "SetActiveFalse"});
  }
  r.push_back({"ItemUseAnim", "Use", "StartItemAnimation"});
  r.push_back({"ItemUseAnim", "Use", "EndItemAnimation"});
  for (const char* opening : {"Normal", "Oscillate", "Picture"}) r.push_back({"MissionItemRootingOb", opening, "MovingStart"});
  r.push_back({"MissionItemRootingOb", "End", "MovingEnd"});
  r.push_back({"MissionItemRootingOb", "End", "SetActiveFalse"});
  r.push_back({"RainbowAnim", "End", "NormalRainbowControll"});
  r.push_back({"ChameleonBlock", "Change", "BlockAnimationControll"});
  r.push_back({"ChameleonBlock", "Change", "ChameleonController"});
  r.push_back({"Fizz", "Destroy", "ActiveBomb"});
  r.push_back({"Faction", "Destroy", "EndDestroyAnim"});
  r.push_back({"Lava", "Spread", "LavaController"});
  for (const char* hp : {"HP3", "HP2", "HP1", "HP0"}) r.push_back({"DuckPond", hp, "DuckController"});
  r.push_back({"RelicDrop", "Drop", "DropRelicSoundPlay"});
  return r;
}

class ClipContractTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    engine::Resources::SetRoot(GQ_SOURCE_DIR "/assets");
    engine::AnimatorControllerLibrary::Clear();
    presentation::RegisterPresentationStateHooks();
  }
};

TEST_F(ClipContractTest, EveryGameControllerIsWholeAndFiresItsContract) {
  std::vector<std::string> problems = engine::AnimatorControllerLibrary::Validate(Contract());
  // The engine's own test controllers (one broken on purpose) are not the game's.
  problems.erase(std::remove_if(problems.begin(), problems.end(),
                                [](const std::string& p) { return p.find("'test_") != std::string::npos; }),
                 problems.end());
  EXPECT_TRUE(problems.empty()) << [&] {
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    return all;
  }();
}

TEST_F(ClipContractTest, EveryContractControllerExistsAndLoads) {
  std::vector<std::string> names = engine::AnimatorControllerLibrary::FileNames();
  for (const auto& r : Contract()) {
    EXPECT_NE(std::find(names.begin(), names.end(), r.controller), names.end()) << r.controller;
    EXPECT_NE(engine::AnimatorControllerLibrary::Load(r.controller), nullptr) << r.controller;
  }
}

// The validator is only worth trusting if it notices a clip that lost its release.
TEST_F(ClipContractTest, AMissingReleaseIsReported) {
  std::vector<std::string> problems =
      engine::AnimatorControllerLibrary::Validate({{"Bomb_Bomb", "Pop", "NoSuchRelease"}});
  EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                          [](const std::string& p) { return p.find("NoSuchRelease") != std::string::npos; }));
}

}  // namespace
