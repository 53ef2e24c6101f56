// The scene flow's clips must fire the events the code waits on: a popup whose closing clip never
// removes it stays in the stack for ever, a curtain that never reports the covered screen never
// changes the scene, and an intro that never ends never starts the opening chain.
#include <gtest/gtest.h>

#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/core/Resources.h"

namespace {

TEST(SceneFlowClips, FireTheEventsTheSceneFlowWaitsOn) {
  if (!std::getenv("GQ_ASSETS")) engine::Resources::SetRoot(GQ_SOURCE_DIR "/assets");
  const std::vector<engine::RequiredAnimEvent> required = {
      {"Popup", "Close", "DestroyPopup"},         {"PopupLoadingTutorial", "ImageIn", "SceneChange"},
      {"PopupLoadingTutorial", "BlackIn", "SceneChange"}, {"PopupLoadingTutorial", "ImageOut", "SceneChange"},
      {"PopupLoadingTutorial", "BlackOut", "SceneChange"}, {"Intro", "Close", "OffActive"},
      {"Intro", "CloseNow", "OffActive"},
  };
  std::vector<std::string> problems;
  for (const std::string& p : engine::AnimatorControllerLibrary::Validate(required))
    if (p.find("Popup") != std::string::npos || p.find("Intro") != std::string::npos) problems.push_back(p);
  EXPECT_TRUE(problems.empty()) << problems.front();
}

}  // namespace
