/*
 * Splits a message name into a kind prefix and a parameter name, then sets that parameter on the
 * animator of the same object.
 */
#include "presentation/AnimMessageBridge.h"

#include <string>
#include <variant>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace presentation {

bool AnimMessageBridge::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  constexpr std::string_view kTrigger = "AnimTrigger:", kBool = "AnimBool:", kInt = "AnimInt:";
  std::string_view prefix;
  for (std::string_view p : {kTrigger, kBool, kInt})
    if (name.starts_with(p)) prefix = p;
  if (prefix.empty()) return false;
  auto* animator = GetComponent<engine::Animator>();
  // Once the prefix is recognised the message counts as handled, even with no animator or no such
  // parameter.
  if (!animator) return true;
  const std::string param(name.substr(prefix.size()));
  if (!animator->HasParameter(param)) return true;
  // For example "AnimBool:Open" with int 1 sets Open to true; an argument that is not an int gives
  // false, or 0 for "AnimInt:".
  const int* v = std::get_if<int>(&arg);
  if (prefix == kTrigger) animator->SetTrigger(param);
  else if (prefix == kBool) animator->SetBool(param, v && *v != 0);
  else animator->SetInteger(param, v ? *v : 0);
  return true;
}

}  // namespace presentation
