#include "scenes/ProfileNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/ui/LocalizedText.h"
#include "scenes/PopupManager.h"
#include "scenes/TextLogPopup.h"

namespace scenes {

void ProfileNotice::Start() {
  auto* host = GetComponent<PopupManager>();
  if (host && host->scene != PopupManager::Scene::Load) engine::KeyValueStore::Default().WriteGoodCopy();
}

bool ProfileNotice::Tell(const char* term) {
  auto* host = GetComponent<PopupManager>();
  // The boot's load scene gives way to the main scene at once, taking its popups with it; and a
  // message over another popup would hide what the player is answering there.
  if (!host || host->scene == PopupManager::Scene::Load || !host->Stack().empty()) return false;
  engine::GameObject* popup = host->Open(TextLogPopup::kField);
  auto* message = popup ? popup->GetComponent<TextLogPopup>() : nullptr;
  if (!message) return false;  // the scene lacks the template (logged by the host); tried again later
  if (auto* line = message->_localization.Get()) line->SetTerm(term);
  return true;
}

void ProfileNotice::Update() {
  engine::KeyValueStore& store = engine::KeyValueStore::Default();
  // What became of a damaged profile comes first; that it cannot be saved, once that is closed.
  if (store.RecoveryToTell()) {
    const bool restored = store.Recovered() == engine::KeyValueStore::Recovery::kRestored;
    if (!Tell(restored ? kRestoredTerm : kLostTerm)) return;
    store.MarkRecoveryTold();
    engine::Log::Info("ProfileNotice: told the player that the damaged profile was ",
                      restored ? "restored from " + store.RestoredFrom() : std::string("lost"));
    return;
  }
  if (!store.ProblemToTell()) return;
  if (!Tell(kTerm)) return;
  store.MarkProblemTold();
  engine::Log::Info("ProfileNotice: told the player that progress is not saved (", store.Problem(), ")");
}

}  // namespace scenes
