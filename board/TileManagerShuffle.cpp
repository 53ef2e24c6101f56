// The opening passes of the board set-up and the shuffle of play. A fresh board must hold no
// ready match and must offer a move: ready matches are recoloured, and a board without a move
// has its plain pieces dealt to new cells until one exists. The shuffle deals the same way when
// the player is stuck, shows the pieces moving, and gives the stage up after 1002 bad deals.
#include <map>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/StageManager.h"
#include "editor/EditorAutoModeControll.h"
#include "board/TileManager.h"
#include "engine/anim/TweenSequence.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace board {

using blocks::EID;
using blocks::GameBlock;

namespace {

constexpr int kRecolourPasses = 2700;
constexpr int kLastDeal = 1001;  // deals are numbered 0 to 1001

struct Deal {
  std::vector<engine::Handle<GameBlock>> blocks;
  std::vector<engine::Handle<GameTile>> cells;
};

bool IsPlainPiece(const GameTile* cell, const TileManager& board) {
  if (!board.IsPreViewTile(cell) || !cell->IsSwapAble(EDirection::NONE)) return false;
  const GameBlock* piece = cell->NormalBlock();
  return piece && piece->ID() == EID::NORMAL;
}

// One uniform permutation of the movable plain pieces of the shown window over their cells.
Deal DealOnce(const TileManager& board) {
  std::vector<GameBlock*> pieces;
  std::vector<GameTile*> cells;
  for (const auto& h : board.Tiles()) {
    GameTile* cell = h.Get();
    if (!cell || !IsPlainPiece(cell, board) || !cell->IsPopAble()) continue;
    pieces.push_back(cell->NormalBlock());
    cells.push_back(cell);
  }
  Deal deal;
  auto& rng = engine::Random::Game();
  for (GameBlock* b : pieces) {
    const size_t i = static_cast<size_t>(rng.Range(0, static_cast<int>(cells.size())));
    b->SetTile(cells[i]);
    deal.blocks.emplace_back(b);
    deal.cells.emplace_back(cells[i]);
    cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return deal;
}

// A good deal offers a move and holds no ready match.
bool IsGood(const TileManager& board) {
  auto* bm = blocks::BlockManager::GetInstance();
  if (!bm) return false;
  const bool good = board.IsAbleToMatchWhenSwap() && !bm->PopCheck(false);
  bm->ClearPopCondition();
  return good;
}

}  // namespace

bool TileManager::IsAbleToMatchWhenSwap() const {
  auto* bm = blocks::BlockManager::GetInstance();
  return bm && bm->HintCheck().has_value();
}

void TileManager::RunOpeningPasses() {
  RemoveOpeningMatches();
  if (!IsAbleToMatchWhenSwap()) DealOpeningBoard();
}

void TileManager::RemoveOpeningMatches() {
  auto* bm = blocks::BlockManager::GetInstance();
  if (!bm) return;
  for (int left = kRecolourPasses; left > 0 && bm->PopCheck(true); --left) {
    bm->ChangeColorToMapSetting(settingBlockList);
    bm->ClearPopCondition();
  }
  bm->ClearPopCondition();
}

void TileManager::DealOpeningBoard() {
  Deal deal;
  for (int pass = 0;; ++pass) {
    deal = DealOnce(*this);
    if (IsGood(*this) || pass > kLastDeal - 1) break;
  }
  for (size_t i = 0; i < deal.blocks.size(); ++i) {
    GameBlock* b = deal.blocks[i].Get();
    GameTile* cell = deal.cells[i].Get();
    if (!b || !cell) continue;
    b->SetTile(cell);
    b->SetPosition(cell);
  }
}

void TileManager::SetShuffleTile() {
  shuffleOn_ = true;
  StartCoroutine(ShuffleRoutine());
}

void TileManager::ShuffleTest() { SetShuffleTile(); }

engine::Routine TileManager::ShuffleRoutine() {
  co_await engine::WaitSeconds(0.6f);

  std::vector<std::pair<engine::Handle<GameBlock>, engine::Handle<GameTile>>> before;
  for (const auto& h : Tiles())
    if (GameTile* cell = h.Get(); cell && IsPlainPiece(cell, *this)) before.emplace_back(cell->NormalBlock(), cell);

  Deal deal;
  for (int earlier = 0;; ++earlier) {
    deal = DealOnce(*this);
    if (IsGood(*this)) break;
    if (earlier > kLastDeal - 1) {
      ++shuffleFailCount;
      if (auto* stage = StageManager::GetInstance()) stage->GameOver();
      // The given-up stage ends the play: full auto counts it as failed and goes on.
      if (editor::EditorAutoModeControll::_isAutoMode && editor::EditorAutoModeControll::_isAutoFull)
        editor::EditorAutoModeControll::RecordPlay(StageManager::StageNumber, false, 0);
      co_await engine::NextFrame();
      break;
    }
  }

  // The board shows the old arrangement while the pieces travel to the new one.
  for (auto& [block, cell] : before)
    if (GameBlock* b = block.Get(); b && cell.Get()) b->SetTile(cell.Get());
  co_await engine::WaitSeconds(0.3f);
  for (size_t i = 0; i < deal.blocks.size(); ++i)
    if (GameBlock* b = deal.blocks[i].Get(); b && deal.cells[i].Get()) b->MoveShuffle(deal.cells[i].Get());
  co_await engine::WaitUntil([] {
    auto* bm = blocks::BlockManager::GetInstance();
    return !bm || bm->IsMovingEnd();
  });
  for (size_t i = 0; i < deal.blocks.size(); ++i)
    if (GameBlock* b = deal.blocks[i].Get(); b && deal.cells[i].Get()) b->SetTile(deal.cells[i].Get());
  shuffleOn_ = false;
}

}  // namespace board

namespace blocks {

void GameBlock::MoveShuffle(Tile* tile) {
  if (!tile) return;
  SetMoving(true);
  engine::Handle<GameBlock> self(this);
  auto& seq = engine::TweenSequence::Create(this);
  seq.Append(engine::Tween::Move(&gameObject(), tile->GetPosition(), 0.22f).SetEase(engine::Ease::Linear));
  seq.OnComplete([self] {
    if (GameBlock* b = self.Get()) b->SetMoving(false);
  });
}

}  // namespace blocks
