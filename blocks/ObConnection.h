// One link of a rope chain. Hits wear it down like an obstacle until it has one hit point left;
// the next hit sets the chain off, and the fire runs along the chain both ways, one link every
// 0.09 s, each link leaving the board (and counting for its mission) as it burns. Every burning
// link holds the board (the effect counter), so the turn settles, and refills the holes, only
// once the whole chain has burnt.
#pragma once

#include "blocks/EOneWay.h"
#include "blocks/ObstacleBlock.h"
#include "board/RailOnMatrix.h"

namespace blocks {

class ObConnection : public ObstacleBlock {
 public:
  static constexpr float kBurnStep = 0.09f;

  board::ConnectionOnMatrix connectionOnMatrix{};
  engine::Handle<ObConnection> nextConnection;
  engine::Handle<ObConnection> preConnection;
  EDirection nextDirection = EDirection::NONE;
  EDirection preDirection = EDirection::NONE;
  // Rope pieces shown toward each side: left, right, up, down.
  bool ropeShown[4] = {false, false, false, false};
  // Wear pieces changed so far (0 to 4).
  int wornPieces = 0;

  bool IsChainBomb() const { return isChainBomb_; }
  ObConnection* NextConnection() const { return nextConnection.Get(); }
  ObConnection* PreConnection() const { return preConnection.Get(); }
  void SetNextConnection(ObConnection* c) { nextConnection = engine::Handle<ObConnection>(c); }
  void SetPreConnection(ObConnection* c) { preConnection = engine::Handle<ObConnection>(c); }

  void Init() override;
  void Setting(EColor color, EID id, int hp, int etc) override;
  void SidePop(EColor color, EDirection direction) override;
  void BombPop() override;

  void SettingConnection(board::GameTile* cell, const board::ConnectionOnMatrix& record);
  void WrapUpConnection();
  void StartChainBomb(bool isNextDirection, bool isPreDirection);
  void SetSprite();
  // The previous and next sides of a rope kind; false for NONE and unknown kinds.
  static bool SidesOf(EOneWay way, EDirection& pre, EDirection& next);
  // A link cleared while it burns still lets go of the board.
  void Clear() override;

 private:
  engine::Routine Burn(bool toNext, bool toPre);
  bool isChainBomb_ = false;
  bool burning_ = false;
};

}  // namespace blocks
