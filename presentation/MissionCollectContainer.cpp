/*
 * Finds a picture name by block id and index, scanning the rows in order.
 */
#include "presentation/MissionCollectContainer.h"

namespace presentation {

std::string MissionCollectContainer::GetSpriteOrNull(blocks::EID id, int value) const {
  // A negative index would turn huge in the casts below.
  if (value < 0) return {};
  for (const auto& entry : missionSprites)
    if (entry.ID == id && static_cast<size_t>(value) < entry.values.size()) return entry.values[static_cast<size_t>(value)];
  return {};
}

}  // namespace presentation
