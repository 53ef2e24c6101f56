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
  // A picture on a button beside its caption ("Text"), which narrows to the button's other side:
  // a long language's caption ran under the ad icon.
  static engine::ui::UIImage& ButtonIcon(engine::GameObject& button, const char* name, const std::string& sprite,
                                         engine::Vec2 position, engine::Vec2 size);
  // The round close button at the panel's top right corner.
  static engine::ui::Button& CloseButton(engine::GameObject& panel);
  // A picture by sprite name.
  static engine::ui::UIImage& Picture(engine::GameObject& parent, const char* name, const std::string& sprite,
                                      engine::Vec2 position, engine::Vec2 size);

  // The frame picture Panel gives a frame of this size: one of about its shape.
  static std::string FramePicture(engine::Vec2 size);
  // The frame a popup stands on, as Panel makes it.
  static bool IsFrame(const engine::GameObject& g);
  // How far r reaches past the inner edge of the line of a frame drawn with `sprite`, rounded
  // corners included, in the units of both rectangles (0: inside). A label's letters must not touch the line.
  static float IntoFrameLine(const engine::Rect& frame, const std::string& sprite, const engine::Rect& r);
  // Narrows a box (centre and size, in the frame's units about its centre) until its sides lie
  // `pad` inside the frame's line, also where the line bends in the corners at the height of
  // letters `letters` tall in the middle of the box.
  static void KeepInsideFrameLine(engine::Vec2 frame, const std::string& sprite, engine::Vec2& centre, engine::Vec2& size,
                                  float letters, float pad);
  // Room a label keeps from the frame's line, in canvas units.
  static constexpr float kLinePad = 12;
  // How tall a line of letters stands for its font size, accents and descenders included.
  static constexpr float kLettersPerFontSize = 1.2f;
};

}  // namespace scenes
