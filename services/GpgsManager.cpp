/*
 * Keeps the player's sign-in state and turns progress into achievement reports. The service must
 * be set before InitGPGS, which runs once and repeats a remembered sign-in; LoginGPGS and
 * LogoutGPGS then keep bLogin_ and the player's stored flag in step. Opening a screen first
 * reports the milestones reached, each id being looked up by its milestone's place in a table.
 */
#include "services/GpgsManager.h"

#include "board/StageManager.h"
#include "engine/core/Log.h"
#include "foundation/PlayerData.h"
#include "services/GameService.h"

namespace services {

bool GpgsManager::Authenticated() const { return service_ && service_->IsAuthenticated(); }

bool GpgsManager::HasSavedGameClient() const { return service_ && service_->HasSavedGameClient(); }

void GpgsManager::InitGPGS() {
  if (initDone_) return;
  initDone_ = true;
  bLogin_ = Authenticated();
  auto* player = foundation::PlayerData::GetInstance();
  if (player && player->IsGpgsLogin()) LoginGPGS(nullptr);
}

// callBackFunction runs only if a sign-in is started here; with no service, or with the player
// already signed in, it is dropped.
void GpgsManager::LoginGPGS(std::function<void(bool)> callBackFunction) {
  if (!service_ || Authenticated()) return;
  engine::Log::Info("GameServiceClientConfiguration(savedGames=enabled, debugLog=off) config");
  // The answer uses this manager, so it must still exist when the answer comes. A refusal is
  // stored too: the player's flag becomes false, and InitGPGS then does not sign in by itself.
  service_->Authenticate([this, cb = std::move(callBackFunction)](bool success) {
    if (auto* player = foundation::PlayerData::GetInstance()) player->SetIsGpgsLogin(success);
    bLogin_ = success;
    if (cb) cb(success);
  });
}

void GpgsManager::LogoutGPGS() {
  if (!Authenticated()) return;
  service_->SignOut();
  bLogin_ = false;
  if (auto* player = foundation::PlayerData::GetInstance()) player->SetIsGpgsLogin(false);
}

std::string GpgsManager::GetNameGPGS() const { return Authenticated() ? service_->UserName() : std::string(); }

int GpgsManager::StarSum() {
  auto* player = foundation::PlayerData::GetInstance();
  if (!player) return 0;
  int sum = 0;
  for (int level = 1; level <= board::StageManager::StageNumber; ++level) sum += player->GetLevelStartCount(level);
  return sum;
}

void GpgsManager::UpdateRecord() {
  Achievements(board::StageManager::StageNumber);
  AchievementStar(StarSum());
}

// The milestones ascend, so the loop can stop at the first one not reached: 120 stages report 10,
// 50 and 100 and stop at 300.
void GpgsManager::Achievements(int num) {
  for (int milestone : kStageMilestones) {
    if (milestone > num) break;
    ReportProgress(SetAchievementString(milestone), 100.0);
  }
}

void GpgsManager::AchievementStar(int num) {
  for (int milestone : kStarMilestones) {
    if (milestone > num) break;
    ReportProgress(SetAchievementStarString(milestone), 100.0);
  }
}

void GpgsManager::ReportProgress(const std::string& name, double) {
  // Always reported complete; reporting one again is harmless.
  if (service_ && !name.empty()) service_->ReportProgress(name, 100.0);
}

void GpgsManager::ShowAchievementUI() {
  UpdateRecord();
  if (!bLogin_) LoginGPGS([this](bool ok) { AchievementCallback(ok); });
  if (service_) service_->ShowAchievementsUI();
}

void GpgsManager::ShowLeaderboardUI() {
  UpdateRecord();
  if (bLogin_) {
    if (service_) service_->ShowLeaderboardUI();
  } else {
    LoginGPGS([this](bool ok) { LeaderboardCallback(ok); });
  }
  if (service_) service_->ShowLeaderboardUI();
}

void GpgsManager::AchievementCallback(bool success) {
  bLogin_ = success;
  if (success && service_) service_->ShowAchievementsUI();
}

void GpgsManager::LeaderboardCallback(bool success) {
  bLogin_ = success;
  if (success && service_) service_->ShowLeaderboardUI();
}

// Ids pair with milestones by position, so both arrays must keep the same order: 100 stages is
// index 2 here, while 100 stars is index 0 in the star table. ReportProgress skips an empty
// result.
std::string GpgsManager::SetAchievementString(int num) const {
  for (size_t i = 0; i < kStageMilestones.size(); ++i)
    if (kStageMilestones[i] == num) return stageIds_[i];
  return {};
}

std::string GpgsManager::SetAchievementStarString(int num) const {
  for (size_t i = 0; i < kStarMilestones.size(); ++i)
    if (kStarMilestones[i] == num) return starIds_[i];
  return {};
}

}  // namespace services
