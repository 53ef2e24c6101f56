/*
 * Opening starts Spin, which turns the picture step by step and, at its time limit, closes the
 * popup through the same OffPopupSetting that other callers use.
 */
#include "scenes/LoadingPopup.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "scenes/PopupPanel.h"

namespace scenes {

engine::PrefabRef LoadingPopup::Template() {
  return engine::MakePrefab(kField, [](engine::GameObject& g) {
    PopupPanel::Root(g);
    auto* popup = g.AddComponent<LoadingPopup>();
    engine::GameObject& panel = PopupPanel::Panel(g, {360, 360});
    popup->LoadingImage = &PopupPanel::Picture(panel, "LoadingImage", "ui.particle.spark", {0, 0}, {220, 220});
  });
}

void LoadingPopup::PressedBackKey() { engine::Log::Debug("the waiting spinner ignores the back key"); }

void LoadingPopup::OnButtonClick() { engine::Log::Debug("the waiting spinner has no buttons"); }

void LoadingPopup::OnPopupSetting() {
  OpenHabits();
  StartCoroutine(Spin());
}

void LoadingPopup::OffPopupSetting() {
  // The spinner leaves at once, without a closing clip.
  if (IsClosing()) return;
  CloseHabits();
  engine::GameObject::Destroy(&gameObject());
}

engine::Routine LoadingPopup::Spin() {
  float counted = 0;
  while (gameObject().activeInHierarchy()) {
    if (auto* image = LoadingImage.Get()) image->transform().localRotation -= kStepDegrees;
    // Each pass counts one frame's delta plus the 0.2 wait. With 0.02 second frames, pass 24
    // reaches 0.48 + 4.6 = 5.08 and closes.
    counted += engine::Runtime::Get().deltaTime;
    if (counted > kGiveUpSeconds) {
      OffPopupSetting();
      // The object has been given up for destruction, so the loop must not go on using it.
      co_return;
    }
    co_await engine::WaitSeconds(kStepSeconds);
    counted += kStepSeconds;
  }
}

}  // namespace scenes
