/*
 * Runs the open shop: fills the rows that ShopLayout built, switches the tabs, and decides whether
 * the limited package is on show. OnPopupSetting starts everything and OffPopupSetting undoes the
 * counter registration. Handles are checked before use because the coins-only shop has no tabs,
 * packages, boosters or limited button. The stored day codes in PlayerData decide when the offer
 * and its button appear.
 */
#include "popups/ShopPopup.h"

#include "engine/ui/LocalizedText.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "foundation/PlayerData.h"
#include "foundation/SoundManager.h"
#include "foundation/TimeChecker.h"
#include "popups/LimitedShopPopup.h"
#include "popups/PackageSetting.h"
#include "popups/ShopButtonSetting.h"
#include "popups/ShopItemScript.h"
#include "scenes/PopupManager.h"
#include "scenes/UserGold.h"

namespace popups {

using engine::GameObject;

namespace {
constexpr const char* kCoins[6] = {"255000", "142000", "61000", "27500", "11100", "2000"};
constexpr const char* kBonus[5] = {"135000", "62000", "21000", "7500", "1100"};

// Compares day codes, so the limited package comes back as soon as today's code differs from the
// stored one.
bool BoughtToday(const foundation::PlayerData& player) {
  return player.Limited_Bought_Day() == foundation::TimeChecker::TodayCode();
}
}  // namespace

// Pack 5 gives "2000" here but an empty string from BonusText, which has only five entries; any
// other number outside the table is empty as well.
const char* ShopPopup::CoinText(int pack) { return pack >= 0 && pack < 6 ? kCoins[pack] : ""; }
const char* ShopPopup::BonusText(int pack) { return pack >= 0 && pack < 5 ? kBonus[pack] : ""; }

const char* ShopPopup::GetSpriteOrNull(int num) const {
  return num >= 0 && num < static_cast<int>(EUseItemSprites.size()) ? EUseItemSprites[static_cast<size_t>(num)] : nullptr;
}

void ShopPopup::ShowTab(engine::ui::UIImage& tab, bool selected) const {
  // Both pictures are green: the tab not shown is dimmed so the open one stands out at a glance.
  tab.sprite = listButtonSprites[selected ? 0 : 1];
  const engine::Color tint = selected ? engine::Color::White() : kTabDimmed;
  tab.color = tint;
  std::vector<engine::ui::UIText*> labels;
  // The label is a child object and does not take the image's colour, so it is tinted separately.
  tab.gameObject().GetComponentsInChildren<engine::ui::UIText>(labels, true);
  for (engine::ui::UIText* label : labels) label->color = tint;
}

// In the coins-only shop both lists and both tab handles are empty, so this only plays the sound
// and records the kind.
void ShopPopup::ChangeShopList(EShopKind kind) {
  if (auto* sound = foundation::SoundManager::GetInstance()) sound->Play(sound->PopupShop, 0.5f);
  shown_ = kind;
  const bool packagesShown = kind == EShopKind::PACKAGE;
  for (const auto& h : packageLists)
    if (GameObject* g = h.Get()) g->SetActive(packagesShown);
  for (const auto& h : goldShopLists)
    if (GameObject* g = h.Get()) g->SetActive(!packagesShown);
  if (auto* tab = packageListButton.Get()) ShowTab(*tab, packagesShown);
  if (auto* tab = coinListButton.Get()) ShowTab(*tab, !packagesShown);
}

void ShopPopup::SetLimitedPackageStatus() {
  ShopButtonSetting* button = limitedPackageObj.Get();
  auto* player = foundation::PlayerData::GetInstance();
  if (button && player) button->gameObject().SetActive(!BoughtToday(*player));
}

void ShopPopup::OnPopupSetting() {
  auto* player = foundation::PlayerData::GetInstance();
  // At most one automatic offer per day code; OfferOfTheDay stores the code when it really opens
  // the offer.
  if (player && !foundation::TimeChecker::DontShowUpLimitedForWeek() &&
      player->Limited_Shown_Day_Shop() != foundation::TimeChecker::TodayCode())
    StartCoroutine(OfferOfTheDay());
  if (ShopButtonSetting* limited = limitedPackageObj.Get()) {
    if (player && !BoughtToday(*player)) {
      // The action may run after this shop is gone, so it holds a handle and checks it instead of
      // keeping this.
      engine::Handle<ShopPopup> self(this);
      limited->LimitedPackageInit(packageBtnGraySprite, [self] {
        if (ShopPopup* shop = self.Get()) shop->SetLimitedPackageStatus();
      });
      SetLimitedPackageStatus();
    } else {
      limited->gameObject().SetActive(false);
    }
  }
  OpenHabits();
  for (size_t i = 0; i < packages.size(); ++i)
    if (PackageSetting* row = packages[i].Get()) row->Init(static_cast<int>(i), packageBtnGraySprite);
  // Paired with GoldRemove in OffPopupSetting.
  if (scenes::UserGold* gold = Gold.Get())
    if (scenes::PopupManager* host = scenes::PopupManager::instance()) host->GoldAdd(gold);
  for (size_t i = 0; i < TotalGoldValue.size(); ++i)
    if (auto* label = TotalGoldValue[i].Get()) label->text = CoinText(static_cast<int>(i));
  // The amount goes in as the term's parameter, so the words around it stay localised.
  for (size_t i = 0; i < BonusGoldValue.size(); ++i)
    if (auto* label = BonusGoldValue[i].Get())
      if (auto* term = label->gameObject().GetComponent<engine::ui::LocalizedText>())
        term->SetTerm("BonusCoins", {BonusText(static_cast<int>(i))});
  for (const auto& h : PurchaserItems)
    if (ShopButtonSetting* b = h.Get()) b->Init(0, packageBtnGraySprite);
  for (const auto& h : itemScripts)
    if (ShopItemScript* s = h.Get()) s->Init();
  // Sets the visibility of both lists and the tints of both tabs, so each opening starts on the
  // packages.
  ChangeShopList(EShopKind::PACKAGE);
  if (GameObject* restore = Restory.Get()) restore->SetActive(false);
}

engine::Routine ShopPopup::OfferOfTheDay() {
  // The shop grows to its size first; the offer then opens on top of it.
  co_await engine::WaitSeconds(kOfferDelay);
  auto* player = foundation::PlayerData::GetInstance();
  scenes::PopupManager* host = Host();
  // Checked again after the wait: a shop closed within the half second shows no offer and does not
  // use up the day.
  if (!player || !host || IsClosing()) co_return;
  // Stored before the offer is created, so the day counts as used even if no popup comes back.
  player->SetLimited_Shown_Day_Shop(foundation::TimeChecker::TodayCode());
  GameObject* offer = host->CallLimitedShop(false);
  auto* popup = offer ? offer->GetComponent<LimitedShopPopup>() : nullptr;
  if (!popup) co_return;
  // The offer opened by the player's own press passes false here.
  popup->TickBox(true);
  engine::Handle<ShopPopup> self(this);
  popup->GetPurchaseAction([self] {
    if (ShopPopup* shop = self.Get()) shop->SetLimitedPackageStatus();
  });
}

// Checked on each update, so the bought mark appears while the shop is still open, whenever the ad
// removal is granted.
void ShopPopup::Update() {
  auto* player = foundation::PlayerData::GetInstance();
  if (!player || !player->IsAdsFree()) return;
  if (GameObject* g = adsFreeNormalButton.Get()) g->SetActive(false);
  if (GameObject* g = adsFreeGrayButton.Get()) g->SetActive(true);
}

void ShopPopup::OffPopupSetting() {
  // A second press on close or the back key during closing must not play the sound or remove the
  // counter again.
  if (IsClosing()) return;
  if (auto* sound = foundation::SoundManager::GetInstance()) sound->Play(sound->PopupShop, 0.5f);
  if (scenes::UserGold* gold = Gold.Get())
    if (scenes::PopupManager* host = scenes::PopupManager::instance()) host->GoldRemove(gold);
  CloseHabits();
}

}  // namespace popups
