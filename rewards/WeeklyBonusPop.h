// The weekly bonus popup: the cycle as a row of day slots (taken days checked, the coming ones
// dimmed), opened at most once a calendar day by the opening chain. Opening advances the stored
// day at once; the current day's cover pulses, its reward flies out of its slot and lands, and
// the reward is granted once (the claim button takes it at once, mid-flight); the popup closes
// 1.3 s later and lets the opening chain go on. A close before the reveal grants nothing.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "rewards/WeeklyBonusOpening.h"
#include "scenes/PopupSetting.h"

namespace rewards {

class WeeklyBonusPop : public scenes::PopupSetting {
 public:
  static constexpr const char* kField = "Popup_WeeklyBonus";

  std::vector<engine::Handle<engine::GameObject>> DailyBonusItem_Cover;
  engine::Handle<engine::GameObject> ConfirmButton;
  engine::Handle<engine::GameObject> getItem;
  engine::Handle<engine::GameObject> Panel;
  // Where each reward of the day lands (one for an ordinary day, the last day's list).
  std::vector<engine::Handle<engine::GameObject>> LandSpots;

  void PressedBackKey() override { OffPopupSetting(); }
  void OnPopupSetting() override;
  void OffPopupSetting() override;
  void OnButtonClick() override { PlayButtonSound(); }

  // Starts the reveal of the day's reward.
  void GetDailyBonus();
  // The claim: at once when the reveal has not landed yet; once per opening.
  void GetCoinButton();

  int XDay() const { return opening_.Day(); }
  bool BackKeyable() const { return _backKeyable; }
  bool Granted() const { return opening_.Granted(); }

  explicit WeeklyBonusPop(WeeklyBonusTable table = WeeklyBonusTable::Standard()) : opening_(std::move(table)) {}
  static engine::PrefabRef Template(const WeeklyBonusTable& table);

 private:
  void XDailyBonus();
  engine::Routine Reveal();
  engine::Routine CloseLater();
  void GrantOpening();

  WeeklyBonusOpening opening_;
  bool _backKeyable = false;
  bool closeStarted_ = false;
};

}  // namespace rewards
