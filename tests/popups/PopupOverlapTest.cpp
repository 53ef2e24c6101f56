// Popups keep clear of what the scene behind them shows: a picked booster's panel leaves the
// stage's moves and missions in sight and keeps its own buttons inside its frame, the clear
// result's coins stay off the moves, the shop's coins off the map's coin bar, close buttons lie
// inside their frames with no text running under them, and the shop shows which tab is open.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/CanvasWalk.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "foundation/PlayerData.h"
#include "foundation/pictures/UiPictures.h"
#include "popups/ShopPopup.h"
#include "engine/core/Device.h"
#include "scenes/LayoutDump.h"
#include "scenes/PopupList.h"
#include "scenes/PopupManager.h"
#include "scenes/PopupPanel.h"
#include "scenes/OpeningPopupManager.h"
#include "scenes/TappableList.h"
#include "tests/popups/StageFlowFixture.h"

namespace {

using engine::GameObject;
using engine::Rect;

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
bool Inside(const Rect& in, const Rect& out) {
  const float e = 0.5f;
  return in.x >= out.x - e && in.y >= out.y - e && in.x + in.width <= out.x + out.width + e &&
         in.y + in.height <= out.y + out.height + e;
}
std::string Show(const Rect& r) {
  return "[" + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + "," + std::to_string(int(r.width)) + "," +
         std::to_string(int(r.height)) + "]";
}
Rect ScreenRect(const GameObject& g) { return engine::ui::EnsureRect(const_cast<GameObject&>(g)).ScreenRect(); }

// Every close button of the popup lies inside the frame it closes.
void ExpectCloseButtonsInside(const GameObject& popup) {
  std::vector<engine::ui::RectTransform*> rects;
  popup.GetComponentsInChildren<engine::ui::RectTransform>(rects, true);
  for (engine::ui::RectTransform* r : rects) {
    GameObject& g = r->gameObject();
    if (g.name() != "CloseButton" || !g.parent()) continue;
    EXPECT_TRUE(Inside(ScreenRect(g), ScreenRect(*g.parent())))
        << popup.name() << ": close button " << Show(ScreenRect(g)) << " hangs out of " << Show(ScreenRect(*g.parent()));
  }
}

}  // namespace

class PopupOverlapTest : public StageFlowTest {
 protected:
  // In the stage with the guide closed.
  void EnterStage(int stage) {
    StageFlowTest::EnterStage(stage);
    CloseGuide();
  }
  // The stage panel's parts a player reads while a popup is up.
  std::vector<GameObject*> StageReadings() {
    std::vector<GameObject*> parts;
    for (const char* name : {"MovesFrame", "Mission0", "Mission1", "StageNumber"})
      if (GameObject* g = GameObject::Find(name); g && g->activeInHierarchy()) parts.push_back(g);
    return parts;
  }
};

TEST_F(PopupOverlapTest, APickedBoostersPanelLeavesMovesAndMissionsInSightWithItsButtonsInsideIt) {
  EnterStage(3);
  Do({{"do", "tap"}, {"name", "BoosterHammer"}});
  ASSERT_TRUE(WaitOpen("Popup_ItemUse"));
  Seconds(1);
  GameObject* popup = OpenPopup("Popup_ItemUse");
  ASSERT_NE(popup, nullptr);
  GameObject* panel = popup->FindChild("Panel", false);
  ASSERT_NE(panel, nullptr);
  const Rect frame = ScreenRect(*panel);
  const std::vector<GameObject*> readings = StageReadings();
  ASSERT_GE(readings.size(), 2u);
  for (GameObject* part : readings)
    EXPECT_FALSE(Overlap(frame, ScreenRect(*part))) << part->name() << " " << Show(ScreenRect(*part)) << " under the panel " << Show(frame);
  GameObject* ad = panel->FindChild("UseItemAdButton", false);
  ASSERT_NE(ad, nullptr);
  EXPECT_TRUE(Inside(ScreenRect(*ad), frame)) << "the ad button " << Show(ScreenRect(*ad)) << " hangs out of " << Show(frame);
  for (const char* text : {"ItemName", "ItemInfo"}) {
    GameObject* t = panel->FindChild(text, false);
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(Overlap(ScreenRect(*t), ScreenRect(*ad))) << text << " runs into the ad button";
    EXPECT_FALSE(Overlap(ScreenRect(*t), ScreenRect(*panel->FindChild("CloseButton", false)))) << text << " under the close button";
  }
  ExpectCloseButtonsInside(*popup);
}

TEST_F(PopupOverlapTest, TheClearResultsCoinsStayOffTheStagesMovesAndMissions) {
  EnterStage(3);
  Do({{"do", "play_hints"}, {"moves", 40}});
  ASSERT_TRUE(WaitOpen("Popup_MissionClear", true, 30));
  Seconds(3);
  GameObject* popup = OpenPopup("Popup_MissionClear");
  ASSERT_NE(popup, nullptr);
  GameObject* purse = popup->FindChild("Gold", false);
  ASSERT_NE(purse, nullptr);
  for (GameObject* part : StageReadings())
    EXPECT_FALSE(Overlap(ScreenRect(*purse), ScreenRect(*part))) << "the result's coins over " << part->name();
  if (GameObject* panel = popup->FindChild("Panel", false))
    EXPECT_FALSE(Overlap(ScreenRect(*purse), ScreenRect(*panel))) << "the result's coins over its own frame";
}

TEST_F(PopupOverlapTest, TheShopsCoinsStayOffTheMapsCoinBarItsCloseButtonInsideAndItsOpenTabStandsOut) {
  Do({{"do", "load"}, {"scene", "MainScene"}});
  Seconds(1);
  scenes::PopupManager* host = scenes::PopupManager::instance();
  ASSERT_NE(host, nullptr);
  host->OnClickShopMainButton(false);
  ASSERT_TRUE(WaitOpen("Popup_Shop_Package"));
  Seconds(1);
  GameObject* shop = OpenPopup("Popup_Shop_Package");
  ASSERT_NE(shop, nullptr);
  GameObject* bar = GameObject::Find("TopBar");
  ASSERT_NE(bar, nullptr);
  GameObject* purse = shop->FindChild("Gold");
  ASSERT_NE(purse, nullptr);
  EXPECT_FALSE(Overlap(ScreenRect(*purse), ScreenRect(*bar))) << "shop coins " << Show(ScreenRect(*purse)) << " over the bar " << Show(ScreenRect(*bar));
  ExpectCloseButtonsInside(*shop);

  auto tint = [&](const char* tab) {
    GameObject* g = shop->FindChild(tab);
    auto* image = g ? g->GetComponent<engine::ui::UIImage>() : nullptr;
    return image ? image->color : engine::Color{};
  };
  EXPECT_NE(tint("PackageTab"), tint("CoinTab")) << "the open tab looks like the other";
  EXPECT_EQ(tint("PackageTab"), engine::Color::White()) << "the packages open first";
  // The day's offer may stand over the shop by now: switch as the tab's press does.
  auto* popup = shop->GetComponent<popups::ShopPopup>();
  ASSERT_NE(popup, nullptr);
  popup->ChangeShopList(popups::ShopPopup::EShopKind::COIN);
  EXPECT_EQ(tint("CoinTab"), engine::Color::White());
  EXPECT_NE(tint("PackageTab"), engine::Color::White());
}

TEST_F(PopupOverlapTest, TheTicketAndStarChestCoinsStayInsideTheirFramesOffTheMapsCoinBar) {
  // 21 stars pay for a chest.
  for (int s = 1; s <= 7; ++s) foundation::PlayerData::GetInstance()->SetLevelStartCount(s, 3);
  struct Case {
    const char* popup;
    void (scenes::PopupManager::*open)();
  };
  for (const Case& c : {Case{"Pop_PrimiumTicket", &scenes::PopupManager::OnClickPrimiumTicket},
                        Case{"Popup_StarChestOpen", &scenes::PopupManager::OnClickStarChest}}) {
    Do({{"do", "load"}, {"scene", "MainScene"}});
    Seconds(1);
    scenes::PopupManager* host = scenes::PopupManager::instance();
    ASSERT_NE(host, nullptr);
    (host->*c.open)();
    ASSERT_TRUE(WaitOpen(c.popup)) << c.popup;
    Seconds(1);
    GameObject* popup = OpenPopup(c.popup);
    ASSERT_NE(popup, nullptr);
    GameObject* bar = GameObject::Find("TopBar");
    GameObject* purse = popup->FindChild("Gold");
    GameObject* frame = popup->FindChild("Panel", false);
    ASSERT_TRUE(bar && purse && frame) << c.popup;
    EXPECT_FALSE(Overlap(ScreenRect(*purse), ScreenRect(*bar)))
        << c.popup << ": coins " << Show(ScreenRect(*purse)) << " over the bar " << Show(ScreenRect(*bar));
    EXPECT_TRUE(Inside(ScreenRect(*purse), ScreenRect(*frame)))
        << c.popup << ": coins " << Show(ScreenRect(*purse)) << " out of the frame " << Show(ScreenRect(*frame));
  }
}

// No popup's letters run under its close button, in the languages whose titles run longest:
// a title reaching under it reads as cut ("Спецпредложение" on the day's offer).
TEST_F(PopupOverlapTest, TheOpeningChainsPopupsKeepTheirFramesInsideTheSafeArea) {
  // The chain made its popups itself, unfitted: under a 280 notch the offer's frame reached
  // under the notch while the host's own popups came in to the safe area.
  Do({{"do", "set"}, {"safe_area", {0, 0, 720, 1000}}});
  engine::Device::SetNetworkReachable(true);
  Do({{"do", "load"}, {"scene", "MainScene"}});
  Seconds(1);
  for (auto& open : scenes::TappableList::AlivePopups()) GameObject::Destroy(open.object);
  Seconds(0.1);
  ASSERT_NE(scenes::OpeningPopupManager::instance(), nullptr);
  scenes::OpeningPopupManager::instance()->Init();
  const Rect safe{0, 0, 720, 1000};
  int looked = 0;
  for (const char* field : {"Popup_WeeklyBonus", "Popup_LimitedShop"}) {
    Seconds(3);
    GameObject* popup = nullptr;
    for (auto& open : scenes::TappableList::AlivePopups())
      if (open.object->name() == field) popup = open.object;
    if (!popup) continue;
    ++looked;
    GameObject* panel = popup->FindChild(scenes::PopupPanel::kPanel, false);
    ASSERT_NE(panel, nullptr) << field;
    EXPECT_TRUE(Inside(ScreenRect(*panel), safe)) << field << ": frame " << Show(ScreenRect(*panel));
    GameObject::Destroy(popup);
    scenes::OpeningPopupManager::isReadyForNextPopup = true;
  }
  EXPECT_EQ(looked, 2) << "the chain showed the weekly bonus and the offer";
}

TEST_F(PopupOverlapTest, NoTextOfAPopupRunsUnderItsCloseButton) {
  Do({{"do", "load"}, {"scene", "MainScene"}});
  Seconds(1);
  scenes::PopupManager* host = scenes::PopupManager::instance();
  ASSERT_NE(host, nullptr);
  int looked = 0;
  for (int language : {6 /* Russian */, 3 /* German */, 16 /* Arabic */}) {
    Do({{"do", "language"}, {"value", language}});
    for (const std::string& field : scenes::PopupList::FieldNames()) {
      if (field == scenes::PopupList::kTutorialsField || field == "Popup_LoadingTutorial") continue;
      for (auto& open : scenes::TappableList::AlivePopups()) GameObject::Destroy(open.object);
      Seconds(0.1);
      if (!host->Open(field)) continue;
      Seconds(0.8);
      const engine::Json layout = scenes::LayoutDump::Dump();
      for (const auto& tap : layout["tappables"]) {
        const std::string name = tap["name"];
        const size_t slash = name.find('/');
        if (slash == std::string::npos || name.substr(slash + 1) != "CloseButton") continue;
        const std::string popup = name.substr(0, slash);
        const Rect close = {tap["rect"][0], tap["rect"][1], tap["rect"][2], tap["rect"][3]};
        for (const auto& text : layout["texts"]) {
          const std::string path = text["path"];
          // Paths start at the popup's canvas: "OpeningPopupCanvas/Popup_LimitedShop/Panel/Title".
          if (path.rfind(popup + "/", 0) != 0 && path.find("/" + popup + "/") == std::string::npos) continue;
          if (path.find("/CloseButton/") != std::string::npos) continue;  // a button's own caption
          ++looked;
          const Rect drawn = {text["rect"][0], text["rect"][1], text["rect"][2], text["rect"][3]};
          EXPECT_FALSE(Overlap(drawn, close)) << popup << " in language " << language << ": \"" << text["text"].get<std::string>()
                                              << "\" " << Show(drawn) << " under the close button " << Show(close);
        }
      }
    }
  }
  EXPECT_GT(looked, 100) << "the texts of popups with a close button were looked at";
}

// What the layout check reads off the pause popup with a picture put on it: letters a picture of
// their own popup hides are a fault, a wholly covering one included (it used to drop such a label
// from the dump as if a later popup hid it); a picture beside a label (the same parent) counts as
// soon as it reaches over the letters, one laid out elsewhere only when it hides nearly all of them.
TEST_F(PopupOverlapTest, TheLayoutCheckTellsLettersThatAPictureOfTheirOwnPopupHides) {
  EnterStage(3);
  Do({{"do", "tap"}, {"name", "PauseButton"}});
  ASSERT_TRUE(WaitOpen("Popup_GamePause"));
  Seconds(1);
  GameObject* popup = OpenPopup("Popup_GamePause");
  ASSERT_NE(popup, nullptr);
  GameObject* panel = popup->FindChild("Panel", false);
  GameObject* button = panel ? panel->FindChild("PauseRePlayButton", false) : nullptr;
  ASSERT_TRUE(panel && button);
  struct Case {
    const char* what;
    bool onButton;  // beside the button's caption, else on the panel
    engine::Vec2 at, size;
    bool takesPresses;
    const char* hidden;  // the label reported, or null
  };
  const Case cases[] = {
      {"a gauge over the whole title, taking presses", false, {0, 342}, {760, 140}, true, "Title"},
      {"the same, letting presses through", false, {0, 342}, {760, 140}, false, "Title"},
      {"an icon beside the caption reaching over its first letters", true, {-90, 0}, {90, 90}, false, "Text"},
      {"an icon beside the caption, clear of it", true, {-235, 0}, {40, 40}, false, nullptr},
      {"a badge of the panel over a corner of the caption", false, {-80, -105}, {40, 40}, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::ui::UIImage& picture =
        scenes::PopupPanel::Picture(c.onButton ? *button : *panel, "Over", "ui.coin", c.at, c.size);
    picture.raycastTarget = c.takesPresses;
    Seconds(0.05);
    std::vector<std::string> hidden;
    for (const engine::Json& f : scenes::LayoutDump::Faults(scenes::LayoutDump::Dump()))
      if (f["fault"] == "text_drawn_over") hidden.push_back(f["object"].get<std::string>());
    if (c.hidden) {
      ASSERT_EQ(hidden.size(), 1u);
      EXPECT_EQ(hidden[0].substr(hidden[0].rfind('/') + 1), c.hidden) << hidden[0];
    } else {
      EXPECT_TRUE(hidden.empty()) << hidden[0];
    }
    GameObject::Destroy(&picture.gameObject());
    Seconds(0.05);
  }
}

// A frame is one picture stretched over its box: a square one over a wide bar gave it ends two or
// three times as thick as its top and bottom. Every frame shown - popups', the stage's top panel,
// the coin purses, the ticket's rows, the map's coin bar - takes a picture of about its own shape.
TEST_F(PopupOverlapTest, EveryFrameShownTakesAPictureOfAboutItsOwnShape) {
  int looked = 0;
  auto expectShapes = [&](const char* screen) {
    SCOPED_TRACE(screen);
    for (const engine::ui::CanvasItem& it : engine::ui::CanvasWalk::Collect()) {
      const auto* image = dynamic_cast<const engine::ui::UIImage*>(it.graphic);
      int w = 0, h = 0;
      if (!image || !foundation::pictures::PanelSize(image->sprite, w, h) || it.screen.width <= 0 || it.screen.height <= 0) continue;
      ++looked;
      // Each side of the line is stretched alike to within a picture step, up to the widest of 8:1.
      const float stretchX = it.screen.width / float(w), stretchY = it.screen.height / float(h);
      const float aspect = std::max(it.screen.width, it.screen.height) / std::min(it.screen.width, it.screen.height);
      if (aspect > 7.5f) continue;
      EXPECT_LT(std::max(stretchX, stretchY) / std::min(stretchX, stretchY), 1.15f)
          << image->gameObject().Path() << " " << Show(it.screen) << " drawn with " << image->sprite;
    }
  };
  EnterStage(3);
  expectShapes("the stage");
  Do({{"do", "load"}, {"scene", "MainScene"}});
  Seconds(1.5);
  for (auto& open : scenes::TappableList::AlivePopups()) GameObject::Destroy(open.object);
  Seconds(0.2);
  expectShapes("the map");
  scenes::PopupManager* host = scenes::PopupManager::instance();
  ASSERT_NE(host, nullptr);
  for (const char* popup : {"Pop_PrimiumTicket", "Popup_Shop_Package", "GetCoin"}) {
    for (auto& open : scenes::TappableList::AlivePopups()) GameObject::Destroy(open.object);
    Seconds(0.2);
    if (std::string(popup) == "GetCoin") host->GetCoin(300);
    else ASSERT_TRUE(host->Open(popup));
    Seconds(1);
    expectShapes(popup);
  }
  EXPECT_GT(looked, 10);
}
