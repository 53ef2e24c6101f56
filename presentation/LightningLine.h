// One bolt of a colour bomb's lightning: it draws in from the bomb to its target over 0.4 s,
// and when it has reached a target that is still shown it lets the target take its new kind;
// then it fades over 0.4 s and tells the bomb that it has ended, which the bomb waits for before
// its targets pop. The bolt follows both ends every frame. It holds the bomb and the target only
// through the two callbacks and handles, so a target that left the board meanwhile is never
// touched: the bolt just stops drawing toward it.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/render/Gradient.h"

namespace engine {
class LineRenderer;
}

namespace presentation {

class LightningLine : public engine::Component {
 public:
  static constexpr float kMoveTime = 0.4f;

  // `arrive` runs when the bolt reaches a target that is still shown; `end` once when the bolt
  // has faded, whatever became of the target.
  void SetBossBlock(std::function<void()> arrive, std::function<void()> end);
  // Lays the five-point bolt from `start` to `target` and runs it; the move time is always 0.4 s.
  void RendererSetting(engine::GameObject* start, engine::GameObject* target, float moveTime);
  // Ends the particle the bolt put on its target.
  void EndAnimation();

  // The particle put on the target when the bolt arrives (scene data; may be empty).
  engine::PrefabRef rainbowParticle;
  // The alpha the bolt's line k shows at key i (0 main, 1 white core, 2 colour), as last drawn.
  float KeyAlpha(int line, int key) const;

  const std::array<engine::Vec3, 5>& Points() const { return points_; }
  bool HasArrived() const { return arrived_; }
  bool HasEnded() const { return ended_; }
  bool WantsUpdate() const override { return false; }

 private:
  engine::Routine Run();
  bool TargetShown() const;
  void LayPoints();
  // The three lines of the template, drawn from the same points: a faint main line, the white
  // core and the coloured line whose colours scroll.
  void FindLines();
  void Draw(float dt, float phaseTime, bool fadingOut);
  void SetAlphas(float phaseTime, bool fadingOut);

  std::function<void()> arrive_;
  std::function<void()> end_;
  engine::Handle<engine::GameObject> start_;
  engine::Handle<engine::GameObject> target_;
  engine::Vec3 startPosition_{}, endPosition_{};
  std::array<engine::Vec2, 5> kinks_{};
  std::array<engine::Vec3, 5> points_{};
  float moveTime_ = kMoveTime;
  std::array<engine::Handle<engine::LineRenderer>, 3> lines_{};
  std::array<engine::Gradient, 3> gradients_{};
  std::array<float, 2> startWidths_{};
  engine::Handle<engine::GameObject> particle_;
  bool arrived_ = false;
  bool ended_ = false;
};

}  // namespace presentation
