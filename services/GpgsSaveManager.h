// One copy of the whole player record in the game service's saved game "SaveData": saved and
// loaded by hand from the settings, and saved silently after every purchase. A load replaces the
// player's whole stored state with the cloud copy. Every outcome of a save or load the player
// asked for closes the popup on top (the settings' spinner) and shows a one-line message; the
// silent save after a purchase touches no popup at all, so it never closes what is on top.
#pragma once

#include <cstddef>

#include <optional>
#include <string>

#include "foundation/Singleton.h"
#include "services/GameService.h"

namespace services {

class GpgsSaveManager : public Singleton<GpgsSaveManager> {
 public:
  // Message kinds of the popup host.
  static constexpr int kSaved = 0, kLoaded = 1, kSaveFailed = 2, kLoadFailed = 3;
  // The most a cloud copy of the player record may hold to be read.
  static constexpr size_t kMaxCloudRecordBytes = size_t{1} << 20;

  void SetService(GameService* service) { service_ = service; }

  void SaveToCloud(const std::string& filename);
  // The store's save after a purchase: no message on success, no popup touched.
  void SaveSilently(const std::string& filename);
  void LoadFromCloud(const std::string& filename);
  // The cloud record's UTF-8 bytes.
  std::string ToBytes();
  void MergeWith(const std::string& text);

  bool m_saving = false;
  std::string m_saveName = "game_save_name";
  std::string saveString;
  bool isOpenWidget = true;

 private:
  void SavedGameOpened(SavedGameStatus status);
  void SavedGameWritten(SavedGameStatus status);
  void SavedGameLoaded(SavedGameStatus status, const std::optional<std::string>& data);
  void CloseTopPopup() const;
  void Message(int kind) const;

  GameService* service_ = nullptr;
  bool silent_ = false;
};

}  // namespace services
