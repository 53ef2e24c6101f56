#include "presentation/LightningLine.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "presentation/Sight.h"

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

void LightningLine::FindLines() {
  static const char* const kNames[3] = {"MainLine", "WhiteLine", "ColorLine"};
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* child = gameObject().FindChild(kNames[i], false);
    auto* line = child ? child->GetComponent<engine::LineRenderer>() : nullptr;
    lines_[static_cast<size_t>(i)] = line;
    if (line) gradients_[static_cast<size_t>(i)] = line->colorGradient;
  }
  for (int i = 0; i < 2; ++i)
    if (auto* line = lines_[static_cast<size_t>(i + 1)].Get()) startWidths_[static_cast<size_t>(i)] = line->startWidth;
}

float LightningLine::KeyAlpha(int line, int key) const {
  if (line < 0 || line > 2) return 0;
  const auto& keys = gradients_[static_cast<size_t>(line)].alphaKeys;
  return key >= 0 && static_cast<size_t>(key) < keys.size() ? keys[static_cast<size_t>(key)].alpha : 0.f;
}

// The keys light one after the other from the bomb to the target, and go out in the same order.
// The gradients evaluate alphas clamped to 0..1, and so are they kept here.
void LightningLine::SetAlphas(float t, bool fadingOut) {
  static constexpr float kScale[3] = {0.2f, 0.8f, 1.f};
  const float T = moveTime_;
  for (int k = 0; k < 5; ++k) {
    if (t <= 0.2f * k * T) continue;
    float m = (t - 0.2f * k * T) / (0.2f * T);
    if (fadingOut) m = 1.f - m;
    m = std::clamp(m, 0.f, 1.f);
    for (int l = 0; l < 3; ++l) {
      auto& keys = gradients_[static_cast<size_t>(l)].alphaKeys;
      if (static_cast<size_t>(k) < keys.size()) keys[static_cast<size_t>(k)].alpha = kScale[l] * m;
    }
  }
}

void LightningLine::Draw(float dt, float t, bool fadingOut) {
  SetAlphas(t, fadingOut);
  // The colour line's colours run back toward the bomb; a key that passes the start comes in
  // again at the far end by as much as it overshot.
  for (auto& key : gradients_[2].colorKeys) {
    key.time -= 2.f * dt;
    if (key.time <= 0) key.time = 1.f + key.time;
  }
  for (int l = 0; l < 3; ++l) {
    engine::LineRenderer* line = lines_[static_cast<size_t>(l)].Get();
    if (!line) continue;
    line->colorGradient = gradients_[static_cast<size_t>(l)];
    line->SetPositionCount(5);
    for (int i = 0; i < 5; ++i) line->SetPosition(i, points_[static_cast<size_t>(i)]);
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
  FindLines();
  for (auto& g : gradients_)
    for (auto& k : g.alphaKeys) k.alpha = 0;
  StopAllCoroutines();
  StartCoroutine(Run());
}

engine::Routine LightningLine::Run() {
  // Unseen, the bolt keeps its pace and its ends but lays no picture.
  const bool seen = Sight::Seen();
  float t = 0;
  bool first = true;
  while (t < moveTime_ && (first || TargetShown())) {
    first = false;
    const float dt = engine::Time::deltaTime();
    t += dt;
    if (seen) {
      LayPoints();
      Draw(dt, t, false);
    }
    co_await engine::NextFrame();
  }
  if (TargetShown()) {
    arrived_ = true;
    if (arrive_) arrive_();
    if (rainbowParticle)
      if (engine::GameObject* target = target_.Get()) {
        engine::GameObject* p = engine::GameObject::Instantiate(rainbowParticle, target);
        if (p) p->transform().localPosition = {0, 0, 0};
        particle_ = p;
      }
  }
  t = 0;
  while (t < moveTime_ && TargetShown()) {
    const float dt = engine::Time::deltaTime();
    t += dt;
    // The core and the coloured line thin out as the bolt fades.
    const float left = std::max(0.f, (moveTime_ - t) / moveTime_);
    bool gone = false;
    for (int i = 0; i < 2; ++i)
      if (auto* line = lines_[static_cast<size_t>(i + 1)].Get()) {
        line->startWidth = line->endWidth = startWidths_[static_cast<size_t>(i)] * left;
        gone = gone || (i == 0 && line->endWidth <= 0);
      }
    if (seen) {
      LayPoints();
      Draw(dt, t, true);
      // The kinks drift as the bolt fades.
      for (auto& k : kinks_) k = k + k * (0.5f * dt);
    }
    co_await engine::NextFrame();
    if (gone) break;
  }
  ended_ = true;
  auto end = std::move(end_);
  end_ = {};
  if (end) end();
}

void LightningLine::EndAnimation() {
  if (engine::GameObject* p = particle_.Get()) engine::GameObject::Destroy(p);
  particle_ = {};
}

}  // namespace presentation
