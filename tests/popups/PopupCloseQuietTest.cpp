// Popups that leave without a closing clip (the waiting spinner, the terms, the cloud-load
// question, the moves-added notice hurried by the back key) go quietly: their opening clip does
// not reach for the panel they have just taken away.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "scenes/PopupManager.h"
#include "scenes/PopupSetting.h"
#include "tests/popups/StageFlowFixture.h"

class PopupCloseQuietTest : public StageFlowTest {};

TEST_F(PopupCloseQuietTest, APopupThatRemovesItselfAtOnceLogsNoWarning) {
  struct Case {
    const char* scene;
    const char* popup;
    std::function<void(scenes::PopupManager&)> open;
    bool byBackKey;  // else its own closing
  };
  const Case cases[] = {
      {"MainScene", "Popup_Loading", [](scenes::PopupManager& h) { h.CallLoadingPop(); }, false},
      {"MainScene", "Popup_TermsOfService", [](scenes::PopupManager& h) { h.OnClickTermsOfService(); }, false},
      {"MainScene", "Popup_LoadQuestion", [](scenes::PopupManager& h) { h.OnClickLoadQuestion(); }, true},
      {"GameScene", "Popup_RemainMovePlus", [](scenes::PopupManager& h) { h.OnClickMovePlus(0); }, true},
  };
  std::vector<std::string> warnings;
  const int sink = engine::Log::AddSink([&](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Warning) warnings.push_back(line);
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.popup);
    if (std::string(c.scene) == "GameScene") LoadStage(3);
    else Do({{"do", "load"}, {"scene", c.scene}});
    Seconds(1.5);
    scenes::PopupManager* host = scenes::PopupManager::instance();
    ASSERT_NE(host, nullptr);
    warnings.clear();
    c.open(*host);
    // Closed in the middle of its opening clip.
    Seconds(0.2);
    ASSERT_TRUE(IsOpen(c.popup));
    if (c.byBackKey) {
      Do({{"do", "key"}, {"key", "escape"}});
    } else {
      OpenPopup(c.popup)->GetComponent<scenes::PopupSetting>()->OffPopupSetting();
    }
    Seconds(1);
    EXPECT_FALSE(IsOpen(c.popup));
    for (const std::string& w : warnings) ADD_FAILURE() << w;
  }
  engine::Log::RemoveSink(sink);
}
