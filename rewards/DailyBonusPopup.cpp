/*
 * Pays the bonus and closes the popup in a single call. The two buttons and the back key all end
 * in Take, which sets GetTouch, adds the coins to the player state, starts the coin effects and
 * closes. Template builds the panel and wires the buttons through a checked handle, so a press
 * that outlives the popup does nothing.
 */
#include "rewards/DailyBonusPopup.h"

#include "engine/anim/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "foundation/PlayerData.h"
#include "rewards/EventPopupKit.h"
#include "rewards/EventFlights.h"
#include "scenes/PopupPanel.h"

namespace rewards {

using engine::GameObject;
using scenes::PopupPanel;

void DailyBonusPopup::OnPopupSetting() {
  OpenHabits();
  EventPopupKit::Play(EventPopupKit::Sound::DailyBonus);
}

void DailyBonusPopup::Take(int coins) {
  // Set before anything is paid: a second press while the popup is still closing returns here,
  // otherwise one popup could pay both 200 and 400.
  if (GetTouch) return;
  GetTouch = true;
  // The two yoyo loops swell the coin and bring it back; 400 lies above the 200 limit and scales
  // to 1.4, while 200 itself scales to 1.2.
  if (GameObject* coin = CoinAnimator.Get()) engine::Tween::Scale(coin, coins > 200 ? 1.4f : 1.2f, 0.2f).SetLoops(2, engine::LoopType::Yoyo);
  if (auto* player = foundation::PlayerData::GetInstance()) {
    EventPopupKit::Play(EventPopupKit::Sound::GetCoin);
    player->SetGold(player->Gold() + coins);
    EventPopupKit::ShowCoinGain(coins);
    // The coins fly under the popup's parent, so they do not hang on the popup that closes right
    // after.
    if (GameObject* host = gameObject().parent())
      if (GameObject* coin = CoinAnimator.Get()) EventFlights::CoinsToCounter(*host, coin->GetComponent<engine::ui::RectTransform>());
  }
  // Closes without player state too, although nothing was paid then.
  OffPopupSetting();
}

engine::PrefabRef DailyBonusPopup::Template() {
  return engine::MakePrefab(kField, [](GameObject& g) {
    PopupPanel::Root(g);
    auto* popup = g.AddComponent<DailyBonusPopup>();
    GameObject& panel = PopupPanel::Panel(g, {860, 760});
    PopupPanel::Term(panel, "Title", "DailyBonus", {0, 280}, {760, 110}, 70);
    popup->CoinAnimator = &PopupPanel::Picture(panel, "Coin", "ui.coin", {0, 90}, {200, 200}).gameObject();
    PopupPanel::Label(panel, "Amount", "200", {0, -50}, {300, 80}, 60);
    engine::Handle<DailyBonusPopup> h(popup);
    PopupPanel::Button(panel, "TakeButton", "Take", {-190, -240}, {330, 130}).onClick.AddListener([h] {
      if (DailyBonusPopup* p = h.Get()) {
        p->OnButtonClick();
        p->OnClickDailyBonus();
      }
    });
    PopupPanel::Button(panel, "TwiceButton", "TakeDouble", {190, -240}, {330, 130}).onClick.AddListener([h] {
      if (DailyBonusPopup* p = h.Get()) {
        p->OnButtonClick();
        p->GetCoinTwice();
      }
    });
  });
}

}  // namespace rewards
