/*
 * Decides at start whether the intro panel is shown at all, and then walks it through closing.
 * Start either hides the panel at once or settles the language; Update and the Play button each
 * fire the "Close" trigger, and an "OffActive" message ends in OffActive, which starts the popup
 * chain and hides the panel. The static _isGameStart flag outlives this component and carries the
 * choice over to later visits.
 */
#include "scenes/IntroController.h"

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/Device.h"
#include "engine/core/GameObject.h"
#include "foundation/PlayerData.h"
#include "foundation/SoundManager.h"
#include "scenes/LoadingImageManager.h"
#include "scenes/OpeningPopupManager.h"
#include "scenes/PopupList.h"

namespace scenes {

// The name must match exactly, including case. "Chinese" and "ChineseSimplified" share number 11.
int IntroController::LanguageForDevice(const std::string& device) {
  static const std::pair<const char*, int> kChosen[] = {
      {"English", 1},  {"French", 2},     {"German", 3},   {"Spanish", 4},           {"Italian", 5},
      {"Russian", 6},  {"Portuguese", 7}, {"Turkish", 8},  {"Korean", 9},            {"Japanese", 10},
      {"ChineseSimplified", 11}, {"Chinese", 11}, {"ChineseTraditional", 12}, {"Indonesian", 13}, {"Thai", 15},
  };
  for (const auto& [name, number] : kChosen)
    if (device == name) return number;
  return 0;
}

void IntroController::PlayMainMusic() {
  if (auto* sound = foundation::SoundManager::GetInstance()) sound->PlayBGM(0, 0.4f);
}

void IntroController::Start() {
  if (!LoadingImageManager::_isGameStart) {
    PlayMainMusic();
    gameObject().SetActive(false);
    return;
  }
  auto* player = foundation::PlayerData::GetInstance();
  if (!player) return;
  const int stored = player->NumLanguage();
  if (stored == 9) {
    _isFirst = true;
  } else if (stored == 0) {
    const int chosen = LanguageForDevice(engine::Device::Language());
    if (chosen == 9) {
      // Without the popup list nothing is stored, so the language stays at 0 and the choice is
      // made again at the next Start.
      if (PopupList::GetInstance()) {
        player->SetNumLanguage(9);
        _isFirst = true;
      }
    } else if (chosen != 0) {
      player->SetNumLanguage(chosen);
    }
  }
}

// Fires the closing trigger once, on the first frame that finds player data; until then it tries
// again each frame.
void IntroController::Update() {
  if (_openStart || !foundation::PlayerData::GetInstance()) return;
  _openStart = true;
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger("Close");
}

void IntroController::OnClickPlay() {
  // The flag is never reset here, so repeated taps cannot start a second Play routine.
  if (_onClickButton) return;
  _onClickButton = true;
  StartCoroutine(Play());
}

engine::Routine IntroController::Play() {
  co_await engine::WaitSeconds(kPlayDelay);
  if (engine::Device::NetworkReachable()) co_await engine::NextFrame();
  // From now on Start takes its early exit, which plays the music and hides the panel.
  LoadingImageManager::_isGameStart = false;
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger("Close");
  PlayMainMusic();
}

void IntroController::OffActive() {
  PlayMainMusic();
  if (OpeningPopupManager* chain = OpeningPopupManager::instance()) chain->Init();
  gameObject().SetActive(false);
}

// Returns true only for the one message it handles, so the caller can tell that other names were
// not taken.
bool IntroController::OnMessage(std::string_view name, const engine::MessageArg&) {
  if (name != "OffActive") return false;
  OffActive();
  return true;
}

}  // namespace scenes
