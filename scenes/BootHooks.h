// What the boot asks of the parts of the game that come above the scene flow (the store, the
// game service, the premium ticket, the retention tracker) and of the app (the speakers). Each
// is filled by its owner at start; an empty hook skips its step, as a missing service does.
#pragma once

#include <functional>
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace scenes {

struct BootHooks {
  // The retention tracker's start date and today's check.
  static inline std::function<void()> trackRetention;
  // Starts the store; it may grant an unfinished purchase, so the player state is loaded first.
  static inline std::function<void()> startStore;
  // Whether the store knows all eight products and all eight packages.
  static inline std::function<bool()> storeReady;
  // Signs in again a player who had signed in to the game service before.
  static inline std::function<void()> startGameService;
  static inline std::function<void()> initPremiumTicket;
  // The speakers the sound manager plays through; none records only.
  static inline std::function<std::unique_ptr<engine::AudioBackend>()> makeAudio;
};

}  // namespace scenes
