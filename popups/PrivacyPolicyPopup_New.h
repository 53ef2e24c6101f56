// The regional text of the consent popup: the Korean terms for Korean players, the general ones
// for everyone else, chosen by the stored language when the popup opens.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace popups {

class PrivacyPolicyPopup_New : public engine::Component {
 public:
  engine::Handle<engine::GameObject> KOR, EU;

  void Start() override;
  void OnClickOK();
  bool WantsUpdate() const override { return false; }
};

}  // namespace popups
