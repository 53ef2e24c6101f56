/*
 * Slots are created once, hidden, and later filled from the running stage, as often as needed.
 * Build and Fill share no state but the child names, so Fill skips a slot it cannot find by name.
 * A slot is used only when the stage has both a mission and a remaining count at its index.
 */
#include "popups/MissionSlots.h"

#include <algorithm>
#include <string>

#include "blocks/BlockManager.h"
#include "board/StageManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "scenes/PopupPanel.h"

namespace popups {

using engine::GameObject;
using scenes::PopupPanel;

namespace {
// The index is not checked: it must lie in 0 to kSlots - 1, as both loops here ensure.
const char* SlotName(int i) {
  static const char* kNames[MissionSlots::kSlots] = {"Mission0", "Mission1", "Mission2", "Mission3"};
  return kNames[i];
}
}  // namespace

void MissionSlots::Build(GameObject& parent, float y) {
  for (int i = 0; i < kSlots; ++i) {
    GameObject* slot = GameObject::Create(SlotName(i), &parent);
    // Slot centres lie 160 apart, at x = -240, -80, 80 and 240, which centres a full row of four.
    engine::ui::EnsureRect(*slot).Place({0.5f, 0.5f}, {150, 200}, {-240.f + 160.f * static_cast<float>(i), y});
    auto* frame = slot->AddComponent<engine::ui::UIImage>();
    frame->sprite = "ui.mission.slot";
    frame->type = engine::ui::ImageType::Sliced;
    frame->raycastTarget = false;
    PopupPanel::Picture(*slot, "Icon", "", {0, 28}, {110, 110});
    PopupPanel::Label(*slot, "Count", "", {0, -62}, {150, 56}, 40);
    PopupPanel::Picture(*slot, "Check", "ui.check", {0, -60}, {64, 64}).gameObject().SetActive(false);
    slot->SetActive(false);
  }
}

int MissionSlots::Fill(GameObject& parent) {
  auto* stage = board::StageManager::GetInstance();
  auto* bm = blocks::BlockManager::GetInstance();
  int shown = 0;
  // The shorter list decides, and without a stage the count is 0.
  const int count = stage ? static_cast<int>(std::min(stage->GetMissions().size(), stage->uiMissionCounts.size())) : 0;
  for (int i = 0; i < kSlots; ++i) {
    GameObject* slot = parent.FindChild(SlotName(i));
    if (!slot) continue;
    const auto* missions = stage ? &stage->GetMissions() : nullptr;
    const bool used = missions && i < static_cast<int>(missions->size()) &&
                      i < static_cast<int>(stage->uiMissionCounts.size());
    slot->SetActive(used);
    if (!used) continue;
    ++shown;
    // The row stays centred however many missions the stage has.
    if (auto* rect = slot->GetComponent<engine::ui::RectTransform>()) {
      engine::Vec2 at = rect->anchoredPosition();
      // Two missions give (2 - 1) / 2 = 0.5, so x = -80 and 80; three give -160, 0 and 160. The
      // cap at kSlots keeps a fifth mission from shifting the row.
      at.x = 160.f * (static_cast<float>(i) - static_cast<float>(std::min(count, kSlots) - 1) / 2.f);
      rect->SetAnchoredPosition(at);
    }
    const auto& mission = (*missions)[static_cast<size_t>(i)];
    const int left = stage->uiMissionCounts[static_cast<size_t>(i)];
    // Without a block manager the icon keeps the sprite it had.
    if (GameObject* icon = slot->FindChild("Icon"))
      if (auto* image = icon->GetComponent<engine::ui::UIImage>(); image && bm)
        image->sprite = mission->ID == blocks::EID::NORMAL ? bm->GetBlockSprite(blocks::EID::NORMAL, mission->color, 1)
                                                           : bm->GetMissionSprite(mission->ID);
    // The number and the check mark sit at almost the same place, so exactly one of them is
    // active: the number above 0, the mark at 0 or below.
    if (GameObject* count = slot->FindChild("Count")) {
      count->SetActive(left > 0);
      if (auto* label = count->GetComponent<engine::ui::UIText>()) label->text = "X " + std::to_string(left);
    }
    if (GameObject* check = slot->FindChild("Check")) check->SetActive(left <= 0);
  }
  return shown;
}

}  // namespace popups
