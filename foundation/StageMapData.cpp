#include "foundation/StageMapData.h"

#include <algorithm>

#include "blocks/EColor.h"
#include "blocks/EID.h"

namespace foundation {
namespace {

constexpr int kTileKinds = 5;       // NORMAL, VOID, START, END, LADDER
constexpr int kFallDirections = 4;  // UP, LEFT, RIGHT, DOWN

// What the game can play: the score and counters stay far inside an int at these bounds.
constexpr int kMaxMoves = 999;
constexpr int kMaxRefillShare = 100;  // a refill entry's weight, in percent
constexpr int kMaxMissionCount = 9999;
constexpr int kMaxObjectEtc = 9999;

std::string At(const char* field, size_t i) { return std::string(field) + "[" + std::to_string(i) + "]"; }

bool IsPlacedId(int id) { return id >= 0 && blocks::IsEID(id); }

// Fewer colours than this refill into ready matches without end: the board never settles.
constexpr int kMinColours = 3;

int PlainColours(const std::vector<int>& basicBlocks) {
  std::vector<int> colours;
  for (int v : basicBlocks) {
    BasicBlockCode b = StageMapData::DecodeBasicBlock(v);
    if (b.id == static_cast<int>(blocks::EID::NORMAL) && b.weight > 0 &&
        std::find(colours.begin(), colours.end(), b.color) == colours.end())
      colours.push_back(b.color);
  }
  return static_cast<int>(colours.size());
}

// Where each cell's tunnel leads a falling piece, -1 for cells without one. As on the board,
// only an entrance sends pieces (the exit's own object marks where they come out), a later
// entrance on the same cell replaces the earlier one, and one leading to its own cell stays
// closed. Entries the object check refuses are left out here.
std::vector<int> TunnelExits(const StageMapData& r) {
  const int w = r.Width(), h = r.Height();
  std::vector<int> exits(static_cast<size_t>(w * h), -1);
  auto onBoard = [&](int xy) { return xy >= 0 && xy / 100 < w && xy % 100 < h; };
  for (int i = 0; i < r.ObjectCount(); ++i) {
    const int xy = r.object_XY[static_cast<size_t>(i)], etcId = r.object_EtcID[static_cast<size_t>(i)];
    if (etcId < 0 || etcId % 1000 != static_cast<int>(blocks::EID::TUNNEL_ENTRANCE)) continue;
    const int partner = etcId / 1000;
    if (!onBoard(xy) || !onBoard(partner) || partner == xy) continue;
    exits[static_cast<size_t>(xy % 100 * w + xy / 100)] = partner % 100 * w + partner / 100;
  }
  return exits;
}

// The first cell whose fall leads back into itself (two cells falling into each other, or a
// longer ring of NORMAL cells, ladders and tunnels passed through): pieces in it would move
// round for ever. -1 when there is none. Expects the tile codes to be checked already.
int FirstDropLoop(const StageMapData& r) {
  const int w = r.Width(), h = r.Height();
  enum : char { kOpen, kOnWalk, kDone };
  std::vector<char> state(static_cast<size_t>(w * h), kOpen);
  const std::vector<int> exits = TunnelExits(r);
  auto kind = [&](int i) { return r.tiles[static_cast<size_t>(i)] % 10; };
  // The cell a piece leaving cell i lands in, or -1 where the fall stops (off the board, a hole,
  // a START or END cell, a ladder chain that leads nowhere). A tunnel takes the piece straight
  // to its exit, which must itself be a cell that holds pieces: no ladder is passed after it.
  auto next = [&](int i) {
    if (const int exit = exits[static_cast<size_t>(i)]; exit >= 0) return kind(exit) == 0 ? exit : -1;
    static constexpr int kDx[4] = {0, -1, 1, 0}, kDy[4] = {-1, 0, 0, 1};
    for (int steps = 0; steps <= w * h; ++steps) {
      const int d = r.tiles[static_cast<size_t>(i)] / 10;
      const int x = i % w + kDx[d], y = i / w + kDy[d];
      if (x < 0 || y < 0 || x >= w || y >= h) return -1;
      i = y * w + x;
      if (kind(i) != 4) return kind(i) == 0 ? i : -1;  // only NORMAL cells pass a piece on
    }
    return -1;
  };
  for (int start = 0; start < w * h; ++start) {
    if (kind(start) != 0 || state[static_cast<size_t>(start)] != kOpen) continue;
    std::vector<int> walk;
    int i = start;
    while (i >= 0 && state[static_cast<size_t>(i)] == kOpen) {
      state[static_cast<size_t>(i)] = kOnWalk;
      walk.push_back(i);
      i = next(i);
    }
    if (i >= 0 && state[static_cast<size_t>(i)] == kOnWalk) return i;
    for (int c : walk) state[static_cast<size_t>(c)] = kDone;
  }
  return -1;
}

}  // namespace

int StageMapData::TileAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return -1;
  size_t i = static_cast<size_t>(y) * Width() + x;
  return i < tiles.size() ? tiles[i] : -1;
}

int StageMapData::ObjectCount() const {
  size_t n = std::min({object_XY.size(), object_EtcID.size(), object_ColorHp.size()});
  for (size_t i = 0; i < n; ++i)
    if (object_XY[i] == -1 || object_EtcID[i] == -1 || object_ColorHp[i] == -1) return static_cast<int>(i);
  return static_cast<int>(n);
}

ObjectRecord StageMapData::ObjectAt(int i) const { return DecodeObject(object_XY[i], object_EtcID[i], object_ColorHp[i]); }

std::vector<MissionCode> StageMapData::Missions() const {
  std::vector<MissionCode> out;
  for (int v : missions)
    if (v != -1) out.push_back(DecodeMission(v));
  return out;
}

std::vector<BasicBlockCode> StageMapData::BasicBlocks() const {
  std::vector<BasicBlockCode> out;
  for (int v : basicBlocks) out.push_back(DecodeBasicBlock(v));
  return out;
}

std::vector<std::string> StageMapData::Problems(bool needMission) const {
  std::vector<std::string> p;
  // A missing field reads as 0 or empty, so these also refuse a file that lacks them.
  if (moveCount < 1 || moveCount > kMaxMoves)
    p.push_back("moveCount (" + std::to_string(moveCount) + ", wants 1 to " + std::to_string(kMaxMoves) + ")");
  int across = SubMapsAcross(), down = SubMapsDown();
  if (mapSize < 0 || mapSize > 99 || across < 1 || down < 1) {
    p.push_back("mapSize (" + std::to_string(mapSize) + ")");
    return p;  // the rest is measured against the board
  }
  size_t needed = static_cast<size_t>(TileCount());
  if (tiles.size() < needed)
    p.push_back("tiles (" + std::to_string(tiles.size()) + " of " + std::to_string(needed) + " entries)");
  bool tilesReadable = tiles.size() >= needed;
  for (size_t i = 0; i < tiles.size() && i < needed; ++i) {
    int v = tiles[i];
    if (v < 0 || v % 10 >= kTileKinds || v / 10 >= kFallDirections) {
      p.push_back(At("tiles", i) + " (" + std::to_string(v) + ")");
      tilesReadable = false;
      break;
    }
  }
  if (const int loop = tilesReadable ? FirstDropLoop(*this) : -1; loop >= 0)
    p.push_back(At("tiles", static_cast<size_t>(loop)) + " (cell (" + std::to_string(loop % Width()) + "," +
                std::to_string(loop / Width()) + ") falls round a loop of cells back into itself; the drop never settles)");
  int refillWeight = 0;
  for (size_t i = 0; i < basicBlocks.size(); ++i) {
    int v = basicBlocks[i];
    BasicBlockCode b = DecodeBasicBlock(v);
    if (v < 0 || !IsPlacedId(b.id) || !blocks::IsEColor(b.color) || b.weight > kMaxRefillShare) {
      p.push_back(At("basicBlocks", i) + " (" + std::to_string(v) + ")");
      refillWeight = -1;
      break;
    }
    refillWeight += b.weight;
  }
  if (refillWeight == 0) p.push_back(basicBlocks.empty() ? "basicBlocks (empty)" : "basicBlocks (every weight 0)");
  else if (const int colours = PlainColours(basicBlocks); refillWeight > 0 && colours < kMinColours)
    p.push_back("basicBlocks (plain pieces of " + std::to_string(colours) + " colour" + (colours == 1 ? "" : "s") +
                "; a board that refills needs at least " + std::to_string(kMinColours) + ")");
  if (multimapOrder.empty()) p.push_back("multimapOrder (empty)");
  for (size_t i = 0; i < multimapOrder.size(); ++i) {
    int v = multimapOrder[i];
    SubMapCode s = DecodeSubMap(v);
    if (v < 0 || s.mx >= across || s.my >= down) {
      p.push_back(At("multimapOrder", i) + " (" + std::to_string(v) + ")");
      break;
    }
  }
  if (needMission && Missions().empty()) p.push_back("missions (none)");
  for (size_t i = 0; i < missions.size(); ++i) {
    int v = missions[i];
    if (v == -1) continue;
    MissionCode m = DecodeMission(v);
    if (v < 0 || !IsPlacedId(m.id) || !blocks::IsEColor(m.color) || m.count > kMaxMissionCount) {
      p.push_back(At("missions", i) + " (" + std::to_string(v) + ")");
      break;
    }
  }
  int n = ObjectCount();
  for (int i = 0; i < n; ++i) {
    int xy = object_XY[i], etcId = object_EtcID[i], colorHp = object_ColorHp[i];
    if (xy < 0 || xy / 100 >= Width() || xy % 100 >= Height()) {
      p.push_back(At("object_XY", i) + " (" + std::to_string(xy) + ")");
      break;
    }
    if (etcId < 0 || !IsPlacedId(etcId % 1000) || etcId / 1000 > kMaxObjectEtc) {
      p.push_back(At("object_EtcID", i) + " (" + std::to_string(etcId) + ")");
      break;
    }
    if (colorHp < 0 || colorHp / 100 > 9) {
      p.push_back(At("object_ColorHp", i) + " (" + std::to_string(colorHp) + ")");
      break;
    }
    int id = etcId % 1000, etc = etcId / 1000;
    bool tunnel = id == static_cast<int>(blocks::EID::TUNNEL_ENTRANCE) || id == static_cast<int>(blocks::EID::TUNNEL_EXIT);
    if (tunnel && (etc / 100 >= Width() || etc % 100 >= Height())) {
      p.push_back(At("object_EtcID", i) + " (tunnel partner " + std::to_string(etc) + " off the board)");
      break;
    }
  }
  return p;
}

}  // namespace foundation
