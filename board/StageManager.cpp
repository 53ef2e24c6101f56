/*
 * Carries one stage from set-up to result. Init empties the old state, then GameStart decodes the
 * stage record into stageInfo and copies the mission counts to uiMissionCounts, so Init has to
 * come first. During play each mission has two counts: its own falls when a piece is collected and
 * decides the win, while the one in uiMissionCounts feeds the panel and, for kinds that fly there,
 * falls when the flight lands. Score changes pass through SetScoreUI, which also raises
 * scoreLevel, the star count the clear result is opened with. The display is reached through
 * GetUI, and its calls are skipped when there is none.
 */
#include "board/StageManager.h"

#include <algorithm>

#include "board/MultiMapMissions.h"

#include "blocks/BlockManager.h"
#include "board/ObstacleLogic.h"
#include "board/StageStatus.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "editor/EditorAutoModeControll.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "foundation/DataContainer.h"
#include "foundation/DynamicObjectPool.h"
#include "foundation/PlayerData.h"
#include "foundation/SoundManager.h"
#include "foundation/StageMapData.h"
#include "presentation/AnimationManager.h"
#include "presentation/CameraWork.h"
#include "presentation/GameUI.h"
#include "presentation/MissionItemRooting.h"
#include "presentation/ScoreMovement.h"
#include "presentation/Sight.h"
#include "services/FirebaseManager.h"
#include "services/WeeklyRetentionIndicator.h"

namespace board {

using blocks::EColor;
using blocks::EID;

int StageManager::TotalStage() { return foundation::DataContainer::ReleasedStageCount(); }

// Touches statics alone, so it needs no manager instance.
void StageManager::ResetSharedState() {
  CollectAnimCount = 0;
  isAnimOn = false;
  presentation::AnimationManager::Clear();
  presentation::CameraWork::IsMoving = false;
  blocks::BlockManager::FireworkCount = 0;
  ObstacleLogic::ObstacleActive = true;
}

// The callback is static and captures nothing: it looks the manager up at each landing, so a
// flight that outlasts its manager still lowers the count without touching a dead object.
void StageManager::Awake() {
  // A flight's landing belongs to the stage rules: they own the in-air count.
  presentation::MissionItemRooting::landed = [](int index) {
    // Init, GameStartFrom and Clear zero the count while flights may be under way; without this
    // test a late landing would take it below zero.
    if (CollectAnimCount > 0) --CollectAnimCount;
    if (auto* stage = GetInstance()) {
      stage->CollectMovingMissionItem(index);
      stage->SetUI();
    }
  };
}

// A failed search is not remembered, so a display that appears later is found by the next call.
presentation::GameUI* StageManager::GetUI() const {
  if (auto* ui = gameUI.Get()) return ui;
  auto* ui = engine::Runtime::Get().FindObjectOfType<presentation::GameUI>();
  if (ui) gameUI = ui;
  return ui;
}

std::string StageManager::MissionPicture(EID id, EColor color) {
  auto* bm = blocks::BlockManager::GetInstance();
  if (!bm) return {};
  if (auto it = missionPictures_.find(id); it != missionPictures_.end()) return it->second;
  auto* board = TileManager::GetInstance();
  // Until the board is built the catalogue picture is returned without being stored, so a later
  // call can still pick up what the board shows.
  if (!board || !board->IsBuilt()) return bm->GetMissionSprite(id);
  std::string picture;
  // The first block with a picture and the asked colour decides; EColor::NONE accepts a block of
  // whatever colour.
  for (blocks::GameBlock* b : bm->GetBlocksToUseID(id))
    if (!b->SpriteName().empty() && (color == EColor::NONE || b->Color() == color)) {
      picture = b->SpriteName();
      break;
    }
  if (picture.empty()) picture = bm->GetMissionSprite(id);
  // The fallback is stored too, so the blocks are searched once per id, and pieces that change
  // their look later do not alter the icon.
  missionPictures_[id] = picture;
  return picture;
}

void StageManager::Init() {
  missionPictures_.clear();
  moveCountForRewardItemAD = 0;
  CollectAnimCount = 0;
  // GameStartFrom adds to these tables without emptying them, so entries left here would mix into
  // the next stage.
  stageInfo = StageInfo{};
  // The kinds whose pieces fly to the panel. CollectMission lowers the shown count at once for an
  // id that is not listed.
  collectIDs = {EID::NORMAL,       EID::GOLD,          EID::ACTINIARIA,   EID::BIG_SIDE,
                EID::BIG_SIDE_COLOR, EID::CLAM,        EID::DROP_RELIC1,  EID::DROP_RELIC2,
                EID::DROP_RELIC3,  EID::GIFTBOX,       EID::GLASS_COLOR,  EID::RELIC_IN_INVISIBLE_BOX,
                EID::TABLET,       EID::TIMEBOMB_ICE,  EID::TIMEBOMB_LAVA, EID::TURN_BOX,
                EID::DOUBLE};
  IsShowFiveCount = false;
  VictoryLogicShow = false;
  BonusBombSettingEnd = false;
  VictoryPopupShow = false;
  GameClear = false;
  clearPopupShown_ = false;
  scoreLevel = 0;
  if (tutorialController) tutorialController->Init();
  // Read at the start, so it keeps the player's value from before this play.
  if (auto* player = foundation::PlayerData::GetInstance()) BeforeStars = player->GetLevelStartCount(StageNumber);
}

const foundation::StageMapData* StageManager::CurrentRecordOrNull() const {
  auto* data = foundation::DataContainer::GetInstance();
  if (!data) return nullptr;
  return data->GetMapDataOrNULL(IsEditorMode ? -1 : StageNumber);
}

void StageManager::GameStart() {
  services::FirebaseManager::GetInstance()->FirebaseLogEvent("Stage_" + std::to_string(StageNumber) + "_Start");
  GameStartFrom(CurrentRecordOrNull());
}

// Works on the state Init left: with a null record the move count stays 0 and both tables stay
// empty, yet the display is still filled.
void StageManager::GameStartFrom(const foundation::StageMapData* record) {
  IsSkipOn = false;
  IsSkipAble = true;
  ComboCount = 0;
  CollectAnimCount = 0;
  if (record) {
    const int moves = record->moveCount;
    stageInfo.moveCount = moves;
    // The thresholds scale with the move limit: 20 moves give stars at 4000, 8000 and 12000 and a
    // full score of 16000.
    maxScore = 800 * moves;
    star1Score = 200 * moves;
    star2Score = 400 * moves;
    star3Score = 600 * moves;
    // Kept as a reciprocal so SetScoreUI just multiplies; a stage of 0 moves gets 0 instead of a
    // division by zero.
    maxScoreCache = maxScore != 0 ? 1.f / static_cast<float>(maxScore) : 0.f;
    for (int code : record->basicBlocks) {
      auto c = foundation::StageMapData::DecodeBasicBlock(code);
      stageInfo.AddBasicBlock(
          std::make_shared<BlockInfo>(static_cast<EID>(c.id), static_cast<EColor>(c.color), 1, 0),
          static_cast<float>(c.weight));
    }
    for (int code : record->missions) {
      // A code of -1 is an empty slot, and must be dropped before decoding.
      if (code == -1) continue;
      auto m = foundation::StageMapData::DecodeMission(code);
      stageInfo.AddMissions(std::make_shared<MissionKind>(static_cast<EID>(m.id), static_cast<EColor>(m.color), m.count));
    }
  } else {
    engine::Log::Warning("StageManager: no record for stage ", StageNumber, "; the stage has no moves and no missions");
  }
  PreScore = 0;
  PreMoveCount = stageInfo.moveCount;
  uiMissionCounts.clear();
  // Same order and length as the missions, so one index serves both lists, here and in the
  // flights.
  for (const auto& m : stageInfo.GetMissions()) uiMissionCounts.push_back(m->count);
  SetUI();
}

void StageManager::AddScore(int score) {
  PreScore += score;
  SetScoreUI();
}

void StageManager::ShowScoreText(int score, CellPos matrix, EColor color) {
  auto* pool = foundation::DynamicObjectPool::GetInstance();
  auto* board = TileManager::GetInstance();
  GameTile* cell = board ? board->GetTileOrNull(matrix) : nullptr;
  // Nothing but the look: a play nobody sees makes none.
  if (!pool || !cell || !presentation::Sight::Seen()) return;
  // A kept copy when there is one: a cascade pops dozens of pieces at once.
  engine::GameObject* text = pool->GetObjectForType("ScoreText", true);
  if (!text) return;
  // A text without the ScoreMovement component cannot rise, so it goes straight back to the pool.
  if (auto* rise = text->GetComponent<presentation::ScoreMovement>())
    rise->Setting(cell->GetPosition(), EDirection::UP, score, color);
  else
    pool->PoolObject(text, true);
}

// The counter has no floor here: a call at 0 moves takes it to -1.
void StageManager::Move() {
  --PreMoveCount;
  if (auto* board = TileManager::GetInstance()) ++board->GetDropRelicCount;
  SetUI();
}

void StageManager::AddPreMoveCount() {
  ++PreMoveCount;
  if (auto* ui = GetUI()) ui->MoveStarOn();
  SetUI();
}

// The first mission with this id takes the piece; colour is compared for NORMAL alone. Pieces that
// belong to no mission change no count.
void StageManager::CollectMission(EID id, EColor color, engine::Vec3 from, int value) {
  auto& missions = stageInfo.GetMissions();
  int index = -1;
  for (size_t i = 0; i < missions.size(); ++i) {
    const auto& m = missions[i];
    if (m->ID != id || (id == EID::NORMAL && m->color != color)) continue;
    index = static_cast<int>(i);
    break;
  }
  // A finished mission takes no more pieces, so its count rests at 0, the value IsStageClear looks
  // for.
  if (index >= 0 && missions[index]->count <= 0) return;
  // Falls now, ahead of the panel: with 10 wanted and 3 pieces in flight, this count is 7 while
  // uiMissionCounts still says 10.
  if (index >= 0) --missions[index]->count;
  // The editor gets no flights, so the shown count has to follow here.
  if (IsEditorMode) {
    if (index >= 0 && index < static_cast<int>(uiMissionCounts.size())) --uiMissionCounts[index];
    SetUI();
    return;
  }
  if (index < 0) return;
  if (std::find(collectIDs.begin(), collectIDs.end(), id) != collectIDs.end()) {
    ShowCollectBlockAnim(id, color, value, index, from);
    return;
  }
  if (index < static_cast<int>(uiMissionCounts.size())) --uiMissionCounts[index];
  if (auto* ui = GetUI()) ui->ShowParticle_Mission(index);
  SetUI();
}

// The count parameter is the mission's index, not an amount: it picks the panel slot to fly to and
// comes back through the landing callback.
void StageManager::ShowCollectBlockAnim(EID id, EColor color, int value, int count, engine::Vec3 from) {
  engine::GameObject* obj = nullptr;
  if (auto* pool = foundation::DynamicObjectPool::GetInstance())
    obj = pool->GetObjectForType(presentation::MissionItemRooting::kTemplateName, false);
  if (!obj) {
    // A scene without the flight template still flies its pieces, so the panel stays right.
    obj = engine::GameObject::Instantiate(presentation::MissionItemRooting::Template());
  }
  auto* flight = obj ? obj->GetComponent<presentation::MissionItemRooting>() : nullptr;
  if (!flight) return;
  auto* ui = GetUI();
  const engine::Vec3 target = ui ? ui->GetMissionTransform(count) : engine::Vec3{0, 5.f, 0};
  // Raised once a flight is certain and before it starts, so each landing finds itself counted and
  // a failed creation leaves nothing waiting.
  ++CollectAnimCount;
  std::string sprite;
  if (auto* bm = blocks::BlockManager::GetInstance())
    sprite = id == EID::NORMAL ? bm->GetBlockSprite(id, color, 1) : MissionPicture(id, color);
  (void)value;
  int type = 0;
  bool sound = true;
  float time = 1.0f;
  switch (id) {
    case EID::TABLET:
      // The tablet plays mission_Stone at take-off and switches the flight's own sound off.
      type = 1, sound = false, time = 0.8f;
      if (auto* sm = foundation::SoundManager::GetInstance()) sm->Play(sm->mission_Stone, 0.5f);
      break;
    case EID::ACTINIARIA: type = 2, time = 0.8f; break;
    case EID::DROP_RELIC1:
    case EID::DROP_RELIC2:
    case EID::DROP_RELIC3:
    case EID::RELIC_IN_INVISIBLE_BOX: type = 1, time = 0.8f; break;
    default: break;
  }
  flight->StartAnim(sprite, {from.x, from.y}, {target.x, target.y}, count, type, sound, time);
}

void StageManager::CollectMovingMissionItem(int index) {
  if (index < 0 || index >= static_cast<int>(uiMissionCounts.size())) return;
  --uiMissionCounts[index];
  if (auto* ui = GetUI()) ui->ShowParticle_Mission(index);
}

// A stage without missions counts as clear. The missions' own counts are read, so this can turn
// true while the last pieces are still in the air. The const_cast is needed because GetMissions
// has no const form; nothing is changed.
bool StageManager::IsStageClear() const {
  for (const auto& m : const_cast<StageInfo&>(stageInfo).GetMissions())
    if (m->count != 0) return false;
  return true;
}

// Tells whether the stage has such a mission, finished or not.
bool StageManager::IsMissionBeing(EID id) const {
  for (const auto& m : const_cast<StageInfo&>(stageInfo).GetMissions())
    if (m->ID == id) return true;
  return false;
}

// One finished mission of the id is enough, whatever its colour: NORMAL red at 0 and NORMAL blue
// at 5 give true.
bool StageManager::IsMissionClear(EID id) const {
  for (const auto& m : const_cast<StageInfo&>(stageInfo).GetMissions())
    if (m->ID == id && m->count == 0) return true;
  return false;
}

bool StageManager::IsMissionClearInPreMap() const {
  auto* tiles = TileManager::GetInstance();
  // The board:: prefix reaches the free function; without it the name would find this method.
  return tiles && board::IsMissionClearInPreMap(const_cast<StageManager&>(*this), *tiles);
}

void StageManager::SetUI() {
  auto* ui = GetUI();
  if (!ui) return;
  ui->SetStageNumber(StageNumber);
  ui->SetScore(PreScore);
  ui->SetMoveCount(PreMoveCount);
  auto* bm = blocks::BlockManager::GetInstance();
  const auto& missions = stageInfo.GetMissions();
  for (size_t i = 0; i < missions.size(); ++i) {
    std::string sprite;
    if (bm)
      sprite = missions[i]->ID == EID::NORMAL ? bm->GetBlockSprite(EID::NORMAL, missions[i]->color, 1)
                                              : MissionPicture(missions[i]->ID, missions[i]->color);
    ui->SetMissionImage(static_cast<int>(i), sprite);
  }
  // Shows the landed counts, not the missions' own, so a number drops when its piece arrives.
  for (size_t i = 0; i < uiMissionCounts.size(); ++i) ui->SetMissionCount(static_cast<int>(i), uiMissionCounts[i]);
  if (auto* player = foundation::PlayerData::GetInstance())
    ui->SetItemCount(player->ItemHammer(), player->ItemCross(), player->ItemBomb(), player->ItemColor());
  SetScoreUI();
}

// If lo is above hi, lo wins.
float StageManager::Clamp(float x, float lo, float hi) { return std::max(std::min(x, hi), lo); }

void StageManager::SetScoreUI() {
  auto* ui = GetUI();
  // Without a display scoreLevel does not advance either; the loop below catches up on the first
  // call that finds one.
  if (!ui) return;
  // The shown score follows every change, not only the next full refresh of the display.
  ui->SetScore(PreScore);
  const float a = maxScoreCache * static_cast<float>(PreScore);
  // Every star the score has reached lights, also when one change passes two of them.
  for (;;) {
    const int next = scoreLevel == 0 ? star1Score : scoreLevel == 1 ? star2Score : scoreLevel == 2 ? star3Score : -1;
    // The level test must come first: at level 3 next is -1, which no score from 0 up is below, so
    // the loop would not end.
    if (scoreLevel >= 3 || PreScore < next) break;
    ui->StarOn(scoreLevel);
    // The level only rises here, so a lit star stays lit even if the score were to fall.
    ++scoreLevel;
  }
  const auto& mark = presentation::GameUI::kStarMarks;
  float bar = 0;
  // Each stretch has its own slope and is held between two star marks, so the bar cannot pass a
  // mark before its star lights. With 20 moves and 5000 points, a is 0.3125 and one star is lit,
  // so the bar is 0.5, clamped to the first two marks.
  switch (scoreLevel) {
    case 0: bar = std::min(2.4f * a, mark[0]); break;
    case 1: bar = Clamp(1.6f * a, mark[0], mark[1]); break;
    case 2: bar = Clamp(1.4f * a, mark[1], mark[2]); break;
    default: bar = std::max(a, mark[2]); break;
  }
  ui->SetScoreBar(bar);
}

void StageManager::ComboEnd() {
  auto* ui = GetUI();
  // Offered once: Init clears moveCountForRewardItemAD but leaves the shown flag as it is.
  if (!isRewardADItemShownd && moveCountForRewardItemAD > 0) {
    if (ui) ui->ShowReward_PlayAdButton();
    isRewardADItemShownd = true;
  }
  // The popup takes the combo's length, so the reset has to follow it.
  if (ui) ui->ShowComboPopup(ComboCount);
  ComboCount = 0;
}

void StageManager::ShowReward_PlayAdButton() {
  if (auto* ui = GetUI()) ui->ShowReward_PlayAdButton();
}

// Restarts the wait: a call for 0.5 seconds repeated after 0.3 drops isAnimOn at 0.8. The old
// countdown is stopped because it would clear the flag too early. The flag is not raised here.
void StageManager::AnimOn(float t) {
  if (c_) StopCoroutine(c_);
  c_ = StartCoroutine(AnimOnCountdown(t));
}

engine::Routine StageManager::AnimOnCountdown(float t) {
  for (;;) {
    t -= engine::Time::deltaTime();
    if (t <= 0) break;
    co_await engine::NextFrame();
  }
  isAnimOn = false;
  // Forgets the finished routine, so the next AnimOn has nothing to stop.
  c_ = {};
}

bool StageManager::TutorialCheck() const {
  auto* data = foundation::DataContainer::GetInstance();
  // A tutorial number of -1 means the stage has none. Without a data container the answer rests on
  // the controller alone.
  if (data && data->GetTutorialNumber(StageNumber) == -1) return false;
  return !tutorialController || tutorialController->HasChapters();
}

void StageManager::TutorialStart() {
  if (!tutorialController) return;
  auto* data = foundation::DataContainer::GetInstance();
  if (data && data->GetTutorialNumber(StageNumber) == -1) return;
  tutorialController->TutorialStart();
}

void StageManager::TutorialConditionClear(ETutorialCondition condition) {
  if (tutorialController) tutorialController->ConditionClear(condition);
}

bool StageManager::IsTutorialActive() const { return tutorialController && tutorialController->IsActive(); }

void StageManager::TutorialEnd() {
  if (!tutorialController) return;
  tutorialController->Exit();
  tutorialController->EndTutorial();
}

void StageManager::HideHand() {
  if (!tutorialController) return;
  tutorialController->HideHand();
  tutorialController->CloseHighlight();
}

void StageManager::SetHandStatusExternal(bool value) {
  // An active tutorial implies a controller, so the pointer needs no test of its own.
  if (IsTutorialActive()) tutorialController->SetHandStatusExternal(value);
}

bool StageManager::IsSwapAbleInTuto(CellPos position, EDirection direction) const {
  if (!IsTutorialActive()) return true;
  // While a lesson runs, just the swap it asks for passes, matching in both cell and direction; a
  // step waiting for something else blocks every swap.
  return tutorialController->Condition() == ETutorialCondition::SWAP &&
         tutorialController->SwapPosition() == position && tutorialController->SwapDirection() == direction;
}

// Goes with Update, whose body exists in debug builds alone: a release build has no per-frame work
// to ask for. Code added to Update outside the #ifndef needs a change here as well.
bool StageManager::WantsUpdate() const {
#ifndef NDEBUG
  return true;
#else
  return false;
#endif
}

void StageManager::Update() {
#ifndef NDEBUG
  // Development key: one move left, to reach the end of a stage quickly.
  if (engine::Input::GetKeyDown('L') || engine::Input::GetKeyDown('l')) PreMoveCount = 1;
#endif
}


// ---- End of a stage ----

void StageManager::ShowFiveCountPopup() {
  // The editor leaves before the flag is set; in a game the flag limits the warning to once until
  // Init resets it.
  if (IsShowFiveCount || IsEditorMode) return;
  if (auto* ui = GetUI()) ui->ShowFiveCountPopup();
  IsShowFiveCount = true;
}

void StageManager::SetShufflePopup() {
  if (auto* ui = GetUI()) ui->ShowShufflePopup();
}

void StageManager::ShowVictoryPopup() {
  // Saved before the bonus spends the remaining moves; ReportAutoClear sends this number.
  ClearMoveCount = PreMoveCount;
  // A lesson's move can win its stage; the dimming must not lie over the win.
  if (IsTutorialActive()) TutorialEnd();
  if (IsEditorMode) {
    if (editorVictory) editorVictory();
    return;
  }
  if (auto* ui = GetUI()) {
    ui->GameClear();
    ui->ShowVictoryPopup();
  }
}

void StageManager::ShowBonusBomb() { StartCoroutine(BonusBombRoutine()); }

// Turns each remaining move into a missile, one every 0.1 seconds: 5 moves make 5 missiles, shared
// out if two routines run. With no moves left it finishes without waiting.
engine::Routine StageManager::BonusBombRoutine() {
  ++bonusRoutines_;
  // Every routine spends the one move counter, so several may run side by side.
  while (PreMoveCount > 0) {
    // Taken before the wait, so routines running side by side cannot spend the same move.
    --PreMoveCount;
    SetUI();
    auto* ui = GetUI();
    const engine::Vec3 from = ui ? ui->GetMoveCountTransform() : engine::Vec3{};
    if (auto* bm = blocks::BlockManager::GetInstance()) bm->CreateChangeBlockMissile(from);
    co_await engine::WaitSeconds(0.1f);
  }
  // The first routine to find no moves left sets this, while another may still be in its last
  // wait; BonusRoutinesRunning tells when all have ended.
  BonusBombSettingEnd = true;
  --bonusRoutines_;
}

void StageManager::ShowClearPopup() {
  // However the skip and the bonus interleave, the result opens once.
  if (clearPopupShown_) {
    engine::Log::Info("StageManager: the clear result of stage ", StageNumber, " is already open");
    return;
  }
  clearPopupShown_ = true;
  // From here on SkipClearBomb does nothing, so the skip cannot add its points after the result is
  // open.
  IsSkipAble = false;
  if (auto* player = foundation::PlayerData::GetInstance()) {
    // Progress only moves forward: replaying stage 5 with level 9 reached changes nothing and is
    // not tracked.
    if (player->PresentLevel() < StageNumber) {
      player->SetPresentLevel(StageNumber);
      StageStatus::isStageClear = true;
      services::WeeklyRetentionIndicator::Tracking(std::to_string(StageNumber));
    }
  }
  if (auto* ui = GetUI()) ui->ShowClearPopup(scoreLevel);
  if (editor::EditorAutoModeControll::_isAutoMode) ReportAutoClear();
}

void StageManager::ReportAutoClear() {
  // Logged before AutoPlayAdvance, which may change StageNumber.
  services::FirebaseManager::GetInstance()->FirebaseLogEvent(
      "Auto_Stage_Clear", {{"StageNumber", std::to_string(StageNumber)}, {"MoveCount", std::to_string(ClearMoveCount)}});
  const std::string next = AutoPlayAdvance();
  if (auto* ui = GetUI()) ui->CallLoadingTutorialPop(next, next == "GameScene" ? 0 : 100);
}

std::string StageManager::AutoPlayAdvance() {
  using editor::EditorAutoModeControll;
  // With TestCount 2 and NowCount 0, two finished plays repeat the stage and the third moves on.
  if (EditorAutoModeControll::NowCount < EditorAutoModeControll::TestCount) {
    ++EditorAutoModeControll::NowCount;
    return "GameScene";
  }
  EditorAutoModeControll::NowCount = 0;
  auto& list = EditorAutoModeControll::TestStageList;
  // A list of one is a starting point: the stage number climbs by one each time, and this branch
  // does not lead back to MainScene.
  if (list.size() == 1) {
    ++StageNumber;
    return "GameScene";
  }
  // With the list 3, 7, 9, stage 7 leads to 9, and 9 empties the list and ends the test. A stage
  // that is not listed is played again.
  auto it = std::find(list.begin(), list.end(), StageNumber);
  if (it != list.end() && std::next(it) == list.end()) {
    list.clear();
    return "MainScene";
  }
  if (it != list.end()) StageNumber = *std::next(it);
  return "GameScene";
}

void StageManager::SkipClearBomb() {
  if (!IsSkipAble) return;
  // Pays 2000 for each move still unspent, so 3 moves add 6000; moves already turned into missiles
  // have left the counter.
  PreScore += 2000 * PreMoveCount;
  // The stars must catch up with the new score before ShowClearPopup passes scoreLevel on.
  for (int i = 0; i < 4; ++i) SetScoreUI();
  IsSkipOn = true;
  ShowClearPopup();
}

void StageManager::ShowFailPopup() {
  if (IsEditorMode) {
    if (editorFail) editorFail();
    return;
  }
  services::FirebaseManager::GetInstance()->FirebaseLogEvent("Stage_" + std::to_string(StageNumber) + "_Fail");
  if (auto* ui = GetUI()) ui->ShowFailPopup(stageFailNumber);
}

void StageManager::GameOver() {
  if (IsEditorMode) {
    if (editorFail) editorFail();
    return;
  }
  if (auto* ui = GetUI()) ui->ShowMissionFail();
}

void StageManager::MissionFail() {
  if (auto* ui = GetUI()) ui->ShowMissionFail();
}

void StageManager::ContinueStage() {
  if (!foundation::PlayerData::GetInstance()) return;
  rewardContinue();
}

// Opens swapping again and shows the popup; no moves are added here. The raised stageFailNumber
// goes to the next fail popup, and Init does not reset it.
void StageManager::rewardContinue() {
  if (auto* bm = blocks::BlockManager::GetInstance()) bm->IsSwapAble = true;
  if (auto* ui = GetUI()) ui->ShowAddMoveCountPopup(0);
  ++stageFailNumber;
}

void StageManager::AddStartMoveCount() {
  if (auto* ui = GetUI()) ui->ShowAddMoveCountPopup(1);
}

void StageManager::GiveUpStage() {
  if (auto* sm = foundation::SoundManager::GetInstance()) sm->PauseBGM();
}

void StageManager::SetSkipText(bool value) {
  if (auto* ui = GetUI()) ui->SetSkipText(value);
}

void StageManager::Clear() {
  missionPictures_.clear();
  CollectAnimCount = 0;
  // Stopped routines never reach their own clean-up, so the handle and the routine count are reset
  // by hand after this.
  StopAllCoroutines();
  c_ = {};
  bonusRoutines_ = 0;
  stageInfo = StageInfo{};
  uiMissionCounts.clear();
  VictoryPopupShow = false;
  GameClear = false;
  if (auto* ui = GetUI()) ui->SetActiceFalse();
}

}  // namespace board
