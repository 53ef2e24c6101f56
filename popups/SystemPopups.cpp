/*
 * Hands popup templates, map buttons and dump functions to the parts of the engine that use them
 * later. RegisterSystemPopups fills PopupList, gives AddMapButtons to SceneFlow as content of
 * MainScene and the two dump functions to the driver; it creates no button itself. The buttons are
 * made by MapButton, which gives them one click path: find the current PopupManager, play the push
 * sound, then call a method of the manager. The dump functions read the singletons at the time of
 * the call and keep nothing here.
 */
#include "popups/SystemPopups.h"

#include "engine/core/GameObject.h"
#include "engine/driver/Driver.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "foundation/PlayerData.h"
#include "foundation/SoundManager.h"
#include "popups/GetCoinPopup.h"
#include "popups/LanguagePopup.h"
#include "popups/LimitedShopPopup.h"
#include "popups/LoadQuestionPopup.h"
#include "popups/NotRewardedAdsPopup.h"
#include "popups/PrivacyPolicyPopup.h"
#include "popups/SetupPopup.h"
#include "popups/ShopLayout.h"
#include "scenes/PopupList.h"
#include "scenes/PopupManager.h"
#include "scenes/PopupPanel.h"
#include "scenes/SceneFlow.h"
#include "services/GpgsManager.h"
#include "services/Purchaser.h"

namespace {

using engine::GameObject;
using engine::Json;
namespace ui = engine::ui;

// A round picture button of the world map's bars.
ui::Button& MapButton(GameObject& parent, const char* name, const char* sprite, engine::Vec2 anchor, engine::Vec2 at,
                      float size, void (*act)(scenes::PopupManager&)) {
  // `act` is a plain function pointer, so a caller can pass only a lambda without captures; the
  // manager it works on arrives as its argument.
  GameObject* g = GameObject::Create(name, &parent);
  ui::EnsureRect(*g).Place(anchor, {size, size}, at);
  g->AddComponent<ui::UIImage>()->sprite = "ui.button.round";
  // The icon takes 70 percent of the button's size: a button of 100 gets a picture of 70.
  scenes::PopupPanel::Picture(*g, "Icon", sprite, {0, 0}, {size * 0.7f, size * 0.7f});
  auto* button = g->AddComponent<ui::Button>();
  button->onClick.AddListener([act] {
    // The manager is looked up at each click instead of being captured, so the button holds no
    // pointer to an earlier one. Without a manager the click ends before the sound; without a
    // sound manager the action still runs.
    auto* host = scenes::PopupManager::instance();
    if (!host) return;
    if (auto* sound = foundation::SoundManager::GetInstance()) sound->Play(sound->ButtonPush, 0.5f);
    act(*host);
  });
  return *button;
}

void AddMapButtons() {
  GameObject* top = GameObject::Find("TopBar");
  GameObject* safe = top ? top->parent() : nullptr;
  // Both objects are needed before the first button is made, so the map gets either the whole set
  // or none of it.
  if (!top || !safe) return;
  MapButton(*top, "CoinShopButton", "ui.plus", {0.5f, 0.5f}, {0, 0}, 100,
            [](scenes::PopupManager& h) { h.WorldMapTopShop(); });
  MapButton(*top, "SetupButton", "ui.settings", {0.5f, 0.5f}, {440, 0}, 116,
            [](scenes::PopupManager& h) { h.OnClickSetup(); });
  // This one hangs on the bar's parent, not on the bar, so its anchor refers to the larger area's
  // corner.
  ui::Button& shop = MapButton(*safe, "ShopButton", "ui.coin", {1, 0}, {-110, 330}, 170,
                               [](scenes::PopupManager& h) { h.WorldMapBotShop(); });
  scenes::PopupPanel::Term(shop.gameObject(), "Label", "Shop", {0, -70}, {200, 56}, 40);
}

// Without player data the whole section is null. Missing sound or sign-in services only change
// their own entries: the volume becomes null, the haptics count 0 and signedIn false.
Json DumpSettings() {
  auto* player = foundation::PlayerData::GetInstance();
  if (!player) return nullptr;
  auto* sound = foundation::SoundManager::GetInstance();
  auto* gpgs = services::GpgsManager::GetInstance();
  return Json{{"music", player->IsPlayBGM()},
              {"sound", player->IsPlaySFX()},
              {"vibration", player->IsVibOn()},
              {"musicVolume", sound && sound->BGMSource ? Json(sound->BGMSource->Volume()) : Json(nullptr)},
              {"haptics", sound ? sound->haptics().Count() : 0},
              {"signedIn", gpgs && gpgs->IsAuthenticated()},
              {"language", player->NumLanguage()},
              {"termsKR", player->IsTermsOfUse_KR()},
              {"termsEU", player->IsTermsOfUse_EU()}};
}

// Null without player data, as in DumpSettings; a missing store only turns pendingActions into 0.
Json DumpShop() {
  auto* player = foundation::PlayerData::GetInstance();
  if (!player) return nullptr;
  auto* store = services::Purchaser::GetInstance();
  return Json{{"gold", player->Gold()},
              {"limitedBoughtDay", player->Limited_Bought_Day()},
              {"limitedShownDayShop", player->Limited_Shown_Day_Shop()},
              {"limitedShownDateMain", player->Limited_Shown_Date_MainScene()},
              {"dontShowWeek", player->DontShowUpForWeek_Limited()},
              {"dontShowWeekDate", player->DontShowUpForWeek_Date()},
              {"adsFree", player->IsAdsFree()},
              {"pendingActions", store ? store->pendingActions() : 0}};
}

}  // namespace

void RegisterSystemPopups() {
  using scenes::PopupList;
  using popups::ShopLayout;
  // The registrations that take this list are bound to MainScene; the ones before them pass no
  // scene list.
  const std::vector<std::string> map{"MainScene"};
  PopupList::RegisterTemplate("Popup_Shop_Main", ShopLayout::Template("Popup_Shop_Main", ShopLayout::Kind::WithTabs));
  PopupList::RegisterTemplate("Popup_Shop_Package", ShopLayout::Template("Popup_Shop_Package", ShopLayout::Kind::WithTabs));
  PopupList::RegisterTemplate("Popup_Shop_Play", ShopLayout::Template("Popup_Shop_Play", ShopLayout::Kind::WithTabs));
  PopupList::RegisterTemplate("Popup_Shop_Coin", ShopLayout::Template("Popup_Shop_Coin", ShopLayout::Kind::CoinsOnly));
  PopupList::RegisterTemplate(popups::LimitedShopPopup::kField, popups::LimitedShopPopup::Template());
  PopupList::RegisterTemplate(popups::GetCoinPopup::kField, popups::GetCoinPopup::Template());
  PopupList::RegisterTemplate(popups::NotRewardedAdsPopup::kField, popups::NotRewardedAdsPopup::Template());
  PopupList::RegisterTemplate("Popup_Setup_AOS", popups::SetupPopup::Template("Popup_Setup_AOS"), map);
  PopupList::RegisterTemplate("Popup_Setup_IOS", popups::SetupPopup::Template("Popup_Setup_IOS"), map);
  PopupList::RegisterTemplate("Popup_Language", popups::LanguagePopup::Template(), map);
  PopupList::RegisterTemplate("Popup_LoadQuestion", popups::LoadQuestionPopup::Template(), map);
  PopupList::RegisterTemplate("Popup_PrivacyPolicy", popups::PrivacyPolicyPopup::Template("Popup_PrivacyPolicy"), map);
  PopupList::RegisterTemplate("Popup_TermsOfService", popups::PrivacyPolicyPopup::Template("Popup_TermsOfService"), map);
  // A repeated call must not hand AddMapButtons to SceneFlow a second time. The flag covers only
  // that step: templates and dump sections are registered on every call.
  static bool added = false;
  if (!added) {
    added = true;
    scenes::SceneFlow::AddContent("MainScene", AddMapButtons);
  }
  engine::Driver::Get().AddDumpSection("settings", DumpSettings);
  engine::Driver::Get().AddDumpSection("shop", DumpShop);
}
