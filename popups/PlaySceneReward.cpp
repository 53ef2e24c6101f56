#include "popups/PlaySceneReward.h"

#include <string>

#include "blocks/BlockManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "popups/StageAds.h"
#include "services/FirebaseManager.h"

namespace popups {

void PlaySceneReward::ItemChange() {
  // Drawn from a stream of its own: the offer is shown in every play, taken in few, and neither
  // the board's draws nor the effects' (whose times steer the turn) may shift because of it.
  static engine::RandomStream offers(0x5DEECE66DULL);
  ranNum = offers.Range(0, 4);
  for (int i = 0; i < 4; ++i)
    if (engine::GameObject* icon = gameObject().FindChild("Piece" + std::to_string(i), false))
      if (icon->activeSelf() != (i == ranNum)) icon->SetActive(i == ranNum);
}

bool PlaySceneReward::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  (void)arg;
  if (name != "ItemChange") return false;
  ItemChange();
  return true;
}

void PlaySceneReward::ShowAd() {
  if (waiting_) return;
  StageAds* ads = StageAds::Current();
  if (!ads) {
    engine::Log::Info("PlaySceneReward: no ad service; the play-item button shows no ad");
    return;
  }
  waiting_ = true;
  engine::Handle<PlaySceneReward> self(this);
  ads->ShowReward([self] {
    if (PlaySceneReward* button = self.Get()) button->Grant();
  });
}

void PlaySceneReward::Grant() {
  if (!waiting_) return;
  waiting_ = false;
  ++granted_;
  if (auto* analytics = services::FirebaseManager::GetInstance()) analytics->FirebaseLogEvent("Item_reward");
  if (auto* bm = blocks::BlockManager::GetInstance()) bm->AddStartItem(ranNum);
  gameObject().SetActive(false);
}

void PlaySceneReward::Dress(engine::GameObject& button) {
  auto* reward = button.AddComponent<PlaySceneReward>();
  auto* b = button.GetComponent<engine::ui::Button>();
  if (!b) b = button.AddComponent<engine::ui::Button>();
  engine::Handle<PlaySceneReward> h(reward);
  b->onClick.AddListener([h] {
    if (PlaySceneReward* r = h.Get()) r->ShowAd();
  });
}

}  // namespace popups
