// The rules of the stage being played: which stage it is (a game-wide static, set before the
// play scene opens), its moves, score and stars, its missions and the flights of collected pieces
// to the mission panel, the refresh of the in-stage display, the tutorial hooks, and the end of
// the stage: the five-moves warning, the win with its bonus missiles and clear result, the fail
// with its continue offer, and the skip of the bonus. The turn states decide when each step runs;
// this class carries them out and keeps the flags they read.
#pragma once

#include <map>

#include <functional>
#include <string>
#include <vector>

#include "blocks/EColor.h"
#include "blocks/EID.h"
#include "board/EDirection.h"
#include "board/EUseItem.h"
#include "board/PracticeTutorial.h"
#include "board/StageInfo.h"
#include "board/Tile.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/Singleton.h"

namespace foundation {
class StageMapData;
}
namespace presentation {
class GameUI;
}

namespace board {

class StageManager : public Singleton<StageManager> {
 public:
  static inline int StageNumber = 0;
  // Mission-piece flights still in the air.
  static inline int CollectAnimCount = 0;
  // A block animation forbids swapping.
  static inline bool isAnimOn = false;
  // The number of released stages.
  static int TotalStage();
  // Everything of a stage that outlives the play scene and could hold the next stage (the
  // wait counters, the flights, the clip and camera flags, the bonus missiles in flight) back to
  // rest; run at every stage set-up.
  static void ResetSharedState();

  // The editor's answers in editor mode, in place of the game's popups.
  static inline std::function<void()> editorVictory;
  static inline std::function<void()> editorFail;
  // The in-play auto test's step after a play ended: the play counter, then the stage to play
  // next. The scene to load: "GameScene" again, or "MainScene" when the stage list is done.
  static std::string AutoPlayAdvance();

  int PreScore = 0;
  int PreMoveCount = 0;
  EUseItem SelectItem = EUseItem::NONE;
  int ComboCount = 0;
  int BeforeStars = 0;
  bool VictoryLogicShow = false;
  bool BonusBombSettingEnd = false;
  bool VictoryPopupShow = false;
  bool GameClear = false;
  bool IsShowFiveCount = false;
  bool IsSkipOn = false;
  bool IsSkipAble = false;
  bool IsEditorMode = false;
  bool AutoMode = false;
  int moveCountForRewardItemAD = 0;

  // Scene data; looked up in the scene when unset.
  // Found on first use and kept: the score and counters ask for it many times a turn.
  mutable engine::Handle<presentation::GameUI> gameUI;
  // The stage's practice tutorial; set by whoever builds it into the play scene, cleared when it
  // goes. May be absent.
  PracticeTutorial* tutorialController = nullptr;
  StageInfo stageInfo;
  std::vector<blocks::EID> collectIDs;
  std::vector<int> uiMissionCounts;
  int maxScore = 0;
  float maxScoreCache = 0;
  int star1Score = 0;
  int star2Score = 0;
  int star3Score = 0;
  int stageFailNumber = 0;
  int scoreLevel = 0;
  int ClearMoveCount = 0;
  bool isRewardADItemShownd = false;

  // Start of a stage, in this order.
  void Init();
  void GameStart();
  // GameStart from a given record (null: a stage of nothing).
  void GameStartFrom(const foundation::StageMapData* record);
  // The record the board is built from: the editor's map in editor mode, else StageNumber's.
  const foundation::StageMapData* CurrentRecordOrNull() const;

  // Counting during play.
  void AddScore(int score);
  void ShowScoreText(int score, CellPos matrix, blocks::EColor color);
  void Move();
  void AddPreMoveCount();
  void CollectMission(blocks::EID id, blocks::EColor color, engine::Vec3 from, int value);
  void ShowCollectBlockAnim(blocks::EID id, blocks::EColor color, int value, int count, engine::Vec3 from);
  void CollectMovingMissionItem(int index);
  bool IsStageClear() const;
  bool IsMissionBeing(blocks::EID id) const;
  bool IsMissionClear(blocks::EID id) const;
  // The missions of the shown sub-map are done (multi-map stages).
  bool IsMissionClearInPreMap() const;
  std::vector<MissionKindRef>& GetMissions() { return stageInfo.GetMissions(); }
  BlockInfoRef GetBlockInfo() const { return stageInfo.GetRandomBlock(); }
  int GetBlockColorCount() const { return stageInfo.GetColorCount(); }
  void SetUI();
  void SetScoreUI();
  void ComboEnd();
  void ShowReward_PlayAdButton();
  void AnimOn(float t);

  // The in-stage boosters' buttons: picking one (or offering to buy it), dropping the pick and
  // closing the booster's popup. The board applies the picked booster to a tapped block.
  void ClickItemButton(int item);
  void CancelItem();
  void CloseItemPopup();

  // Tutorial hooks; without a tutorial controller every hook does nothing and every swap is
  // allowed.
  void TutorialStart();
  // The stage has a tutorial: the tutorial index names one and, when a controller is present, its
  // chapters passed their checks (a refused tutorial must not keep the board held).
  bool TutorialCheck() const;
  void TutorialConditionClear(ETutorialCondition condition);
  bool IsTutorialActive() const;
  // Ends it at once (the back key, the skip button).
  void TutorialEnd();
  // A move starts: the hand and the highlights go, so the board resolves plain.
  void HideHand();
  void SetHandStatusExternal(bool value);
  bool IsSwapAbleInTuto(CellPos position, EDirection direction) const;

  // End of a stage.
  void ShowFiveCountPopup();
  void SetShufflePopup();
  void ShowVictoryPopup();
  void ShowBonusBomb();
  void ShowClearPopup();
  void SkipClearBomb();
  void ShowFailPopup();
  void GameOver();
  void MissionFail();
  void ContinueStage();
  void rewardContinue();
  void AddStartMoveCount();
  void GiveUpStage();
  void SetSkipText(bool value);
  void Clear();
  // Missile routines still turning moves into bonus bombs.
  int BonusRoutinesRunning() const { return bonusRoutines_; }
  bool ClearPopupShown() const { return clearPopupShown_; }

  presentation::GameUI* GetUI() const;

  void Awake() override;
  void Update() override;
  bool WantsUpdate() const override;

 private:
  // The icon of a mission: the picture its pieces show on this board when one stands there
  // (an obstacle's hit points, a turn box's state), else the catalogue's mission picture.
  std::string MissionPicture(blocks::EID id, blocks::EColor color);
  engine::Routine BonusBombRoutine();
  engine::Routine AnimOnCountdown(float t);
  void ReportAutoClear();
  static float Clamp(float x, float lo, float hi);

  engine::RoutineHandle c_{};
  int bonusRoutines_ = 0;
  bool clearPopupShown_ = false;
  // Worked out once a stage: the board's look of a mission's pieces at the start.
  std::map<blocks::EID, std::string> missionPictures_;
};

}  // namespace board
