// The premium ticket popup: the season's days left, level and gauge, and the 30 rows of rewards
// in a scrolling list. The player claims the next row of a track with its button or every
// claimable row at once (the top level's last row keeps its own button), and buys the season
// pass here. Claims are granted by the model before anything moves; the reward picture that
// pops up afterwards only shows them, and while it (or an unlock) plays, the buttons wait.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "scenes/PopupSetting.h"
#include "services/PurchaseStart.h"

namespace engine::ui {
class ScrollRect;
class UIImage;
class UIText;
}  // namespace engine::ui

namespace scenes {
class UserGold;
}

namespace rewards {

class PrimiumTicketEntity;

class PrimiumTicketPopup : public scenes::PopupSetting {
 public:
  enum class PRIMIUNTICKETPOP_STATE { IDLE = 0, ANIM = 1 };
  static constexpr int Scrollveiwstandard = 25;
  static constexpr float kRewardSeconds = 0.9f;
  static constexpr float kUnlockSeconds = 0.6f;

  engine::Handle<engine::ui::UIText> remainDaytxt, starCounttxt, Leveltxt, ticketPrice, rewardAmount;
  engine::Handle<engine::ui::UIImage> GuageIMG, IMG;
  engine::Handle<engine::ui::ScrollRect> contentPos;
  engine::Handle<engine::GameObject> trSlotParent, rewardShow, unlockFlash;
  engine::Handle<engine::GameObject> Buy_btn, buy_btn_OnOff0, buy_btn_OnOff1, allClaimBtn_obj, allClaimBtnDisable_obj;
  engine::Handle<scenes::UserGold> gold;
  std::vector<engine::Handle<PrimiumTicketEntity>> ticketEntityList;

  PRIMIUNTICKETPOP_STATE pop_state = PRIMIUNTICKETPOP_STATE::IDLE;

  void PressedBackKey() override { OffPopupSetting(); }
  void OnPopupSetting() override;
  void OffPopupSetting() override;
  void OnButtonClick() override { PlayButtonSound(); }
  // The map's button may still be stepping stars in: the popup follows the level and gauge.
  void Update() override;
  bool WantsUpdate() const override { return true; }

  void GetItem(bool _Isprimium);
  void AllGetItem();
  void BuyTicket();
  void OpenShop();

  bool IsCanGetItemButtonDown() const;
  void SetAllGetItemEnable(bool _isActive);
  float ScrollPosition() const;

  static engine::PrefabRef Template();

 private:
  void DrawHeader();
  void DrawRows();
  // The presentation of a granted row: coins to the coin counters, boosters as the reward picture.
  void ShowReward(int key, bool animated);
  void Unlock(bool bought);
  engine::Routine RewardRoutine();
  engine::Routine UnlockRoutine(bool bought);
  engine::Routine LevelUpLater();
  bool closed_ = false;
  services::PurchaseStart purchase_;
  int shownLevel_ = -1, shownStar_ = -1;
};

}  // namespace rewards
