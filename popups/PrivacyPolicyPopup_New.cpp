/*
 * Compares the stored language with 9 once, at Start, and shows one of the two texts while hiding
 * the other.
 */
#include "popups/PrivacyPolicyPopup_New.h"

#include "foundation/PlayerData.h"

namespace popups {

namespace {
constexpr int kKorean = 9;
}

void PrivacyPolicyPopup_New::Start() {
  auto* player = foundation::PlayerData::GetInstance();
  // Without player data this is false, so the general text shows.
  const bool korean = player && player->NumLanguage() == kKorean;
  if (engine::GameObject* g = KOR.Get()) g->SetActive(korean);
  if (engine::GameObject* g = EU.Get()) g->SetActive(!korean);
}

void PrivacyPolicyPopup_New::OnClickOK() { engine::GameObject::Destroy(&gameObject()); }

}  // namespace popups
