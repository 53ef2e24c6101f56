/*
 * Setting places the text and resets the rise; FixedUpdate then lifts and fades it until
 * movingTime has passed and hands the object to ParticleUnit::Remove.
 */
#include "presentation/ScoreMovement.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"
#include "presentation/ParticleUnit.h"

namespace presentation {

engine::Color ScoreMovement::TintOf(blocks::EColor color) {
  auto rgb = [](int r, int g, int b) { return engine::Color{r / 255.f, g / 255.f, b / 255.f, 1.f}; };
  switch (color) {
    case blocks::EColor::RED: return rgb(241, 162, 159);
    case blocks::EColor::YELLOW: return rgb(255, 254, 140);
    case blocks::EColor::GREEN: return rgb(234, 254, 143);
    case blocks::EColor::BLUE: return rgb(96, 204, 231);
    case blocks::EColor::PURPLE: return rgb(189, 70, 246);
    case blocks::EColor::ORANGE: return rgb(232, 109, 46);
    default: return rgb(254, 238, 192);
  }
}

void ScoreMovement::Setting(engine::Vec3 cell, board::EDirection direction, int score, blocks::EColor color) {
  if (!_score) _score = GetComponent<engine::TextMesh>();
  movingDirection = direction;
  // The default heightValue of 10 starts the text 0.1 units above the cell.
  transform().SetPosition({cell.x, cell.y + heightValue * 0.01f, cell.z});
  _preTime = 0;
  _isMoving = true;
  if (_score) {
    _score->text = std::to_string(score);
    _score->color = TintOf(color);
    _score->color.a = 1.f;
  }
}

// The cloned component still holds the source's text pointer; the map swaps it for the clone's
// own.
void ScoreMovement::Relink(const engine::CloneMap& map) { _score = map.Of(_score); }

void ScoreMovement::FixedUpdate() {
  if (!_isMoving) return;
  const float dt = engine::Time::fixedDeltaTime();
  _preTime += dt;
  transform().localPosition.y += _preSpeed * dt;
  // Takes away a share of what is left: with a 0.02 s step, alpha goes 1, 0.94, 0.8836. The clamp
  // keeps a long step from driving it below zero.
  if (_score) _score->color.a -= _score->color.a * std::clamp(3.f * dt, 0.f, 1.f);
  if (_preTime >= movingTime) {
    _isMoving = false;
    ParticleUnit::Remove(&gameObject());
  }
}

}  // namespace presentation
