// Makes its toggles a choice of one: switching one on switches the others off, each change
// reaching that toggle's handlers, and the group's own handlers hear which toggle changed. With
// allowSwitchOff false the one that is on cannot be switched off by tapping it again.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;
  // Every change of a member: the toggle and its new state.
  UIEvent<Toggle&, bool> onToggleChanged;

  const std::vector<Handle<Toggle>>& toggles() const { return toggles_; }
  std::vector<Toggle*> ActiveToggles() const;
  bool AnyTogglesOn() const;
  Toggle* FirstActiveToggle() const;
  void SetAllTogglesOff(bool notify = true);
  bool WantsUpdate() const override { return false; }

 private:
  friend class Toggle;
  void Register(Toggle* t);
  void Unregister(Toggle* t);
  void NotifyOn(Toggle* t, bool notify);
  std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine::ui
