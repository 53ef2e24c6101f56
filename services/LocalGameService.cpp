/*
 * Plays a game service from plain files, with one folder per account holding its saved games and
 * its achievements. A saved-game call settles its status at once from the sign-in, the name and
 * the settings, journals it, and hands it to the caller's callback through Later. Signing in is
 * different: Authenticate changes the state inside the delayed step, and until then the other
 * calls answer as signed out. Settings arrive as a key and a JSON value; ApplySetting converts
 * values without testing them, so CheckSetting has to accept them first.
 */
#include "services/LocalGameService.h"

#include <cctype>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace services {

// The switch has no default, so a compiler that checks enum switches can point at a status added
// without a name. A value outside the enum reads as "?".
const char* SavedGameStatusName(SavedGameStatus status) {
  switch (status) {
    case SavedGameStatus::Success: return "Success";
    case SavedGameStatus::InternalError: return "InternalError";
    case SavedGameStatus::AuthenticationError: return "AuthenticationError";
    case SavedGameStatus::BadInputError: return "BadInputError";
  }
  return "?";
}

LocalGameService::LocalGameService(std::string accountsFolder) : folder_(std::move(accountsFolder)) {}

// A safe name goes into a file path unchanged, so separators and dots are refused: "SaveData"
// passes, "../x" fails on its first character. The length limit counts bytes.
bool LocalGameService::IsSafeName(const std::string& name) {
  if (name.empty() || name.size() > 40) return false;
  // isalnum is undefined for negative values other than EOF, and a plain char above 127 can be
  // negative, hence the cast.
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
  return true;
}

std::string LocalGameService::AccountFolder() const { return folder_ + "/" + account_; }
// The name is not checked here, so callers pass a fixed one or test it with IsSafeName first. With
// folder "saves" and account "Player", "SaveData" becomes saves/Player/SaveData.bin.
std::string LocalGameService::SlotPath(const std::string& name) const { return AccountFolder() + "/" + name + ".bin"; }

void LocalGameService::LoadAchievements() {
  // Cleared before the file is read, so an account with no file, or one that holds no list, ends
  // with an empty set instead of the previous account's.
  achievements_.clear();
  auto text = engine::ReadFile(AccountFolder() + "/achievements.json");
  if (!text) return;
  engine::Json list = engine::ParseJson(*text);
  if (!list.is_array()) {
    engine::Log::Warning("LocalGameService: ", AccountFolder(), "/achievements.json is unreadable; read as none");
    return;
  }
  for (const auto& id : list)
    if (id.is_string()) achievements_.insert(id.get<std::string>());
}

// Writes the whole set each time, in the set's sorted order, so the file does not depend on the
// order in which achievements were reached.
void LocalGameService::SaveAchievements() const {
  engine::Json list = engine::Json::array();
  for (const auto& id : achievements_) list.push_back(id);
  engine::WriteFileAtomic(AccountFolder() + "/achievements.json", list.dump());
}

void LocalGameService::Authenticate(std::function<void(bool)> done) {
  Journal("Authenticate", {{"account", account_}}, signin_);
  Later([this, done = std::move(done)] {
    // The setting is read when the answer is due, so a "signin" change made during the wait
    // counts. A refused sign-in also ends an earlier one.
    authenticated_ = signin_;
    // Loaded before the callback runs, so the caller can already rely on the achievements inside
    // it.
    if (authenticated_) LoadAchievements();
    if (done) done(authenticated_);
  });
}

void LocalGameService::SignOut() {
  // Journaled before the flag drops, because the text depends on whether anyone was signed in.
  Journal("SignOut", {{"account", account_}}, authenticated_ ? "signed out" : "was signed out");
  authenticated_ = false;
  screen_.clear();
}

void LocalGameService::ReportProgress(const std::string& achievementId, double progress) {
  Journal("ReportProgress", {{"id", achievementId}, {"progress", progress}},
          authenticated_ ? "recorded" : "not signed in");
  // Partial progress is journaled but not kept: 99.5 stops here, 100 goes on. The insert below
  // reports true just for a new id, so repeating a finished achievement does not write the file
  // again.
  if (!authenticated_ || progress < 100.0) return;
  if (achievements_.insert(achievementId).second) SaveAchievements();
}

void LocalGameService::ShowAchievementsUI() {
  Journal("ShowAchievementsUI", engine::Json::object(), authenticated_ ? "shown" : "not signed in");
  if (authenticated_) screen_ = "achievements";
}

void LocalGameService::ShowLeaderboardUI() {
  Journal("ShowLeaderboardUI", engine::Json::object(), authenticated_ ? "shown" : "not signed in");
  if (authenticated_) screen_ = "leaderboard";
}

void LocalGameService::OpenSavedGame(const std::string& name, std::function<void(SavedGameStatus)> done) {
  // The first condition that holds wins, so a bad name while signed out gives AuthenticationError,
  // not BadInputError. The slot's file is not looked at: opening a name that was never saved
  // succeeds.
  SavedGameStatus status = !authenticated_      ? SavedGameStatus::AuthenticationError
                           : !IsSafeName(name)  ? SavedGameStatus::BadInputError
                           : open_ == "error"   ? SavedGameStatus::InternalError
                                                : SavedGameStatus::Success;
  Journal("OpenSavedGame", {{"name", name}}, SavedGameStatusName(status));
  Later([status, done = std::move(done)] {
    if (done) done(status);
  });
}

void LocalGameService::ReadBinaryData(const std::string& name,
                                      std::function<void(SavedGameStatus, std::optional<std::string>)> done) {
  SavedGameStatus status = !authenticated_     ? SavedGameStatus::AuthenticationError
                           : !IsSafeName(name) ? SavedGameStatus::BadInputError
                           : read_ == "error"  ? SavedGameStatus::InternalError
                                               : SavedGameStatus::Success;
  std::optional<std::string> bytes;
  if (status == SavedGameStatus::Success) {
    // As a real saved game, a slot holds at most a few megabytes; a slot that cannot be read in
    // full is an error, never "nothing saved yet".
    std::error_code ec;
    // Presence is noted apart from the read because the read alone gives no bytes in both cases:
    // no file stays Success without bytes, while a file that yields none becomes InternalError.
    // The error code overload keeps exists from throwing on a file system error.
    const bool present = std::filesystem::exists(SlotPath(name), ec);
    bytes = engine::ReadFile(SlotPath(name), kMaxSlotBytes);
    if (present && !bytes) status = SavedGameStatus::InternalError;
  }
  // The size is journaled in place of the contents; null means no bytes were obtained, as opposed
  // to 0 for an empty slot.
  Journal("ReadBinaryData", {{"name", name}},
          {{"status", SavedGameStatusName(status)}, {"bytes", bytes ? engine::Json(bytes->size()) : engine::Json(nullptr)}});
  Later([status, bytes, done = std::move(done)] {
    if (done) done(status, bytes);
  });
}

void LocalGameService::CommitUpdate(const std::string& name, const std::string& bytes,
                                    std::function<void(SavedGameStatus)> done) {
  SavedGameStatus status = !authenticated_     ? SavedGameStatus::AuthenticationError
                           : !IsSafeName(name) ? SavedGameStatus::BadInputError
                           : commit_ == "fail" ? SavedGameStatus::InternalError
                                               : SavedGameStatus::Success;
  // The write happens during the call and only the answer waits, so a read started before the
  // callback already meets the new bytes. With "commit" set to "fail" the && stops before the
  // write and the old slot stays.
  if (status == SavedGameStatus::Success && !engine::WriteFileAtomic(SlotPath(name), bytes))
    status = SavedGameStatus::InternalError;
  Journal("CommitUpdate", {{"name", name}, {"bytes", bytes.size()}}, SavedGameStatusName(status));
  Later([status, done = std::move(done)] {
    if (done) done(status);
  });
}

// Throws before anything is stored, so a refused setting leaves the service as it was. The kinds
// demanded here are what the get calls in ApplySetting rely on; a new key needs a branch in both.
void LocalGameService::CheckSetting(const std::string& key, const engine::Json& value) const {
  if (key == "account") {
    if (!value.is_string() || !IsSafeName(value.get<std::string>()))
      throw SettingError("'account' is 1 to 40 letters, digits, '_' or '-'");
  } else if (key == "signin" || key == "client") {
    RequireBool(key, value);
  } else if (key == "open" || key == "read") {
    RequireChoice(key, value, {"ok", "error"});
  } else if (key == "commit") {
    RequireChoice(key, value, {"ok", "fail"});
  } else if (key == "slot") {
    RequireChoice(key, value, {"none", "empty", "huge", "oversized"});
  } else {
    throw SettingError("the game service has no setting '" + key +
                       "' (account, signin, client, open, read, commit, slot, latency)");
  }
}

void LocalGameService::ApplySetting(const std::string& key, const engine::Json& value) {
  if (key == "account") {
    // Naming the current account again changes nothing and keeps the sign-in.
    if (value.get<std::string>() != account_) {
      account_ = value.get<std::string>();
      authenticated_ = false;  // another account means signing in again
      achievements_.clear();
    }
  } else if (key == "signin") {
    signin_ = value.get<bool>();
  } else if (key == "client") {
    client_ = value.get<bool>();
  } else if (key == "open") {
    open_ = value.get<std::string>();
  } else if (key == "read") {
    read_ = value.get<std::string>();
  } else if (key == "commit") {
    commit_ = value.get<std::string>();
  } else if (key == "slot") {
    std::error_code ec;
    // "huge": more than any player record, "oversized": more than a saved game may hold.
    const std::string slot = value.get<std::string>();
    // Acts at once on the current account's file, signed in or not, so "account" has to be set
    // before "slot". "huge" writes 2 << 20 = 2097152 spaces, which is under the limit of 3145728;
    // "oversized" writes 3145729, one byte over it.
    if (slot == "none") std::filesystem::remove(SlotPath("SaveData"), ec);
    else if (slot == "empty") engine::WriteFileAtomic(SlotPath("SaveData"), "");
    else engine::WriteFileAtomic(SlotPath("SaveData"), std::string(slot == "huge" ? 2u << 20 : kMaxSlotBytes + 1, ' '));
  }
}

engine::Json LocalGameService::State() const {
  std::error_code ec;
  // Looks at the disk on each call, so the slot shown is the file's present size: null without a
  // file, 0 for an empty one.
  const bool slot = std::filesystem::exists(SlotPath("SaveData"), ec);
  return {{"account", account_},
          {"authenticated", authenticated_},
          {"signin", signin_},
          {"client", client_},
          {"open", open_},
          {"read", read_},
          {"commit", commit_},
          {"slot", slot ? engine::Json(std::filesystem::file_size(SlotPath("SaveData"), ec)) : engine::Json(nullptr)},
          {"achievements", achievements_},
          {"screen", screen_}};
}

}  // namespace services
