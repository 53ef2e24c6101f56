// Signs the player in to and out of the game service, remembers across runs that the player
// wanted to be signed in, and reports the game's achievements (eleven stage milestones, eleven
// star milestones) when the player opens the achievements screen. The achievement ids are
// settings of the build.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "foundation/Singleton.h"

namespace services {

class GameService;

class GpgsManager : public Singleton<GpgsManager> {
 public:
  static constexpr std::array<int, 11> kStageMilestones = {10, 50, 100, 300, 500, 700, 1000, 1500, 2000, 2500, 3000};
  static constexpr std::array<int, 11> kStarMilestones = {100, 200, 300, 500, 700, 900, 1000, 1500, 2000, 3000, 5000};
  using Ids = std::array<std::string, 11>;

  void SetService(GameService* service) { service_ = service; }
  void SetAchievementIds(Ids stage, Ids star) {
    stageIds_ = std::move(stage);
    starIds_ = std::move(star);
  }

  bool bLogin() const { return bLogin_; }
  // The game service's live state: the local user signed in, and a saved-game client offered.
  bool IsAuthenticated() const { return Authenticated(); }
  bool HasSavedGameClient() const;
  void SetbLogin(bool value) { bLogin_ = value; }

  // The boot's sign-in; once a run, whoever asks first (the boot or the services' own start).
  void InitGPGS();
  void LoginGPGS(std::function<void(bool)> callBackFunction);
  void LogoutGPGS();
  // Empty while signed out.
  std::string GetNameGPGS() const;
  void UpdateRecord();
  void Achievements(int num);
  void AchievementStar(int num);
  void ReportProgress(const std::string& name, double progress);
  void ShowAchievementUI();
  void ShowLeaderboardUI();
  void AchievementCallback(bool success);
  void LeaderboardCallback(bool success);

  // The id of a milestone, or empty for a number that is none.
  std::string SetAchievementString(int num) const;
  std::string SetAchievementStarString(int num) const;
  // The best stars of stages 1 to the current stage.
  static int StarSum();

 private:
  bool Authenticated() const;
  GameService* service_ = nullptr;
  bool bLogin_ = false;
  bool initDone_ = false;
  Ids stageIds_, starIds_;
};

}  // namespace services
