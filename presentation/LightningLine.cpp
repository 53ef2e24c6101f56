#include "presentation/LightningLine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace presentation {

void LightningLine::SetBossBlock(std::function<void()> arrive, std::function<void()> end) {
  arrive_ = std::move(arrive);
  end_ = std::move(end);
}

bool LightningLine::TargetShown() const {
  engine::GameObject* t = target_.Get();
  return t && t->activeInHierarchy();
}

void LightningLine::LayPoints() {
  if (engine::GameObject* s = start_.Get()) startPosition_ = s->transform().position();
  if (engine::GameObject* t = target_.Get()) endPosition_ = t->transform().position();
  for (int i = 0; i < 5; ++i) {
    engine::Vec3 p = startPosition_ + (endPosition_ - startPosition_) * (0.25f * static_cast<float>(i));
    if (i > 0 && i < 4) p = p + engine::Vec3{kinks_[i].x, kinks_[i].y, 0};
    p.z = 0;
    points_[i] = p;
  }
}

void LightningLine::RendererSetting(engine::GameObject* start, engine::GameObject* target, float moveTime) {
  (void)moveTime;  // the bolt keeps its own pace
  start_ = start;
  target_ = target;
  moveTime_ = kMoveTime;
  arrived_ = false;
  ended_ = false;
  for (auto& k : kinks_) {
    // The kinks only shape the picture: they draw from the visual stream.
    const float rx = engine::Random::Visual().Range(-0.2f, 0.2f);
    const float ry = engine::Random::Visual().Range(-0.2f, 0.2f);
    engine::Vec2 d{-rx, -ry};
    const float len = d.Magnitude();
    d = len > 0.00001f ? d * (1.f / len) : engine::Vec2{0, 0};
    k = {rx * d.x, ry * d.y};
  }
  LayPoints();
  StopAllCoroutines();
  StartCoroutine(Run());
}

engine::Routine LightningLine::Run() {
  float t = 0;
  bool first = true;
  while (t < moveTime_ && (first || TargetShown())) {
    first = false;
    t += engine::Time::deltaTime();
    LayPoints();
    co_await engine::NextFrame();
  }
  if (TargetShown()) {
    arrived_ = true;
    if (arrive_) arrive_();
  }
  t = 0;
  while (t < moveTime_ && TargetShown()) {
    t += engine::Time::deltaTime();
    LayPoints();
    co_await engine::NextFrame();
  }
  ended_ = true;
  auto end = std::move(end_);
  end_ = {};
  if (end) end();
}

void LightningLine::EndAnimation() {}

}  // namespace presentation
