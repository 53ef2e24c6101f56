/*
 * Turns parsed obstacle rows into block rules keyed by id: ToProperties drops the rows it cannot
 * use, logs why, and converts the rest with ToBlockProperty.
 */
#include "foundation/ObstacleData.h"

#include "engine/core/Log.h"

namespace foundation {

blocks::BlockProperty ObstacleData::ToBlockProperty(blocks::EDepth parsedDepth) const {
  blocks::BlockProperty p;  // every flag false
  p.depth = parsedDepth;
  p.moveProperty.Swap = swap;
  p.moveProperty.Drop = drop;
  p.moveProperty.AnotherDrop = AnotherDrop;
  p.moveProperty.AnotherSwap = AnotherSwap;
  p.popProperty.ColorPop = colorPop;
  p.popProperty.BombPop = bombPop;
  p.popProperty.SidePop = sidePop;
  p.popProperty.SideColorPop = sideColorPop;
  p.popProperty.SideBombPop = sideBombPop;
  p.popProperty.Break = isBreak;
  p.popProperty.AnotherPop = AnotherPop;
  p.popProperty.AntiBomb = AntiBomb;
  return p;
}

std::map<blocks::EID, blocks::BlockProperty> ObstacleDataList::ToProperties(
    const std::string& source, const std::vector<std::string>& problems) const {
  std::map<blocks::EID, blocks::BlockProperty> out;
  for (size_t i = 0; i < obstacleDatas.size(); ++i) {
    const ObstacleData& row = obstacleDatas[i];
    const std::string at = "obstacleDatas[" + std::to_string(i) + "]";
    std::string where = source + ": " + at;
    // Asked before the fields are looked at, since a field the reader could not take still holds
    // its default and would pass for a real value.
    if (RecordReader::HasIssueAt(problems, at)) {
      engine::Log::Error(where, ": a field of the wrong kind; row skipped");
      continue;
    }
    auto id = blocks::EIDFromName(row.id);
    if (!id || *id == blocks::EID::NONE) {
      engine::Log::Error(where, ".id '", row.id, "' names no block id; row skipped");
      continue;
    }
    auto depth = blocks::EDepthFromName(row.depth);
    if (!depth) {
      engine::Log::Error(where, ".depth '", row.depth, "' names no depth; row skipped");
      continue;
    }
    // Tested after the id and depth checks, so a skipped row does not claim its id: if row 0 has a
    // bad depth and row 1 repeats the id correctly, row 1 is used without a warning.
    if (out.count(*id)) {
      engine::Log::Warning(where, ": a second row for ", row.id, " is ignored");
      continue;
    }
    out.emplace(*id, row.ToBlockProperty(*depth));
  }
  return out;
}

}  // namespace foundation
