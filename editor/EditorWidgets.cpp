/*
 * Builds the editor's interface pieces and turns model values into picture names, colours and
 * short labels. Image, Text, Button and Field all start from Box, so they share its top-left
 * placement; Button and Field then nest pictures or labels inside their own plate. The functions
 * keep no state between calls, and what they create hangs under the parent passed in. Some picture
 * lookups return an empty string when there is nothing to draw, so callers must be ready for one.
 */
#include "editor/EditorWidgets.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "foundation/SpriteContainer.h"

namespace editor {

using blocks::EColor;
using blocks::EID;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

GameObject* EditorWidgets::Box(const std::string& name, GameObject* parent, Vec2 topLeft, Vec2 size) {
  GameObject* g = GameObject::Create(name, parent);
  // Anchor and pivot both sit at the top-left corner. The y is negated because rect positions grow
  // upwards: a topLeft of {20, 74} becomes the position {20, -74}.
  ui::EnsureRect(*g).Place({0, 1}, size, {topLeft.x, -topLeft.y}, {0, 1});
  return g;
}

ui::UIImage* EditorWidgets::Image(const std::string& name, GameObject* parent, Vec2 topLeft, Vec2 size,
                                  const std::string& sprite, Color color) {
  auto* img = Box(name, parent, topLeft, size)->AddComponent<ui::UIImage>();
  img->sprite = sprite;
  img->color = color;
  // Pictures stay out of pointer hits, so an icon laid over a button does not take the click meant
  // for its plate.
  img->raycastTarget = false;
  return img;
}

ui::UIText* EditorWidgets::Text(const std::string& name, GameObject* parent, Vec2 topLeft, Vec2 size, int fontSize,
                                const std::string& text, ui::TextAnchor align) {
  auto* t = Box(name, parent, topLeft, size)->AddComponent<ui::UIText>();
  t->fontSize = fontSize;
  t->text = text;
  t->alignment = align;
  t->wrap = false;
  t->outline = true;
  t->outlineWidth = 2;
  return t;
}

GameObject* EditorWidgets::Button(const std::string& name, GameObject* parent, Vec2 topLeft, Vec2 size,
                                  const std::string& label, std::function<void()> onClick, const std::string& sprite) {
  GameObject* b = Box(name, parent, topLeft, size);
  auto* plate = b->AddComponent<ui::UIImage>();
  plate->sprite = "";
  plate->color = Color(0.22f, 0.26f, 0.34f, 1);
  b->AddComponent<ui::Button>()->onClick.AddListener(std::move(onClick));
  // The icon is inset by 4 units on each side: a 60 by 60 button gets a 52 by 52 picture.
  if (!sprite.empty()) Image("Icon", b, {4, 4}, {size.x - 8, size.y - 8}, sprite);
  // The font is half the button's height, capped at 30: a height of 40 gives 20, a height of 80
  // gives 30.
  if (!label.empty()) Text("Label", b, {0, 0}, size, static_cast<int>(std::min(size.y * 0.5f, 30.f)), label);
  return b;
}

GameObject* EditorWidgets::Field(const std::string& name, GameObject* parent, Vec2 topLeft, Vec2 size,
                                 const std::string& text, std::function<void(const std::string&)> onEnd) {
  GameObject* f = Box(name, parent, topLeft, size);
  auto* plate = f->AddComponent<ui::UIImage>();
  plate->color = Color(0.05f, 0.06f, 0.09f, 1);
  auto* label = Text("Text", f, {0, 0}, size, static_cast<int>(std::min(size.y * 0.6f, 28.f)));
  auto* field = f->AddComponent<ui::InputField>();
  field->textComponent = label;
  field->contentType = ui::ContentType::IntegerNumber;
  // Eight digits always fit an int, so a callback can convert the number without overflow.
  field->characterLimit = 8;
  // The starting text goes in silently and before the listener is added, so building a field does
  // not run onEnd.
  field->SetTextWithoutNotify(text);
  field->onEndEdit.AddListener(std::move(onEnd));
  return f;
}

std::string EditorWidgets::BlockSprite(EID id, EColor color, int hp) {
  auto* sprites = engine::Runtime::Get().FindObjectOfType<foundation::SpriteContainer>();
  // A missing container and a missing picture both end as a null sprite, and so as an empty name.
  const foundation::Sprite* s = sprites ? sprites->GetSpriteOrNull(id, color, hp) : nullptr;
  return s ? s->name : std::string();
}

// Cell markers have one fixed picture each, whatever their colour or hp; other ids go on to
// BlockSprite.
std::string EditorWidgets::ObjectSprite(EID id, EColor color, int hp) {
  switch (id) {
    case EID::SPECIAL_TILE: return "cell.special_tile";
    case EID::TARGET_RELIC: return "cell.relic_target";
    case EID::TUNNEL_ENTRANCE: return "cell.tunnel_entrance";
    case EID::TUNNEL_EXIT: return "cell.tunnel_exit";
    case EID::BARRICADE: return "cell.barricade.H";
    case EID::RAIL: return "cell.rail.LEFT_RIGHT";
    default: return BlockSprite(id, color, hp);
  }
}

std::string EditorWidgets::CellSprite(board::ETileKind kind, int x, int y) {
  switch (kind) {
    // Neighbouring cells alternate like a chessboard: (0,0) and (1,1) are light, (1,0) is dark.
    case board::ETileKind::NORMAL: return (x + y) % 2 == 0 ? "cell.light" : "cell.dark";
    case board::ETileKind::START: return "cell.start";
    case board::ETileKind::END: return "cell.end";
    case board::ETileKind::LADDER: return "cell.ladder";
    case board::ETileKind::VOID: return "";
  }
  // Reached only by a value outside the listed kinds.
  return "";
}

std::string EditorWidgets::ArrowSprite(board::EDirection d) {
  return "cell.gravity." + std::string(board::ToString(d));
}

std::string EditorWidgets::RailSprite(int railKind) {
  // Twelve kinds share six pictures, two to each; an unknown kind is drawn as a horizontal piece.
  switch (railKind) {
    case 1: case 2: return "cell.rail.LEFT_RIGHT";
    case 3: case 4: return "cell.rail.UP_DOWN";
    case 5: case 7: return "cell.rail.DOWN_RIGHT";
    case 6: case 8: return "cell.rail.DOWN_LEFT";
    case 9: case 11: return "cell.rail.UP_RIGHT";
    case 10: case 12: return "cell.rail.UP_LEFT";
    default: return "cell.rail.LEFT_RIGHT";
  }
}

Color EditorWidgets::RailColor(int order) {
  switch (order) {
    case 2: return {1, 0.92156863f, 0.015686275f, 1};
    case 3: return {0, 1, 0, 1};
    case 4: return {0, 0, 1, 1};
    case 5: return {0, 1, 1, 1};
    case 6: return {1, 0, 0, 1};
    case 7: return {0.5f, 0.5f, 0.5f, 1};
    case 8: return {0, 0, 0, 1};
    // Order 1 lands here, and so does any order above 8, so those conveyors look alike.
    default: return {1, 1, 1, 1};
  }
}

Color EditorWidgets::PieceTint(EColor c) {
  switch (c) {
    case EColor::RED: return {1, 0, 0, 1};
    case EColor::YELLOW: return {1, 0.92156863f, 0.015686275f, 1};
    case EColor::GREEN: return {0, 1, 0, 1};
    case EColor::BLUE: return {0, 0, 1, 1};
    case EColor::PURPLE: return {0.8745098f, 0, 1, 1};
    default: return {1, 1, 1, 1};
  }
}

std::string EditorWidgets::ShortName(EID id) {
  std::string n(blocks::ToString(id));
  return n.size() > 6 ? n.substr(0, 6) : n;
}

}  // namespace editor
