// The loading curtain of a scene change. Closing (FadeIn), it covers the old scene with a loading
// picture or plain black and, once its clip says the screen is covered, loads "ProgressScene" on
// the way to the target. Opening (FadeOut), in the new scene, it uncovers the scene; entering a
// stage behind a picture it readies the mission guide (or stage 1's tutorial right after the
// boot), starts the play music and holds the first turn until it is gone. The back key cannot
// remove it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/UIImage.h"
#include "scenes/PopupSetting.h"

namespace scenes {

// One loading picture: a piece on a coloured ground.
struct LoadingPicture {
  std::string sprite;
  engine::Color ground;
};

class PopupLoadingTutorial : public PopupSetting {
 public:
  static constexpr const char* kField = "Popup_LoadingTutorial";
  static constexpr const char* kController = "PopupLoadingTutorial";
  static constexpr float kTutorialDelay = 0.5f;

  std::vector<LoadingPicture> LoadingImageList;
  engine::Handle<engine::ui::UIImage> TutorialImage;
  engine::Handle<engine::ui::UIImage> Ground;
  engine::Handle<engine::GameObject> _missionGuid;
  bool _isSceneChange = false;

  // Shows or hides the banner ad (filled by the services).
  static inline std::function<void(bool)> banner;

  PopupLoadingTutorial() {
    darkens = false;
    coversBoard = false;
  }

  void FadeIn(float Time, int ImageNum, const std::string& SceneName);
  void FadeOut(float Time, int ImageNum);
  void SceneChange() { _isSceneChange = true; }

  // Whether it shows a picture (else black), and whether it is closing over the old scene.
  bool ShowsPicture() const { return picture_; }
  bool IsCovering() const { return closingCurtain_; }

  // The back key cannot remove a curtain, and it has no buttons.
  void PressedBackKey() override;
  void OnPopupSetting() override;
  void OffPopupSetting() override;
  void OnButtonClick() override;
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

  static engine::PrefabRef Template();
  // The ten pictures of the game's curtain.
  static std::vector<LoadingPicture> GamePictures();

 private:
  bool ShowPicture(int ImageNum);
  engine::Routine CloseThenChange(std::string sceneName);
  engine::Routine Uncover();
  bool picture_ = false;
  bool closingCurtain_ = false;
};

}  // namespace scenes
