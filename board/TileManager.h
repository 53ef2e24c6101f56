// The board of the play scene: every cell by grid position, the drop paths, the lists of board
// objects (big objects, tablets, barricades, rails, gears, rope links, tunnel and other markers)
// and the geometry that turns a cell position into a place on screen. At a stage start it builds
// the cells from the stage file, links neighbours, has the objects placed and builds the drop
// paths; during play it answers grid queries and resets per-turn cell flags. Gravity, refill,
// shuffles, rails, gears and multi-map moves are added to this class by their own code.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "blocks/BigObject.h"
#include "blocks/Gear.h"
#include "blocks/Tablet.h"
#include "board/FallQueries.h"
#include "board/GameTile.h"
#include "board/RailOnMatrix.h"
#include "board/Tile.h"
#include "engine/core/Camera.h"
#include "engine/core/Math.h"
#include "foundation/Singleton.h"

namespace foundation {
class StageMapData;
}
namespace blocks {
class GameBlock;
class ObConnectionUnion;
}

namespace board {

class Rail;
class RailUnion;

class TileManager : public Singleton<TileManager> {
 public:
  static constexpr int kWindow = 9;

  engine::Vec2 cameraPositionValue{0, 0};
  engine::Vec2 tileStartPosition{-3.2f, 3.2f};
  engine::Vec2 tileSpriteSize{80, 80};
  CellPos map99Matrix{1, 1};
  engine::Handle<engine::Camera> mainCamera;
  // Cell pictures by ETileKind value, for VOID and LADDER cells.
  std::vector<std::string> tileSprites{"", "", "", "", "cell.ladder"};

  // Drop paths, each from its downstream end up to its start.
  std::vector<std::vector<engine::Handle<GameTile>>> endToStartTiles;
  std::vector<engine::Handle<GameTile>> startTiles;
  std::vector<engine::Handle<GameTile>> endTiles;
  std::vector<engine::Handle<engine::GameObject>> etcObjects;
  std::vector<std::pair<engine::Handle<blocks::BigObject>, std::vector<engine::Handle<blocks::GameBlock>>>>
      bigObjectDictionary;
  std::vector<engine::Handle<blocks::Tablet>> tablets;
  std::map<CellPos, engine::Handle<engine::GameObject>> barricadesHorizontalObjs;
  std::map<CellPos, engine::Handle<engine::GameObject>> barricadesVerticalObjs;
  std::vector<std::pair<engine::Handle<engine::GameObject>, RailOnMatrix>> rails;
  std::vector<engine::Handle<engine::GameObject>> railUnions;
  std::vector<engine::Handle<blocks::Gear>> gears;
  std::vector<std::pair<engine::Handle<blocks::GameBlock>, ConnectionOnMatrix>> connections;
  std::vector<engine::Handle<engine::GameObject>> connectionUnions;
  std::vector<engine::Handle<engine::GameObject>> tunnels;
  std::vector<CellPos> settingBlockList;
  engine::Vec2 tileSize{0.8f, 0.8f};
  CellPos preViewMap_leftTopTile_matrix{0, 0};
  std::vector<int> multimapOrder;
  int preMapNumber = 0;
  bool isAnotherDirection = false;

  engine::Vec2 TileSize() const { return tileSize; }
  bool ShuffleOn() const { return shuffleOn_; }
  bool IsMultiCameraWorkEnd() const { return isMultiCameraWorkEnd_; }
  bool IsRailEnd = true;
  int GetDropRelicCount = 0;
  int Width() const { return width_; }
  // The board of the current stage has been laid out (set by SettingTile, cleared by Clear).
  bool IsBuilt() const { return built_; }
  int Height() const { return height_; }

  void GameStart();
  // Builds the board of the current stage.
  void SettingTile();
  // The same from a given record (null: an empty board). Without the opening passes the board
  // stands exactly as the record lays it out (tests of fixed boards).
  void SettingTileFrom(const foundation::StageMapData* record, bool openingPasses = true);

  GameTile* GetTileOrNull(CellPos position) const;
  engine::Vec3 GetTilePosition(CellPos position) const;
  GameTile* GetConnectedTileOrNull(CellPos position, EDirection direction) const;
  bool CheckBarricade(CellPos position, EDirection direction) const;
  // Every cell, in the order it was made (row by row).
  const std::vector<engine::Handle<GameTile>>& Tiles() const { return tileOrder_; }

  // The 9 by 9 window being played.
  bool IsPreViewTile(CellPos p) const {
    const CellPos lt = preViewMap_leftTopTile_matrix;
    return p.x >= lt.x && p.x < lt.x + kWindow && p.y >= lt.y && p.y < lt.y + kWindow;
  }
  bool IsPreViewTile(const GameTile* tile) const { return tile && IsPreViewTile(tile->Matrix()); }
  // Moves the play camera to the window being played over 1 s, or at once.
  void SetCameraPosition(bool immediately = false);
  // The middle of the window being played, in board units.
  engine::Vec3 WindowCentre() const;
  // The camera point that frames the window being played.
  engine::Vec3 WindowCameraPoint() const;

  void TileBombEnd();
  void SwapReset();
  bool IsBombing() const;
  void ClearBombCondition();
  std::string GetTileSpriteOrNull(ETileKind kind) const;
  bool IsJamTiles(const std::vector<blocks::GameBlock*>& blocks) const;
  void BigSidePop(blocks::GameBlock* block, blocks::EColor color, EDirection direction);
  void BigBombPop(blocks::GameBlock* block);
  void BigClear(blocks::BigObject* bigObject);
  void TabletClear(blocks::Tablet* tablet);
  blocks::GameBlock* GetLeftTopBlockInBigObjOrNull(blocks::BigObject* bigObject) const;
  bool CheckEndBigAnim() const;
  void SetSpecialHighlight(bool value, CellPos position);
  void Clear();

  // Gravity and refill: the marking passes, one drop step, one refill pass over the START
  // cells, and the debug triggers that run them by hand.
  bool DropCheck();
  bool CheckDirectionDrop(EDirection direction);
  bool CheckDrop();
  bool CheckNotBlockState(GameTile* targetTile, GameTile* basicTile, EDirection direction);
  // Where the straight pass sends the cell's piece: its tunnel exit or its neighbour the drop
  // direction's way, then past any ladders.
  GameTile* LandingOf(const GameTile* cell) const;
  // The diagonal a side pass toward LEFT or RIGHT slides to, for the cell's drop direction.
  static EDirection SideTarget(EDirection drop, EDirection side);
  // Whether a cell falling targetDrop falls back against a slide into it. The side pass never
  // slides a piece into such a cell: from there it could only slide back, and two such cells side
  // by side (ends falling opposite ways, a cell falling down beside one falling sideways) would
  // hand one piece to and fro for good.
  static bool FallsBack(EDirection slide, EDirection targetDrop);
  // Whether a straight fall from `from` into `to` is refused: between two cells that fall
  // straight into each other a piece only ever moves down or right.
  static bool FallsStraightBack(const GameTile* from, const GameTile* to);
  void Drop();
  void CreateBlock();
  bool IsAbleToCreateBlock() const;
  void DropTest();
  void CreateBlockTest();
  void ShuffleTest();
  // Opening passes and shuffle. RunOpeningPasses is the set-up step after the drop paths:
  // ready matches are recoloured away, then the plain pieces are dealt until a move exists.
  void RunOpeningPasses();
  void RemoveOpeningMatches();
  void DealOpeningBoard();
  bool IsAbleToMatchWhenSwap() const;
  void SetShuffleTile();
  // Shuffles in play that found no good deal and asked for the mission-fail result.
  int shuffleFailCount = 0;

  // Drop-path navigation: one step toward the END, one toward the START.
  GameTile* GetNextTileOrNull(const GameTile* tile) const;
  GameTile* GetPreviousTileOrNull(const GameTile* tile) const;
  // Whether the drop step ever visits the cell (its waves climb the paths from the END cells, or
  // from each path's lowest cell on a board without END cells). A cell it never visits, such as
  // one below a hole with no START above it, holds its piece for good.
  bool DropReaches(const GameTile* tile) const;
  bool IsExistEndToStartTile(const GameTile* tile) const;
  // Moves on whenever cells are linked or the drop paths are made or cleared.
  unsigned long long ShapeVersion() const { return shapeVersion_; }

  // Offsets that bring the used cells of a single 9 by 9 map to the middle of the screen.
  static CellOffset GetTileBalence(const foundation::StageMapData* record);

  // Obstacles: conveyors, gear turns, rope chains, the multi-map window and its opening tour,
  // relic targets, the gravity trail and the in-stage boosters.
  std::vector<std::shared_ptr<Rail>> railList;
  std::vector<std::shared_ptr<RailUnion>> railUnionList;
  std::vector<std::shared_ptr<blocks::ObConnectionUnion>> connectionUnionList;
  // Boosters applied since the stage began.
  int boostersUsed = 0;
  // Arrows the gravity trail has laid since the stage began.
  int gravityArrowsShown = 0;
  // The sub-map codes the opening tour has shown, in order.
  std::vector<int> tourShown;
  void SetRailUnion();
  void SetConnectionUnions();
  bool MovingRail();
  void MovingGear();
  bool IsMultiMap() const { return multimapOrder.size() > 1; }
  void StartMultiCameraWork();
  void GoNextMap();
  bool CheckRelicMultimap(blocks::EID relicID);
  int GetPreViewTile(ETileKind tileKind) const;
  bool IsTabletInPreViewTile() const;
  bool IsBigObjInPreViewTile(blocks::EID bigID) const;
  void Down();
  void Up();
  void Right();
  void Left();
  void RelicException();
  bool CheckRelicDrop() const;
  void RelicRemove();
  void ShowGravity();
  void ClickBlock(blocks::GameBlock* block);
  engine::Routine RailRoutine();
  engine::Routine GearRoutine();
  engine::Routine MultiCameraWorkRoutine();
  engine::Routine GravityRoutine();
  engine::Routine BoosterRoutine(engine::Handle<blocks::GameBlock> block, int item);

  bool WantsUpdate() const override { return false; }

  // The one picture of the cells that the gravity and match passes read, so that a change to the
  // stacks is read once whoever asks first.
  FallQueries& Picture() { return fall_; }

 private:
  // Shuffle.
  engine::Routine ShuffleRoutine();

  bool CheckDirectionDrop(EDirection direction, const FallQueries& cells);
  bool CheckDrop(const FallQueries& cells);
  // CheckNotBlockState on a picture read for this board.
  bool NotBlocked(const FallQueries& cells, GameTile* targetTile, GameTile* basicTile, EDirection direction) const;
  // The steps each pass may take, by picture index in the passes' order: a side step toward LEFT
  // (0) or RIGHT (1) to a neighbour that does not fall back against it, and a straight step to a
  // landing the pair's rule allows. They depend only on the board's shape, so they are made
  // again only when the picture reads the shape again. A side step also keeps what NotBlocked
  // reads of the shape alone (kinds, walls, the cells above and below): whether that settles it.
  struct Step {
    enum Shape : uint8_t { kAsk, kBlocked, kOpen };
    int from = 0, to = 0;
    Shape shape = kAsk;
  };
  Step::Shape SideShape(const FallQueries& cells, int target, int basic, EDirection direction) const;
  bool NotBlockedAt(const FallQueries& cells, const Step& step) const;
  void ReadSteps(const FallQueries& cells);
  std::vector<Step> sideSteps_[2], straightSteps_;
  const FallQueries* stepsFor_ = nullptr;
  unsigned long long stepsShape_ = 0;
  // Both side passes, as DropCheck runs them (the right one only when the left marks nothing).
  bool SideDrops();
  // What the side passes read: the picture's readings (which Refresh brings up to date), the
  // marks and where blocks stand. A side step that marked nothing would mark nothing again on a
  // board in the same state, which is the common case: the drop state's check follows the pop
  // state's on a board that has not moved.
  struct BoardState {
    unsigned long long readings = 0, marks = 0, cells = 0;
    bool operator==(const BoardState&) const = default;
  };
  BoardState StateNow() const;
  std::optional<BoardState> sidesIdleAt_;
  // The same for the whole fall check.
  std::optional<BoardState> checkIdleAt_;
  // What the gravity passes read the cells through, and the column walk's kept answers.
  FallQueries fall_;
  // The drop step's cells of this wave and the next, with their places in the picture.
  std::vector<std::pair<GameTile*, int>> wave_, nextWave_;
  // The drop step's waves as they climb the picture's paths from the first wave: the cells by
  // picture index, wave after wave (starts: where each wave begins, then the end). They depend on
  // the shape and the first wave only.
  struct WaveOrder {
    bool valid = false;
    unsigned long long shape = 0;
    size_t waves = 0;
    std::vector<int> cells;
    std::vector<size_t> starts;
  };
  WaveOrder waveOrder_;
  void ReadWaves(size_t waves);
  // The waves from wave_ on (nextWave_ already begun when midWave), each cell asked itself unless
  // the picture vouches for it.
  void DropWaves(size_t waves, const FallQueries::Since& since, bool midWave = false);
  // The blocks the drop step has moved so far, with the cell each left.
  GameTile::DropLeft dropLeft_;
  std::vector<int8_t> walkMemo_;
  std::vector<int> walked_;
  unsigned long long shapeVersion_ = 0;

  friend class ObjectPlacement;
  void ConnectTile();
  void ConnectEndToStartTile();

  // Where each cell sits on the drop paths (the first path that holds it counts), by row-major
  // cell index. Gravity asks for a cell's neighbours on its path thousands of times a turn, so
  // the index is kept and made again only when the paths change.
  struct PathSlot {
    int path = -1;
    int index = -1;
    bool reached = false;  // the drop's waves pass this cell
  };
  const PathSlot* PathSlotOf(const GameTile* tile) const {
    if (!tile || width_ <= 0 || height_ <= 0) return nullptr;
    // The paths are made once at set-up; a list replaced or grown behind the board's back is
    // noticed by its address and length.
    if (!pathSlotsValid_ || pathSlotsFor_ != endToStartTiles.data() || pathSlotsCount_ != endToStartTiles.size())
      IndexPaths();
    const CellPos m = tile->Matrix();
    if (m.x < 0 || m.y < 0 || m.x >= width_ || m.y >= height_) return nullptr;
    const PathSlot& slot = pathSlots_[static_cast<size_t>(m.y * width_ + m.x)];
    return slot.path < 0 ? nullptr : &slot;
  }
  void IndexPaths() const;
  GameTile* PathStep(const GameTile* tile, int delta) const;
  mutable std::vector<PathSlot> pathSlots_;
  mutable const void* pathSlotsFor_ = nullptr;
  mutable size_t pathSlotsCount_ = 0;
  mutable bool pathSlotsValid_ = false;

  // The cells by place, row by row over the widest and tallest board laid since the last Clear
  // (looked up many times a frame, so a flat table rather than a tree).
  std::vector<engine::Handle<GameTile>> tileGrid_;
  int gridWidth_ = 0, gridHeight_ = 0;
  void PutTile(CellPos position, GameTile* cell);
  std::vector<engine::Handle<GameTile>> tileOrder_;
  // Where IsBombing last found a blast: asked every frame a blast runs, and the same cell
  // usually still holds it.
  mutable size_t lastBombingAt_ = 0;
  int width_ = 0;
  bool built_ = false;
  int height_ = 0;
  bool shuffleOn_ = false;
  bool isMultiCameraWorkEnd_ = true;
};

}  // namespace board
