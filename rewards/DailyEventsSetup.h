// Puts the daily events into the game: the templates of the roulette, weekly bonus, hot-time,
// ad-coin and daily bonus popups in the main scene's table, their buttons on the world map, the
// hot-time rule the opening chain and the popup host ask, and their keys of the "rewards" dump.
#pragma once

namespace rewards {

// Once at start, after the scenes are registered; again after an engine reset is harmless.
void RegisterDailyEvents();

}  // namespace rewards
