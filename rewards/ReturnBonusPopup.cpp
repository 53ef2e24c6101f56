/*
 * Shows the return gift and pays it when the take button is pressed. Open instantiates the
 * template under the host and calls Init, which binds the buttons; taking the gift starts a short
 * wait that ends in OffPopupSetting, the same way out that the exit button and the back key use.
 * The stored mark behind TakeReturnBonus decides whether anything is paid, while taken_ only
 * covers this popup.
 */
#include "rewards/ReturnBonusPopup.h"

#include "engine/ui/Button.h"
#include "foundation/PlayerData.h"
#include "rewards/DailyGifts.h"
#include "rewards/EventPopupKit.h"
#include "rewards/RewardViews.h"
#include "scenes/PopupManager.h"
#include "scenes/PopupPanel.h"

namespace rewards {

using engine::GameObject;
using scenes::PopupPanel;

namespace {
engine::ui::Button* ButtonOf(const engine::Handle<GameObject>& h) {
  GameObject* g = h.Get();
  return g ? g->GetComponent<engine::ui::Button>() : nullptr;
}
}  // namespace

void ReturnBonusPopup::Init() {
  // The listeners hold a handle, not a bare pointer, so a press that outlives the popup finds null
  // and does nothing. Clearing the old listeners first keeps a repeated Init from running a press
  // twice.
  engine::Handle<ReturnBonusPopup> self(this);
  if (engine::ui::Button* take = ButtonOf(takeButton)) {
    take->onClick.RemoveAllListeners();
    take->onClick.AddListener([self] {
      if (ReturnBonusPopup* p = self.Get()) {
        p->OnButtonClick();
        p->GetReturnBonus();
      }
    });
  }
  if (engine::ui::Button* exit = ButtonOf(exitButton)) {
    exit->onClick.RemoveAllListeners();
    exit->onClick.AddListener([self] {
      if (ReturnBonusPopup* p = self.Get()) {
        p->OnButtonClick();
        p->OffPopupSetting();
      }
    });
  }
}

void ReturnBonusPopup::GetReturnBonus() {
  if (taken_ || IsClosing()) return;
  // Set before the grant, since the popup stays open for the closing wait and another call could
  // come in during it.
  taken_ = true;
  if (engine::ui::Button* take = ButtonOf(takeButton)) take->SetInteractable(false);
  auto* player = foundation::PlayerData::GetInstance();
  // Once for good: a bonus already taken (in this popup or an earlier one) pays nothing.
  if (player && DailyGifts::TakeReturnBonus(*player))
    if (scenes::PopupManager* host = Host()) {
      host->GetCoin(DailyGifts::kReturnCoins);
      host->GoldRefresh();
    }
  // Runs whether or not a bonus was paid, so a press on take leads to closing in each case.
  StartCoroutine(CloseSoon());
}

engine::Routine ReturnBonusPopup::CloseSoon() {
  co_await engine::WaitSeconds(kCloseAfterTake);
  // The exit button still works during the wait; if it has already begun the closing, the
  // IsClosing check makes this call do nothing.
  OffPopupSetting();
}

void ReturnBonusPopup::OffPopupSetting() {
  if (IsClosing()) return;
  CloseHabits();
}

ReturnBonusPopup* ReturnBonusPopup::Open(scenes::PopupManager& host) {
  GameObject* g = GameObject::Instantiate(Template(), &host.gameObject());
  auto* popup = g ? g->GetComponent<ReturnBonusPopup>() : nullptr;
  if (popup) popup->Init();
  return popup;
}

engine::PrefabRef ReturnBonusPopup::Template() {
  static engine::PrefabRef prefab = engine::MakePrefab(kName, [](GameObject& g) {
    PopupPanel::Root(g);
    auto* popup = g.AddComponent<ReturnBonusPopup>();
    GameObject& panel = PopupPanel::Panel(g, {900, 980});
    PopupPanel::Term(panel, "Title", "ReturnBonus", {0, 375}, {780, 110}, 68);
    PopupPanel::Term(panel, "Info", "ReturnBonusInfo", {0, 255}, {740, 120}, 38);
    PopupPanel::Picture(panel, "Coin", "ui.coin", {-70, 110}, {140, 140}).raycastTarget = false;
    PopupPanel::Label(panel, "Coins", "+" + std::to_string(DailyGifts::kReturnCoins), {110, 110}, {240, 100}, 64);
    for (int kind = 1; kind <= 4; ++kind) {
      static const char* const kSlots[4] = {"Booster1", "Booster2", "Booster3", "Booster4"};
      static const char* const kCounts[4] = {"Count1", "Count2", "Count3", "Count4"};
      // Four columns 180 apart, centred on the panel: kind 1 at -270, kind 4 at 270.
      const float x = -270.f + 180.f * static_cast<float>(kind - 1);
      PopupPanel::Picture(panel, kSlots[kind - 1], RewardViews::BoosterSprite(kind), {x, -60}, {130, 130}).raycastTarget = false;
      PopupPanel::Label(panel, kCounts[kind - 1], "x1", {x, -155}, {160, 60}, 44);
    }
    popup->takeButton = &PopupPanel::Button(panel, "TakeButton", "Take", {0, -350}, {380, 130}).gameObject();
    popup->exitButton = &PopupPanel::CloseButton(panel).gameObject();
  });
  return prefab;
}

}  // namespace rewards
