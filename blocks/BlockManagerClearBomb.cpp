// The end of a won stage and the other ways a plain piece becomes a special outside matching:
// a missile per remaining move that turns a random piece into a line special, the stage-clear
// passes that fire the specials left in the window, the rewarded special of an ad, and two
// board-wide helpers. Blocks picked at one moment and used later are held by handles: a block
// cleared in between (by an earlier draw of the same pass, say) is skipped, never touched.
#include "blocks/BlockManager.h"
#include "board/GameTile.h"
#include "board/LogicManager.h"
#include "board/PopLogic.h"
#include "board/StageManager.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "foundation/DynamicObjectPool.h"
#include "presentation/AnimationManager.h"
#include "presentation/BombEffects.h"
#include "presentation/Moving.h"
#include "presentation/RewardAdsGetItem.h"

namespace blocks {

using board::GameTile;
using board::StageManager;

namespace {

// Paid for each missile launched, and also for a call that finds no plain piece to turn.
constexpr int kMissileScore = 1500;
constexpr float kMissileFlight = 0.4f;

bool IsLineRhombusOrX(EID id) {
  return id == EID::HORIZONTAL || id == EID::VERTICAL || id == EID::RHOMBUS || id == EID::X;
}

void AddScore(int score) {
  if (auto* stage = StageManager::GetInstance()) stage->AddScore(score);
}

void ShowChangeParticle(engine::Vec3 at) { presentation::BombEffects::ShowParticleAt("Particle_ChangeItem", at); }

// Runs in two stages: one random colour bomb of the window goes off, then, once the animations
// settle, the line, rhombus and X pieces are popped up to clearBombCount. The turn logic is asked
// for PopLogic at the end even if nothing was popped.
engine::Routine ClearPass(BlockManager* bm) {
  std::vector<GameBlock*> bombs;
  for (GameBlock* b : bm->Blocks())
    if (b->ID() == EID::COLOR_BOMB && BlockManager::IsInPreview(b)) bombs.push_back(b);
  bm->ClearSwapBlock();
  if (!bombs.empty()) {
    // One bomb goes off per pass; the others stay on the board. Range leaves out its upper bound,
    // so the index stays inside the list and the colour is one of the values 0 to 4.
    GameBlock* bomb = bombs[engine::Random::Range(0, static_cast<int>(bombs.size()))];
    const auto color = static_cast<EColor>(engine::Random::Range(0, 5));
    if (GameTile* cell = bomb->GetTile()) cell->RegisterCombinePop(ECombine::RAINBOW_NORMAL, color);
  }
  co_await engine::WaitUntil([] { return presentation::AnimationManager::AnimCount <= 0; });
  // Listed only after the wait, so the list reflects the board as the bomb's blast left it.
  std::vector<engine::Handle<GameBlock>> specials;
  for (GameBlock* b : bm->Blocks())
    if (IsLineRhombusOrX(b->ID()) && BlockManager::IsInPreview(b)) specials.emplace_back(b);
  const int n = static_cast<int>(specials.size());
  // With a count of 3 and 2 specials, both are popped; with 5 specials, three draws are made. An
  // empty list never reaches a draw: a positive count takes this branch, and a count of 0 skips
  // the loop below.
  if (n < bm->clearBombCount) {
    for (const auto& h : specials)
      if (GameBlock* b = h.Get()) b->Pop(true);
  } else {
    // Draws may repeat, so fewer than clearBombCount different pieces can go.
    for (int i = 0; i < bm->clearBombCount; ++i)
      if (GameBlock* b = specials[engine::Random::Range(0, n)].Get()) b->Pop(true);
  }
  board::LogicManager::Request(new board::LogicStates::PopLogic());
}

// Unlike ClearPass, this sets off each colour bomb it is given, takes specials from outside the
// window too, waits on RainbowCount alone and requests no turn state.
engine::Routine FireEveryBomb(BlockManager* bm) {
  std::vector<engine::Handle<GameBlock>> bombs;
  for (GameBlock* b : bm->GetBlocksToUseID(EID::COLOR_BOMB)) bombs.emplace_back(b);
  bm->combine = ECombine::RAINBOW_NORMAL;
  bm->ClearSwapBlock();
  // The most common colour is asked for again at each bomb, so a later bomb follows whatever the
  // earlier ones changed.
  for (const auto& h : bombs)
    if (GameBlock* b = h.Get())
      if (GameTile* cell = b->GetTile()) cell->RegisterCombinePop(ECombine::RAINBOW_NORMAL, bm->GetMostColor());
  co_await engine::WaitUntil([] { return presentation::AnimationManager::RainbowCount <= 0; });
  std::vector<engine::Handle<GameBlock>> specials;
  for (GameBlock* b : bm->Blocks())
    if (IsLineRhombusOrX(b->ID())) specials.emplace_back(b);
  // An earlier pop in this loop may take a listed piece off its cell while its handle still
  // resolves, hence the cell check as well.
  for (const auto& h : specials)
    if (GameBlock* b = h.Get(); b && b->GetTile()) b->Pop(true);
}

}  // namespace

// The piece becomes a line special in the data at launch, while its picture and the particle wait
// for the landing callback.
void BlockManager::CreateChangeBlockMissile(engine::Vec3 startPosition) {
  std::vector<GameBlock*> targets;
  for (GameBlock* b : Blocks())
    if (b->ID() == EID::NORMAL && IsInPreview(b)) targets.push_back(b);
  if (targets.empty()) {
    AddScore(kMissileScore);
    return;
  }
  auto* pool = foundation::DynamicObjectPool::GetInstance();
  engine::GameObject* missile = pool ? pool->GetObjectForType("RemainMoveParticle", true) : nullptr;
  auto* flight = missile ? missile->GetComponent<presentation::Moving>() : nullptr;
  // Leaves before the counter, the score or the target is touched. A missile without the Moving
  // component goes back to the pool; pool cannot be null there, since the missile came from it.
  if (!flight) {
    if (missile) pool->PoolObject(missile, false);
    return;
  }
  // Counts missiles in flight. Raised only past the early returns, because the landing callback is
  // what lowers it again.
  ++FireworkCount;
  // One draw settles both the piece and its direction: index 3 gives VERTICAL, index 0 or 2
  // HORIZONTAL.
  const int i = engine::Random::Range(0, static_cast<int>(targets.size()));
  GameBlock* target = targets[i];
  // Set up at once, so that the next missile cannot pick it; its picture changes on landing.
  target->Setting(target->Color(), i % 2 == 1 ? EID::VERTICAL : EID::HORIZONTAL, 1, 0);
  AddScore(kMissileScore);
  auto* stage = StageManager::GetInstance();
  const bool withSound = !(stage && stage->IsSkipOn);
  engine::Handle<GameBlock> targetHandle(target);
  engine::Handle<engine::GameObject> missileHandle(missile);
  flight->StartAnim(startPosition, &target->gameObject(),
                    [targetHandle, missileHandle] {
                      if (GameBlock* b = targetHandle.Get()) {
                        b->ApplySprite();
                        ShowChangeParticle(b->transform().position());
                      }
                      if (engine::GameObject* m = missileHandle.Get()) {
                        auto* p = foundation::DynamicObjectPool::GetInstance();
                        // A missile the pool does not take back is destroyed, so it cannot linger
                        // in the scene.
                        if (!p || !p->PoolObject(m, false)) engine::GameObject::Destroy(m);
                      }
                      // Stands outside both checks, so the count drops even when the target or the
                      // missile is already gone.
                      --FireworkCount;
                    },
                    kMissileFlight, withSound);
}

// The count goes up before the pass starts, so each further call allows one more special than the
// last, as long as nothing resets it.
void BlockManager::ShowClearBomb() {
  ++clearBombCount;
  StartCoroutine(ClearPass(this));
}

// The target stays a plain piece until the flyer lands, unlike a missile's target, so it can still
// be matched or moved meanwhile.
void BlockManager::AddStartItem(int ranNum) {
  GameBlock* target = GetRandomNormalBlockOrNull();
  if (!target) return;
  EID id = EID::NONE;
  switch (ranNum) {
    case 0: id = EID::VERTICAL; break;
    case 1: id = EID::HORIZONTAL; break;
    case 2: id = EID::RHOMBUS; break;
    case 3: id = EID::COLOR_BOMB; break;
    default: return;  // no picture exists for NONE
  }
  const std::string sprite = GetBlockSprite(id, id == EID::COLOR_BOMB ? EColor::NONE : target->Color(), 1);
  engine::GameObject* flyerObj = rewardChangeItem.Get();
  auto* flyer = flyerObj ? flyerObj->GetComponent<presentation::RewardAdsGetItem>() : nullptr;
  // All that the flight needs is checked here, before anything has changed.
  if (sprite.empty() || !flyer || !target->GetTile()) return;
  engine::Handle<GameBlock> targetHandle(target);
  const EColor color = target->Color();
  flyer->StartAnim(sprite, {0, 0.4f, 0}, target->GetTile()->GetPosition(), 0.5f, [targetHandle, id, color] {
    GameBlock* b = targetHandle.Get();
    if (!b || b->ID() != EID::NORMAL) return;  // the piece left or changed while the flyer was in the air
    b->Setting(color, id, 1, 0);
    b->ApplySprite();
    // Uses the cell the piece stands on at landing, which may differ from the one the flyer was
    // sent to.
    if (GameTile* cell = b->GetTile()) ShowChangeParticle(cell->GetPosition());
  });
}

// Changes a random plain piece of the window at once, with no flight. Pieces whose cell has a top
// block are passed over. IsInPreview must be tested before GetTile() is followed, as it
// establishes that the piece stands on a cell.
void BlockManager::SetBlockToItem(EID ID) {
  std::vector<GameBlock*> candidates;
  for (GameBlock* b : Blocks())
    if (b->ID() == EID::NORMAL && IsInPreview(b) && !b->GetTile()->GetTopBlockOrNull()) candidates.push_back(b);
  if (candidates.empty()) return;
  GameBlock* b = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
  b->Setting(b->Color(), ID, 1, 0);
  b->ApplySprite();
  if (GameTile* cell = b->GetTile()) ShowChangeParticle(cell->GetPosition());
}

// Returns while the routine may still be waiting for the colour bombs to finish, so callers cannot
// count on the specials having popped yet.
void BlockManager::RegisterBombBlock() { StartCoroutine(FireEveryBomb(this)); }

}  // namespace blocks
