// The premium ticket: a season of 15 days with 30 levels, filled by the stars of stage clears.
// Level L is complete after L stars; each level has a free and a premium reward, claimed in order
// in the ticket popup, the premium track only with the season pass bought through the store. A
// season is judged at start-up: once its start lies 15 whole days back, level, stars, claims and
// pass start again. The stars of a clear wait as "pending" until the world-map button steps them
// into the gauge; they are kept in the player state, so stars earned just before the game is
// closed still reach the gauge on the next run. Lives on a kept object for the whole run.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "foundation/Singleton.h"
#include "rewards/TicketRewardTable.h"

namespace foundation {
class PlayerData;
}

namespace rewards {

class PrimiumTicketSystem : public Singleton<PrimiumTicketSystem> {
 public:
  static constexpr int MAXLEVEL = 30;
  static constexpr int MAXDAY = 15;
  // The player-state key of the pending clear stars (not part of the cloud record).
  static constexpr const char* kPendingKey = "PrimiumTicketPendingStar";

  // One reward the claim-all sweep took.
  struct Claimed {
    bool premium = false;
    int row = 0;
    bool animated = false;
  };

  bool IsLevelup = false;
  int RemainDay = MAXDAY;
  TicketRewardTable ItemValue;

  bool WantsUpdate() const override { return false; }

  // Starts or continues the season at now and loads the reward table (once).
  void Init(const engine::DateTime& now);
  void Init() { Init(engine::Clock::Now()); }

  // Over the stored values; 0 / false without a player state.
  int LEVEL() const;
  void SetLEVEL(int value);
  int PRIMIUMTICKETSTAR() const;
  int RECEIVELEVEL_FREE() const;
  int RECEIVELEVEL_PRIMIUM() const;
  bool ISBUYPRIMIUMTICKET() const;
  int GETGAMECLEARSTARCOUNT() const;
  void SetGETGAMECLEARSTARCOUNT(int value);
  // The stars of one clear join the pending count.
  void AddClearStars(int stars);

  // One pending star into the gauge; false (nothing changes) when none is pending.
  bool StarStep();
  // The stars the current level needs (the level, at most 30).
  int StarsNeeded() const;

  // Whether the next row of that track can be claimed now: rows up to level - 2, and row 29 once
  // the 29 before it are claimed at level 30; the premium track only with the pass.
  bool CanClaim(bool premium) const;
  // The notice of the button: a track has something to claim below its last row.
  bool SomethingToClaim() const;
  // Grants the next row of the track and counts it; the row, or nothing when it is not claimable
  // (or the table lacks it, so a broken table never spends a claim).
  std::optional<int> Claim(bool premium);
  // Every claimable row of both tracks but the last one, the final claim marked as the one to
  // animate.
  std::vector<Claimed> ClaimAll();

  engine::Json Dump() const;

  // Makes the kept object that holds the model (once) and returns the model.
  static PrimiumTicketSystem* Create();

 private:
  foundation::PlayerData* Player() const;
  // The pending count as stored, read once.
  mutable int pending_ = 0;
  mutable bool pendingRead_ = false;
  // The season start the last Init took for a player who had none. The game starts the model
  // when the process starts and again at boot: a clock set in between (the driver's) is the one
  // the season starts by, not the one of the moment before.
  std::optional<engine::DateTime> startedHere_;
};

}  // namespace rewards
