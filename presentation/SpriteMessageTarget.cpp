/*
 * Claims every "SetSprite" message, even when the argument is not a string or no sprite renderer
 * is there to take it.
 */
#include "presentation/SpriteMessageTarget.h"

#include <string>
#include <variant>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace presentation {

bool SpriteMessageTarget::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name != "SetSprite") return false;
  if (const std::string* s = std::get_if<std::string>(&arg))
    if (auto* r = GetComponent<engine::SpriteRenderer>()) r->SetSprite(*s);
  return true;
}

}  // namespace presentation
