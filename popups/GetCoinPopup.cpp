#include "popups/GetCoinPopup.h"

#include "scenes/CanvasPropertyOverrider.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "foundation/PlayerData.h"
#include "foundation/SoundManager.h"
#include "scenes/PopupCalls.h"
#include "scenes/PopupManager.h"
#include "scenes/PopupPanel.h"
#include "scenes/UserGold.h"

namespace popups {

using engine::GameObject;
using scenes::PopupPanel;

namespace {
scenes::PopupManager* HostOf(const GameObject& g) {
  GameObject* parent = g.parent();
  auto* host = parent ? parent->GetComponent<scenes::PopupManager>() : nullptr;
  return host ? host : scenes::PopupManager::instance();
}
}  // namespace

bool GetCoinPopup::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name != scenes::PopupCalls::kAnimationStart) return false;
  const int* value = std::get_if<int>(&arg);
  AnimationStart(value ? *value : 0);
  return true;
}

void GetCoinPopup::AnimationStart(int value) {
  RewardCoinValue = value;
  if (auto* text = goldText.Get()) text->text = "+" + std::to_string(value);
  if (scenes::UserGold* counter = gold.Get())
    if (scenes::PopupManager* host = HostOf(gameObject())) host->GoldAdd(counter);
  StartCoroutine(Play());
}

void GetCoinPopup::GoldSetting() {
  auto* player = foundation::PlayerData::GetInstance();
  if (scenes::UserGold* counter = gold.Get(); counter && player)
    counter->SetRewardGold(player->Gold() - RewardCoinValue);
}

void GetCoinPopup::GoldRefrash() {
  if (scenes::PopupManager* host = HostOf(gameObject())) host->GoldRefresh();
  if (auto* sound = foundation::SoundManager::GetInstance()) sound->Play(sound->GetCoin, 0.5f);
}

void GetCoinPopup::EndAnimation() {
  End();
  GameObject::Destroy(&gameObject());
}

void GetCoinPopup::End() {
  if (ended_) return;
  ended_ = true;
  scenes::UserGold* counter = gold.Get();
  if (!counter) return;
  if (auto* host = scenes::PopupManager::instance()) host->GoldRemove(counter);
  counter->StopCounting();
}

void GetCoinPopup::OnDestroy() { End(); }

engine::Routine GetCoinPopup::Play() {
  // After the counter's own start, which shows the balance as it stands.
  co_await engine::NextFrame();
  GoldSetting();
  // The coin rises and swells while the counters wait, then they count up together.
  GameObject* coin = moveObject.Get();
  auto* rect = coin ? engine::ui::RectTransform::Of(*coin) : nullptr;
  const engine::Vec2 from = rect ? rect->anchoredPosition() : engine::Vec2{};
  for (float t = 0; t < kCountStart; t += engine::Runtime::Get().deltaTime) {
    const float k = std::min(1.f, t / kCountStart);
    if (rect) rect->SetAnchoredPosition({from.x, from.y + 160.f * k});
    if (coin) coin->transform().localScale = {0.6f + 0.4f * k, 0.6f + 0.4f * k, 1};
    co_await engine::NextFrame();
  }
  GoldRefrash();
  co_await engine::WaitSeconds(scenes::UserGold::kCountSeconds + kAfterCount);
  EndAnimation();
}

engine::PrefabRef GetCoinPopup::Template() {
  return engine::MakePrefab(kField, [](GameObject& g) {
    // Presses pass through: the popup below stays usable while the coins count.
    engine::ui::EnsureRect(g).Stretch();
    // Its counter hangs from the top: under a notch it comes down into the safe area.
    g.AddComponent<scenes::CanvasPropertyOverrider>()->UpdateCanvasProperty(0);
    auto* popup = g.AddComponent<GetCoinPopup>();
    GameObject* burst = GameObject::Create("CoinBurst", &g);
    engine::ui::EnsureRect(*burst).Place({0.5f, 0.5f}, {520, 260}, {0, 40});
    PopupPanel::Picture(*burst, "Coin", "ui.coin", {-130, 0}, {170, 170});
    popup->goldText = &PopupPanel::Label(*burst, "Amount", "+0", {90, 0}, {320, 140}, 96);
    popup->moveObject = burst;
    // Its own counter where the popups keep theirs, at the top.
    GameObject* purse = GameObject::Create("Purse", &g);
    // Under the map's coin bar, not over its count and "+" button, and inside the safe area.
    engine::ui::EnsureRect(*purse).Place({0.5f, 1}, {360, 100}, {0, -290});
    auto* back = purse->AddComponent<engine::ui::UIImage>();
    back->sprite = PopupPanel::FramePicture({360, 100});
    back->type = engine::ui::ImageType::Sliced;
    back->raycastTarget = false;
    PopupPanel::Picture(*purse, "CoinIcon", "ui.coin", {-160, 0}, {84, 84});
    engine::ui::UIText& count = PopupPanel::Label(*purse, "CoinText", "0", {40, 0}, {300, 90}, 56);
    auto* counter = count.gameObject().AddComponent<scenes::UserGold>();
    counter->UserGoldText = &count;
    popup->gold = counter;
  });
}

}  // namespace popups
