/*
 * Gives the player the reward items as the popup opens and then only shows them. The grant happens
 * in OnPopupSetting, so the OK and close buttons merely play the sound and close, and neither
 * affects what was given. Open returns null if the template yields no popup.
 */
#include "rewards/RewardItemPop.h"

#include "engine/ui/Button.h"
#include "foundation/PlayerData.h"
#include "rewards/DailyGifts.h"
#include "rewards/RewardViews.h"
#include "scenes/PopupManager.h"
#include "scenes/PopupPanel.h"

namespace rewards {

using engine::GameObject;
using scenes::PopupPanel;

void RewardItemPop::OnPopupSetting() {
  OpenHabits();
  if (granted_) return;
  // Set on the first opening, so a repeated OnPopupSetting runs the opening habits again without
  // granting a second time.
  granted_ = true;
  if (auto* player = foundation::PlayerData::GetInstance()) DailyGifts::GrantRewardItems(*player);
}

void RewardItemPop::OffPopupSetting() {
  if (IsClosing()) return;
  CloseHabits();
}

RewardItemPop* RewardItemPop::Open(scenes::PopupManager& host) {
  GameObject* g = GameObject::Instantiate(Template(), &host.gameObject());
  return g ? g->GetComponent<RewardItemPop>() : nullptr;
}

engine::PrefabRef RewardItemPop::Template() {
  // Built on the first call and shared by later ones.
  static engine::PrefabRef prefab = engine::MakePrefab(kName, [](GameObject& g) {
    PopupPanel::Root(g);
    auto* popup = g.AddComponent<RewardItemPop>();
    GameObject& panel = PopupPanel::Panel(g, {900, 760});
    PopupPanel::Term(panel, "Title", "RewardItem", {0, 270}, {780, 110}, 68);
    PopupPanel::Term(panel, "Info", "RewardItemInfo", {0, 160}, {740, 100}, 38);
    for (int kind = 1; kind <= 4; ++kind) {
      static const char* const kSlots[4] = {"Booster1", "Booster2", "Booster3", "Booster4"};
      static const char* const kCounts[4] = {"Count1", "Count2", "Count3", "Count4"};
      // Spreads the four boosters evenly about the centre: -270, -90, 90 and 270.
      const float x = -270.f + 180.f * static_cast<float>(kind - 1);
      PopupPanel::Picture(panel, kSlots[kind - 1], RewardViews::BoosterSprite(kind), {x, 10}, {140, 140}).raycastTarget = false;
      PopupPanel::Label(panel, kCounts[kind - 1], "x" + std::to_string(kEach), {x, -95}, {160, 60}, 44);
    }
    auto close = [popup] {
      popup->OnButtonClick();
      popup->OffPopupSetting();
    };
    PopupPanel::Button(panel, "OkButton", "OK", {0, -260}, {360, 130}).onClick.AddListener(close);
    PopupPanel::CloseButton(panel).onClick.AddListener(close);
  });
  return prefab;
}

}  // namespace rewards
