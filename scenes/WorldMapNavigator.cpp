/*
 * Shows one theme's progress and passes a tap on to the map. SetWorldThemeNumber takes a snapshot
 * of the player's data, and Locked() and StarSum() return that snapshot until it is called again.
 * Absent widgets are skipped.
 */
#include "scenes/WorldMapNavigator.h"

#include <string>

#include "engine/ui/Button.h"
#include "foundation/PlayerData.h"
#include "foundation/SoundManager.h"
#include "scenes/DynamicWorldMap.h"

namespace scenes {

void WorldMapNavigator::Awake() {
  if (auto* b = GetComponent<engine::ui::Button>()) b->onClick.AddListener([this] { MoveWorldMap(); });
}

void WorldMapNavigator::SetWorldThemeNumber(int num, const std::string& worldMapSprite) {
  constexpr int kStages = DynamicWorldMap::kStagesPerTheme;
  worldThemeNumber = num;
  if (auto* img = worldMapThemeImage.Get()) img->sprite = worldMapSprite;
  // Stages count from 1 and themes from 0: with 200 stages a theme, num 2 shows "401-600".
  if (auto* t = stageListText.Get()) t->text = std::to_string(kStages * num + 1) + "-" + std::to_string(kStages * num + kStages);
  auto* player = foundation::PlayerData::GetInstance();
  const int P = player ? player->PresentLevel() : 0;
  // A theme opens once the last stage before it is cleared: with 200 stages a theme, theme 1 is
  // locked at P = 199 and open at P = 200.
  locked_ = P < kStages * num;
  if (auto* img = worldMapThemeImage.Get()) img->color = locked_ ? worldMapRockColor : engine::Color::White();
  if (engine::GameObject* rock = RockImage.Get(); rock && rock->activeSelf() != locked_) rock->SetActive(locked_);
  stars_ = 0;
  if (player)
    for (int s = kStages * num + 1; s <= kStages * num + kStages; ++s) stars_ += player->GetLevelStartCount(s);
  if (auto* t = themeStarCountText.Get()) t->text = std::to_string(stars_) + "/" + std::to_string(3 * kStages);
  if (auto* g = starBarGauge.Get()) g->SetFillAmount(stars_ / float(3 * kStages));
}

void WorldMapNavigator::MoveWorldMap() {
  if (auto* sound = foundation::SoundManager::GetInstance()) sound->Play(sound->PlayButtonPush, 0.5f);
  if (DynamicWorldMap* map = dynamicWorldMap.Get()) map->MoveWorldMap(worldThemeNumber);
}

}  // namespace scenes
