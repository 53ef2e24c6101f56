// A board for the tests of specials: the board fixture's play scene with the effect templates in
// its pool, a full 9 by 9 window of plain pieces coloured so that nothing matches, and helpers
// to put specials and obstacles on it and to run the frames until every effect has ended.
#pragma once

#include <functional>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/StageManager.h"
#include "presentation/AnimationManager.h"
#include "presentation/BombEffects.h"
#include "presentation/RewardAdsGetItem.h"
#include "tests/board/BoardFixture.h"

class SpecialsTest : public BoardTest {
 public:
  void SetUp() override {
    BoardTest::SetUp();
    presentation::AnimationManager::Clear();
    blocks::BlockManager::FireworkCount = 0;
  }

  // Lays out the record, adds the effect templates and colours every piece by a pattern that
  // makes no line of three.
  void LoadSpecials(const foundation::StageMapData& record) {
    LoadRecord(record);
    auto* pool = foundation::DynamicObjectPool::GetInstance();
    bool added = false;
    for (const auto& p : presentation::BombEffects::EffectPrefabs()) {
      bool known = false;
      for (const auto& t : pool->_objectTemplates) known = known || (t && t->name == p->name);
      if (known) continue;
      pool->_objectTemplates.push_back(p);
      pool->_objectParents.emplace_back();
      pool->_amountToBuffer.push_back(0);
      added = true;
    }
    if (added) pool->Init();
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 9; ++x)
        if (blocks::GameBlock* b = Piece(x, y); b && b->ID() == blocks::EID::NORMAL) Recolour(b, PatternColour(x, y));
    board::StageManager::GetInstance()->PreScore = 0;
  }

  static blocks::EColor PatternColour(int x, int y) { return static_cast<blocks::EColor>((x + 2 * y) % 4); }

  static void Recolour(blocks::GameBlock* b, blocks::EColor c) {
    b->Setting(c, b->ID(), b->HP(), b->ETC());
    b->ApplySprite();
  }

  static blocks::GameBlock* Piece(int x, int y) {
    board::GameTile* c = Cell(x, y);
    return c ? c->NormalBlock() : nullptr;
  }

  // Makes the piece at (x, y) a special of the given id (its colour kept unless given).
  static blocks::GameBlock* MakeSpecial(int x, int y, blocks::EID id, blocks::EColor color = blocks::EColor::NONE) {
    blocks::GameBlock* b = Piece(x, y);
    if (!b) return nullptr;
    b->Setting(color == blocks::EColor::NONE ? b->Color() : color, id, 1, 0);
    b->ApplySprite();
    return b;
  }

  static bool Settled() {
    return !Board()->IsBombing() && presentation::AnimationManager::AnimCount == 0 &&
           presentation::AnimationManager::RainbowCount == 0 && blocks::BlockManager::FireworkCount == 0;
  }

  // Runs frames until no blast, effect or missile is running.
  static bool RunUntilSettled(int frames = 1200) {
    engine::Runtime::Get().Step();
    return StepUntil([] { return Settled(); }, frames);
  }

  // The cells hit during this pop step.
  static std::vector<board::CellPos> DamagedCells() {
    std::vector<board::CellPos> out;
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 9; ++x)
        if (Cell(x, y) && Cell(x, y)->IsDamagedThisTurn) out.push_back({x, y});
    return out;
  }

  static int Score() { return board::StageManager::GetInstance()->PreScore; }

  static foundation::StageMapData FullBoard() {
    foundation::StageMapData r = PlainRecord();
    // Plain pieces everywhere, so that the window holds 81 pieces before any blast.
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 9; ++x) AddObject(r, x, y, 0, 0, (x + 2 * y) % 4, 1);
    return r;
  }
};
