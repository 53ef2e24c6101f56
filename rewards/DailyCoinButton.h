// The channel and more-games buttons of the world map (FaceBookCoin, MoreGameCoin): a tap opens
// the maker's page; while today's coins are there a coin badge shows, and the tap also grants the
// 200 coins, storing the date with the grant so that a double tap pays once.
#pragma once

#include "engine/core/GameObject.h"
#include "rewards/DailyGifts.h"

namespace rewards {

class DailyCoinButton : public engine::Component {
 public:
  static constexpr const char* kChannelName = "FaceBookCoin";
  static constexpr const char* kMoreGamesName = "MoreGameCoin";

  DailyGifts::Page page = DailyGifts::Page::Channel;
  engine::Handle<engine::GameObject> CoinImage;

  void DailyCoinCheck();
  void OnClick();
  void Start() override { DailyCoinCheck(); }
  // The calendar day can change while the map is shown.
  void Update() override { DailyCoinCheck(); }

  static DailyCoinButton& Build(engine::GameObject& parent, DailyGifts::Page page, engine::Vec2 pos);
};

}  // namespace rewards
