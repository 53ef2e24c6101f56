// Builds the look every popup shares out of the interface controls: a full-screen root that
// dims what lies below and takes its presses, with the popup clip (opening, and closing on the
// "Off" trigger); a panel in the middle named "Panel" (the clip scales it); texts that follow
// the interface language; and buttons. Templates of every folder use it, so popups look alike.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace scenes {

class PopupPanel {
 public:
  static constexpr const char* kPanel = "Panel";
  static constexpr const char* kPopupClip = "Popup";

  // Makes the popup object a full-screen root with the clip's controller; `dim` darkens below.
  static void Root(engine::GameObject& popup, bool dim = true, const char* controller = kPopupClip);
  // The panel, centred (offset from the centre in canvas units).
  static engine::GameObject& Panel(engine::GameObject& root, engine::Vec2 size, engine::Vec2 offset = {});
  // A label showing a term of the localisation table in the current language.
  static engine::ui::UIText& Term(engine::GameObject& parent, const char* name, const std::string& term,
                                  engine::Vec2 position, engine::Vec2 size, int fontSize);
  // A label showing text as given (numbers, names).
  static engine::ui::UIText& Label(engine::GameObject& parent, const char* name, const std::string& text,
                                   engine::Vec2 position, engine::Vec2 size, int fontSize);
  // A button with a localized caption.
  static engine::ui::Button& Button(engine::GameObject& parent, const char* name, const std::string& term,
                                    engine::Vec2 position, engine::Vec2 size = {360, 130});
  // The round close button at the panel's top right corner.
  static engine::ui::Button& CloseButton(engine::GameObject& panel);
  // A picture by sprite name.
  static engine::ui::UIImage& Picture(engine::GameObject& parent, const char* name, const std::string& sprite,
                                      engine::Vec2 position, engine::Vec2 size);
};

}  // namespace scenes
