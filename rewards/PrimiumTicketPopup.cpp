/*
 * Runs the ticket popup: it lists the level rows, claims rewards one at a time or all together,
 * and sells the pass. Claims go to the shared ticket model first, and the rows, header and reward
 * picture are then drawn from it. pop_state is the gate: while an animation holds it at ANIM,
 * claiming, buying and the polling redraw are all refused, and the routine that set it must return
 * it to IDLE. closed_ likewise stops late presses and a late purchase callback from touching a
 * closing popup.
 */
#include "rewards/PrimiumTicketPopup.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Localize.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "foundation/SoundManager.h"
#include "popups/CoinPurse.h"
#include "rewards/PrimiumTicket.h"
#include "rewards/PrimiumTicketEntity.h"
#include "rewards/PrimiumTicketSystem.h"
#include "rewards/RewardViews.h"
#include "scenes/PopupManager.h"
#include "scenes/PopupPanel.h"
#include "scenes/UserGold.h"
#include "services/FirebaseManager.h"
#include "services/Purchaser.h"

namespace rewards {

using engine::GameObject;
using scenes::PopupPanel;

namespace {

// The price label and the purchase both look up this package, so the price shown is that of the
// item bought.
constexpr int kSeasonPackage = 9;

// Takes a pointer to the clip member, so callers can name a clip without first checking that the
// sound manager exists.
void Sound(foundation::SoundManager::AudioClip foundation::SoundManager::*clip) {
  if (auto* sound = foundation::SoundManager::GetInstance()) sound->Play(sound->*clip, 0.5f);
}

void Event(const std::string& name) {
  if (auto* f = services::FirebaseManager::GetInstance()) f->FirebaseLogEvent(name);
}

}  // namespace

// The rows are built here rather than in Template, because their buttons call back into this
// opened popup. Rows have to exist before DrawRows, and the content needs its full height before
// the scroll position is set, as that position is a fraction of the height.
void PrimiumTicketPopup::OnPopupSetting() {
  OpenHabits();
  Sound(&foundation::SoundManager::GetCoin);
  if (scenes::PopupManager* host = Host())
    if (auto* g = gold.Get()) host->GoldAdd(g);
  DrawHeader();
  PrimiumTicketSystem* model = PrimiumTicketSystem::GetInstance();
  if (GameObject* parent = trSlotParent.Get(); parent && model) {
    for (int n = 0; n < PrimiumTicketSystem::MAXLEVEL; ++n) {
      // The row callbacks hold a handle, so a press that comes after the popup is gone is dropped.
      engine::Handle<PrimiumTicketPopup> self(this);
      PrimiumTicketEntity& e = PrimiumTicketEntity::Build(*parent, n, [self](bool premium) {
        if (PrimiumTicketPopup* p = self.Get()) {
          p->OnButtonClick();
          p->GetItem(premium);
        }
      });
      ticketEntityList.emplace_back(&e);
    }
    if (auto* rt = parent->GetComponent<engine::ui::RectTransform>())
      rt->sizeDelta = {rt->sizeDelta.x, PrimiumTicketEntity::kHeight * PrimiumTicketSystem::MAXLEVEL};
  }
  DrawRows();
  SetAllGetItemEnable(IsCanGetItemButtonDown());
  if (auto* scroll = contentPos.Get()) scroll->SetVerticalNormalizedPosition(ScrollPosition());
  const auto* store = services::Purchaser::GetInstance();
  // With no store or no package info the price label simply stays empty; BuyTicket checks again by
  // itself.
  if (const auto info = store ? store->GetPackageItems(kSeasonPackage) : std::nullopt)
    if (auto* t = ticketPrice.Get()) t->text = info->PurchaserPrice;
  // A level gained earlier is celebrated on opening, after a short delay.
  if (model && model->IsLevelup) StartCoroutine(LevelUpLater());
}

void PrimiumTicketPopup::OffPopupSetting() {
  // Set before the rest, so a repeated close cannot remove the purse or play the sound twice.
  if (closed_) return;
  closed_ = true;
  if (scenes::PopupManager* host = Host())
    if (auto* g = gold.Get()) host->GoldRemove(g);
  Sound(&foundation::SoundManager::PopupShop);
  // The map button keeps its own copy of the numbers and does not update by itself, so it is
  // redrawn here after the claims made in the popup.
  if (auto* button = engine::Runtime::Get().FindObjectOfType<PrimiumTicket>()) button->Settext();
  CloseHabits();
}

// Polls for level or star changes made elsewhere while the popup is open. A change during an
// animation is not lost: shownLevel_ and shownStar_ move only in DrawHeader, so the difference is
// still there once the state is IDLE.
void PrimiumTicketPopup::Update() {
  PrimiumTicketSystem* model = PrimiumTicketSystem::GetInstance();
  if (!model || closed_ || pop_state != PRIMIUNTICKETPOP_STATE::IDLE) return;
  if (model->LEVEL() == shownLevel_ && model->PRIMIUMTICKETSTAR() == shownStar_) return;
  DrawHeader();
  DrawRows();
  SetAllGetItemEnable(IsCanGetItemButtonDown());
}

void PrimiumTicketPopup::DrawHeader() {
  PrimiumTicketSystem* model = PrimiumTicketSystem::GetInstance();
  if (!model) return;
  // Remembers what is on screen for Update to compare with; without this Update would redraw every
  // frame.
  shownLevel_ = model->LEVEL();
  shownStar_ = model->PRIMIUMTICKETSTAR();
  if (auto* t = remainDaytxt.Get()) t->text = engine::ui::Localize::Format("After_Renewed_2", model->RemainDay);
  const int need = model->StarsNeeded(), star = model->PRIMIUMTICKETSTAR();
  // The label stops at MAXLEVEL even when the model's level is higher, as on the map button.
  if (auto* t = Leveltxt.Get()) t->text = std::to_string(std::min(model->LEVEL(), PrimiumTicketSystem::MAXLEVEL));
  if (auto* t = starCounttxt.Get()) t->text = std::to_string(star) + " / " + std::to_string(need);
  if (auto* g = GuageIMG.Get()) g->SetFillAmount(static_cast<float>(star) / static_cast<float>(need));
  const bool bought = model->ISBUYPRIMIUMTICKET();
  if (GameObject* b = Buy_btn.Get())
    if (auto* button = b->GetComponent<engine::ui::Button>()) button->SetInteractable(!bought);
  RewardViews::Show(buy_btn_OnOff0, !bought);
  RewardViews::Show(buy_btn_OnOff1, bought);
}

void PrimiumTicketPopup::DrawRows() {
  PrimiumTicketSystem* model = PrimiumTicketSystem::GetInstance();
  if (!model) return;
  for (auto& h : ticketEntityList)
    if (PrimiumTicketEntity* e = h.Get()) e->SetTicketEntity(*model);
}

// Gives the scroll position from 1 at the top to 0 at the bottom, so that the next reward to claim
// is near view.
float PrimiumTicketPopup::ScrollPosition() const {
  PrimiumTicketSystem* model = PrimiumTicketSystem::GetInstance();
  if (!model || model->RECEIVELEVEL_FREE() == 0) return 1;
  // With the pass, the track that lags behind decides: 12 free and 4 premium claims scroll for 4.
  // Without it, the premium count is ignored.
  const int m = model->ISBUYPRIMIUMTICKET() ? std::min(model->RECEIVELEVEL_FREE(), model->RECEIVELEVEL_PRIMIUM())
                                            : model->RECEIVELEVEL_FREE();
  // The clamp holds the list at its bottom once the count passes Scrollveiwstandard.
  return std::clamp(1.f - static_cast<float>(m) / Scrollveiwstandard, 0.f, 1.f);
}

bool PrimiumTicketPopup::IsCanGetItemButtonDown() const {
  PrimiumTicketSystem* model = PrimiumTicketSystem::GetInstance();
  return model && model->SomethingToClaim();
}

void PrimiumTicketPopup::SetAllGetItemEnable(bool on) {
  RewardViews::Show(allClaimBtn_obj, on);
  RewardViews::Show(allClaimBtnDisable_obj, !on);
}

void PrimiumTicketPopup::GetItem(bool premium) {
  PrimiumTicketSystem* model = PrimiumTicketSystem::GetInstance();
  if (!model || pop_state != PRIMIUNTICKETPOP_STATE::IDLE || closed_) return;
  // The model picks the row and may refuse; an empty result leaves the screen as it is.
  const std::optional<int> row = model->Claim(premium);
  if (!row) return;
  if (!premium) {
    char name[40];
    // Read after Claim, so the number is the model's count at that point, padded to two digits,
    // such as 07. The text is at most 28 characters for any int, so the buffer holds it.
    std::snprintf(name, sizeof name, "Season_free_item_%02d", model->RECEIVELEVEL_FREE());
    Event(name);
  }
  DrawRows();
  // Premium rewards sit MAXLEVEL places after the free ones in the table, so row 3 of that track
  // is key MAXLEVEL + 3.
  ShowReward(premium ? PrimiumTicketSystem::MAXLEVEL + *row : *row, true);
}

// Claims everything in the model before showing anything. The button is turned off at once, and
// ShowReward or the routine it starts decides whether it comes back.
void PrimiumTicketPopup::AllGetItem() {
  PrimiumTicketSystem* model = PrimiumTicketSystem::GetInstance();
  if (!model || pop_state != PRIMIUNTICKETPOP_STATE::IDLE || closed_) return;
  const std::vector<PrimiumTicketSystem::Claimed> claims = model->ClaimAll();
  DrawRows();
  SetAllGetItemEnable(false);
  for (const auto& c : claims) ShowReward(c.premium ? PrimiumTicketSystem::MAXLEVEL + c.row : c.row, c.animated);
}

// Presents a reward the caller has already claimed. An unknown key shows nothing.
void PrimiumTicketPopup::ShowReward(int key, bool animated) {
  PrimiumTicketSystem* model = PrimiumTicketSystem::GetInstance();
  scenes::PopupManager* host = Host();
  const ItemValue* reward = model ? model->ItemValue.Row(key) : nullptr;
  if (!reward) return;
  bool picture = false;
  for (const TicketRewardTable::Grant& g : TicketRewardTable::Grants(*reward)) {
    // "None" marks coins: an animated claim goes through the coin effect, a silent one only
    // refreshes the coin display.
    if (g.name == "None") {
      if (host && animated) host->GetCoin(g.amount);
      else if (host) host->GoldRefresh();
    } else if (animated && !picture) {
      picture = true;
      if (auto* img = IMG.Get()) img->sprite = RewardViews::GrantSprite(g.name);
      if (auto* t = rewardAmount.Get()) t->text = "x" + std::to_string(g.amount);
    }
  }
  if (host) host->GoldRefresh();
  // With a picture, RewardRoutine re-evaluates the claim-all button when it ends; without one, no
  // routine runs, so it is done here.
  if (picture) StartCoroutine(RewardRoutine());
  else SetAllGetItemEnable(IsCanGetItemButtonDown());
}

engine::Routine PrimiumTicketPopup::RewardRoutine() {
  pop_state = PRIMIUNTICKETPOP_STATE::ANIM;
  SetAllGetItemEnable(false);
  Sound(&foundation::SoundManager::SeasonPass_GetItem);
  RewardViews::Show(rewardShow, true);
  for (float t = 0; t < kRewardSeconds; t += engine::Time::deltaTime()) {
    if (GameObject* g = rewardShow.Get()) {
      // Grows from 0.5 at the start through 0.8 at 0.1 seconds to 1.1 at 0.2, then holds that
      // size.
      const float s = t < 0.2f ? 0.5f + t * 3.f : 1.1f;
      g->transform().localScale = {s, s, 1};
    }
    co_await engine::NextFrame();
  }
  RewardViews::Show(rewardShow, false);
  SetAllGetItemEnable(IsCanGetItemButtonDown());
  // Released last, after the button has been redrawn, so a new claim can start only when the
  // picture is gone.
  pop_state = PRIMIUNTICKETPOP_STATE::IDLE;
}

engine::Routine PrimiumTicketPopup::LevelUpLater() {
  co_await engine::WaitSeconds(0.3f);
  // Cleared so that the next opening does not play the same level-up again.
  if (PrimiumTicketSystem* model = PrimiumTicketSystem::GetInstance()) model->IsLevelup = false;
  Unlock(false);
}

void PrimiumTicketPopup::Unlock(bool bought) { StartCoroutine(UnlockRoutine(bought)); }

// Shared by a level-up and a purchase. The rows are redrawn only after the flash, so the new state
// appears as the effect ends.
engine::Routine PrimiumTicketPopup::UnlockRoutine(bool bought) {
  pop_state = PRIMIUNTICKETPOP_STATE::ANIM;
  SetAllGetItemEnable(false);
  Sound(&foundation::SoundManager::SeasonPass_UnlockOpen);
  RewardViews::Show(unlockFlash, true);
  co_await engine::WaitSeconds(kUnlockSeconds);
  RewardViews::Show(unlockFlash, false);
  // A purchase opens the premium track, so the list returns to the top, where that track's first
  // rewards are.
  if (bought)
    if (auto* scroll = contentPos.Get()) scroll->SetVerticalNormalizedPosition(1);
  DrawHeader();
  DrawRows();
  SetAllGetItemEnable(IsCanGetItemButtonDown());
  pop_state = PRIMIUNTICKETPOP_STATE::IDLE;
}

void PrimiumTicketPopup::BuyTicket() {
  if (pop_state != PRIMIUNTICKETPOP_STATE::IDLE || closed_) return;
  PrimiumTicketSystem* model = PrimiumTicketSystem::GetInstance();
  // Refuses when the pass is already owned or an earlier purchase is still waiting, so one
  // purchase cannot be started twice.
  if ((model && model->ISBUYPRIMIUMTICKET()) || purchase_.Waiting()) return;
  services::Purchaser* store = services::Purchaser::GetInstance();
  const auto info = store ? store->GetPackageItems(kSeasonPackage) : std::nullopt;
  // Without package info there is no product id to buy, so the player gets a message instead.
  if (!info) {
    if (scenes::PopupManager* host = Host()) host->CallTextLog(5);
    return;
  }
  engine::Handle<PrimiumTicketPopup> self(this);
  purchase_.Buy(info->PurchaserID, [self] {
    PrimiumTicketPopup* p = self.Get();
    // Logged before the popup is checked, so the purchase is counted even if the popup was closed
    // while the store was working.
    Event("SeasonPackage_purchase");
    if (!p || p->closed_) return;
    // Turns the buy button to its owned look at once; the rows follow when the unlock flash ends.
    p->DrawHeader();
    p->Unlock(true);
  });
}

void PrimiumTicketPopup::OpenShop() {
  if (scenes::PopupManager* host = Host()) host->OnClickShopCoinButton(false);
}

engine::PrefabRef PrimiumTicketPopup::Template() {
  return engine::MakePrefab("Pop_PrimiumTicket", [](GameObject& g) {
    PopupPanel::Root(g);
    auto* popup = g.AddComponent<PrimiumTicketPopup>();
    GameObject& panel = PopupPanel::Panel(g, {1000, 1640}, {0, -40});
    // Ties a button to a member function and plays the click sound before it, so the handlers
    // bound this way need not do so.
    auto bind = [popup](engine::ui::Button& b, void (PrimiumTicketPopup::*press)()) {
      b.onClick.AddListener([popup, press] {
        popup->OnButtonClick();
        (popup->*press)();
      });
    };
    PopupPanel::Picture(panel, "TicketIcon", "ui.ticket", {-380, 720}, {130, 130});
    // Between the ticket and the coins below its right end: long languages' titles ran over them.
    PopupPanel::Term(panel, "Title", "PrimiumTicket", {-82, 714}, {450, 100}, 64);
    // The days left and the player's coins share the row under the title: at the top of the
    // screen the coins lay over the map bar's own and, in long languages, over the title.
    popup->remainDaytxt = &PopupPanel::Label(panel, "RemainDay", "", {-170, 650}, {560, 56}, 36);
    popup->gold = &popups::CoinPurse::BuildAt(panel, {300, 650}, {300, 76});

    PopupPanel::Picture(panel, "LevelStar", "ui.star.on", {-400, 550}, {110, 110});
    popup->Leveltxt = &PopupPanel::Label(panel, "Level", "1", {-400, 546}, {100, 60}, 44);
    popup->GuageIMG = &RewardViews::Gauge(panel, "Gauge", {-120, 550}, {420, 56});
    popup->starCounttxt = &PopupPanel::Label(panel, "StarCount", "", {-120, 550}, {420, 56}, 34);

    engine::ui::Button& buy = PopupPanel::Button(panel, "BuyTicketButton", "", {300, 550}, {300, 110});
    bind(buy, &PrimiumTicketPopup::BuyTicket);
    popup->Buy_btn = &buy.gameObject();
    // The button's own label is empty. Two overlapping children take its place, the offer with its
    // price and the active-pass text, and DrawHeader shows one or the other.
    GameObject* offer = GameObject::Create("BuyOffer", &buy.gameObject());
    engine::ui::EnsureRect(*offer).Stretch();
    PopupPanel::Term(*offer, "BuyText", "BuyPass", {0, 20}, {260, 50}, 32);
    popup->ticketPrice = &PopupPanel::Label(*offer, "Price", "", {0, -26}, {260, 44}, 30);
    popup->buy_btn_OnOff0 = offer;
    GameObject* active = GameObject::Create("PassActive", &buy.gameObject());
    engine::ui::EnsureRect(*active).Stretch();
    PopupPanel::Term(*active, "ActiveText", "PassActive", {0, 0}, {260, 80}, 34);
    active->SetActive(false);
    popup->buy_btn_OnOff1 = active;

    PopupPanel::Term(panel, "FreeTitle", "TrackFree", {-270, 460}, {330, 60}, 38);
    PopupPanel::Term(panel, "PrimiumTitle", "TrackPremium", {270, 460}, {330, 60}, 38);

    GameObject* view = GameObject::Create("TicketScroll", &panel);
    // At 1020 high, the view fits six rows of 170.
    engine::ui::EnsureRect(*view).Place({0.5f, 0.5f}, {940, 1020}, {0, -80});
    auto* viewImage = view->AddComponent<engine::ui::UIImage>();
    viewImage->color = engine::Color{0, 0, 0, 0.12f};
    view->AddComponent<engine::ui::RectMask>();
    auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = engine::ui::MovementType::Clamped;
    GameObject* content = GameObject::Create("TicketContent", view);
    engine::ui::RectTransform& cr = engine::ui::EnsureRect(*content);
    // Anchored and pivoted at the top, so the content grows downward and matches the rows'
    // negative offsets.
    cr.SetAnchors({0.5f, 1}, {0.5f, 1});
    cr.pivot = {0.5f, 1};
    cr.sizeDelta = {900, PrimiumTicketEntity::kHeight * PrimiumTicketSystem::MAXLEVEL};
    scroll->content = &cr;
    popup->contentPos = scroll;
    popup->trSlotParent = content;

    engine::ui::Button& all = PopupPanel::Button(panel, "AllClaimButton", "ClaimAll", {-220, -700}, {380, 130});
    bind(all, &PrimiumTicketPopup::AllGetItem);
    popup->allClaimBtn_obj = &all.gameObject();
    // A plain picture with no button, so a tap on it claims nothing.
    engine::ui::UIImage& greyed = PopupPanel::Picture(panel, "AllClaimDisabled", "ui.button.normal", {-220, -700}, {380, 130});
    greyed.color = engine::Color{0.55f, 0.55f, 0.55f, 1};
    PopupPanel::Term(greyed.gameObject(), "Text", "ClaimAll", {0, 0}, {340, 100}, 52).color = engine::Color{0.85f, 0.85f, 0.85f, 1};
    greyed.gameObject().SetActive(false);
    popup->allClaimBtnDisable_obj = &greyed.gameObject();
    engine::ui::Button& shop = PopupPanel::Button(panel, "ShopButton", "Shop", {220, -700}, {380, 130});
    bind(shop, &PrimiumTicketPopup::OpenShop);

    // The reward just claimed, popping up over the list.
    GameObject* show = GameObject::Create("GetItemAnim", &panel);
    engine::ui::EnsureRect(*show).Place({0.5f, 0.5f}, {360, 360}, {0, -40});
    auto* showBack = show->AddComponent<engine::ui::UIImage>();
    showBack->sprite = "ui.particle.ring";
    popup->IMG = &PopupPanel::Picture(*show, "RewardImage", "ui.coin", {0, 20}, {200, 200});
    popup->rewardAmount = &PopupPanel::Label(*show, "RewardAmount", "", {0, -120}, {300, 80}, 56);
    show->SetActive(false);
    popup->rewardShow = show;
    GameObject& flash = PopupPanel::Picture(panel, "UnlockAnim", "ui.particle.spark", {0, -80}, {940, 1020}).gameObject();
    // The flash covers the whole list, so it must not take the taps and drags meant for the rows.
    flash.GetComponent<engine::ui::UIImage>()->raycastTarget = false;
    flash.SetActive(false);
    popup->unlockFlash = &flash;

    PopupPanel::CloseButton(panel).onClick.AddListener([popup] {
      popup->OnButtonClick();
      popup->OffPopupSetting();
    });
  });
}

}  // namespace rewards
