/*
 * Adds the drawn side of the play scene to what the board has built. Register installs a scene
 * listener that runs Dress when the play scene becomes active. Dress makes one parent for the
 * effects, puts the effect templates at the front of the pool, hands markers and the reward flyer
 * to their managers, and creates the particle manager, the shaker and the board view. A manager
 * that is not there is skipped. The in-stage display comes last, so a caller can leave it out.
 */
#include "presentation/PlaySceneDressing.h"

#include <set>
#include <string>

#include "blocks/BlockManager.h"
#include "board/TileManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "foundation/DynamicObjectPool.h"
#include "presentation/AnimationManager.h"
#include "presentation/BoardView.h"
#include "presentation/CameraShake.h"
#include "presentation/GameUI.h"
#include "presentation/GameUIView.h"
#include "presentation/ParticleManager.h"
#include "presentation/PresentationPrefabs.h"
#include "presentation/PresentationStateHooks.h"
#include "presentation/RewardAdsGetItem.h"
#include "presentation/Sight.h"

namespace presentation {

namespace {
int listener = -1;
constexpr int kScoreTextCopies = 30;
}  // namespace

void PlaySceneDressing::Register() {
  RegisterPresentationStateHooks();
  // Dropping the previous listener first keeps a single one registered, so a repeated call does
  // not run Dress twice for one scene change.
  if (listener >= 0) engine::SceneManager::RemoveListener(listener);
  listener = engine::SceneManager::OnActiveSceneChanged([](const std::string&, const std::string& scene) {
    if (scene == kSceneName) Dress();
  });
}

void PlaySceneDressing::Dress(bool inStageDisplay) {
  auto& rt = engine::Runtime::Get();
  // The board view is created further down in this same function, so finding one means the scene
  // is already dressed and its templates must not be inserted again.
  if (rt.FindObjectOfType<BoardView>()) return;

  engine::GameObject* effects = engine::GameObject::Create("NotShakingObj");
  if (auto* pool = foundation::DynamicObjectPool::GetInstance()) {
    auto prefabs = PresentationPrefabs();
    // Read before the lists change. A pool that already holds copies is initialised again at the
    // end of this block, so that it takes in the new templates.
    const bool wasReady = !pool->_pooledObjects.empty();
    // Keep the three lists aligned: a template's parent and buffer share its index.
    if (pool->_objectParents.size() < pool->_objectTemplates.size())
      pool->_objectParents.resize(pool->_objectTemplates.size());
    if (pool->_amountToBuffer.size() < pool->_objectTemplates.size())
      pool->_amountToBuffer.resize(pool->_objectTemplates.size(), pool->_defaultBufferAmount);
    // The board's plain stand-ins of these templates give way: the pool hands out one template
    // a name, and a second only fills the scene with copies nobody takes.
    std::set<std::string> dressed;
    for (const auto& p : prefabs) dressed.insert(p->name);
    // Walking from the back keeps the indexes still to be visited valid after an erase. The same
    // index goes from all three lists, which keeps them aligned.
    for (size_t i = pool->_objectTemplates.size(); i-- > 0;)
      if (pool->_objectTemplates[i] && dressed.count(pool->_objectTemplates[i]->name)) {
        pool->_objectTemplates.erase(pool->_objectTemplates.begin() + static_cast<std::ptrdiff_t>(i));
        pool->_objectParents.erase(pool->_objectParents.begin() + static_cast<std::ptrdiff_t>(i));
        pool->_amountToBuffer.erase(pool->_amountToBuffer.begin() + static_cast<std::ptrdiff_t>(i));
      }
    // Inserting at the front makes index i in the pool the same template as prefabs[i]; the
    // ScoreText loop below relies on that.
    pool->_objectTemplates.insert(pool->_objectTemplates.begin(), prefabs.begin(), prefabs.end());
    pool->_objectParents.insert(pool->_objectParents.begin(), prefabs.size(), engine::Handle<engine::GameObject>(effects));
    pool->_amountToBuffer.insert(pool->_amountToBuffer.begin(), prefabs.size(), 0);
    // Floating scores are taken only from the kept copies, so some are made up front (none for a
    // play nobody sees, which shows none).
    for (size_t i = 0; i < prefabs.size(); ++i)
      if (prefabs[i]->name == "ScoreText" && Sight::Seen()) pool->_amountToBuffer[i] = kScoreTextCopies;
    if (wasReady) pool->Init();
  }

  if (auto* am = AnimationManager::GetInstance()) {
    am->notShakingObj = effects;
    am->hammerObj = MakeBoosterMarker("HammerMarker", "ui.booster.HAMMER", effects);
    am->crossObj = MakeBoosterMarker("CrossMarker", "ui.booster.CROSS", effects);
    am->circleObj = MakeBoosterMarker("CircleMarker", "ui.booster.BOMB", effects);
    am->rainbowObj = MakeBoosterMarker("RainbowMarker", "ui.booster.COLOR", effects);
  }

  // Only made when the block manager has no flyer yet. It is switched off until something needs
  // it.
  if (auto* bm = blocks::BlockManager::GetInstance(); bm && !bm->rewardChangeItem.Get()) {
    engine::GameObject* flyer = engine::GameObject::Create("RewardAdsGetItem", effects);
    auto* r = flyer->AddComponent<engine::SpriteRenderer>();
    r->size = {0.8f, 0.8f};
    r->sortingOrder = 2040;
    flyer->AddComponent<RewardAdsGetItem>();
    flyer->SetActive(false);
    bm->rewardChangeItem = flyer;
  }

  engine::GameObject* particles = engine::GameObject::Create("ParticleManager");
  auto* pm = particles->AddComponent<ParticleManager>();
  pm->particleTransform = effects;
  FillParticleTable(*pm);

  auto* shake = engine::GameObject::Create("CameraShake")->AddComponent<CameraShake>();
  // The shaker moves the tile manager's object. The effects parent is a separate root object, so
  // it stays still.
  if (auto* tiles = board::TileManager::GetInstance()) shake->SetObject(&tiles->gameObject());

  engine::GameObject::Create("BoardView")->AddComponent<BoardView>();

  if (!inStageDisplay) return;
  GameUI* hud = rt.FindObjectOfType<GameUI>();
  if (!hud) hud = engine::GameObject::Create("GameUI")->AddComponent<GameUI>();
  // The view is added only when missing, and is given the display it draws for.
  if (!hud->GetComponent<GameUIView>()) hud->gameObject().AddComponent<GameUIView>()->gameUI = hud;
}

}  // namespace presentation
