/*
 * Loops a hand animation from a single clock: Update advances it and Pose computes position, scale
 * and alpha afresh from the time, the path and the switches. SetPath, SetBool and OnEnable restart
 * the clock, so a changed gesture begins with its press.
 */
#include "popups/TutorialHand.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace popups {

void TutorialHand::SetPath(engine::Vec2 from, engine::Vec2 to) {
  from_ = from;
  to_ = to;
  time_ = 0;
  Pose(0);
}

void TutorialHand::SetBool(const std::string& name, bool value) {
  // Switching one on leaves the others as they are, so ClearBools comes first when the direction
  // changes. An unknown name sets nothing but still restarts the loop.
  if (name == "Up") up_ = value;
  else if (name == "Down") down_ = value;
  else if (name == "Left") left_ = value;
  else if (name == "Right") right_ = value;
  time_ = 0;
}

bool TutorialHand::GetBool(const std::string& name) const {
  if (name == "Up") return up_;
  if (name == "Down") return down_;
  if (name == "Left") return left_;
  if (name == "Right") return right_;
  return false;
}

void TutorialHand::ClearBools() { up_ = down_ = left_ = right_ = false; }

std::string TutorialHand::Direction() const {
  if (up_) return "Up";
  if (down_) return "Down";
  if (left_) return "Left";
  if (right_) return "Right";
  return "";
}

void TutorialHand::OnEnable() {
  time_ = 0;
  Pose(0);
}

void TutorialHand::Update() {
  // Wrapping by subtraction keeps the remainder: 1.48 s plus a 0.05 s frame goes on at 0.03 s.
  time_ += engine::Time::deltaTime();
  while (time_ >= kLoop) time_ -= kLoop;
  Pose(time_);
}

// Press (0-0.25 s), slide to the neighbour (0.25-0.9 s), lift and fade (0.9-1.2 s), come back
// faded in at the start (1.2-1.5 s). Without a direction the slide stays on the cell.
void TutorialHand::Pose(float t) {
  auto* rect = GetComponent<engine::ui::RectTransform>();
  auto* image = GetComponent<engine::ui::UIImage>();
  if (!rect) return;
  // The switches decide only whether the hand slides; where it goes comes from SetPath.
  const bool slides = !Direction().empty();
  const engine::Vec2 target = slides ? to_ : from_;
  float scale = 1, alpha = 1, along = 0;
  if (t < 0.25f) {
    scale = 1 - 0.15f * (t / 0.25f);
  } else if (t < 0.9f) {
    scale = 0.85f;
    const float u = (t - 0.25f) / 0.65f;
    // Eases in and out: a quarter of the time covers about 0.16 of the way, half the time covers
    // half.
    along = u * u * (3 - 2 * u);
  } else if (t < 1.2f) {
    const float u = (t - 0.9f) / 0.3f;
    along = 1;
    scale = 0.85f + 0.15f * u;
    alpha = 1 - u;
  } else {
    // The position is already back at the start here, and the jump goes unseen because alpha is 0
    // at 1.2 s.
    alpha = (t - 1.2f) / 0.3f;
  }
  const engine::Vec2 p{from_.x + (target.x - from_.x) * along, from_.y + (target.y - from_.y) * along};
  rect->SetAnchoredPosition(p);
  transform().localScale = {scale, scale, 1};
  if (image) image->color.a = std::clamp(alpha, 0.f, 1.f);
}

}  // namespace popups
