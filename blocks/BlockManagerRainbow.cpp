// Colour bombs: which colour a bomb fires at, which pieces are its targets, and its lightning
// run, one bolt every 0.02 s, after which the targets pop together. The run lives on the block
// manager rather than on the bomb, so that the lightning count is released even if the bomb
// leaves the board early; targets are held by handles, so a target that was cleared (or handed
// out again as another piece) before the end is skipped, never touched.
#include <algorithm>
#include <array>

#include "blocks/BlockManager.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "foundation/DynamicObjectPool.h"
#include "foundation/SoundManager.h"
#include "presentation/AnimationManager.h"
#include "presentation/EffectClip.h"
#include "presentation/LightningLine.h"
#include "presentation/LineRendererManager.h"

namespace blocks {

using board::GameTile;

namespace {

constexpr float kBoltInterval = 0.02f;
constexpr float kAuraEndClip = 0.3f;

void HandBack(engine::GameObject* obj) {
  auto* pool = foundation::DynamicObjectPool::GetInstance();
  if (!pool || !pool->PoolObject(obj, false)) engine::GameObject::Destroy(obj);
}

engine::Routine Lightning(engine::Handle<GameBlock> bomb, std::vector<engine::Handle<GameBlock>> targets,
                          EID targetID, bool isJam) {
  auto* pool = foundation::DynamicObjectPool::GetInstance();
  engine::Handle<engine::GameObject> aura;
  if (pool) {
    if (engine::GameObject* a = pool->GetObjectForType("RainbowAnim", false)) {
      aura = a;
      // The aura follows the bomb, which may still be falling into place.
      GameBlock* b = bomb.Get();
      if (auto* follow = a->GetComponent<presentation::LineRendererManager>())
        follow->SetParentsTransform(b ? &b->gameObject() : nullptr);
      else if (b)
        a->transform().SetPosition(b->transform().position());
    }
  }
  std::vector<engine::Handle<engine::GameObject>> lines;
  for (const auto& t : targets) {
    GameBlock* target = t.Get();
    if (!target || !target->GetTile()) continue;
    GameBlock* source = bomb.Get();
    engine::GameObject* line = pool && source ? pool->GetObjectForType("Rainbow_LineRenderer_GQ", false) : nullptr;
    auto* bolt = line ? line->GetComponent<presentation::LightningLine>() : nullptr;
    if (bolt) {
      lines.emplace_back(line);
      line->transform().SetPosition(source->transform().position());
      ++source->RainbowLightningCount;
      engine::Handle<GameBlock> targetHandle = t;
      bolt->SetBossBlock(
          [targetHandle, targetID] {
            if (GameBlock* b = targetHandle.Get()) b->SetIDWhenActiveRainbow(targetID);
          },
          [bomb] {
            if (GameBlock* b = bomb.Get()) b->SetEndLightning();
          });
      bolt->RendererSetting(&source->gameObject(), &target->gameObject(), presentation::LightningLine::kMoveTime);
    } else if (line) {
      HandBack(line);
    }
    co_await engine::WaitSeconds(kBoltInterval);
  }
  co_await engine::WaitUntil([bomb] {
    GameBlock* b = bomb.Get();
    return !b || b->RainbowLightningCount <= 0;
  });
  if (engine::GameObject* a = aura.Get()) {
    a->SendMessage("AnimTrigger:End");
    auto* clip = a->GetComponent<presentation::EffectClip>();
    if (!clip) clip = a->AddComponent<presentation::EffectClip>();
    clip->Play(kAuraEndClip);
  }
  if (auto* sm = foundation::SoundManager::GetInstance()) sm->Vibration();
  for (const auto& h : lines)
    if (engine::GameObject* line = h.Get()) {
      if (auto* bolt = line->GetComponent<presentation::LightningLine>()) bolt->EndAnimation();
      HandBack(line);
    }
  co_await engine::WaitEndOfFrame();

  // The colour booster fires from the tapped piece, which is of the colour it fires at: that
  // piece pops with its targets, for its score, instead of leaving the board unscored.
  const bool ownTarget = std::any_of(targets.begin(), targets.end(), [&bomb](const auto& t) { return t == bomb; });
  if (GameBlock* b = bomb.Get(); b && !ownTarget) {
    if (GameTile* cell = b->GetTile()) {
      cell->RegisterFloorPop();
      cell->RemoveBlock(b);
    }
    b->Remove();
    b->Clear();
  }
  for (const auto& t : targets) {
    GameBlock* target = t.Get();
    if (!target) continue;
    if (isJam)
      if (GameTile* cell = target->GetTile()) cell->RegisterJamPop();
    if ((target = t.Get())) target->Pop(true);
  }
  --presentation::AnimationManager::RainbowCount;
}

}  // namespace

EColor BlockManager::GetMostColor() const {
  std::array<int, 6> counts{};
  for (GameBlock* b : Blocks()) {
    const int c = static_cast<int>(b->Color());
    if (c >= 0 && c < 6 && IsInPreview(b)) ++counts[c];
  }
  int best = -1;
  for (int c = 0; c < 6; ++c)
    if (counts[c] > 0 && (best < 0 || counts[c] > counts[best])) best = c;
  return best < 0 ? EColor::NONE : static_cast<EColor>(best);
}

std::vector<GameBlock*> BlockManager::GetBlocksToUsingColor(EColor color) const {
  std::vector<GameBlock*> out;
  for (GameBlock* b : Blocks()) {
    GameTile* cell = b->GetTile();
    if (!cell || !IsInPreview(b) || b->Color() != color) continue;
    if (!cell->IsPopAble() || !b->Property().popProperty.ColorPop) continue;
    out.push_back(b);
  }
  return out;
}

void BlockManager::RegisterRainbow(EColor color, EID targetID, GameBlock* block, bool isJam) {
  if (!block) return;
  if (color == EColor::NONE) {
    color = GetMostColor();
    targetID = EID::NORMAL;
  }
  block->StartRainbow(GetBlocksToUsingColor(color), targetID, isJam);
}

void GameBlock::StartRainbow(const std::vector<GameBlock*>& blocks, EID targetID, bool isJam) {
  if (isRainbowActive_) return;
  auto* bm = BlockManager::GetInstance();
  if (!bm) return;
  isRainbowActive_ = true;
  property_.popProperty.Break = false;
  ++presentation::AnimationManager::RainbowCount;
  std::vector<engine::Handle<GameBlock>> targets(blocks.begin(), blocks.end());
  bm->StartCoroutine(Lightning(engine::Handle<GameBlock>(this), std::move(targets), targetID, isJam));
}

void GameBlock::SetIDWhenActiveRainbow(EID objectID) {
  if (id_ != EID::NORMAL) return;
  if (objectID == EID::HORIZONTAL || objectID == EID::VERTICAL)
    objectID = engine::Random::Range(0, 2) == 1 ? EID::VERTICAL : EID::HORIZONTAL;
  id_ = objectID;
  ApplySprite();
}

void GameBlock::SetEndLightning() { --RainbowLightningCount; }

}  // namespace blocks
