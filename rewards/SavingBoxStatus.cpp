/*
 * Shows the stored coins plus an offset that is zero or negative, so coins can be stored at once
 * and still appear to arrive later. AddSavingCoin lowers the offset, and SavingAnimation raises it
 * again and starts a count-up to the new target. While a count-up runs it owns the display;
 * otherwise Update redraws whenever the shown amount differs from the target.
 */
#include "rewards/SavingBoxStatus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "foundation/PlayerData.h"
#include "foundation/SoundManager.h"
#include "rewards/RewardViews.h"
#include "rewards/SavingBox.h"
#include "scenes/PopupManager.h"
#include "scenes/PopupPanel.h"

namespace rewards {

using engine::GameObject;
using scenes::PopupPanel;

namespace {
int Stored() {
  auto* p = foundation::PlayerData::GetInstance();
  return p ? p->SavingCoin() : 0;
}
}  // namespace

// The clamp matters when the box is emptied while coins are still held back: 0 stored with an
// offset of -60 shows 0, not -60.
int SavingBoxStatus::Target() const { return std::clamp(Stored() + addSavingCoin, 0, SavingBox::kCapacity); }

// Judged by the amount on display, so during a count-up the button and the pulse wait for its last
// step.
bool SavingBoxStatus::Full() const { return savingCoin >= SavingBox::kCapacity; }

void SavingBoxStatus::Awake() { Draw(std::clamp(Stored(), 0, SavingBox::kCapacity)); }

// savingCoin records what is on display; Update compares it with Target to notice a change.
void SavingBoxStatus::Draw(int amount) {
  savingCoin = amount;
  if (auto* t = statusText.Get()) t->text = std::to_string(amount) + " / " + std::to_string(SavingBox::kCapacity);
  if (auto* g = gaugeImage.Get()) g->SetFillAmount(static_cast<float>(amount) / SavingBox::kCapacity);
}

void SavingBoxStatus::SetFullState(bool full) {
  if (auto* b = savingBoxButton.Get()) b->SetInteractable(full);
  // The pulse in Update can leave the box at an odd scale, so it is put back once the box is no
  // longer full.
  if (!full)
    if (GameObject* box = savingBoxImage.Get()) box->transform().localScale = {1, 1, 1};
}

void SavingBoxStatus::Init() {
  Draw(Target());
  SetFullState(Full());
}

// With 100 coins in the box and a clear that stored 30 and 60 more, 190 are stored, the offset
// goes to -90 and the gauge still shows 100.
void SavingBoxStatus::AddSavingCoin(int value) {
  addSavingCoin -= value;
  Draw(Target());
}

void SavingBoxStatus::SavingAnimation(int value) {
  if (countUp_) StopCoroutine(countUp_);
  // Taken before the offset changes. In the example above, counting in 30 goes from 100 to 130 and
  // leaves an offset of -60. If an earlier count-up was cut short, the new one starts from that
  // one's end, so no coins are skipped.
  const int from = Target();
  // Capped at zero, so counting in more than was held back cannot show coins that are not stored.
  addSavingCoin = std::min(0, addSavingCoin + value);
  countUp_ = StartCoroutine(CountUp(from, Target()));
}

engine::Routine SavingBoxStatus::CountUp(int from, int to) {
  running_ = true;
  float shown = static_cast<float>(from);
  const float perSecond = static_cast<float>(to - from) / kCountUpSeconds;
  // If the target is not above the start, the loop is skipped and the final amount is drawn at
  // once.
  while (shown < static_cast<float>(to)) {
    Draw(static_cast<int>(shown));
    co_await engine::NextFrame();
    // Whole coins per frame, and at least one so that short frames still advance. For 30 coins the
    // rate is 60 a second: a 0.02 s frame gives 1.2, cut to 1, and a 0.01 s frame gives 0.6,
    // raised to 1.
    shown += std::max(1.f, std::floor(engine::Time::deltaTime() * perSecond));
  }
  // The last step may overshoot, so the exact target is drawn here.
  Draw(to);
  SetFullState(Full());
  running_ = false;
}

void SavingBoxStatus::ShowParticle() {
  GameObject* box = savingBoxImage.Get();
  if (!box) return;
  GameObject& burst = PopupPanel::Picture(*box, "SavingParticle", "ui.particle.spark", {0, 0}, {140, 140}).gameObject();
  // The burst lies over the box and would otherwise take presses meant for its button.
  burst.GetComponent<engine::ui::UIImage>()->raycastTarget = false;
  StartCoroutine(Burst(&burst));
}

// Grows the burst from 1 to about 1.6 times its size in 0.3 s, then destroys it. The handle is
// read again every frame because the object may go away in between.
engine::Routine SavingBoxStatus::Burst(engine::Handle<GameObject> burst) {
  for (float t = 0; t < 0.3f; t += engine::Time::deltaTime()) {
    if (GameObject* g = burst.Get()) g->transform().localScale = {1 + t * 2, 1 + t * 2, 1};
    co_await engine::NextFrame();
  }
  if (GameObject* g = burst.Get()) GameObject::Destroy(g);
}

void SavingBoxStatus::Update() {
  // A purchase or a grant elsewhere: follow the stored coins unless a count-up is showing them.
  if (!running_ && savingCoin != Target()) {
    Draw(Target());
    SetFullState(Full());
  }
  // The notice goes by the stored coins, so it can appear before the count-up has reached them.
  RewardViews::Show(noticeImage, Stored() >= SavingBox::kLeast);
  if (GameObject* box = savingBoxImage.Get(); box && Full()) {
    pulse_ += engine::Time::deltaTime();
    // Swings the scale between 0.94 and 1.06, about once a second.
    const float s = 1.f + 0.06f * std::sin(pulse_ * 6.f);
    box->transform().localScale = {s, s, 1};
  }
}

SavingBoxStatus& SavingBoxStatus::Build(GameObject& parent, engine::Vec2 position, bool withButton) {
  GameObject* root = GameObject::Create("SavingBoxStatus", &parent);
  engine::ui::EnsureRect(*root).Place({0.5f, 0.5f}, {560, 130}, position);
  GameObject* boxObj = GameObject::Create("SavingBox", root);
  engine::ui::EnsureRect(*boxObj).Place({0.5f, 0.5f}, {120, 120}, {-210, 0});
  boxObj->AddComponent<engine::ui::UIImage>()->sprite = "ui.savingbox";
  engine::ui::UIImage& fill = RewardViews::Gauge(*root, "SavingGauge", {70, 0}, {380, 56});
  engine::ui::UIText& text = PopupPanel::Label(*root, "SavingText", "", {70, 0}, {380, 56}, 34);
  auto* status = root->AddComponent<SavingBoxStatus>();
  status->gaugeImage = &fill;
  status->statusText = &text;
  status->savingBoxImage = boxObj;
  status->noticeImage = &RewardViews::Notice(*boxObj);
  if (withButton) {
    auto* button = boxObj->AddComponent<engine::ui::Button>();
    boxObj->SetName("SavingBoxButton");
    status->savingBoxButton = button;
    button->SetInteractable(false);
    button->onClick.AddListener([] {
      if (auto* sound = foundation::SoundManager::GetInstance()) sound->Play(sound->ButtonPush, 0.5f);
      if (scenes::PopupManager* host = scenes::PopupManager::instance()) host->OnClickSavingBox();
    });
  }
  // Called once the handles are set, because it draws through them. It does not touch the button,
  // which stays disabled until Init, a count-up or a change seen by Update sets its state.
  status->Awake();
  return *status;
}

}  // namespace rewards
