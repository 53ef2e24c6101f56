// The floating score that rises from a cell when pieces pop: it shows the points in the tint of
// the piece's colour, drifts up while it fades and goes back to the pool after half a second.
// It is pooled, so it keeps no state from its previous rise beyond what Setting rewrites.
#pragma once

#include "blocks/EColor.h"
#include "board/EDirection.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class TextMesh;
}

namespace presentation {

class ScoreMovement : public engine::Component {
 public:
  float movingTime = 0.5f;
  board::EDirection movingDirection = board::EDirection::UP;
  float _preSpeed = 1.f;
  float heightValue = 10.f;  // in the interface's hundredths of a board unit
  float _preTime = 0;
  bool _isMoving = false;

  // The tint of a colour's score (cream for NONE).
  static engine::Color TintOf(blocks::EColor color);

  // Starts a rise from the cell at that world position.
  void Setting(engine::Vec3 cell, board::EDirection direction, int score, blocks::EColor color);

  void FixedUpdate() override;
  std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<ScoreMovement>(*this); }
  void Relink(const engine::CloneMap& map) override;

 private:
  engine::TextMesh* _score = nullptr;
};

}  // namespace presentation
