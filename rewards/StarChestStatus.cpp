/*
 * Keeps a chest button in step with the player's stars. Start reads the stored totals, Redraw
 * turns them into text, gauge fill and button state, and Update redraws when the number of opened
 * chests changes and otherwise wobbles the icon. Build makes the button with its parts and keeps
 * the action that a press runs. The star total is read once, in Start; only the chest count is
 * followed afterwards.
 */
#include "rewards/StarChestStatus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "foundation/PlayerData.h"
#include "foundation/SoundManager.h"
#include "rewards/RewardViews.h"
#include "rewards/StarChest.h"
#include "scenes/PopupManager.h"
#include "scenes/PopupPanel.h"

namespace rewards {

using engine::GameObject;
using scenes::PopupPanel;

void StarChestStatus::Start() {
  if (auto* p = foundation::PlayerData::GetInstance()) {
    _totalStar = p->GetTotalStarCount();
    _boxColumnCount = p->StarBoxOpenCount();
  }
  Redraw();
}

void StarChestStatus::Redraw() {
  // With 47 stars and one chest opened, 47 - 20 = 27 are left: the text reads "27 / 20", the gauge
  // is handed 1.35 and the button can be pressed.
  const int available = _totalStar - StarChest::kPrice * _boxColumnCount;
  showStarCount = std::max(0, available);
  if (auto* t = StarText.Get()) t->text = std::to_string(showStarCount) + " / " + std::to_string(StarChest::kPrice);
  if (auto* g = StarGauge.Get()) g->SetFillAmount(static_cast<float>(available) / StarChest::kPrice);
  moving_ = available >= StarChest::kPrice;
  if (auto* b = chestButton.Get()) b->SetInteractable(moving_);
  RewardViews::Show(alram, moving_);
  // Update leaves the icon alone once moving_ is false, so its last tilt is cleared here;
  // otherwise the icon would stay askew.
  if (!moving_)
    if (GameObject* icon = chestIcon.Get()) icon->transform().localRotation = 0;
}

void StarChestStatus::Update() {
  auto* p = foundation::PlayerData::GetInstance();
  if (p && p->StarBoxOpenCount() != _boxColumnCount) {
    _boxColumnCount = p->StarBoxOpenCount();
    Redraw();
  }
  if (!moving_) return;
  wobble_ += engine::Time::deltaTime();
  // Swings 8 either way; at 9 radians a second one full swing takes about 0.7 seconds.
  if (GameObject* icon = chestIcon.Get()) icon->transform().localRotation = 8.f * std::sin(wobble_ * 9.f);
}

void StarChestStatus::OpenStarChest() {
  auto* p = foundation::PlayerData::GetInstance();
  // Asks the stored data again instead of moving_, which is only as fresh as the last Redraw.
  if (!p || !StarChest::Payable(*p)) return;
  if (open_) open_();
}

StarChestStatus& StarChestStatus::Build(GameObject& parent) {
  return Build(parent, {0, 1}, {115, -820}, [] {
    if (scenes::PopupManager* host = scenes::PopupManager::instance()) host->OnClickStarChest();
  });
}

StarChestStatus& StarChestStatus::Build(GameObject& parent, engine::Vec2 anchor, engine::Vec2 at,
                                        std::function<void()> open) {
  engine::ui::Button& button = RewardViews::MapButton(parent, "StarChestButton", "ui.chest.closed", anchor, at);
  GameObject& g = button.gameObject();
  auto* status = g.AddComponent<StarChestStatus>();
  status->chestButton = &button;
  status->chestIcon = g.transform().Find("Icon") ? &g.transform().Find("Icon")->gameObject() : nullptr;
  status->StarGauge = &RewardViews::Gauge(g, "StarGauge", {0, -78}, {180, 36});
  PopupPanel::Picture(g, "Star", "ui.star.on", {-92, -78}, {56, 56}).raycastTarget = false;
  status->StarText = &PopupPanel::Label(g, "StarText", "0 / 20", {10, -78}, {160, 36}, 28);
  status->alram = &RewardViews::Notice(g);
  status->open_ = std::move(open);
  // The listener holds a handle, not the pointer, so a press after the component has gone does
  // nothing.
  engine::Handle<StarChestStatus> self(status);
  button.onClick.AddListener([self] {
    StarChestStatus* s = self.Get();
    if (!s) return;
    if (auto* sound = foundation::SoundManager::GetInstance()) sound->Play(sound->ButtonPush, 0.5f);
    s->OpenStarChest();
  });
  return *status;
}

}  // namespace rewards
