#include "presentation/AnimMessageBridge.h"

#include <string>
#include <variant>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace presentation {

bool AnimMessageBridge::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  constexpr std::string_view kTrigger = "AnimTrigger:", kBool = "AnimBool:";
  const bool trigger = name.starts_with(kTrigger);
  if (!trigger && !name.starts_with(kBool)) return false;
  auto* animator = GetComponent<engine::Animator>();
  if (!animator) return true;
  const std::string param(name.substr(trigger ? kTrigger.size() : kBool.size()));
  if (!animator->HasParameter(param)) return true;
  if (trigger) {
    animator->SetTrigger(param);
  } else {
    const int* v = std::get_if<int>(&arg);
    animator->SetBool(param, v && *v != 0);
  }
  return true;
}

}  // namespace presentation
