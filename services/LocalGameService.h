// The game service's local stand-in. Accounts live in a folder outside any profile (one
// sub-folder per account holding its saved games and reached achievements), so two profiles
// signed in to one account behave as two devices sharing a save. A new run starts signed out, as
// the platform's service does for a game that has not asked yet.
//
// Settings: "account" (the account a sign-in reaches: letters, digits, '_' and '-'),
// "signin" true | false (the answer of the next sign-ins), "client" true | false (a saved-game
// client exists), "open" ok | error, "read" ok | error, "commit" ok | fail, "slot" none | empty
// (clears the account's "SaveData" or leaves it holding no text), "latency" in frames.
#pragma once

#include <cstddef>
#include <set>
#include <string>

#include "services/GameService.h"
#include "services/StandIn.h"

namespace services {

class LocalGameService : public GameService, public StandIn {
 public:
  // The most a saved game holds, as the real service allows.
  static constexpr size_t kMaxSlotBytes = size_t{3} << 20;
  explicit LocalGameService(std::string accountsFolder);

  bool IsAuthenticated() const override { return authenticated_; }
  void Authenticate(std::function<void(bool)> done) override;
  void SignOut() override;
  std::string UserName() const override { return authenticated_ ? account_ : std::string(); }
  void ReportProgress(const std::string& achievementId, double progress) override;
  void ShowAchievementsUI() override;
  void ShowLeaderboardUI() override;

  bool HasSavedGameClient() const override { return client_; }
  void OpenSavedGame(const std::string& name, std::function<void(SavedGameStatus)> done) override;
  void ReadBinaryData(const std::string& name,
                      std::function<void(SavedGameStatus, std::optional<std::string>)> done) override;
  void CommitUpdate(const std::string& name, const std::string& bytes,
                    std::function<void(SavedGameStatus)> done) override;

  const std::set<std::string>& achievements() const { return achievements_; }
  const std::string& screen() const { return screen_; }
  static bool IsSafeName(const std::string& name);

 protected:
  void CheckSetting(const std::string& key, const engine::Json& value) const override;
  void ApplySetting(const std::string& key, const engine::Json& value) override;
  engine::Json State() const override;

 private:
  std::string AccountFolder() const;
  std::string SlotPath(const std::string& name) const;
  void LoadAchievements();
  void SaveAchievements() const;

  std::string folder_;
  std::string account_ = "Player";
  bool authenticated_ = false;
  bool signin_ = true;
  bool client_ = true;
  std::string open_ = "ok", read_ = "ok", commit_ = "ok";
  std::set<std::string> achievements_;
  std::string screen_;  // the service screen last opened
};

}  // namespace services
