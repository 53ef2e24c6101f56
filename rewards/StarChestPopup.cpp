/*
 * Takes the player through one or more star chests, with step_ deciding which press counts:
 * Closed, Opening, Shown, Flying, then Offer or Done. ItemSetting draws and grants the chest at
 * the start, so everything after it is display and closing early loses nothing. AnimationStart
 * reveals the rewards, ObjectsMove sends them to their counters, and each landing calls
 * EndMoveAnimation. The last landing offers an ad chest, offers another paid chest or closes the
 * popup.
 */
#include "rewards/StarChestPopup.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "foundation/PlayerData.h"
#include "foundation/SoundManager.h"
#include "popups/CoinPurse.h"
#include "rewards/RewardFlight.h"
#include "rewards/RewardViews.h"
#include "scenes/PopupManager.h"
#include "scenes/PopupPanel.h"
#include "scenes/UserGold.h"
#include "services/ADManager.h"
#include "services/FirebaseManager.h"

namespace rewards {

using engine::GameObject;
using scenes::PopupPanel;

namespace {

// Takes a pointer to the clip's member, so callers can name a clip without first checking that a
// sound manager exists.
void Sound(foundation::SoundManager::AudioClip foundation::SoundManager::*clip) {
  if (auto* sound = foundation::SoundManager::GetInstance()) sound->Play(sound->*clip, 0.5f);
}

// Reads the stored count, which already includes the chest just drawn.
int BoosterCount(board::EUseItem kind) {
  auto* p = foundation::PlayerData::GetInstance();
  if (!p) return 0;
  switch (kind) {
    case board::EUseItem::HAMMER: return p->ItemHammer();
    case board::EUseItem::CROSS: return p->ItemCross();
    case board::EUseItem::BOMB: return p->ItemBomb();
    case board::EUseItem::COLOR: return p->ItemColor();
    case board::EUseItem::NONE: break;
  }
  return 0;
}

}  // namespace

// Sets all five at once, so nothing stays visible from the step before. It goes with a change of
// step_, and the back key depends on it too, since it works only while the close button is shown.
void StarChestPopup::ShowOnly(bool open, bool close, bool claim, bool adOffer, bool oneMore) {
  RewardViews::Show(openButton, open);
  RewardViews::Show(closeButton, close);
  RewardViews::Show(claimButton, claim);
  RewardViews::Show(adOfferButton, adOffer);
  RewardViews::Show(oneMoreButton, oneMore);
}

void StarChestPopup::OnPopupSetting() {
  OpenHabits();
  // The popup's own gold counter is registered with the host here and removed again in
  // OffPopupSetting.
  if (scenes::PopupManager* host = Host())
    if (auto* g = userGold.Get()) host->GoldAdd(g);
  if (!ItemSetting()) {
    engine::Log::Warning("StarChestPopup: opened without 20 stars to pay for a chest; it closes");
    OffPopupSetting();
  }
}

// Pays for and grants a chest, then puts the views back to a closed chest. It serves the first
// chest, the ad chest and one more paid chest alike. When it returns false, nothing has been drawn
// and the views are unchanged.
bool StarChestPopup::ItemSetting() {
  auto* p = foundation::PlayerData::GetInstance();
  if (!p) return false;
  // Must be read before Open, which adds the chest's coins to the stored gold.
  const int before = p->Gold();
  // isAdReward decides whether the chest costs stars, so it has to be right before this call.
  const std::optional<StarChest::Chest> c = StarChest::Open(*p, isAdReward);
  if (!c) return false;
  chest_ = *c;
  goldValue = c->coins;
  // The chest is paid as it is drawn, but until it is opened the counter shows what the player
  // had: the coins come in as they land. A count-up still running from the last chest stops.
  if (auto* g = userGold.Get()) {
    g->StopCounting();
    g->SetRewardGold(before);
  }
  // One for each flight in MoveRoutine; EndMoveAnimation counts them down to find the last
  // landing.
  moveAnimations = 3;
  if (auto* t = rewardTexts[0].Get()) t->text = "+" + std::to_string(goldValue);
  const board::EUseItem kinds[2] = {c->first, c->second};
  // Slot 0 of the reward views is the coins, so the boosters use i + 1. Their counters have no
  // coin slot and use i. A player who had 2 of a booster has 3 stored by now, and the counter
  // shows 3 - 1 = 2 until the landing.
  for (size_t i = 0; i < 2; ++i) {
    if (auto* img = rewardImages[i + 1].Get()) img->sprite = RewardViews::BoosterSprite(static_cast<int>(kinds[i]));
    if (auto* t = rewardTexts[i + 1].Get()) t->text = "x1";
    // The count before this chest; the landing shows the new one.
    if (auto* t = showItemValue[i].Get()) t->text = std::to_string(BoosterCount(kinds[i]) - 1);
    if (GameObject* target = boosterTargets[i].Get())
      if (auto* img = target->GetComponent<engine::ui::UIImage>()) img->sprite = RewardViews::BoosterSprite(static_cast<int>(kinds[i]));
  }
  // Hidden until OpenRoutine reveals them one by one.
  for (size_t i = 0; i < 3; ++i) {
    if (auto* img = rewardImages[i].Get()) img->gameObject().SetActive(false);
    if (auto* t = rewardTexts[i].Get()) t->gameObject().SetActive(false);
    RewardViews::Show(showParticles[i], false);
  }
  if (auto* img = chestImage.Get()) {
    img->sprite = "ui.chest.closed";
    img->transform().localScale = {1, 1, 1};
  }
  // AnimationStart accepts a press in this step only, so a later chest can be opened just like the
  // first.
  step_ = Step::Closed;
  ShowOnly(true, false, false, false, false);
  if (auto* f = services::FirebaseManager::GetInstance()) f->FirebaseLogEvent("Star_Chest");
  return true;
}

void StarChestPopup::AnimationStart() {
  // The chest button stays active throughout, so this check is what ignores further taps.
  if (step_ != Step::Closed || closed_) return;
  step_ = Step::Opening;
  ShowOnly(false, false, false, false, false);
  StartCoroutine(OpenRoutine());
}

engine::Routine StarChestPopup::OpenRoutine() {
  Sound(&foundation::SoundManager::StarBoxComing);
  // Swells the chest from 1 to 1.25 times its size over 0.4 s; the scale goes back to 1 when the
  // open picture appears.
  for (float t = 0; t < 0.4f; t += engine::Time::deltaTime()) {
    if (auto* img = chestImage.Get()) {
      const float s = 1.f + 0.25f * t / 0.4f;
      img->transform().localScale = {s, s, 1};
    }
    co_await engine::NextFrame();
  }
  if (auto* img = chestImage.Get()) {
    img->sprite = "ui.chest.open";
    img->transform().localScale = {1, 1, 1};
  }
  Sound(&foundation::SoundManager::StarBoxGetItem);
  for (size_t i = 0; i < 3; ++i) {
    co_await engine::WaitSeconds(kRevealSeconds);
    if (auto* img = rewardImages[i].Get()) img->gameObject().SetActive(true);
    if (auto* t = rewardTexts[i].Get()) t->gameObject().SetActive(true);
  }
  co_await engine::WaitSeconds(kRevealSeconds);
  // Claiming is possible from here on, and the close button is shown for the first time since the
  // chest was drawn.
  step_ = Step::Shown;
  ShowOnly(false, true, true, false, false);
}

void StarChestPopup::ObjectsMove() {
  if (step_ != Step::Shown || closed_) return;
  step_ = Step::Flying;
  ShowOnly(false, false, false, false, false);
  StartCoroutine(MoveRoutine());
}

engine::Routine StarChestPopup::MoveRoutine() {
  co_await engine::WaitEndOfFrame();
  // In the same order as rewardImages: coins, first booster, second booster.
  const engine::Handle<GameObject> targets[3] = {goldTarget, boosterTargets[0], boosterTargets[1]};
  for (size_t i = 0; i < 3; ++i) {
    engine::ui::UIImage* img = rewardImages[i].Get();
    GameObject* to = targets[i].Get();
    const auto* from = img ? img->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    const auto* end = to ? to->GetComponent<engine::ui::RectTransform>() : nullptr;
    // A coin may land after the popup is gone, so the callback holds a handle and checks it.
    engine::Handle<StarChestPopup> self(this);
    RewardFlight* f = RewardFlight::Launch(gameObject(), img ? img->sprite : "ui.coin", {120, 120}, from, end, kMoveSeconds,
                                           RewardFlight::Path::Straight, [self] {
                                             if (StarChestPopup* p = self.Get()) p->EndMoveAnimation();
                                           });
    // The still picture gives way to the one in flight.
    if (img) img->gameObject().SetActive(false);
    if (auto* t = rewardTexts[i].Get()) t->gameObject().SetActive(false);
    // A reward that could not be launched counts as landed at once. Otherwise the countdown would
    // never reach its end and the popup would stay in Flying with no button shown.
    if (!f) EndMoveAnimation();
    // Starts are 0.2 s apart and the flights take equal time, so the rewards land in the order
    // they were launched.
    co_await engine::WaitSeconds(0.2f);
  }
}

// Tells the rewards apart by the countdown, not by an argument: 3 is the coins, 2 the first
// booster, 1 the second. The landings must therefore come in launch order.
void StarChestPopup::EndMoveAnimation() {
  const int k = moveAnimations--;
  Sound(&foundation::SoundManager::GetCoin);
  if (k == 3) {
    // The stored gold has held these coins since the draw; the counter is brought up to date now.
    if (scenes::PopupManager* host = Host()) host->GoldRefresh();
    RewardViews::Show(showParticles[0], true);
    return;
  }
  const size_t slot = k == 2 ? 0 : 1;
  if (auto* t = showItemValue[slot].Get()) t->text = std::to_string(BoosterCount(slot == 0 ? chest_.first : chest_.second));
  RewardViews::Show(showParticles[slot + 1], true);
  // The next step is chosen at the last landing, and not if the popup was closed meanwhile.
  if (k != 1 || closed_) return;
  auto* p = foundation::PlayerData::GetInstance();
  // A chest paid with stars is followed by the ad offer, whether or not stars are left for
  // another.
  if (!isAdReward) {
    step_ = Step::Offer;
    ShowOnly(false, true, false, true, false);
  } else if (p && StarChest::Payable(*p)) {
    // Cleared so that the next chest is paid with stars; OneMoreOpen also refuses to run while it
    // is set.
    isAdReward = false;
    step_ = Step::Offer;
    ShowOnly(false, true, false, false, true);
  } else {
    // After an ad chest without enough stars for another, nothing is left to offer and the popup
    // closes itself.
    step_ = Step::Done;
    OffPopupSetting();
  }
}

void StarChestPopup::Open_AdReward() {
  if (step_ != Step::Offer || isAdReward || closed_) return;
  services::ADManager* ads = services::ADManager::GetInstance();
  if (!ads) return;
  engine::Handle<StarChestPopup> self(this);
  // The reward may arrive much later, so the callback finds the popup through its handle and
  // repeats the checks. A second call for the same ad stops at isAdReward.
  ads->ShowReward(services::ERewardedKind::REWARD, [self] {
    StarChestPopup* p = self.Get();
    if (!p || p->closed_ || p->isAdReward || p->step_ != Step::Offer) return;
    // Set before ItemSetting, so that the chest costs no stars and is not counted.
    p->isAdReward = true;
    // Leaves the new chest closed for the player to tap, unlike OneMoreOpen, which opens it
    // straight away.
    p->ItemSetting();
  });
}

void StarChestPopup::OneMoreOpen() {
  if (step_ != Step::Offer || isAdReward || closed_) return;
  // ItemSetting puts the step back to Closed, which AnimationStart requires. If no chest can be
  // paid for, the offer stays as it is.
  if (ItemSetting()) AnimationStart();
}

void StarChestPopup::PressedBackKey() {
  // The back key follows the close button, so it does nothing while the chest is closed, opening
  // or sending its rewards off.
  if (GameObject* c = closeButton.Get(); c && c->activeSelf()) OffPopupSetting();
}

void StarChestPopup::OffPopupSetting() {
  // Reached from the close button, the back key, a failed opening and the last landing, so a
  // repeated call must do nothing.
  if (closed_) return;
  closed_ = true;
  if (scenes::PopupManager* host = Host()) {
    if (auto* g = userGold.Get()) host->GoldRemove(g);
    // Coins still in the air land in the counters at once.
    host->GoldRefresh();
  }
  Sound(&foundation::SoundManager::StarBoxClose);
  CloseHabits();
}

engine::PrefabRef StarChestPopup::Template() {
  return engine::MakePrefab("Popup_StarChestOpen", [](GameObject& g) {
    PopupPanel::Root(g);
    auto* popup = g.AddComponent<StarChestPopup>();
    GameObject& panel = PopupPanel::Panel(g, {900, 1300});
    PopupPanel::Term(panel, "Title", "StarChest", {0, 552}, {640, 100}, 64);
    // Gives a button its press sound followed by one of the popup's methods.
    auto bind = [popup](engine::ui::Button& b, void (StarChestPopup::*press)()) {
      b.onClick.AddListener([popup, press] {
        popup->OnButtonClick();
        (popup->*press)();
      });
    };
    engine::ui::Button& chest = PopupPanel::Button(panel, "ChestButton", "", {0, 200}, {420, 380});
    // The button's own picture is made fully transparent but still takes the taps. The chest is a
    // child picture, so it can swell without changing the area that can be pressed.
    if (auto* back = chest.gameObject().GetComponent<engine::ui::UIImage>()) back->color = engine::Color{1, 1, 1, 0};
    popup->chestImage = &PopupPanel::Picture(chest.gameObject(), "Chest", "ui.chest.closed", {0, 0}, {380, 380});
    bind(chest, &StarChestPopup::AnimationStart);
    // openButton is just the hint text; the taps go to the chest button above it.
    popup->openButton = &PopupPanel::Term(panel, "TapToOpen", "TapToOpen", {0, -20}, {600, 70}, 44).gameObject();

    // The three rewards under the chest, and where each one lands.
    const float xs[3] = {-260, 0, 260};
    // Index 0 is the coins and 1 and 2 are the boosters, the order that ItemSetting and both
    // routines rely on. The coin sprite on the boosters is replaced when a chest is drawn.
    for (size_t i = 0; i < 3; ++i) {
      popup->rewardImages[i] = &PopupPanel::Picture(panel, i == 0 ? "RewardCoin" : i == 1 ? "RewardItem1" : "RewardItem2",
                                                    "ui.coin", {xs[i], -120}, {140, 140});
      popup->rewardTexts[i] = &PopupPanel::Label(panel, i == 0 ? "RewardGold" : i == 1 ? "RewardCount1" : "RewardCount2",
                                                 "", {xs[i], -220}, {240, 60}, 44);
    }
    // The counters where the boosters land. ItemSetting gives each slot the sprite of the booster
    // it drew, in place of the one set here.
    for (size_t i = 0; i < 2; ++i) {
      const float x = i == 0 ? -160.f : 160.f;
      GameObject& slot = PopupPanel::Picture(panel, i == 0 ? "Booster1" : "Booster2", "ui.booster.HAMMER", {x, -330}, {100, 100}).gameObject();
      popup->boosterTargets[i] = &slot;
      popup->showItemValue[i] = &PopupPanel::Label(slot, "Count", "", {60, -34}, {90, 50}, 36);
      GameObject& spark = PopupPanel::Picture(slot, "Particle", "ui.particle.spark", {0, 0}, {150, 150}).gameObject();
      spark.SetActive(false);
      // Particle 0 belongs to the coins, so the boosters start at 1.
      popup->showParticles[i + 1] = &spark;
    }
    // Claim, the ad offer and one more chest share the same spot; ShowOnly never shows two of them
    // together.
    engine::ui::Button& claim = PopupPanel::Button(panel, "ClaimButton", "Claim", {0, -470}, {420, 130});
    bind(claim, &StarChestPopup::ObjectsMove);
    popup->claimButton = &claim.gameObject();
    engine::ui::Button& ad = PopupPanel::Button(panel, "AdChestButton", "AdChest", {0, -470}, {640, 130});
    PopupPanel::ButtonIcon(ad.gameObject(), "AdIcon", "ui.ad", {-270, 0}, {70, 70});
    bind(ad, &StarChestPopup::Open_AdReward);
    popup->adOfferButton = &ad.gameObject();
    engine::ui::Button& more = PopupPanel::Button(panel, "OneMoreButton", "OneMoreChest", {0, -470}, {500, 130});
    bind(more, &StarChestPopup::OneMoreOpen);
    popup->oneMoreButton = &more.gameObject();
    engine::ui::Button& close = PopupPanel::CloseButton(panel);
    close.onClick.AddListener([popup] {
      popup->OnButtonClick();
      popup->OffPopupSetting();
    });
    popup->closeButton = &close.gameObject();
    // The coins the chest pays count up under the title, inside the frame: at the top of the
    // screen they lay over the map bar's own.
    scenes::UserGold& gold = popups::CoinPurse::BuildAt(panel, {0, 450}, {320, 80});
    popup->userGold = &gold;
    // The coins fly to the gold counter itself, so the flight ends where the amount goes up.
    popup->goldTarget = &gold.gameObject();
    GameObject& coinSpark = PopupPanel::Picture(gold.gameObject(), "Particle", "ui.particle.spark", {-130, 0}, {150, 150}).gameObject();
    coinSpark.SetActive(false);
    popup->showParticles[0] = &coinSpark;
    popup->ShowOnly(true, false, false, false, false);
  });
}

}  // namespace rewards
