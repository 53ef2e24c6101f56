// The button of one stage, on the world map and in the two stage lists: it shows the stage
// number in its state's colours, the star result, the stage's mission icon, the highlight of the
// current stage and a reward box, and a tap starts its stage. The lists own the buttons, reuse
// them for other stages and decide each one's state; the button only holds and shows what it is
// given. Its object is named "Stage_<n>" after the stage it shows, so a script can tap it.
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace scenes {

// The three colours of a stage number: its face, the shadow and the outline.
struct TextColorList {
  engine::Color MainColorText = engine::Color::White();
  engine::Color TextShadowColor = engine::Color{0, 0, 0, 0.5f};
  engine::Color TextOutlineColor = engine::Color::Black();
};

// The parts a stage button is built from, and the colours of each state.
struct StageButtonLook {
  engine::Vec2 size{150, 150};
  bool withStars = true;
  bool withMission = false;
  int fontSize = 60;
  TextColorList before, now, future;
};

class StageButton : public engine::Component {
 public:
  engine::Handle<engine::ui::UIImage> buttonImage;
  engine::Handle<engine::ui::UIImage> _childStars;    // absent on the current-stage button
  engine::Handle<engine::ui::UIImage> _childMission;  // may be absent
  engine::Handle<engine::ui::UIText> stageNumberText;
  TextColorList beforeTextColorList, nowTextColorList, futureTextColorList;

  int _getStageNum() const { return _stageNum; }
  // Also shows the number and names the object after it.
  void SetStageNum(int stage);
  void SetMission(const std::string& sprite);
  void SetButtonSprite(const std::string& sprite);
  // An empty name hides the star row; nothing happens on a button without one.
  void SetStars(const std::string& sprite);
  std::string Stars() const;
  // Moves a reward box onto the button (null forgets the one it had, without moving it).
  void SetRewardBox(engine::GameObject* box);
  engine::GameObject* RewardBox() const { return rewardBox_.Get(); }
  engine::GameObject* GetTint() const { return tint_.Get(); }
  void SetTint(engine::GameObject* tint) { tint_ = tint; }
  engine::ui::UIText* GetText() const { return stageNumberText.Get(); }
  // 0 cleared, 1 current, anything else locked: number, shadow, outline.
  std::array<engine::Color, 3> GetTextColors(int num) const;
  void SetPressable(bool on);
  bool Pressable() const;

  // Starts the stage in the play scene, through the loading curtain.
  void StageStart();
  // Enters the play scene on the stage already chosen.
  void GameSceneStart();
  // Opens the button's stage in the stage editor, directly: no curtain, no progress scene.
  void EditorSceneStart() { OpenInEditor(_stageNum); }
  static void OpenInEditor(int stage);

  void Awake() override;
  void Start() override;
  bool WantsUpdate() const override { return false; }

  // A fresh button with its face, number, optional stars and mission icon and its animator.
  static engine::PrefabRef Prefab(const StageButtonLook& look);
  static std::string ObjectName(int stage) { return "Stage_" + std::to_string(stage); }

 private:
  int _stageNum = 0;
  engine::Handle<engine::GameObject> tint_;
  engine::Handle<engine::GameObject> rewardBox_;
};

}  // namespace scenes
