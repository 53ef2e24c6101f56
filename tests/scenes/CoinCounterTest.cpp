// Coin counters count from the shown value to the stored balance in 0.8 s, a whole number of
// coins a frame (at least one), and end exactly on the balance.
#include "ScenesFixture.h"

#include "engine/ui/RectTransform.h"
#include "foundation/PlayerData.h"
#include "scenes/UserGold.h"

namespace {

class CoinCounterTest : public ScenesTest {
 protected:
  void SetUp() override {
    ScenesTest::SetUp();
    Do({{"do", "player_set"}, {"player", {{"Gold", 500}}}});
    engine::SceneManager::LoadScene("MainScene");
    Frames(2);
    gold = engine::Runtime::Get().FindObjectOfType<scenes::UserGold>();
    ASSERT_NE(gold, nullptr);
  }
  void SetBalance(int coins) { foundation::PlayerData::GetInstance()->SetGold(coins); }
  std::string Shown() const { return gold->UserGoldText.Get()->text; }
  // Values shown after each frame of a count, until it ends.
  std::vector<int> Count() {
    std::vector<int> shown{gold->MyGold};
    Host().GoldRefresh();
    shown.push_back(gold->MyGold);
    for (int f = 0; f < 200 && gold->IsCounting(); ++f) {
      Frames(1);
      shown.push_back(gold->MyGold);
    }
    return shown;
  }
  scenes::UserGold* gold = nullptr;
};

TEST_F(CoinCounterTest, TheSceneCounterIsRegisteredAndShowsTheBalance) {
  ASSERT_EQ(Host().Golds().size(), 1u);
  EXPECT_TRUE(Host().Golds()[0].Refers(gold));
  EXPECT_EQ(Shown(), "500");
}

TEST_F(CoinCounterTest, CountsEndOnTheExactBalance) {
  struct Case {
    int gain;
    int firstStep;
    int maxFrames;
  };
  // +1000 at 60 fps: 1000 / 60 / 0.8 = 20.8, so 20 a frame; +10: one a frame; -300: -6 a frame.
  for (const Case& c : {Case{1000, 20, 52}, Case{10, 1, 10}, Case{-300, -6, 52}}) {
    const int start = foundation::PlayerData::GetInstance()->Gold();
    SetBalance(start + c.gain);
    std::vector<int> shown = Count();
    EXPECT_EQ(shown[1] - shown[0], c.firstStep) << c.gain;
    EXPECT_EQ(shown.back(), start + c.gain) << c.gain;
    EXPECT_EQ(Shown(), std::to_string(start + c.gain)) << c.gain;
    EXPECT_LE(static_cast<int>(shown.size()) - 2, c.maxFrames) << c.gain;
    for (size_t i = 1; i < shown.size(); ++i)
      EXPECT_TRUE(c.gain > 0 ? shown[i] >= shown[i - 1] : shown[i] <= shown[i - 1]) << c.gain << " at " << i;
  }
}

TEST_F(CoinCounterTest, ARewardShownLowerCountsBackUpAndARemovedCounterStopsWhereItStands) {
  gold->GetRewardGold(50);
  EXPECT_EQ(Shown(), "450");
  std::vector<int> shown = Count();
  EXPECT_EQ(shown.back(), 500);
  SetBalance(2000);
  Host().GoldRefresh();
  Frames(5);
  Host().GoldRemove(gold);
  const int stoppedAt = gold->MyGold;
  Frames(60);
  EXPECT_EQ(gold->MyGold, stoppedAt);
  EXPECT_LT(stoppedAt, 2000);
  EXPECT_TRUE(Host().Golds().empty());
  Host().GoldAdd(gold);
  Host().GoldAdd(gold);
  EXPECT_EQ(Host().Golds().size(), 1u);
  Host().GoldFix();
  EXPECT_EQ(Shown(), "2000");
}

}  // namespace
