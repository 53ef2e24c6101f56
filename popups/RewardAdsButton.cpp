/*
 * Carries one button from press to reward. ShowAds plays a ready ad through Play, or sets the
 * loading state and hands the button to the wait popup, which calls Play later. The ad's payout
 * sets payoutDue_ and starts GrantLater, and Grant pays by RewardType and hides the button.
 * loading_ and payoutDue_ together block further presses, and CancelReward clears both.
 */
#include "popups/RewardAdsButton.h"

#include "blocks/BlockManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "foundation/PlayerData.h"
#include "popups/NotRewardedAdsPopup.h"
#include "popups/StageAds.h"
#include "scenes/PopupManager.h"
#include "scenes/PopupPanel.h"

namespace popups {

using engine::GameObject;
using scenes::PopupPanel;

namespace {
// Indexed by ranNum, the same number Grant passes to AddStartItem, so the picture and the piece
// given agree. The order must not change on its own, and the range rolled in ItemChange must match
// the four entries.
const char* const kPieces[4] = {"ui.arrow.UP", "ui.arrow.RIGHT", "ui.particle.ring", "ui.booster.COLOR"};

const char* TermOf(RewardAdsButton::ERewardType type) {
  switch (type) {
    case RewardAdsButton::ERewardType::PLAY: return "PieceAd";
    case RewardAdsButton::ERewardType::MOVE: return "MoveAd";
    case RewardAdsButton::ERewardType::CONTINUE: return "ContinueAd";
    default: return "CoinAd";
  }
}
}  // namespace

// RewardType has to be set before this runs, because only a PLAY button rolls its piece here.
void RewardAdsButton::Start() {
  if (!engine::Device::NetworkReachable()) {
    isNetworkOk = false;
    SetActiveMode(false);
  }
  if (RewardType == ERewardType::PLAY) ItemChange();
}

void RewardAdsButton::Update() {
  // The network is tested once, in Start, and isNetworkOk is not set back to true, so a button
  // that other code shows again is hidden at its next update.
  if (!isNetworkOk) SetActiveMode(false);
}

void RewardAdsButton::SetActiveMode(bool value) {
  if (gameObject().activeSelf() != value) gameObject().SetActive(value);
}

void RewardAdsButton::ItemChange() {
  if (RewardType != ERewardType::PLAY) return;
  ranNum = engine::Random::Range(0, 4);
  if (GameObject* icon = gameObject().FindChild("Piece"))
    for (auto& c : icon->components())
      if (auto* image = dynamic_cast<engine::ui::UIImage*>(c.get())) image->sprite = kPieces[ranNum];
}

void RewardAdsButton::SetLoading(bool on) {
  loading_ = on;
  if (GameObject* label = gameObject().FindChild("Loading")) label->SetActive(on);
  // The loading text takes the caption's room and the piece's.
  if (GameObject* caption = gameObject().FindChild("Text", false)) caption->SetActive(!on);
  if (GameObject* piece = gameObject().FindChild("Piece", false)) piece->SetActive(!on);
}

// Stopping the coroutines drops a grant still waiting in GrantLater, so a reward already paid out
// by the ad is lost when this is called within the delay.
void RewardAdsButton::CancelReward() {
  SetLoading(false);
  payoutDue_ = false;
  StopAllCoroutines();
}

void RewardAdsButton::ShowAds() {
  // The wait popup is up: it answers this press.
  if (loading_ || payoutDue_) return;
  StageAds* ads = StageAds::Current();
  if (ads && ads->RewardReady()) {
    Play();
    return;
  }
  // No ad ready (or no ad service at all): the wait popup asks for one and says when none comes.
  scenes::PopupManager* host = scenes::PopupManager::instance();
  GameObject* wait = host ? host->CallRewardLoadingPop() : nullptr;
  auto* popup = wait ? wait->GetComponent<NotRewardedAdsPopup>() : nullptr;
  // Leaving before SetLoading keeps the button usable: with no popup to take it over, loading_
  // would stay true and block later presses.
  if (!popup) {
    engine::Log::Warning("RewardAdsButton: no wait popup in this scene; ", gameObject().name(), " shows no ad");
    return;
  }
  SetLoading(true);
  popup->SetRequestAdsButton(this);
}

void RewardAdsButton::Play() {
  StageAds* ads = StageAds::Current();
  if (!ads || payoutDue_) return;
  // The ad can outlast the button, for example across a scene change, so the callback holds a
  // handle and does nothing once the button is gone. A second payout during the 0.1 s delay is
  // ignored because payoutDue_ is already true.
  engine::Handle<RewardAdsButton> self(this);
  ads->ShowReward([self] {
    RewardAdsButton* button = self.Get();
    if (!button || button->payoutDue_) return;
    button->payoutDue_ = true;
    button->StartCoroutine(button->GrantLater());
  });
}

engine::Routine RewardAdsButton::GrantLater() {
  co_await engine::WaitSeconds(kGrantDelay);
  Grant();
}

// Clearing payoutDue_ before paying ties each grant to one payout; a call without a pending payout
// does nothing.
void RewardAdsButton::Grant() {
  if (!payoutDue_) return;
  payoutDue_ = false;
  SetLoading(false);
  ++granted_;
  scenes::PopupManager* host = scenes::PopupManager::instance();
  switch (RewardType) {
    case ERewardType::MAIN:
    case ERewardType::RESULT:
    case ERewardType::SHOP:
      if (auto* player = foundation::PlayerData::GetInstance()) {
        // With RewardCoin at 100, 250 gold becomes 350. The gold is stored even when there is no
        // host to show the coin popup.
        player->SetGold(player->Gold() + RewardCoin);
        if (host) host->GetCoin(RewardCoin);
      }
      break;
    case ERewardType::PLAY:
      if (auto* bm = blocks::BlockManager::GetInstance()) bm->AddStartItem(ranNum);
      break;
    case ERewardType::MOVE:
      // Climbs from the button towards the root and stops at the first animator that has the
      // parameter; animators without it are passed over. The inner break leaves only this loop.
      for (GameObject* g = &gameObject(); g; g = g->parent())
        if (auto* animator = g->GetComponent<engine::Animator>(); animator && animator->HasParameter("IsRewarded")) {
          animator->SetBool("IsRewarded", true);
          break;
        }
      break;
    case ERewardType::CONTINUE:
      if (host) host->RewardContinueStage();
      break;
    // Nothing is paid here, yet Granted() has gone up and the button still hides.
    case ERewardType::ROULETTE:
      break;
  }
  SetActiveMode(false);
}

RewardAdsButton& RewardAdsButton::Build(GameObject& parent, const char* name, ERewardType type, engine::Vec2 pos) {
  engine::ui::Button& b = PopupPanel::Button(parent, name, TermOf(type), pos, {300, 110});
  PopupPanel::Picture(b.gameObject(), "AdIcon", "ui.ad", {-115, 0}, {60, 60});
  if (type == ERewardType::PLAY) PopupPanel::Picture(b.gameObject(), "Piece", kPieces[0], {115, 0}, {60, 60});
  // The caption and the loading text share the room the pictures leave.
  const bool piece = type == ERewardType::PLAY;
  // The ad icon covers x -145 to -85 and the piece 85 to 145, so a PLAY caption gets -80 to 80.
  // Without a piece the caption is moved right and widened to -75 to 135.
  const engine::Vec2 at{piece ? 0.f : 30.f, 0}, room{piece ? 160.f : 210.f, 80};
  if (GameObject* caption = b.gameObject().FindChild("Text", false)) engine::ui::EnsureRect(*caption).Place({0.5f, 0.5f}, room, at);
  PopupPanel::Term(b.gameObject(), "Loading", "AdsLoading", {30, 0}, {210, 80}, 34).gameObject().SetActive(false);
  auto* button = b.gameObject().AddComponent<RewardAdsButton>();
  button->RewardType = type;
  b.onClick.AddListener([button] { button->ShowAds(); });
  return *button;
}

}  // namespace popups
