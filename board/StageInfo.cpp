#include "board/StageInfo.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace board {

using blocks::EColor;
using blocks::EID;

namespace {

// Whether entry i is a plain piece whose colour no earlier plain entry has: the stage's colours
// are counted and picked in the order they were first listed.
bool FirstOfItsColour(const std::vector<StageInfo::Entry>& list, size_t i) {
  const BlockInfo& info = *list[i].first;
  if (info.ID != EID::NORMAL) return false;
  for (size_t j = 0; j < i; ++j)
    if (list[j].first->ID == EID::NORMAL && list[j].first->color == info.color) return false;
  return true;
}

}  // namespace

void StageInfo::AddBasicBlock(const BlockInfoRef& info, float percent) {
  if (!info) return;
  for (const auto& e : basicBlocks_)
    if (e.first == info) return;
  basicBlocks_.emplace_back(info, percent);
}

void StageInfo::AddMissions(const MissionKindRef& mission) {
  if (!mission) return;
  if (std::find(missions_.begin(), missions_.end(), mission) != missions_.end()) return;
  missions_.push_back(mission);
}

int StageInfo::GetColorCount() const {
  // Counted without making a list: the refill asks for every piece it makes.
  int count = 0;
  for (size_t i = 0; i < basicBlocks_.size(); ++i)
    if (FirstOfItsColour(basicBlocks_, i)) ++count;
  return count;
}

EColor StageInfo::NthColor(int n) const {
  for (size_t i = 0; i < basicBlocks_.size(); ++i)
    if (FirstOfItsColour(basicBlocks_, i) && n-- == 0) return basicBlocks_[i].first->color;
  return EColor::NONE;
}

int StageInfo::TimeBombCountdown(int moveCount) {
  if (moveCount >= 5 && moveCount <= 9) return moveCount + 2;
  return 16 + (moveCount - 50) / 10;  // truncates toward zero, as the stages were tuned
}

namespace {

bool TakesTableColour(EID id) {
  switch (id) {
    case EID::NORMAL:
    case EID::HORIZONTAL:
    case EID::VERTICAL:
    case EID::RHOMBUS:
    case EID::X:
    case EID::GLASS_COLOR:
    case EID::TIMEBOMB_ICE:
    case EID::TIMEBOMB_LAVA:
    case EID::GIFTBOX:
    case EID::CHAMELEON:
      return true;
    default:
      return false;
  }
}

}  // namespace

BlockInfoRef StageInfo::GetRandomBlock() const {
  float total = 0;
  for (const auto& e : basicBlocks_) total += e.second;

  float r = engine::Random::Range(0.f, total);
  const BlockInfo* picked = nullptr;
  float sum = 0;
  for (const auto& [info, weight] : basicBlocks_) {
    sum += weight;
    if (sum >= r) {
      picked = info.get();
      break;
    }
  }
  // Rounding can leave r a hair above the last running sum; the draw then belongs to the end.
  if (!picked && !basicBlocks_.empty()) picked = basicBlocks_.back().first.get();
  if (!picked) return nullptr;

  auto result = std::make_shared<BlockInfo>(picked->ID, picked->color, picked->HP, picked->ETC);
  if (TakesTableColour(result->ID)) {
    // Found without making a list: the board's set-up draws for every piece it places.
    const int colours = GetColorCount();
    if (colours == 0) {
      // No plain piece to borrow a colour from: a broken table. Give a plain piece rather than
      // a coloured special or obstacle of an undefined colour.
      EColor c = blocks::IsEColor(static_cast<int>(picked->color)) && picked->color != EColor::NONE ? picked->color
                                                                                                     : EColor::RED;
      engine::Log::Warning("StageInfo: refill table has no NORMAL entry to colour ", blocks::ToString(picked->ID),
                           "; drawing a plain ", blocks::ToString(c), " piece instead");
      result->ID = EID::NORMAL;
      result->color = c;
      result->HP = 1;
      result->ETC = 0;
      return result;
    }
    result->color = NthColor(engine::Random::Range(0, colours));
  }
  if (result->ID == EID::TIMEBOMB_ICE || result->ID == EID::TIMEBOMB_LAVA) result->ETC = TimeBombCountdown(moveCount);
  return result;
}

}  // namespace board
