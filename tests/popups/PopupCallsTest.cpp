// Every named call the game hands a popup, sent to every template that must take it, in the
// scenes that hold those templates; and a refused call reaching the test's refusal handler.
#include <set>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "scenes/PopupCalls.h"
#include "scenes/PopupList.h"
#include "scenes/PopupManager.h"
#include "tests/popups/StageFlowFixture.h"

namespace {

using scenes::PopupCalls;

// Catches refusals for the time a test provokes them on purpose.
class RefusalCatcher {
 public:
  RefusalCatcher() : earlier_(PopupCalls::RefusalHandler()) {
    PopupCalls::SetRefusalHandler([this](const std::string& line) { lines.push_back(line); });
  }
  ~RefusalCatcher() { PopupCalls::SetRefusalHandler(earlier_); }
  std::vector<std::string> lines;

 private:
  std::function<void(const std::string&)> earlier_;
};

}  // namespace

class PopupCallsTest : public StageFlowTest {
 protected:
  // Makes a copy of a template under the host, as an opener does, and hands it the call.
  bool SendTo(engine::PrefabRef prefab, const PopupCalls::Call& call) {
    scenes::PopupManager* host = scenes::PopupManager::instance();
    EXPECT_NE(host, nullptr);
    if (!host) return false;
    engine::GameObject* popup = engine::GameObject::Instantiate(prefab, &host->gameObject());
    const bool taken = scenes::PopupManager::Pass(popup, call.name, call.sample);
    engine::Runtime::Get().Step();
    for (engine::GameObject* g : host->Stack()) engine::GameObject::Destroy(g);
    engine::Runtime::Get().Step();
    return taken;
  }
};

TEST_F(PopupCallsTest, EveryCallIsTakenByEveryTemplateItIsSentTo) {
  std::set<std::string> reached;
  for (const char* scene : {"GameScene", "MainScene"}) {
    if (std::string(scene) == "GameScene") LoadStage(3);
    else Do({{"do", "load"}, {"scene", scene}});
    Seconds(1);
    auto* table = scenes::PopupList::GetInstance();
    ASSERT_NE(table, nullptr) << scene;
    for (const PopupCalls::Call& call : PopupCalls::All()) {
      for (std::string_view taker : call.takers) {
        std::vector<engine::PrefabRef> prefabs;
        if (taker == PopupCalls::kTutorialList) {
          for (int n = 0; table->Tutorial(n); ++n) prefabs.push_back(table->Tutorial(n));
        } else if (engine::PrefabRef p = table->Get(std::string(taker))) {
          prefabs.push_back(p);
        }
        if (!prefabs.empty()) reached.insert(std::string(taker));
        for (size_t i = 0; i < prefabs.size(); ++i)
          EXPECT_TRUE(SendTo(prefabs[i], call))
              << scene << ": " << taker << (prefabs.size() > 1 ? "[" + std::to_string(i) + "]" : "") << " refuses '"
              << call.name.text << "'";
      }
    }
  }
  for (const PopupCalls::Call& call : PopupCalls::All())
    for (std::string_view taker : call.takers)
      if (!call.takersMayBeAbsent)
        EXPECT_TRUE(reached.count(std::string(taker)))
            << "no scene holds " << taker << ", which is sent '" << call.name.text << "'";
}

TEST_F(PopupCallsTest, ARefusedCallIsReportedByThePopupAndByTheHostForAnObjectWithoutPopupClass) {
  LoadStage(3);
  Seconds(1);
  scenes::PopupManager* host = scenes::PopupManager::instance();
  ASSERT_NE(host, nullptr);
  RefusalCatcher caught;
  // The limited offer takes its tick box, not a booster; the coin-gain popup (a plain object) no tick box.
  EXPECT_FALSE(scenes::PopupManager::Pass(host->Open("Popup_LimitedShop"), PopupCalls::kItemSetting, {1}));
  EXPECT_FALSE(scenes::PopupManager::Pass(host->Open("GetCoin"), PopupCalls::kTickBox, {1}));
  ASSERT_EQ(caught.lines.size(), 2u);
  EXPECT_NE(caught.lines[0].find("'Popup_LimitedShop' (LimitedShopPopup) does not take 'ItemSetting'"), std::string::npos)
      << caught.lines[0];
  EXPECT_NE(caught.lines[1].find("'GetCoin' does not take 'TickBox'"), std::string::npos) << caught.lines[1];
}
