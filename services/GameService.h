// The platform's game service as the game sees it: the player signs in (or not), achievements
// are reported, its screens are opened, and one saved game per name is opened, read and written
// for the signed-in account. Every answer arrives on the main thread. A real service and the
// local stand-in (LocalGameService) sit behind it.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace services {

enum class SavedGameStatus { Success, InternalError, AuthenticationError, BadInputError };
const char* SavedGameStatusName(SavedGameStatus status);

class GameService {
 public:
  virtual ~GameService() = default;
  virtual bool IsAuthenticated() const = 0;
  virtual void Authenticate(std::function<void(bool)> done) = 0;
  virtual void SignOut() = 0;
  // Empty while signed out.
  virtual std::string UserName() const = 0;
  virtual void ReportProgress(const std::string& achievementId, double progress) = 0;
  virtual void ShowAchievementsUI() = 0;
  virtual void ShowLeaderboardUI() = 0;

  virtual bool HasSavedGameClient() const = 0;
  // The opened game is named again in the calls below.
  virtual void OpenSavedGame(const std::string& name, std::function<void(SavedGameStatus)> done) = 0;
  // nullopt: the game was never written.
  virtual void ReadBinaryData(const std::string& name,
                              std::function<void(SavedGameStatus, std::optional<std::string> bytes)> done) = 0;
  virtual void CommitUpdate(const std::string& name, const std::string& bytes,
                            std::function<void(SavedGameStatus)> done) = 0;
};

}  // namespace services
