// The services' view of the current scene's popup host: the coin-gain popup, the one-line
// message and closing the popup on top go to the "PopupManager" of the scene, when there is one.
#pragma once

#include "services/PopupHost.h"

namespace services {

class ScenePopupHost : public PopupHost {
 public:
  void GetCoin(int amount) override;
  void CallTextLog(int kind) override;
  void CloseTopPopup() override;

  // Makes it the finder's answer while a scene has a host.
  static void Install();
};

}  // namespace services
