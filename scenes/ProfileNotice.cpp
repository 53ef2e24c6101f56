#include "scenes/ProfileNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/ui/LocalizedText.h"
#include "scenes/PopupManager.h"
#include "scenes/TextLogPopup.h"

namespace scenes {

void ProfileNotice::Update() {
  engine::KeyValueStore& store = engine::KeyValueStore::Default();
  if (!store.ProblemToTell()) return;
  auto* host = GetComponent<PopupManager>();
  // The boot's load scene gives way to the main scene at once, taking its popups with it; and a
  // message over another popup would hide what the player is answering there.
  if (!host || host->scene == PopupManager::Scene::Load || !host->Stack().empty()) return;
  engine::GameObject* popup = host->Open(TextLogPopup::kField);
  auto* message = popup ? popup->GetComponent<TextLogPopup>() : nullptr;
  if (!message) return;  // the scene lacks the template (logged by the host); tried again later
  if (auto* line = message->_localization.Get()) line->SetTerm(kTerm);
  store.MarkProblemTold();
  engine::Log::Info("ProfileNotice: told the player that progress is not saved (", store.Problem(), ")");
}

}  // namespace scenes
