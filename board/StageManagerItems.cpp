// Picking an in-stage booster with its button: the pick is the stage's (the board reads it when
// a block is tapped), its button is outlined while it stands, and a booster with none left
// offers to buy one instead.
#include <string>

#include "board/StageManager.h"
#include "foundation/PlayerData.h"
#include "presentation/AnimationManager.h"
#include "presentation/GameUI.h"
#include "services/FirebaseManager.h"

namespace board {

namespace {

int CountOf(const foundation::PlayerData& p, int item) {
  switch (item) {
    case 1: return p.ItemHammer();
    case 2: return p.ItemCross();
    case 3: return p.ItemBomb();
    case 4: return p.ItemColor();
    default: return 0;
  }
}

}  // namespace

void StageManager::CancelItem() {
  SelectItem = EUseItem::NONE;
  if (auto* ui = GetUI()) ui->OffItemOutline();
}

void StageManager::CloseItemPopup() {
  if (auto* ui = GetUI()) ui->CancelItem();
}

void StageManager::ClickItemButton(int item) {
  if (presentation::AnimationManager::AnimCount > 0) return;
  if (static_cast<int>(SelectItem) == item) {
    CancelItem();
    CloseItemPopup();
    SetUI();
    return;
  }
  if (SelectItem != EUseItem::NONE) CloseItemPopup();
  auto* player = foundation::PlayerData::GetInstance();
  if (player && item >= 1 && item <= 4) {
    services::FirebaseManager::GetInstance()->FirebaseLogEvent("Item" + std::to_string(item) + "_use");
    if (CountOf(*player, item) < 1) {
      if (auto* ui = GetUI()) ui->ClickBuyItem(item - 1);
      SetUI();
      return;
    }
  }
  if (item < 1 || item > 4) return;
  SelectItem = static_cast<EUseItem>(item);
  if (auto* ui = GetUI()) {
    ui->ShowItemPopup(item - 1);
    ui->OnItemOutline(item - 1);
  }
  SetUI();
}

}  // namespace board
