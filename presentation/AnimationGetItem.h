// The prize display of the roulette: shows the prize's picture and count and plays its show
// clip; the ends of its show and hide clips are reported to the roulette popup it sits in
// (by message, since the popup belongs to a layer above this one).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine::ui {
class UIImage;
class UIText;
}  // namespace engine::ui

namespace presentation {

class AnimationGetItem : public engine::Component {
 public:
  engine::Handle<engine::ui::UIImage> mImage;
  engine::Handle<engine::ui::UIText> mText;
  engine::Handle<engine::GameObject> ParentObject;

  // Shows the prize (sized like `size` when given) and switches the display on.
  void ChangeItem(const std::string& sprite, int intValue, const engine::Vec2* size = nullptr);
  void AnimationControlEnd();
  void AnimationControlActive();

  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace presentation
