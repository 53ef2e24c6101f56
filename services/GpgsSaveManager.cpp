/*
 * Runs a save or load as a chain of answers from the game service: open the saved game by name,
 * then commit the player's record, or read the copy and hand it to the player. m_saving picks the
 * branch once the game is open and m_saveName carries the name through, so one operation must
 * finish before another starts. silent_ and isOpenWidget decide what the player is told.
 */
#include "services/GpgsSaveManager.h"

#include "engine/core/Log.h"
#include "foundation/PlayerData.h"
#include "services/PopupHost.h"

namespace services {

void GpgsSaveManager::CloseTopPopup() const {
  if (silent_) return;
  if (auto* host = PopupHost::Find()) host->CloseTopPopup();
}

void GpgsSaveManager::Message(int kind) const {
  if (silent_) {
    engine::Log::Info("GpgsSaveManager: the silent save ended with message ", kind, " (not shown)");
    return;
  }
  if (auto* host = PopupHost::Find()) host->CallTextLog(kind);
}

void GpgsSaveManager::SaveToCloud(const std::string& filename) {
  m_saveName = filename;
  if (!service_ || !service_->IsAuthenticated()) {
    engine::Log::Info("Not authenticated!");
    CloseTopPopup();
    Message(kSaveFailed);
    engine::Log::Info("savefromcloud");
    // Cleared only after CloseTopPopup and Message, which both read it; any earlier, a silent
    // save's failure would reach the screen.
    silent_ = false;
    return;
  }
  engine::Log::Info("Saving progress to the cloud... filename: ", filename);
  // Set before the open, because SavedGameOpened reads it to choose between commit and read.
  m_saving = true;
  service_->OpenSavedGame(m_saveName, [this](SavedGameStatus s) { SavedGameOpened(s); });
}

// Both flags are set before SaveToCloud, which can fail and report before it returns.
void GpgsSaveManager::SaveSilently(const std::string& filename) {
  isOpenWidget = false;
  silent_ = true;
  SaveToCloud(filename);
}

void GpgsSaveManager::LoadFromCloud(const std::string& filename) {
  m_saveName = filename;
  engine::Log::Info("Loading game progress from the cloud.");
  m_saving = false;
  silent_ = false;
  if (!service_ || !service_->HasSavedGameClient()) {
    CloseTopPopup();
    Message(kLoadFailed);
    engine::Log::Info("loadfromcloud");
    return;
  }
  service_->OpenSavedGame(m_saveName, [this](SavedGameStatus s) { SavedGameOpened(s); });
}

std::string GpgsSaveManager::ToBytes() {
  auto* player = foundation::PlayerData::GetInstance();
  saveString = player ? player->ToJsonData() : std::string();
  return saveString;
}

void GpgsSaveManager::SavedGameOpened(SavedGameStatus status) {
  if (status == SavedGameStatus::Success && m_saving) {
    // The record is turned into text here, once the game is open, and not when the save was asked
    // for, so changes made in between are included.
    service_->CommitUpdate(m_saveName, ToBytes(), [this](SavedGameStatus s) { SavedGameWritten(s); });
  } else if (status == SavedGameStatus::Success) {
    service_->ReadBinaryData(m_saveName,
                             [this](SavedGameStatus s, std::optional<std::string> data) { SavedGameLoaded(s, data); });
  } else {
    engine::Log::Warning("Error opening game: ", SavedGameStatusName(status));
    CloseTopPopup();
    // Saves and loads both fail here, and m_saving tells which: message 2 for a save, 3 for a
    // load.
    Message(m_saving ? kSaveFailed : kLoadFailed);
    engine::Log::Info("savegameopened");
    silent_ = false;
  }
}

void GpgsSaveManager::SavedGameWritten(SavedGameStatus status) {
  if (status == SavedGameStatus::Success) {
    CloseTopPopup();
    // SaveSilently lowered isOpenWidget, so its success passes without a message and the flag is
    // raised again for the next save.
    if (isOpenWidget) Message(kSaved);
    else isOpenWidget = true;
    engine::Log::Info("Game ", m_saveName, " written");
  } else {
    engine::Log::Warning("Error saving game: ", SavedGameStatusName(status));
    CloseTopPopup();
    Message(kSaveFailed);
    isOpenWidget = true;
  }
  engine::Log::Info("savedgamewritten");
  silent_ = false;
}

void GpgsSaveManager::SavedGameLoaded(SavedGameStatus status, const std::optional<std::string>& data) {
  if (status != SavedGameStatus::Success) {
    engine::Log::Warning("Error reading game: ", SavedGameStatusName(status));
    CloseTopPopup();
    Message(kLoadFailed);
    engine::Log::Info("savedgameloaded");
    return;
  }
  engine::Log::Info("SaveGameLoaded, success=", SavedGameStatusName(status));
  if (!data) {
    engine::Log::Info("No data saved to the cloud yet...");
    return;
  }
  // A player record is a few kilobytes: a copy far past that is no record of ours and is not
  // parsed (nor held in memory longer than this check).
  if (data->size() > kMaxCloudRecordBytes) {
    // Reached from 1048577 bytes up: the limit is 1 << 20, and a copy of exactly 1048576 bytes
    // still passes.
    engine::Log::Warning("GpgsSaveManager: the cloud copy '", m_saveName, "' holds ", data->size(),
                         " bytes, more than a player record's ", kMaxCloudRecordBytes, "; nothing loaded");
    CloseTopPopup();
    Message(kLoadFailed);
    return;
  }
  engine::Log::Info("Decoding cloud data from bytes.");
  engine::Log::Info("Merging with existing game progress.");
  MergeWith(*data);
}

// Empty text is refused before the player is asked to load anything. After that LoadCloudText's
// result decides between loaded and failed, and a null player counts as failed.
void GpgsSaveManager::MergeWith(const std::string& text) {
  auto* player = foundation::PlayerData::GetInstance();
  if (text.empty()) {
    engine::Log::Info("Loaded save string doesn't have any content");
    CloseTopPopup();
    Message(kLoadFailed);
  } else if (!player || !player->LoadCloudText(text)) {
    // An unreadable copy changes nothing and is reported as a failed load, never as loaded.
    engine::Log::Warning("GpgsSaveManager: the cloud copy '", m_saveName, "' is not a player record; nothing loaded");
    CloseTopPopup();
    Message(kLoadFailed);
  } else {
    Message(kLoaded);
  }
  engine::Log::Info("mergewith");
}

}  // namespace services
