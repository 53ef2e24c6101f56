/*
 * Carries out the shared opening and closing of popups and gives back what each one took from the
 * scene. OpenHabits raises the notch overlay and locks board swapping, and records in flags what
 * it really obtained. CloseHabits releases that and starts the closing clip, whose event reaches
 * OnMessage and destroys the object. OnDestroy releases whatever the flags still show as held, so
 * a popup removed without CloseHabits does not leave its counts raised.
 */
#include "scenes/PopupSetting.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "blocks/BlockManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/SoundManager.h"
#include "scenes/PopupCalls.h"
#include "scenes/PopupManager.h"

namespace scenes {

bool PopupSetting::Receive(std::string_view call, const std::vector<engine::MessageArg>&) {
  PopupCalls::Refused(engine::Log::Join("popup '", gameObject().name(), "' (", ClassName(), ") does not take '", call, "'"));
  return false;
}

std::string PopupSetting::ClassName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // __cxa_demangle returns a buffer from malloc, hence std::free as the deleter. When demangling
  // fails, the mangled name is used instead.
  std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && plain ? plain.get() : mangled;
  // Keeps what follows the last "::": in "scenes::TextLogPopup" it is found at 6, so the name
  // starts at 8 and gives "TextLogPopup".
  const size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

void PopupSetting::Start() { OnPopupSetting(); }

void PopupSetting::OnEnable() { engine::CrashLog::Write(": " + gameObject().name() + "Popup Open"); }

void PopupSetting::OnDestroy() {
  // The closing clip may be cut short by a scene change: the overlay count must still fall.
  if (notchRaised_)
    if (PopupManager* host = Host()) host->SetNotchHighlight(false);
  notchRaised_ = false;
  UncoverBoard();
  engine::CrashLog::Write(": " + gameObject().name() + "Popup Close");
}

bool PopupSetting::OnMessage(std::string_view name, const engine::MessageArg&) {
  if (name != kDestroyEvent) return false;
  engine::GameObject::Destroy(&gameObject());
  return true;
}

void PopupSetting::OpenHabits() {
  if (opened_) return;
  opened_ = true;
  PlayPopupSound();
  if (darkens)
    if (PopupManager* host = Host()) {
      host->SetNotchHighlight(true);
      notchRaised_ = true;
    }
  if (coversBoard)
    if (auto* bm = blocks::BlockManager::GetInstance()) {
      bm->IsSwapAble = false;
      ++bm->coveringPopups;
      boardCovered_ = true;
    }
}

void PopupSetting::UncoverBoard() {
  // Both CloseHabits and OnDestroy come here; the flag lets a popup take back its own count just
  // once, so other popups still covering the board stay counted.
  if (!boardCovered_) return;
  boardCovered_ = false;
  if (auto* bm = blocks::BlockManager::GetInstance(); bm && bm->coveringPopups > 0) --bm->coveringPopups;
}

void PopupSetting::CloseHabits() {
  // The closing clip leaves the popup alive for a while, so a second close can arrive; it must not
  // set the trigger or lower the overlay again.
  if (closing_) return;
  closing_ = true;
  auto* animator = GetComponent<engine::Animator>();
  if (animator && animator->HasParameter("Off")) animator->SetTrigger("Off");
  else engine::GameObject::Destroy(&gameObject());
  PlayPopupSound();
  if (notchRaised_)
    if (PopupManager* host = Host()) host->SetNotchHighlight(false);
  notchRaised_ = false;
  if (coversBoard)
    if (auto* bm = blocks::BlockManager::GetInstance()) bm->IsSwapAble = true;
  UncoverBoard();
}

void PopupSetting::PlayPopupSound() const {
  if (auto* sound = foundation::SoundManager::GetInstance()) sound->Play(sound->Popup, 0.5f);
}

void PopupSetting::PlayButtonSound() const {
  if (auto* sound = foundation::SoundManager::GetInstance()) sound->Play(sound->ButtonPush, 0.5f);
}

PopupManager* PopupSetting::Host() const {
  if (engine::GameObject* parent = gameObject().parent())
    if (auto* host = parent->GetComponent<PopupManager>()) return host;
  return PopupManager::instance();
}

}  // namespace scenes
