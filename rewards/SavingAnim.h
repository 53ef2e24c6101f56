// The saving box on the clear result: for every star newly earned, five coins fly from that star
// into the box's gauge, 0.1 s apart, and the gauge counts the star's coins in. The coins were
// stored when the clear was granted; this only shows them arriving.
#pragma once

#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "rewards/SavingBox.h"

namespace engine::ui {
class RectTransform;
}

namespace rewards {

class SavingBoxStatus;

class SavingAnim : public engine::Component {
 public:
  static constexpr int kCoinsPerStar = 5;
  static constexpr float kCoinInterval = 0.1f;
  static constexpr float kMoveTime = 0.4f;

  std::array<engine::Handle<engine::ui::RectTransform>, 3> stars{};
  engine::Handle<engine::ui::RectTransform> savingBoxTransform;
  engine::Handle<SavingBoxStatus> boxStatus;
  // The popup's root, where the coins fly.
  engine::Handle<engine::GameObject> layer;

  // The fills of this clear, stored already; the gauge holds them back until they fly in.
  void Prepare(std::vector<SavingBox::Fill> fills);
  void StartAnim();
  bool Playing() const { return playing_; }
  int CoinsFlown() const { return flown_; }
  bool WantsUpdate() const override { return false; }

 private:
  engine::Routine Fly();
  std::vector<SavingBox::Fill> fills_;
  bool started_ = false, playing_ = false;
  int flown_ = 0;
};

}  // namespace rewards
