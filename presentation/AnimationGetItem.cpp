/*
 * Fills a prize display and passes the ends of its clips upward: clip events reach OnMessage by
 * name, and each is turned into a differently named message to ParentObject.
 */
#include "presentation/AnimationGetItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace presentation {

void AnimationGetItem::ChangeItem(const std::string& sprite, int intValue, const engine::Vec2* size) {
  if (auto* img = mImage.Get()) {
    img->sprite = sprite;
    if (size) img->rectTransform().SetSize(*size);
  }
  if (auto* t = mText.Get()) t->text = std::to_string(intValue);
  // Comes last, so a display that was off appears with its new picture and count already set.
  gameObject().SetActive(true);
}

void AnimationGetItem::AnimationControlEnd() {
  if (engine::GameObject* p = ParentObject.Get()) p->SendMessage("GetItemAnimationEnd");
}

void AnimationGetItem::AnimationControlActive() {
  // The string is sent exactly as spelled here; a change must be made in the parent's handler as
  // well, or the message goes unanswered.
  if (engine::GameObject* p = ParentObject.Get()) p->SendMessage("GetItemAnimaion_Off_End");
}

bool AnimationGetItem::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  (void)arg;
  if (name == "AnimationControlEnd") AnimationControlEnd();
  else if (name == "AnimationControlActive") AnimationControlActive();
  else return false;
  return true;
}

}  // namespace presentation
