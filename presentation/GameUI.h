// The in-stage display around the board: stage number, score with its bar and three stars,
// moves, one slot per mission, the four booster counts and the skip hint of the clear ceremony.
// It is a passive facade that only the stage rules call. Every popup it is asked for is kept in
// order as a request (the scene's popup host answers them when there is one, through
// `popupRequested`), and every value it was told to show is kept, so that a headless run and the
// driver can see exactly what a player would.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace presentation {

struct PopupRequest {
  std::string name;  // the display's operation, e.g. "ShowClearPopup"
  int arg = 0;
  bool hasArg = false;
  // "ShowClearPopup(2)" or "ShowVictoryPopup".
  std::string Text() const;
};

class GameUI : public engine::Component {
 public:
  static constexpr int kMissionSlots = 4;
  // Where along the score bar each of the three stars is reached: the stage rules fill the bar
  // to these marks, and the display puts the star marks on them.
  static constexpr std::array<float, 3> kStarMarks{0.4f, 0.65f, 0.9f};

  // The popup host's ear: called after each request is recorded. Scene data; may be empty.
  std::function<void(const PopupRequest&)> popupRequested;
  // The popup host's answer to whether the stage-clear ceremony is on. Scene data; may be empty.
  std::function<bool()> stageClearShown;

  // Shown values, read here and written only through the setters below: every write moves
  // Revision() on, so the display's view looks at them again only after one.
  int stageNumber() const { return stageNumber_; }
  int score() const { return score_; }
  int moveCount() const { return moveCount_; }
  const std::array<std::string, kMissionSlots>& missionImages() const { return missionImages_; }
  const std::array<int, kMissionSlots>& missionCounts() const { return missionCounts_; }
  const std::array<bool, kMissionSlots>& missionShown() const { return missionShown_; }
  const std::array<bool, kMissionSlots>& missionChecks() const { return missionChecks_; }
  // A collected piece's sparkle waits on its slot until the view takes it.
  const std::array<bool, kMissionSlots>& missionParticles() const { return missionParticles_; }
  bool TakeMissionParticle(int index);
  const std::array<std::string, 4>& itemCounts() const { return itemCounts_; }  // hammer, cross, bomb, colour; "+" for none
  float scoreBar() const { return scoreBar_; }
  const std::array<bool, 3>& starOn() const { return starOn_; }  // true once a star has been lit
  int moveStars() const { return moveStars_; }  // star effects at the moves counter (added moves)
  bool skipTextShown() const { return skipTextShown_; }
  bool hudShown() const { return hudShown_; }  // false after SetActiceFalse
  int itemOutline() const { return itemOutline_; }  // the outlined booster button (0 hammer .. 3 colour), -1 none
  int fiveCountWarnings() const { return fiveCountWarnings_; }  // five-moves warnings asked for in this stage
  unsigned long long Revision() const { return revision_; }
  // Moves on only with the values that change seldom: the stage number, the missions, the
  // boosters, the skip hint and the panel's hiding (not the score, moves and stars).
  unsigned long long PanelRevision() const { return panelRevision_; }

  bool clearFaded = false;       // the win's fade-out ran
  bool isReward_PlayItem = false;
  int rewardButtonShows = 0;
  // Where flights land and missiles start (world positions, scene data).
  std::array<engine::Vec3, kMissionSlots> missionPositions{{{-2.4f, 5.f, 0}, {-0.8f, 5.f, 0}, {0.8f, 5.f, 0}, {2.4f, 5.f, 0}}};
  engine::Vec3 moveCountPosition{0, 5.6f, 0};
  // Scene data, set by the display's view; each may be absent.
  engine::Handle<engine::Animator> stageMoveCountAnim;  // the moves display (trigger "Warring")
  engine::Handle<engine::GameObject> reward_PlayItemObj; // the rewarded-ad play-item button
  std::vector<engine::Handle<engine::GameObject>> fadeoutWhenGameClear;

  const std::vector<PopupRequest>& Requests() const { return requests_; }
  std::vector<std::string> RequestTexts() const;
  int CountRequests(const std::string& name) const;
  // Whether the stage-clear ceremony is on: the popup host's answer, or without a host, whether
  // the clear popup has been asked for.
  bool IsStageClear() const { return stageClearShown ? stageClearShown() : CountRequests("ShowClearPopup") > 0; }
  void ClearRequests() { requests_.clear(); }

  void SetStageNumber(int count) { ShowOnPanel(stageNumber_, count); }
  void SetScore(int count) { Show(score_, count); }
  void SetMoveCount(int count) { Show(moveCount_, count); }
  void SetMissionImage(int index, const std::string& sprite);
  void SetMissionCount(int index, int count);
  void SetMissionCheck(int index);
  void SetItemCount(int num, int num2, int num3, int num4);
  void SetScoreBar(float ratio) { Show(scoreBar_, ratio); }
  void StarOn(int starNum);
  void MoveStarOn() { Show(moveStars_, moveStars_ + 1); }
  void ShowParticle_Mission(int index);
  engine::Vec3 GetMissionTransform(int num) const;
  engine::Vec3 GetMoveCountTransform() const { return moveCountPosition; }
  void SetSkipText(bool value) { ShowOnPanel(skipTextShown_, value); }
  // Switches off what the win fades away.
  void GameClear();
  void SetActiceFalse();
  // The play-item button draws a new booster and shows itself.
  void ShowReward_PlayAdButton();
  // The moves display's warning clip.
  void ShowFiveCountAnim();

  // Popup forwards.
  void ShowVictoryPopup() { Request("ShowVictoryPopup"); }
  void ShowFailPopup(int count) { Request("ShowFailPopup", count); }
  void ShowAddMoveCountPopup(int type) { Request("ShowAddMoveCountPopup", type); }
  void ShowItemPopup(int number) { Request("ShowItemPopup", number); }
  void ClickBuyItem(int number) { Request("ClickBuyItem", number); }
  // A clear with no star is shown with one.
  void ShowClearPopup(int starCount) { Request("ShowClearPopup", starCount < 1 ? 1 : starCount); }
  void ShowShufflePopup() { Request("ShowShufflePopup"); }
  void ShowMissionFail() { Request("ShowMissionFail"); }
  void ShowComboPopup(int comboCount) { Request("ShowComboPopup", comboCount); }
  void CancelItem() { Request("CancelItem"); }
  // Outlines booster button `num` alone; an index outside the four outlines none.
  void OnItemOutline(int num) { ShowOnPanel(itemOutline_, num >= 0 && num < 4 ? num : -1); }
  void OffItemOutline() { ShowOnPanel(itemOutline_, -1); }
  void ShowFiveCountPopup();
  void CallLoadingTutorialPop(const std::string& sceneName, int sceneImage);
  // The scene the last loading curtain was asked to open.
  const std::string& LastLoadingScene() const { return lastLoadingScene_; }

  bool WantsUpdate() const override { return false; }

 private:
  void Request(const std::string& name);
  void Request(const std::string& name, int arg);
  void Record(PopupRequest r);
  // Writes a shown value; the stage rules often write one again unchanged.
  template <class T, class V> void Show(T& field, V&& value) {
    if (field == value) return;
    field = std::forward<V>(value);
    ++revision_;
  }
  template <class T, class V> void ShowOnPanel(T& field, V&& value) {
    if (field == value) return;
    field = std::forward<V>(value);
    ++revision_;
    ++panelRevision_;
  }

  int stageNumber_ = 0;
  int score_ = 0;
  int moveCount_ = 0;
  std::array<std::string, kMissionSlots> missionImages_{};
  std::array<int, kMissionSlots> missionCounts_{};
  std::array<bool, kMissionSlots> missionShown_{};
  std::array<bool, kMissionSlots> missionChecks_{};
  std::array<bool, kMissionSlots> missionParticles_{};
  std::array<std::string, 4> itemCounts_{};
  float scoreBar_ = 0;
  std::array<bool, 3> starOn_{};
  int moveStars_ = 0;
  bool skipTextShown_ = false;
  bool hudShown_ = true;
  int itemOutline_ = -1;
  int fiveCountWarnings_ = 0;
  unsigned long long revision_ = 1;
  unsigned long long panelRevision_ = 1;

  std::vector<PopupRequest> requests_;
  std::string lastLoadingScene_;
};

}  // namespace presentation
