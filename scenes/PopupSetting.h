// The base of every popup of the game. The scene's popup host (PopupManager) makes a copy of a
// template from its template table (PopupList) as its own last child, so the open popups form a
// stack; the back key reaches the top one through PressedBackKey. A popup writes
// ": <name>Popup Open" to the crash log when it becomes active and ": <name>Popup Close" when it
// is destroyed, opens with its clip and closes with the "Off" trigger, whose closing clip ends
// with the "DestroyPopup" event that removes it.
//
// How another folder adds a popup (scenes/ never names the popup classes of higher folders):
//   1. Derive from scenes::PopupSetting and implement the four operations. The usual bodies are
//      one call each: OnPopupSetting() { OpenHabits(); }, OffPopupSetting() { CloseHabits(); },
//      PressedBackKey() { OffPopupSetting(); }, OnButtonClick() { PlayButtonSound(); }. Set
//      `darkens` / `coversBoard` in the constructor when the popup does not dim the screen or
//      leave the board locked. Values the host hands over when it opens the popup ("ItemSetting"
//      with the booster, "GetStars" with the stars...) arrive through Receive; a new call goes
//      into PopupCalls' list with the templates that must take it.
//   2. Build the template with scenes::PopupPanel (a dimmed full-screen root with the popup clip,
//      a panel named "Panel", localized texts and buttons) in a function returning an
//      engine::PrefabRef whose name is the template field, e.g. "Popup_ItemBuy".
//   3. Register it from the folder's registration function, which app/GameSetup.cpp calls once:
//      scenes::PopupList::RegisterTemplate("Popup_ItemBuy", MakeItemBuyTemplate());
//      Every scene's template table then holds it, and the host's openers find it by field.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace scenes {

class PopupManager;

class PopupSetting : public engine::Component {
 public:
  // What the popup does as the top popup when the back key is pressed (usually its close).
  virtual void PressedBackKey() = 0;
  // Set-up when the popup opens; runs when its object begins.
  virtual void OnPopupSetting() = 0;
  // Closing; the host also calls it to clear its stack and to close particular popups.
  virtual void OffPopupSetting() = 0;
  // Click feedback of the popup's buttons.
  virtual void OnButtonClick() = 0;

  // A value the host hands over right after making the popup (the "what else happens" of an
  // opener), by a name of PopupCalls. Answers false for a call this popup does not know, which
  // PopupCalls::Refused reports (a test fails on it).
  virtual bool Receive(std::string_view call, const std::vector<engine::MessageArg>& args);

  // The popup's class for dumps ("TextLogPopup").
  std::string ClassName() const;
  bool IsClosing() const { return closing_; }

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
  bool WantsUpdate() const override { return false; }

  // The clip event at the end of every closing clip.
  static constexpr const char* kDestroyEvent = "DestroyPopup";

 protected:
  // Popups that dim the screen raise the notch overlay while open.
  bool darkens = true;
  // Popups that cover the board keep the player from swapping while open.
  bool coversBoard = true;

  // The shared opening: the "Popup" sound, the notch overlay, board swapping off.
  void OpenHabits();
  // The shared closing, once: the "Off" trigger (or an immediate removal without a clip), the
  // sound, the notch overlay lowered, board swapping on again.
  void CloseHabits();
  void PlayPopupSound() const;
  void PlayButtonSound() const;
  // The popup's host: its parent, else the scene's host.
  PopupManager* Host() const;

 private:
  bool opened_ = false;
  bool closing_ = false;
  bool notchRaised_ = false;
  bool boardCovered_ = false;
  void UncoverBoard();
};

}  // namespace scenes
