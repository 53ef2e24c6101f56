/*
 * Passes each popup request from the services to the popup host that exists at the moment of the
 * call, and drops it when there is none.
 */
#include "services/ScenePopupHost.h"

#include "engine/core/Log.h"
#include "scenes/PopupManager.h"
#include "scenes/PopupSetting.h"

namespace services {

void ScenePopupHost::GetCoin(int amount) {
  if (auto* host = scenes::PopupManager::instance()) host->GetCoin(amount);
}

void ScenePopupHost::CallTextLog(int kind) {
  if (auto* host = scenes::PopupManager::instance()) host->CallTextLog(kind);
}

void ScenePopupHost::CloseTopPopup() {
  auto* host = scenes::PopupManager::instance();
  engine::GameObject* top = host ? host->Top() : nullptr;
  if (!top) return;
  auto* popup = top->GetComponent<scenes::PopupSetting>();
  // Only a LoadingPopup is closed here; any other object on top stays open and is named in the
  // log.
  if (popup && popup->ClassName() == "LoadingPopup") popup->OffPopupSetting();
  else engine::Log::Info("ScenePopupHost: the top object '", top->name(), "' is no waiting spinner; nothing closed");
}

void ScenePopupHost::Install() {
  static ScenePopupHost host;
  PopupHost::InstallFinder([]() -> PopupHost* { return scenes::PopupManager::instance() ? &host : nullptr; });
}

}  // namespace services
