// The list of what a finger can press, as the tap verb's error and the "tappable" dump give it:
// in a stage and on the world map, whatever lies under an open popup's dim layer drops out of
// the list (and names what covers it for the layout check), and comes back when the popup closes.
#include <algorithm>
#include <string>

#include "scenes/PopupManager.h"
#include "scenes/PopupSetting.h"
#include "scenes/TappableList.h"
#include "tests/popups/StageFlowFixture.h"

namespace {

bool Listed(const engine::Json& list, const std::string& name) {
  return std::find(list.begin(), list.end(), engine::Json(name)) != list.end();
}

}  // namespace

class TappableListTest : public StageFlowTest {
 protected:
  engine::Json Tappable() { return Dump()["tappable"]; }
  // Closes whatever the scene opened by itself (the mission guide, the opening chain).
  void CloseEverything() {
    for (int i = 0; i < 10 && !scenes::TappableList::AlivePopups().empty(); ++i) {
      for (const auto& p : scenes::TappableList::AlivePopups())
        if (auto* popup = p.object->GetComponent<scenes::PopupSetting>()) popup->OffPopupSetting();
      Seconds(1.5);
    }
    EXPECT_TRUE(scenes::TappableList::AlivePopups().empty()) << Dump()["popups"].dump();
  }
  // The covered entry of that name, as the layout check reads it.
  scenes::TappableList::Entry Covered(const std::string& name) {
    for (const auto& e : scenes::TappableList::Collect(true))
      if (e.name == name) return e;
    ADD_FAILURE() << name << " is not a control at all";
    return {};
  }
};

TEST_F(TappableListTest, WhatAPopupCoversIsNotTappableUntilItCloses) {
  struct Case {
    const char* scene;
    const char* under;  // a control of the scene
    const char* popup;  // the template opened over it
    const char* popupButton;
  };
  const Case cases[] = {
      {"GameScene", "PauseButton", "Popup_GamePause", "Popup_GamePause/PauseGoMainButton"},
      {"GameScene", "BoosterHammer", "Popup_GamePause", "Popup_GamePause/PauseRePlayButton"},
      {"MainScene", "Stage_1", "Popup_Setup_AOS", "Popup_Setup_AOS/CloseButton"},
      {"MainScene", "ShopButton", "Popup_Setup_AOS", "Popup_Setup_AOS/CloseButton"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.under) + " under " + c.popup);
    if (std::string(c.scene) == "GameScene") LoadStage(3);
    else Do({{"do", "load"}, {"scene", c.scene}});
    Seconds(3);
    scenes::PopupManager* host = scenes::PopupManager::instance();
    ASSERT_NE(host, nullptr);
    CloseEverything();
    ASSERT_TRUE(Listed(Tappable(), c.under)) << Tappable().dump();
    host->Open(c.popup);
    Seconds(1);
    const engine::Json shown = Tappable();
    EXPECT_FALSE(Listed(shown, c.under)) << shown.dump();
    EXPECT_TRUE(Listed(shown, c.popupButton)) << shown.dump();
    const std::string refused = Refusal({{"do", "tap"}, {"name", c.under}});
    EXPECT_NE(refused.find("covered by '" + std::string(c.popup)), std::string::npos) << refused;
    const scenes::TappableList::Entry entry = Covered(c.under);
    EXPECT_FALSE(entry.reachable);
    EXPECT_EQ(entry.coveredBy.rfind(c.popup, 0), 0u) << entry.coveredBy;
    CloseEverything();
    EXPECT_TRUE(Listed(Tappable(), c.under)) << Tappable().dump();
  }
}
