/*
 * Opens and closes the navigator panel and fills it with one entry per theme. Each opening runs
 * Init again, which refreshes the existing entries and instantiates only those lacking. open_
 * holds the state, and the panel's active flag is brought in line with it.
 */
#include "scenes/WorldMapNavigatorManager.h"

#include "engine/core/Time.h"
#include "foundation/SoundManager.h"
#include "scenes/DynamicWorldMap.h"
#include "scenes/WorldMapNavigator.h"

namespace scenes {

namespace ui = engine::ui;

void WorldMapNavigatorManager::Init() {
  ui::RectTransform* content = viewPort.Get();
  if (ui::ScrollRect* s = scrollRect.Get(); s && content) s->content = content;
  DynamicWorldMap* map = dynamicWorldMap.Get();
  if (!map || !content || !worldMapNavigatorMaster) return;
  engine::Transform& parent = content->transform();
  float entryHeight = 0;
  for (int i = 0; i < DynamicWorldMap::WorldMapThemeCount; ++i) {
    // The children of the content are reused by index, so reopening adds no duplicates. It also
    // means the content must hold nothing but entries.
    engine::GameObject* entry = i < parent.childCount() ? &parent.GetChild(i)->gameObject()
                                                        : engine::GameObject::Instantiate(worldMapNavigatorMaster, &content->gameObject());
    entry->SetName("WorldMapTheme_" + std::to_string(i));
    auto* nav = entry->GetComponent<WorldMapNavigator>();
    if (nav) {
      nav->dynamicWorldMap = map;
      nav->SetWorldThemeNumber(i, i < static_cast<int>(worldMapThemeSprites.size()) ? worldMapThemeSprites[i] : std::string());
    }
    ui::RectTransform& r = ui::EnsureRect(*entry);
    entryHeight = r.size().y;
    // Entries stack upward from the bottom: with a height of 150, spacing 20 and padding 20 they
    // start at 20, 190 and 360.
    r.SetAnchoredPosition({0, YPadding_Bottom + (entryHeight + YSpasing) * i});
    if (!entry->activeSelf()) entry->SetActive(true);
  }
  // The gap after the last entry is taken off again: three such entries need 170 * 3 - 20 + 20 =
  // 510, the top edge of the third.
  if (int n = parent.childCount(); n > 0)
    content->sizeDelta = {content->sizeDelta.x, (entryHeight + YSpasing) * n - YSpasing + YPadding_Bottom};
}

void WorldMapNavigatorManager::AnimatorValueChange() {
  // While the delay runs, the whole toggle is ignored, including its sounds; Update counts it down
  // in frame time.
  if (ClickDelay > 0) return;
  open_ = !open_;
  // Shown first: the panel's "Click" clip folds it out as it appears.
  if (engine::GameObject* p = panel.Get(); p && p->activeSelf() != open_) p->SetActive(open_);
  if (engine::Animator* a = animator.Get()) a->SetTrigger("Click");
  if (auto* sound = foundation::SoundManager::GetInstance()) {
    sound->Play(sound->ButtonPush, 0.5f);
    sound->Play(sound->Popup, 0.5f);
  }
  // The entries show the stars of the moment the panel opens.
  if (open_) Init();
}

void WorldMapNavigatorManager::Update() {
  if (ClickDelay > 0) ClickDelay -= engine::Time::deltaTime();
}

// Reads the content's children directly, so the result is empty before the first Init and follows
// theme order afterwards.
std::vector<WorldMapNavigator*> WorldMapNavigatorManager::Entries() const {
  std::vector<WorldMapNavigator*> out;
  if (const ui::RectTransform* content = viewPort.Get())
    for (int i = 0; i < content->transform().childCount(); ++i)
      if (auto* n = content->transform().GetChild(i)->gameObject().GetComponent<WorldMapNavigator>()) out.push_back(n);
  return out;
}

}  // namespace scenes
