/*
 * Runs the limited offer from opening to removal. OnPopupSetting fills the row, PurchaseItem
 * starts the purchase, and its grant records the day, runs the opener's purchase action and
 * schedules the close. Exit does the closing work and is called from OnDestroy, so it runs
 * whichever way the popup goes. The opener's two actions are held here and moved out before they
 * run, so neither can run twice.
 */
#include "popups/LimitedShopPopup.h"

#include "engine/core/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "foundation/PlayerData.h"
#include "foundation/TimeChecker.h"
#include "popups/LimitedPackageSetting.h"
#include "scenes/OpeningPopupManager.h"
#include "scenes/PopupCalls.h"
#include "scenes/PopupManager.h"
#include "scenes/PopupPanel.h"
#include "services/FirebaseManager.h"
#include "services/Purchaser.h"

namespace popups {

using engine::GameObject;
using scenes::PopupPanel;
namespace ui = engine::ui;

// Handles only the tick box call and passes the others to the base. A missing or non-integer
// argument counts as 0 and hides the box.
bool LimitedShopPopup::Receive(std::string_view call, const std::vector<engine::MessageArg>& args) {
  if (call != scenes::PopupCalls::kTickBox) return PopupSetting::Receive(call, args);
  const int* on = args.empty() ? nullptr : std::get_if<int>(&args[0]);
  TickBox(on && *on != 0);
  return true;
}

void LimitedShopPopup::OnPopupSetting() {
  gameObject().transform().SetAsLastSibling();
  // Cleared at each opening, as a set flag would block PurchaseItem.
  isBought = false;
  if (LimitedPackageSetting* row = limitedPackage.Get()) row->Init(kPackage, nullptr);
  OpenHabits();
}

void LimitedShopPopup::TickBox(bool isOpening) {
  if (GameObject* box = obj_TickBox.Get()) box->SetActive(isOpening);
}

void LimitedShopPopup::DontShowUpForWeek() {
  GameObject* tick = obj_Tick.Get();
  if (!tick) return;
  tick->SetActive(!tick->activeSelf());
  // Kept apart from the mark's own state because Exit needs it during removal.
  ticked_ = tick->activeSelf();
  // The flag is saved at each press, while the date the week counts from is written only in Exit.
  if (auto* player = foundation::PlayerData::GetInstance()) player->SetDontShowUpForWeek_Limited(ticked_);
}

void LimitedShopPopup::PurchaseItem() {
  auto* store = services::Purchaser::GetInstance();
  // One purchase at a time: isBought covers the two seconds between the grant and the close,
  // Waiting() a purchase still under way.
  if (isBought || IsClosing() || !store || purchase_.Waiting()) return;
  const auto product = store->GetPackageItems(kPackage);
  // Without a product nothing is bought; the host shows a text log instead and the offer stays
  // open.
  if (!product) {
    if (scenes::PopupManager* host = Host()) host->CallTextLog(5);
    return;
  }
  services::FirebaseManager::GetInstance()->FirebaseLogEvent("limitedpackage_purchase");
  // The grant may come after the popup is gone, so the callback holds a handle, which then gives
  // null, rather than this.
  engine::Handle<LimitedShopPopup> self(this);
  // Runs only on this purchase's grant; a refused or cancelled purchase drops it.
  purchase_.Buy(product->PurchaserID, [self] {
    LimitedShopPopup* popup = self.Get();
    // Recorded before the popup is checked, so a grant that arrives late still marks the day as
    // bought and shown.
    if (auto* player = foundation::PlayerData::GetInstance()) {
      const int today = foundation::TimeChecker::TodayCode();
      player->SetLimited_Bought_Day(today);
      player->SetLimited_Shown_Day_Shop(today);
    }
    if (!popup) return;
    popup->isBought = true;
    if (auto act = std::move(popup->purchase_Act)) {
      // A moved-from function has no guaranteed state, so it is emptied explicitly; a further call
      // finds nothing to run.
      popup->purchase_Act = nullptr;
      act();
    }
    popup->StartCoroutine(popup->CloseSoon());
  });
}

// The player may close the offer during the wait; OffPopupSetting then returns at once, as the
// popup is already closing.
engine::Routine LimitedShopPopup::CloseSoon() {
  co_await engine::WaitSeconds(kCloseAfterPurchase);
  OffPopupSetting();
}

void LimitedShopPopup::OffPopupSetting() {
  if (IsClosing()) return;
  CloseHabits();
}

// May be called directly before OnDestroy calls it again; exited_ makes the second call do
// nothing.
void LimitedShopPopup::Exit() {
  if (exited_) return;
  exited_ = true;
  // Set before anything else and on every path, even without an exit action, since the opening
  // chain waits on it.
  scenes::OpeningPopupManager::isReadyForNextPopup = true;
  // The tick mark may already be gone with the popup's children; its state is kept.
  if (ticked_)
    if (auto* player = foundation::PlayerData::GetInstance())
      player->SetDontShowUpForWeek_Date(foundation::TimeChecker::DateText(engine::Clock::Now()));
  // Taken out first and run last, after the chain flag and the date are set, so the action already
  // finds both in place.
  auto act = std::move(exit_Act);
  exit_Act = nullptr;
  // Only a closed offer leads on: one removed unclosed with its scene runs nothing in the next.
  if (act && IsClosing()) act();
}

void LimitedShopPopup::OnDestroy() {
  // Its closing clip removes it; whatever removes it, the chain must not wait for it.
  Exit();
  PopupSetting::OnDestroy();
}

// Builds the tree and hands its parts to the popup and the row as handles; the texts left empty
// here are filled when the offer opens.
engine::PrefabRef LimitedShopPopup::Template() {
  return engine::MakePrefab(kField, [](GameObject& g) {
    PopupPanel::Root(g);
    auto* popup = g.AddComponent<LimitedShopPopup>();
    GameObject& panel = PopupPanel::Panel(g, {920, 1180});
    PopupPanel::Term(panel, "Title", "LimitedOffer", {0, 474}, {760, 110}, 72);
    PopupPanel::Term(panel, "Info", "LimitedOfferInfo", {0, 390}, {780, 90}, 40);
    GameObject* card = GameObject::Create("LimitedPackage", &panel);
    ui::EnsureRect(*card).Place({0.5f, 0.5f}, {820, 560}, {0, 60});
    auto* cardImage = card->AddComponent<ui::UIImage>();
    cardImage->sprite = "ui.button.round";
    cardImage->type = ui::ImageType::Sliced;
    cardImage->raycastTarget = false;
    auto* row = card->AddComponent<LimitedPackageSetting>();
    PopupPanel::Picture(*card, "CoinIcon", "ui.coin", {-230, 160}, {150, 150});
    row->TotalGoldText = &PopupPanel::Label(*card, "TotalGold", "", {90, 160}, {440, 130}, 88);
    const char* const values[3] = {"Value0", "Value1", "Value2"};
    const char* const slots[3] = {"Picture0", "Picture1", "Picture2"};
    // Pictures to start with; LimitedPackageSetting::Init replaces them with those of the
    // package's lines.
    const char* const pictures[3] = {"ui.coin", "ui.booster.HAMMER", "ui.booster.CROSS"};
    for (int i = 0; i < 3; ++i) {
      // Three columns centred on the card: -260, 0 and 260. Each pass adds one picture and one
      // value, so equal indexes belong together.
      const float x = -260.f + 260.f * i;
      row->PackageItemImages.emplace_back(&PopupPanel::Picture(*card, slots[i], pictures[i], {x, -20}, {110, 110}));
      row->PackageItemValues.emplace_back(&PopupPanel::Label(*card, values[i], "", {x, -120}, {250, 70}, 44));
    }
    ui::UIText& old = PopupPanel::Label(*card, "OldPrice", "", {0, -215}, {300, 60}, 40);
    old.color = engine::Color{0.85f, 0.85f, 0.85f, 1};
    // A bar 6 high at the same centre as the old price, created after it so that it is drawn
    // across the text.
    PopupPanel::Picture(*card, "Strike", "ui.button.pressed", {0, -215}, {220, 6});
    row->oldPrice = &old;
    popup->limitedPackage = row;

    ui::Button& buy = PopupPanel::Button(panel, "BuyButton", "", {0, -340}, {520, 140});
    // The buy button stands on the panel, outside the card, yet its image and price label are
    // given to the row.
    row->btn_Image = buy.gameObject().GetComponent<ui::UIImage>();
    row->text_PriceInto = &PopupPanel::Label(buy.gameObject(), "Price", "", {0, 0}, {440, 100}, 60);
    buy.onClick.AddListener([popup] {
      popup->OnButtonClick();
      popup->PurchaseItem();
    });
    GameObject* tickBox = GameObject::Create("TickBox", &panel);
    ui::EnsureRect(*tickBox).Place({0.5f, 0.5f}, {640, 100}, {0, -480});
    ui::Button& tickButton = PopupPanel::Button(*tickBox, "TickBoxButton", "", {-260, 0}, {90, 90});
    popup->obj_Tick = &PopupPanel::Picture(tickButton.gameObject(), "Tick", "ui.check", {0, 0}, {80, 80}).gameObject();
    // Hidden to agree with ticked_, which starts false; DontShowUpForWeek flips the mark's
    // visibility, so a visible one would make the first press an untick.
    popup->obj_Tick.Get()->SetActive(false);
    PopupPanel::Term(*tickBox, "Label", "DontShowWeek", {50, 0}, {520, 80}, 38);
    tickButton.onClick.AddListener([popup] {
      popup->OnButtonClick();
      popup->DontShowUpForWeek();
    });
    popup->obj_TickBox = tickBox;
    PopupPanel::CloseButton(panel).onClick.AddListener([popup] {
      popup->OnButtonClick();
      popup->OffPopupSetting();
    });
  });
}

}  // namespace popups
