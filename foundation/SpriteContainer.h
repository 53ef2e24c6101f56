// Finds a block's picture by id, colour and hit points, and the mission icons, the two board-cell
// pictures, the world map's decoration pictures and the editor's extra picture sets. The tables
// are scene data; this class fixes only the lookup and what a miss returns: a colour or hp the
// entry lacks falls back to the entry's first picture, and an id without an entry (or an entry
// with no pictures) gives null, never a crash.
#pragma once

#include <string>
#include <vector>

#include "blocks/EColor.h"
#include "blocks/EID.h"
#include "engine/core/Component.h"
#include "foundation/Sprite.h"

namespace foundation {

// Entry k of hp is the picture for hit points k+1.
struct HpColorMatrix {
  blocks::EColor color = blocks::EColor::NONE;
  std::vector<Sprite> hp;
};

struct BlockSpriteInfo {
  blocks::EID id = blocks::EID::NONE;
  std::vector<HpColorMatrix> colors;
};

// Picture sets that belong to no block id (the stage editor's cell kinds and gravity arrows).
enum class ExceptionList : int { NONE = -1, IDTILE = 0, IDGRAVITY = 1 };

struct ExceptionSpriteInfo {
  ExceptionList Examples = ExceptionList::NONE;
  std::vector<HpColorMatrix> colors;
};

struct MissionImage {
  blocks::EID eID = blocks::EID::NONE;
  Sprite MissionSprite;
};

class SpriteContainer : public engine::Component {
 public:
  std::vector<BlockSpriteInfo> list;
  std::vector<ExceptionSpriteInfo> exceptions;
  std::vector<MissionImage> MissionImages;
  std::vector<Sprite> worldMapObjectSprite;
  std::vector<Sprite> tileSprites;  // even cells, odd cells

  const Sprite* GetSpriteOrNull(blocks::EID _id, blocks::EColor _color, int _hp) const;
  const Sprite* GetSpriteOrNull(ExceptionList exception, blocks::EColor _color, int _hp) const;
  std::vector<HpColorMatrix> GetCountOfContainer(blocks::EID _id) const;
  std::vector<HpColorMatrix> GetCountOfContainer(ExceptionList exception) const;
  // The last mission icon of the id; else the block's own red first picture.
  const Sprite* GetMissionImage(blocks::EID iD) const;
  const Sprite* GetWorldMapObjectImageOrNull(const std::string& name) const;
  // Entry num mod 2 (callers pass x + y for the checkerboard); null when not set.
  const Sprite* GetTileSprite(int num) const;

  // Builds the tables from the picture catalogue's names: "block.<ID>.<COLOR>.<hp>",
  // "mission.<ID>.<COLOR>", "cell.light"/"cell.dark" and "worldmap.*". Names that do not follow
  // the scheme are left out.
  void FillFromCatalogue(const std::vector<std::string>& names);

  bool WantsUpdate() const override { return false; }

  // How many containers exist now (copies included). With one, a container found once stays the
  // only answer to a scene search for as long as it lives and stays active.
  static int LiveCount() { return LiveCounter::count; }

 private:
  struct LiveCounter {
    static inline int count = 0;
    LiveCounter() { ++count; }
    LiveCounter(const LiveCounter&) { ++count; }
    LiveCounter& operator=(const LiveCounter&) = default;
    ~LiveCounter() { --count; }
  };
  LiveCounter live_;
};

}  // namespace foundation
