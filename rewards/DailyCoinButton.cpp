/*
 * Keeps the coin badge in step with the stored date and pays the page's coins on a tap. Start and
 * Update both ask DailyGifts through DailyCoinCheck, so the badge follows a change of day without
 * a tap. OnClick takes the coins through the same class, which decides alone whether anything is
 * due. Build dresses the shared world-map button and swaps its badge for a coin.
 */
#include "rewards/DailyCoinButton.h"

#include "foundation/PlayerData.h"
#include "rewards/EventPopupKit.h"
#include "rewards/WorldMapEventButton.h"
#include "scenes/PopupManager.h"
#include "scenes/PopupPanel.h"

namespace rewards {

void DailyCoinButton::DailyCoinCheck() {
  auto* player = foundation::PlayerData::GetInstance();
  // Without player state the badge is hidden.
  const bool available = player && DailyGifts::PageCoinAvailable(*player, page, engine::Clock::Now());
  if (engine::GameObject* badge = CoinImage.Get()) badge->SetActive(available);
}

void DailyCoinButton::OnClick() {
  // The page opens before the coins are looked at, so a tap still opens it when today's coins are
  // gone.
  if (scenes::PopupManager* host = scenes::PopupManager::instance()) {
    if (page == DailyGifts::Page::Channel) host->FaceBookLike();
    else host->OnClickMoreGame();
  }
  auto* player = foundation::PlayerData::GetInstance();
  if (!player) return;
  const int coins = DailyGifts::TakePageCoin(*player, page, engine::Clock::Now());
  // Checked after the take, so the badge goes out in the same call.
  DailyCoinCheck();
  if (coins > 0) EventPopupKit::ShowCoinGain(coins);
}

DailyCoinButton& DailyCoinButton::Build(engine::GameObject& parent, DailyGifts::Page page, engine::Vec2 pos) {
  const bool channel = page == DailyGifts::Page::Channel;
  WorldMapEventButton look = WorldMapEventButton::Make(parent, channel ? kChannelName : kMoreGamesName, pos,
                                                       channel ? "ui.heart" : "ui.star.on", channel ? "Channel" : "MoreGames");
  auto* button = look.root->AddComponent<DailyCoinButton>();
  // The field defaults to Channel; set it before the first check, or a more-games button would
  // read the channel's date.
  button->page = page;
  // The badge is a coin: the page pays today.
  if (engine::GameObject* badge = look.ready->FindChild("Badge")) engine::GameObject::Destroy(badge);
  auto& coin = scenes::PopupPanel::Picture(*look.ready, "CoinImage", "ui.coin", {50, 50}, {56, 56});
  button->CoinImage = &coin.gameObject();
  engine::Handle<DailyCoinButton> h(button);
  look.button->onClick.AddListener([h] {
    if (DailyCoinButton* b = h.Get()) b->OnClick();
  });
  return *button;
}

}  // namespace rewards
