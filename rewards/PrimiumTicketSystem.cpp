/*
 * Keeps the season in the player state, with a cached pending count, the days left and the reward
 * table in memory. Init settles the season first. Clear stars then join the pending count,
 * StarStep moves them one at a time into the gauge and raises the level, and the level decides
 * which rows Claim and ClaimAll may grant. A track's stored receive level is both the number of
 * rows claimed and the index of the next one.
 */
#include "rewards/PrimiumTicketSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "foundation/DontDestroy.h"
#include "foundation/PlayerData.h"

namespace rewards {

namespace {
constexpr int64_t kDay = 86400;
}

foundation::PlayerData* PrimiumTicketSystem::Player() const { return foundation::PlayerData::GetInstance(); }

PrimiumTicketSystem* PrimiumTicketSystem::Create() {
  if (PrimiumTicketSystem* found = GetInstance()) return found;
  engine::GameObject* obj = engine::GameObject::Create("PrimiumTicketSystem");
  auto* model = obj->AddComponent<PrimiumTicketSystem>();
  obj->AddComponent<foundation::DontDestroy>();
  engine::GameObject::DontDestroyOnLoad(obj);
  return model;
}

void PrimiumTicketSystem::Init(const engine::DateTime& now) {
  if (foundation::PlayerData* p = Player()) {
    // True while the stored start is the one the previous Init wrote for a player without a
    // season, so this call may move it to its own now. startedHere_ then stays empty, so a third
    // Init leaves the start alone.
    const bool startedByLastInit = startedHere_ && p->PrimiumTicketRewardDate() == *startedHere_;
    startedHere_.reset();
    if (p->PrimiumTicketRewardDate() == foundation::PlayerData::EarliestDate() || startedByLastInit) {
      p->SetPrimiumTicketRewardDate(now);
      // Once: the boot's start stands.
      if (!startedByLastInit) startedHere_ = now;
      RemainDay = MAXDAY;
    } else {
      // Whole 24-hour periods, truncated toward zero: a clock set back gives more than 15 days left.
      const int64_t d = (now.ToEpochSeconds() - p->PrimiumTicketRewardDate().ToEpochSeconds()) / kDay;
      // 14 days and 23 hours give d = 14 and 1 day left; d = 15 restarts the season below. The
      // clamp keeps the narrowing to int in range.
      RemainDay = static_cast<int>(std::clamp<int64_t>(MAXDAY - d, -100000, 100000));
      if (d > MAXDAY - 1) {
        p->SetPrimiumTicketLevel(0);
        p->SetPrimiumTicketStar(0);
        p->SetPrimiumTicketReceiveLevel_primium(0);
        p->SetPrimiumTicketReceiveLevel_free(0);
        p->SetIsBuyPrimiumTicket(false);
        p->SetPrimiumTicketRewardDate(now);
        RemainDay = MAXDAY;
      }
    }
    // A season just reset stands at 0 here, while levels count from 1.
    if (p->PrimiumTicketLevel() == 0) p->SetPrimiumTicketLevel(1);
    pendingRead_ = false;
  }
  if (ItemValue.size() == 0) ItemValue.Load();
}

int PrimiumTicketSystem::LEVEL() const { return Player() ? Player()->PrimiumTicketLevel() : 0; }
void PrimiumTicketSystem::SetLEVEL(int value) {
  if (auto* p = Player()) p->SetPrimiumTicketLevel(std::min(value, MAXLEVEL));
}
int PrimiumTicketSystem::PRIMIUMTICKETSTAR() const { return Player() ? Player()->PrimiumTicketStar() : 0; }
int PrimiumTicketSystem::RECEIVELEVEL_FREE() const { return Player() ? Player()->PrimiumTicketReceiveLevel_free() : 0; }
int PrimiumTicketSystem::RECEIVELEVEL_PRIMIUM() const {
  return Player() ? Player()->PrimiumTicketReceiveLevel_primium() : 0;
}
bool PrimiumTicketSystem::ISBUYPRIMIUMTICKET() const { return Player() && Player()->IsBuyPrimiumTicket(); }

int PrimiumTicketSystem::GETGAMECLEARSTARCOUNT() const {
  if (!pendingRead_) {
    foundation::PlayerData* p = Player();
    // Not marked as read, so a later call tries again once there is a player state.
    if (!p) return pending_;
    pending_ = std::max(0, p->LoadGameInt(kPendingKey, 0));
    pendingRead_ = true;
  }
  return pending_;
}

void PrimiumTicketSystem::SetGETGAMECLEARSTARCOUNT(int value) {
  pending_ = std::max(0, value);
  pendingRead_ = true;
  if (foundation::PlayerData* p = Player()) p->SaveGameInt(kPendingKey, pending_);
}

void PrimiumTicketSystem::AddClearStars(int stars) {
  if (stars > 0) SetGETGAMECLEARSTARCOUNT(GETGAMECLEARSTARCOUNT() + stars);
}

int PrimiumTicketSystem::StarsNeeded() const { return std::clamp(LEVEL(), 1, MAXLEVEL); }

bool PrimiumTicketSystem::StarStep() {
  foundation::PlayerData* p = Player();
  if (!p || GETGAMECLEARSTARCOUNT() <= 0) return false;
  int star = p->PrimiumTicketStar();
  const int level = StarsNeeded();
  // At level 3 with 2 stars, this star completes the level: level 4, gauge 0. At level 30 the
  // gauge stops at 30, and further pending stars are still used up.
  if (star != MAXLEVEL) ++star;
  if (star >= level) {
    if (level < MAXLEVEL) {
      p->SetPrimiumTicketLevel(level + 1);
      star = 0;
      IsLevelup = true;
    } else {
      star = MAXLEVEL;
    }
  }
  p->SetPrimiumTicketStar(star);
  SetGETGAMECLEARSTARCOUNT(GETGAMECLEARSTARCOUNT() - 1);
  return true;
}

bool PrimiumTicketSystem::CanClaim(bool premium) const {
  if (!Player() || (premium && !ISBUYPRIMIUMTICKET())) return false;
  const int r = premium ? RECEIVELEVEL_PRIMIUM() : RECEIVELEVEL_FREE();
  const int level = LEVEL();
  if (r < 0 || r >= MAXLEVEL) return false;
  // The rule below would ask for level 31 here, so the last row opens at level 30 instead. For the
  // other rows, level 5 opens rows 0 to 3.
  if (r == MAXLEVEL - 1) return level >= MAXLEVEL;
  return r <= level - 2;
}

bool PrimiumTicketSystem::SomethingToClaim() const {
  const int level = LEVEL();
  return level - RECEIVELEVEL_FREE() > 1 || (ISBUYPRIMIUMTICKET() && level - RECEIVELEVEL_PRIMIUM() > 1);
}

std::optional<int> PrimiumTicketSystem::Claim(bool premium) {
  foundation::PlayerData* p = Player();
  if (!p || !CanClaim(premium)) return std::nullopt;
  const int row = premium ? RECEIVELEVEL_PRIMIUM() : RECEIVELEVEL_FREE();
  // Free rows come first in the table, premium rows after them: premium row 4 is table row 34. The
  // lookup precedes every write, so a missing row leaves the player state untouched.
  const rewards::ItemValue* reward = ItemValue.Row(premium ? MAXLEVEL + row : row);
  if (!reward) {
    engine::Log::Warning(TicketRewardTable::kResource, ": no ", premium ? "premium" : "free", " row ", row,
                         "; the claim waits");
    return std::nullopt;
  }
  for (const TicketRewardTable::Grant& g : TicketRewardTable::Grants(*reward)) TicketRewardTable::Apply(*p, g.name, g.amount);
  if (premium) p->SetPrimiumTicketReceiveLevel_primium(row + 1);
  else p->SetPrimiumTicketReceiveLevel_free(row + 1);
  return row;
}

std::vector<PrimiumTicketSystem::Claimed> PrimiumTicketSystem::ClaimAll() {
  std::vector<Claimed> out;
  if (!Player()) return out;
  const int level = LEVEL();
  const bool pass = ISBUYPRIMIUMTICKET();
  // Starts from the track that lags behind; m advances even when a claim fails, so the loop ends.
  // At level 5 with 3 free and 0 premium rows claimed, the first pass takes premium row 0 and free
  // row 3, the next three take premium rows 1 to 3.
  int m = pass ? std::min(RECEIVELEVEL_FREE(), RECEIVELEVEL_PRIMIUM()) : RECEIVELEVEL_FREE();
  for (; m < level - 1; ++m) {
    const bool last = m >= level - 2;
    bool premiumClaimed = false;
    if (pass && level - RECEIVELEVEL_PRIMIUM() >= 2) {
      if (auto row = Claim(true)) {
        out.push_back({true, *row, last});
        premiumClaimed = true;
      }
    }
    // In the last pass the premium row takes the animation mark, and the free row gets it only if
    // no premium row was claimed there.
    if (level - RECEIVELEVEL_FREE() > 1)
      if (auto row = Claim(false)) out.push_back({false, *row, last && !premiumClaimed});
  }
  return out;
}

engine::Json PrimiumTicketSystem::Dump() const {
  return engine::Json{{"level", LEVEL()},
                      {"stars", PRIMIUMTICKETSTAR()},
                      {"pending", GETGAMECLEARSTARCOUNT()},
                      {"levels", MAXLEVEL},
                      {"remainDay", RemainDay},
                      {"pass", ISBUYPRIMIUMTICKET()},
                      {"claimedFree", RECEIVELEVEL_FREE()},
                      {"claimedPremium", RECEIVELEVEL_PRIMIUM()},
                      {"somethingToClaim", SomethingToClaim()},
                      {"rewardRows", ItemValue.size()}};
}

}  // namespace rewards
