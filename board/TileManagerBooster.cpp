// The in-stage boosters applied to a tapped block of the shown window (the stage rules pick
// them). A booster spends its count, never a move, and since no move was accepted the
// obstacles do not act after it; it is refused while the board resolves or shuffles.
#include "blocks/BlockManager.h"
#include "blocks/ECombine.h"
#include "board/GameTile.h"
#include "board/LogicManager.h"
#include "board/DropLogic.h"
#include "board/StageManager.h"
#include "board/TileManager.h"
#include "engine/core/Routine.h"
#include "foundation/PlayerData.h"
#include "foundation/SoundManager.h"
#include "presentation/AnimationManager.h"
#include "services/FirebaseManager.h"

namespace board {

using blocks::EID;
using presentation::AnimationManager;

namespace {

// Takes one from the player's stock of the chosen booster; a code outside 1 to 4 changes nothing.
void Spend(foundation::PlayerData& p, int item) {
  switch (item) {
    case 1: p.SetItemHammer(p.ItemHammer() - 1); break;
    case 2: p.SetItemCross(p.ItemCross() - 1); break;
    case 3: p.SetItemBomb(p.ItemBomb() - 1); break;
    case 4: p.SetItemColor(p.ItemColor() - 1); break;
    default: break;
  }
}

void Analytics(const std::string& name) { services::FirebaseManager::GetInstance()->FirebaseLogEvent(name); }

}  // namespace

// Every refusal comes before Spend, so a tap that is turned down costs nothing and starts no
// routine. Once past the checks, the order is pay, raise the animation count, show the marker,
// then hand over to BoosterRoutine.
void TileManager::ClickBlock(blocks::GameBlock* block) {
  auto* stage = StageManager::GetInstance();
  if (!stage || !block) return;
  if (auto* logic = LogicManager::GetInstance()) {
    // Only a named state other than WAITUSERINPUT refuses the tap; a null name lets it through.
    const char* name = logic->GetStateName();
    if (name && std::string(name) != "WAITUSERINPUT") return;
  }
  // A shuffle deals the pieces anew; a blast on the old deal would hit pieces about to move.
  if (ShuffleOn()) return;
  GameTile* cell = block->GetTile();
  if (!cell || !IsPreViewTile(cell)) return;
  // The number is kept for the routine, which cancels the stage's selection before it applies the
  // effect.
  const int item = static_cast<int>(stage->SelectItem);
  switch (stage->SelectItem) {
    case EUseItem::HAMMER:
      if (!block->Property().popProperty.Break) return;
      break;
    case EUseItem::CROSS:
    case EUseItem::BOMB:
      break;
    case EUseItem::COLOR:
      // Only ids 0 to 5 can take the colour booster: 5 passes, 6 and negative ids are refused.
      if (static_cast<int>(block->ID()) < 0 || static_cast<int>(block->ID()) > 5) return;
      break;
    default:
      return;
  }
  if (auto* player = foundation::PlayerData::GetInstance()) {
    Spend(*player, item);
    stage->SetUI();
  }
  // Raised before the routine starts, so that its first wait holds until the marker has played.
  ++AnimationManager::AnimCount;
  ++boostersUsed;
  // The marker's clip lowers the counter again when it ends.
  if (auto* am = AnimationManager::GetInstance()) {
    const engine::Vec3 at = block->transform().position();
    switch (stage->SelectItem) {
      case EUseItem::HAMMER: am->ShowHammer(at); break;
      case EUseItem::CROSS: am->ShowCross(at); break;
      case EUseItem::BOMB: am->ShowCircle(at); break;
      default: am->ShowRainbow(at); break;
    }
  } else {
    // Without a manager there is no clip to end, so the count raised above is given back here.
    AnimationManager::ReleaseAnim();
  }
  StartCoroutine(BoosterRoutine(engine::Handle<blocks::GameBlock>(block), item));
  Analytics("Item" + std::to_string(item) + "_Use");
}

// Waits out the marker, applies the effect, waits for what it set off, then asks for the drop. The
// target comes as a handle because the block may be gone by the time a wait ends.
engine::Routine TileManager::BoosterRoutine(engine::Handle<blocks::GameBlock> target, int item) {
  auto* bm = blocks::BlockManager::GetInstance();
  if (auto* sm = foundation::SoundManager::GetInstance()) sm->Play(sm->CashBlockSelect, 0.5f);
  if (auto* stage = StageManager::GetInstance()) {
    stage->CancelItem();
    stage->CloseItemPopup();
  }
  // Swapping stays shut across all the waits below and opens again only after the drop has been
  // requested.
  if (bm) bm->IsSwapAble = false;
  co_await engine::WaitUntil([] { return AnimationManager::AnimCount <= 0; });

  // If the block or its cell is gone, the effect is skipped, but the routine still runs to its end
  // so that swapping is restored.
  blocks::GameBlock* block = target.Get();
  GameTile* cell = block ? block->GetTile() : nullptr;
  if (cell) {
    switch (item) {
      case 1:
        if (auto* sm = foundation::SoundManager::GetInstance()) sm->Play(sm->UseHammer, 0.5f);
        cell->BombPop();
        break;
      case 2:
        if (bm) bm->MoneyItemJamApply(cell);
        cell->RegisterCombinePop(block->ID() == EID::RHOMBUS ? blocks::ECombine::BIG_CROSS : blocks::ECombine::CROSS,
                                 block->Color());
        // The handle is asked again, as the block pointer may no longer hold after the combine
        // pop.
        if (blocks::GameBlock* b = target.Get()) b->BombPop();
        break;
      case 3:
        if (bm) bm->MoneyItemJamApply(cell);
        cell->RegisterCombinePop(blocks::ECombine::BIG_RHOMBUS, block->Color());
        break;
      case 4: {
        if (bm) bm->MoneyItemJamApply(cell);
        // Id and colour are copied first, because the colour bomb branch clears the block before
        // the colour is used.
        const EID id = block->ID();
        const blocks::EColor color = block->Color();
        if (id == EID::COLOR_BOMB) {
          // The bomb is taken off its cell before the double rainbow is registered there.
          block->Remove();
          cell->RemoveBlock(block);
          block->ForgetTile();
          block->Clear();
          cell->RegisterCombinePop(blocks::ECombine::RAINBOW_RAINBOW, color);
        } else {
          // A HORIZONTAL or VERTICAL piece gives RAINBOW_DIRECTION; an id not named here falls to
          // RAINBOW_X.
          const blocks::ECombine c = id == EID::NORMAL                              ? blocks::ECombine::RAINBOW_NORMAL
                                     : id == EID::HORIZONTAL || id == EID::VERTICAL ? blocks::ECombine::RAINBOW_DIRECTION
                                     : id == EID::RHOMBUS                           ? blocks::ECombine::RAINBOW_RHOMBUS
                                                                                    : blocks::ECombine::RAINBOW_X;
          cell->RegisterCombinePop(c, color);
        }
        break;
      }
      default:
        break;
    }
  }
  co_await engine::WaitUntil([] { return AnimationManager::AnimCount <= 0; });
  // The bomb's centre pops only after the blast's animations, and only if the block still sits on
  // a cell.
  if (item == 3)
    if (blocks::GameBlock* b = target.Get(); b && b->GetTile()) b->GetTile()->BombPop();
  // Rainbow effects have their own counter, so the wait on AnimCount does not cover them.
  co_await engine::WaitUntil([] { return AnimationManager::RainbowCount <= 0; });
  co_await engine::WaitUntil([this] { return !IsBombing(); });
  LogicManager::Request(new LogicStates::DropLogic());
  if (bm) bm->IsSwapAble = true;
}

}  // namespace board
