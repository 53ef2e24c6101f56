/*
 * Draws a five-point line between two objects on two line renderers. RendererSetting picks the
 * kinks, lays the first points and restarts Stroke, which fades the lines in, then out, and
 * switches the object off. BeforeValues carries the kinks from the setup to LayPoints, so
 * RendererSetting has to fill it before the fade-out reads its five entries.
 */
#include "presentation/DoubleRainbowLightning.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"

namespace presentation {

namespace {

// Colour keys run backwards along the line; one that passes the start comes back in at the end
// by as much as it overshot.
void Scroll(engine::Gradient& g, float dt) {
  for (auto& k : g.colorKeys) {
    k.time -= 2.f * dt;
    // With a step of 0.032, a key at 0.01 reaches -0.022 and comes back in at 0.978.
    if (k.time <= 0) k.time = 1.f + k.time;
  }
}

void SetFirstAlphas(engine::Gradient& g, float a) {
  // Only the first two alpha keys are driven; later keys keep their own alpha, and a gradient with
  // fewer keys is handled by the size check.
  for (size_t k = 0; k < 2 && k < g.alphaKeys.size(); ++k) g.alphaKeys[k].alpha = a;
}

engine::Vec2 Pos(const engine::Handle<engine::GameObject>& h, engine::Vec2 fallback) {
  if (engine::GameObject* g = h.Get()) {
    const engine::Vec3 p = g->transform().position();
    return {p.x, p.y};
  }
  return fallback;
}

}  // namespace

void DoubleRainbowLightning::RendererSetting(engine::GameObject* start, engine::GameObject* end,
                                             board::EDirection direction, float scale) {
  mStartTransform = start;
  mTargetTransform = end;
  Scale = scale;
  mStartPosition = Pos(mStartTransform, {});
  // A missing target falls back to the start, which leaves a stroke of kinks around one point.
  mEndPosition = Pos(mTargetTransform, mStartPosition);
  // A reused stroke starts from fresh kinks, not from those of its earlier use.
  RandomVactorValues.clear();
  BeforeValues.clear();
  std::vector<engine::Vec3> points(5);
  for (int i = 0; i < 5; ++i) {
    const float r = engine::Random::Visual().Range(-0.25f * scale, 0.25f * scale);
    engine::Vec2 off{0, 0};
    // The kink runs across the stroke: a sideways stroke is bent up or down, an upright one left
    // or right. Any other direction leaves it straight.
    if (direction == board::EDirection::LEFT || direction == board::EDirection::RIGHT) off.y = r;
    else if (direction == board::EDirection::UP || direction == board::EDirection::DOWN) off.x = r;
    // The five points sit at 0, 0.25, 0.5, 0.75 and 1 of the way. The two end points get a kink as
    // well.
    const engine::Vec2 p = mStartPosition + (mEndPosition - mStartPosition) * (0.25f * static_cast<float>(i)) + off;
    points[static_cast<size_t>(i)] = {p.x, p.y, 0};
    RandomVactorValues.push_back(off);
    BeforeValues.push_back(off);
  }
  for (auto* line : {mLineRenderer_Child_WhiteLine.Get(), mLineRenderer_Child_ColorLine.Get()})
    if (line) line->SetPositions(points);
  // An earlier Stroke still running would write its own fade to the same lines and switch the
  // object off in the middle of the new one.
  StopAllCoroutines();
  StartCoroutine(Stroke());
}

void DoubleRainbowLightning::LayPoints() {
  // The last known position is the fallback, so an end whose object is gone stays where it was.
  mStartPosition = Pos(mStartTransform, mStartPosition);
  mEndPosition = Pos(mTargetTransform, mEndPosition);
  for (auto* line : {mLineRenderer_Child_WhiteLine.Get(), mLineRenderer_Child_ColorLine.Get()}) {
    if (!line) continue;
    line->SetPositionCount(5);
    for (int i = 0; i < 5; ++i) {
      const engine::Vec2 p = mStartPosition + (mEndPosition - mStartPosition) * (0.25f * static_cast<float>(i)) +
                             BeforeValues[static_cast<size_t>(i)];
      line->SetPosition(i, {p.x, p.y, 0});
    }
  }
}

engine::Routine DoubleRainbowLightning::Stroke() {
  engine::LineRenderer* white = mLineRenderer_Child_WhiteLine.Get();
  engine::LineRenderer* color = mLineRenderer_Child_ColorLine.Get();
  // The fade works on local copies and assigns them back each step. The renderers are looked up
  // again before each assignment, since they may vanish during a wait.
  engine::Gradient gw = white ? white->colorGradient : engine::Gradient{};
  engine::Gradient gc = color ? color->colorGradient : engine::Gradient{};
  const float L = LightningTime > 0 ? LightningTime : 0.2f;
  float t = 0;
  while (t < L) {
    const float dt = engine::Time::deltaTime();
    t += dt;
    // The white line peaks at 0.8 and the coloured one at 1: halfway through they stand at 0.4 and
    // 0.5.
    SetFirstAlphas(gw, 0.8f * t / L);
    SetFirstAlphas(gc, t / L);
    Scroll(gc, dt);
    if ((white = mLineRenderer_Child_WhiteLine.Get())) white->colorGradient = gw;
    if ((color = mLineRenderer_Child_ColorLine.Get())) color->colorGradient = gc;
    co_await engine::NextFrame();
    co_await engine::NextFrame();
  }
  t = 0;
  while (t < L) {
    const float dt = engine::Time::deltaTime();
    t += dt;
    SetFirstAlphas(gw, 0.8f * (1.f - t / L));
    SetFirstAlphas(gc, 1.f - t / L);
    Scroll(gc, dt);
    if ((white = mLineRenderer_Child_WhiteLine.Get())) white->colorGradient = gw;
    if ((color = mLineRenderer_Child_ColorLine.Get())) color->colorGradient = gc;
    // The kinks grow by one percent per frame, not per second; twelve frames widen them by about
    // 13 percent.
    for (int i = 0; i < 5; ++i) BeforeValues[static_cast<size_t>(i)] = BeforeValues[static_cast<size_t>(i)] * 1.01f;
    LayPoints();
    co_await engine::NextFrame();
  }
  // Switched off rather than destroyed, because GetLineObject looks for an inactive stroke to use
  // again.
  gameObject().SetActive(false);
}

}  // namespace presentation
