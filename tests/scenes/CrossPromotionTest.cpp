// The cross-promotion banner at the top of the row list: which title it picks, what a press
// opens, and how a damaged list is read.
#include "WorldMapFixture.h"

#include <algorithm>

#include "scenes/BannerManager.h"
#include "services/FirebaseManager.h"

using scenes::BannerManager;
using scenes::OtherGame;

namespace {

std::vector<OtherGame> Titles(int count, int shown) {
  std::vector<OtherGame> v(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    v[static_cast<size_t>(i)].gameID = "T" + std::to_string(i);
    v[static_cast<size_t>(i)].isShow = i == shown;
  }
  return v;
}

}  // namespace

class CrossPromotionTest : public WorldMapTest {};

TEST_F(CrossPromotionTest, OnlyShowableTitlesArePickedAndHundredAndOneUnluckyDrawsPickNone) {
  const auto one = Titles(10, 7);
  int picked = 0;
  for (int i = 0; i < 500; ++i) {
    auto at = BannerManager::Pick(one);
    if (!at) continue;
    ++picked;
    EXPECT_EQ(*at, 7u);
  }
  // Missing it in 101 draws of ten happens about once in 40,000 banners.
  EXPECT_GE(picked, 499);
  EXPECT_FALSE(BannerManager::Pick(Titles(10, -1)));
  EXPECT_FALSE(BannerManager::Pick({}));
}

TEST_F(CrossPromotionTest, TheRowListsBannerShowsAShippedTitleAndAPressOpensItsStorePage) {
  Open(1);
  Do({{"do", "tap"}, {"name", "RowListButton"}});
  Frames(2);
  engine::GameObject* g = engine::GameObject::Find("CrossBanner");
  ASSERT_TRUE(g && g->activeInHierarchy());
  auto* banner = g->GetComponent<BannerManager>();
  ASSERT_NE(banner->otherGame(), nullptr);
  EXPECT_EQ(banner->bannerImage.Get()->sprite, banner->otherGame()->sprite);
  EXPECT_EQ(banner->titleText.Get()->text, banner->otherGame()->title);
  services::FirebaseManager::GetInstance()->TakeEvents();
  Do({{"do", "tap"}, {"name", "CrossBanner"}});
  const auto events = services::FirebaseManager::GetInstance()->TakeEvents();
  EXPECT_EQ(std::count(events.begin(), events.end(), "GameCrossBanner"), 1);
  ASSERT_FALSE(engine::Device::OpenedUrls().empty());
  EXPECT_EQ(engine::Device::OpenedUrls().back(), banner->otherGame()->address_aos);
}

TEST_F(CrossPromotionTest, ABadEntryIsLeftOutWithALineNamingItsField) {
  const std::string good =
      R"({"gameID":"A","title":"A","sprite":"ad.cross.0","address_aos":"https://x.example/a","address_ios":"https://y.example/a","isShow":true})";
  struct Case {
    std::string list;
    size_t kept;
    std::string field;  // named in the log, empty when nothing is wrong
  } cases[] = {
      {"{\"games\":[" + good + "]}", 1, ""},
      {"not json", 0, "\"games\""},
      {R"({"games":{}})", 0, "\"games\""},
      {"{\"games\":[" + good + ",7]}", 1, "games[1]"},
      {R"({"games":[{"gameID":"A","title":"A","sprite":"s","address_aos":"file:///etc/passwd","address_ios":"i","isShow":true}]})",
       0, "games[0].address_aos"},
      {R"({"games":[{"gameID":"A","title":"A","address_aos":"https://x","address_ios":"i","isShow":true}]})", 0,
       "games[0].sprite"},
      {R"({"games":[{"gameID":"A","title":"A","sprite":"s","address_aos":"https://x","address_ios":"i","isShow":"yes"}]})",
       0, "games[0].isShow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    engine::Log::TakeRecent();
    EXPECT_EQ(BannerManager::ParseList(c.list, "CrossPromotion.json").size(), c.kept);
    const auto log = engine::Log::TakeRecent();
    bool named = false;
    for (const auto& line : log) named |= line.find("CrossPromotion.json: " + c.field) != std::string::npos;
    if (c.field.empty()) EXPECT_TRUE(log.empty());
    else EXPECT_TRUE(named) << "no line names " << c.field;
  }
}
