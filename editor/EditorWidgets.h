// The few interface pieces the editor's views are built from: boxes, pictures, labels and
// buttons on the editor's canvas, placed from the top-left corner of their parent in canvas
// units, and the picture names of the editor's cell kinds, arrows and markers.
#pragma once

#include <functional>
#include <string>

#include "blocks/EColor.h"
#include "blocks/EID.h"
#include "board/EDirection.h"
#include "board/ETileKind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace editor {

class EditorWidgets {
 public:
  // A rectangle of `size` whose top-left corner lies `topLeft` (x right, y down) from the
  // parent's top-left corner.
  static engine::GameObject* Box(const std::string& name, engine::GameObject* parent, engine::Vec2 topLeft,
                                 engine::Vec2 size);
  static engine::ui::UIImage* Image(const std::string& name, engine::GameObject* parent, engine::Vec2 topLeft,
                                    engine::Vec2 size, const std::string& sprite,
                                    engine::Color color = engine::Color::White());
  static engine::ui::UIText* Text(const std::string& name, engine::GameObject* parent, engine::Vec2 topLeft,
                                  engine::Vec2 size, int fontSize, const std::string& text = "",
                                  engine::ui::TextAnchor align = engine::ui::TextAnchor::MiddleCenter);
  // A pressable plate with a picture (or none) and a label; `onClick` runs on each click.
  static engine::GameObject* Button(const std::string& name, engine::GameObject* parent, engine::Vec2 topLeft,
                                    engine::Vec2 size, const std::string& label, std::function<void()> onClick,
                                    const std::string& sprite = "");

  // A whole-number field showing `text`; `onEnd` gets what was typed when the edit ends.
  static engine::GameObject* Field(const std::string& name, engine::GameObject* parent, engine::Vec2 topLeft,
                                   engine::Vec2 size, const std::string& text,
                                   std::function<void(const std::string&)> onEnd);

  // Picture of a block as the game draws it; empty when the catalogue has none.
  static std::string BlockSprite(blocks::EID id, blocks::EColor color, int hp);
  // The picture an editor cell shows for a block: its own, or the marker of a cell marker.
  static std::string ObjectSprite(blocks::EID id, blocks::EColor color, int hp);
  static std::string CellSprite(board::ETileKind kind, int x, int y);
  static std::string ArrowSprite(board::EDirection d);
  static std::string RailSprite(int railKind);
  static engine::Color RailColor(int order);
  static engine::Color PieceTint(blocks::EColor c);
  static std::string ShortName(blocks::EID id);
};

}  // namespace editor
