// The pictures of the icons that fly to the mission slots, by block id and then by colour (or by
// variant number for the colourless obstacles). Several entries may share an id; one with too
// few pictures passes the search on to the next, so a catalogue can be extended by adding rows.
#pragma once

#include <string>
#include <vector>

#include "blocks/EID.h"
#include "engine/core/Component.h"

namespace presentation {

struct MissionSprite {
  std::string name;
  blocks::EID ID = blocks::EID::NONE;
  std::vector<std::string> values;
};

class MissionCollectContainer : public engine::Component {
 public:
  std::vector<MissionSprite> missionSprites;

  // Picture `value` of the first entry for the id that has one; empty when none does.
  std::string GetSpriteOrNull(blocks::EID id, int value) const;

  bool WantsUpdate() const override { return false; }
};

}  // namespace presentation
