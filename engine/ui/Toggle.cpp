/*
 * Funnels each change of a toggle through Set, which updates the flag and graphic, lets the group
 * switch the others off, then calls handlers. The group does its part by calling Set on its other
 * members, so their handlers run before those of the toggle switched on. Handlers may destroy or
 * regroup toggles, so Set checks its handles again after they ran.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIGraphic.h"

namespace engine::ui {

void Toggle::SetGroup(ToggleGroup* g) {
  if (ToggleGroup* old = group_.Get()) old->Unregister(this);
  group_ = g;
  if (g) {
    g->Register(this);
    if (isOn_) g->NotifyOn(this, true);
  }
}

void Toggle::Set(bool on, bool notify) {
  ToggleGroup* g = group_.Get();
  // The last toggle on in a group that needs one stays on.
  if (!on && isOn_ && g && !g->allowSwitchOff && g->ActiveToggles().size() <= 1) return;
  if (on == isOn_) return;
  isOn_ = on;
  ShowGraphic();
  // Handlers of the toggles that NotifyOn switches off may destroy this one; the handle tells
  // before a member is touched again.
  Handle<Toggle> self(this);
  if (on && g) g->NotifyOn(this, notify);
  if (!self) return;
  if (notify) {
    onValueChanged.Invoke(on);
    // Reads the group anew, since a handler may have moved this toggle to another.
    if (self && (g = group_.Get())) g->onToggleChanged.Invoke(*this, on);
  }
}

void Toggle::ShowGraphic() {
  if (UIGraphic* gr = graphic.Get()) gr->SetShownAlpha(isOn_ ? 1.f : 0.f);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowGraphic();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.Get()) g->Unregister(this);
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& h : toggles_)
    if (Toggle* t = h.Get(); t && t->isOn()) out.push_back(t);
  return out;
}

bool ToggleGroup::AnyTogglesOn() const { return FirstActiveToggle() != nullptr; }

Toggle* ToggleGroup::FirstActiveToggle() const {
  for (auto& h : toggles_)
    if (Toggle* t = h.Get(); t && t->isOn()) return t;
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  bool keep = allowSwitchOff;
  // Without this, Set would refuse to switch off the last one on.
  allowSwitchOff = true;
  // Iterates a copy, because handlers may make toggles join or leave meanwhile.
  auto list = toggles_;
  for (auto& h : list)
    if (Toggle* t = h.Get()) t->Set(false, notify);
  allowSwitchOff = keep;
}

void ToggleGroup::Register(Toggle* t) {
  for (auto& h : toggles_)
    if (h.Refers(t)) return;
  toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
  std::erase_if(toggles_, [&](auto& h) { return h.Refers(t) || !h; });
}

void ToggleGroup::NotifyOn(Toggle* on, bool notify) {
  bool keep = allowSwitchOff;
  allowSwitchOff = true;  // the others may go off now that one is on
  auto list = toggles_;
  for (auto& h : list)
    if (Toggle* t = h.Get(); t && t != on) t->Set(false, notify);
  allowSwitchOff = keep;
}

}  // namespace engine::ui
