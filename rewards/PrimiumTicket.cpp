/*
 * Draws the ticket's state on a map button and plays the pending stars into its gauge. Start
 * redraws once and, if stars are pending, starts a coroutine that moves them one by one through
 * the ticket model, redrawing after each. The model owns the numbers; the view only copies them,
 * so Settext can be called at any time to catch up.
 */
#include "rewards/PrimiumTicket.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "foundation/SoundManager.h"
#include "rewards/PrimiumTicketSystem.h"
#include "rewards/RewardViews.h"
#include "scenes/PopupManager.h"
#include "scenes/PopupPanel.h"

namespace rewards {

using engine::GameObject;
using scenes::PopupPanel;

// Without a model it returns early and the last drawn values stay. The one claim flag drives the
// notice text, the glow and the alert mark, so the three agree.
void PrimiumTicket::Settext() {
  PrimiumTicketSystem* model = PrimiumTicketSystem::GetInstance();
  if (!model) return;
  const bool claim = model->SomethingToClaim();
  if (auto* t = notice_txt.Get()) t->SetTerm(claim ? "PrimiumTicket_GetItem" : "Obtain_Stars");
  RewardViews::Show(primium_effect, claim);
  RewardViews::Show(alram, claim);
  MaxStarCount = model->StarsNeeded();
  StarCount = model->PRIMIUMTICKETSTAR();
  if (auto* t = Leveltxt.Get()) t->text = std::to_string(std::min(model->LEVEL(), PrimiumTicketSystem::MAXLEVEL));
  if (auto* t = starCounttxt.Get()) t->text = std::to_string(StarCount) + " / " + std::to_string(MaxStarCount);
  // Divided as floats, since whole numbers would give 0 until the gauge is full: 3 of 4 stars
  // fills 0.75.
  if (auto* g = GuageIMG.Get()) g->SetFillAmount(static_cast<float>(StarCount) / static_cast<float>(MaxStarCount));
}

void PrimiumTicket::CalculateStar() {
  if (PrimiumTicketSystem* model = PrimiumTicketSystem::GetInstance()) model->StarStep();
  Settext();
}

void PrimiumTicket::Start() { CheckStarCount(); }

void PrimiumTicket::CheckStarCount() {
  Settext();
  PrimiumTicketSystem* model = PrimiumTicketSystem::GetInstance();
  // stepping_ keeps a second call from starting a second loop, which would move stars at double
  // pace.
  if (!model || stepping_ || model->GETGAMECLEARSTARCOUNT() <= 0) return;
  StartCoroutine(StepRoutine());
}

engine::Routine PrimiumTicket::StepRoutine() {
  stepping_ = true;
  for (;;) {
    // Fetched again each round, because the model and its pending count may change while the
    // coroutine waits. Three pending stars take about 3 x (0.35 + 0.1) = 1.35 seconds.
    PrimiumTicketSystem* model = PrimiumTicketSystem::GetInstance();
    if (!model || model->GETGAMECLEARSTARCOUNT() <= 0) break;
    co_await engine::WaitSeconds(kStepSeconds);
    if (GameObject* star = starIcon.Get()) star->transform().localScale = {1.35f, 1.35f, 1};
    if (auto* sound = foundation::SoundManager::GetInstance()) sound->Play(sound->GetStarInPlay, 0.5f);
    CalculateStar();
    co_await engine::WaitSeconds(0.1f);
    if (GameObject* star = starIcon.Get()) star->transform().localScale = {1, 1, 1};
  }
  stepping_ = false;
}

PrimiumTicket& PrimiumTicket::Build(GameObject& parent) {
  engine::ui::Button& button = RewardViews::MapButton(parent, "PrimiumTicketButton", "ui.ticket", {0, 1}, {115, -540});
  GameObject& g = button.gameObject();
  auto* view = g.AddComponent<PrimiumTicket>();
  GameObject& star = PopupPanel::Picture(g, "Star", "ui.star.on", {-62, 62}, {84, 84}).gameObject();
  view->starIcon = &star;
  view->Leveltxt = &PopupPanel::Label(g, "Level", "1", {-62, 60}, {70, 60}, 36);
  view->GuageIMG = &RewardViews::Gauge(g, "Gauge", {0, -78}, {180, 36});
  view->starCounttxt = &PopupPanel::Label(g, "StarCount", "0 / 1", {0, -78}, {180, 36}, 28);
  // Narrower than the column's edge: "Rewards ready!" shrinks rather than touch the screen's side.
  engine::ui::UIText& notice = PopupPanel::Term(g, "NoticeText", "Obtain_Stars", {0, -122}, {206, 44}, 30);
  view->notice_txt = notice.gameObject().GetComponent<engine::ui::LocalizedText>();
  GameObject& glow = PopupPanel::Picture(g, "Glow", "ui.particle.ring", {0, 10}, {230, 230}).gameObject();
  // Moved to the front of the sibling order so the glow is drawn behind the star, gauge and
  // labels.
  glow.transform().SetAsFirstSibling();
  glow.SetActive(false);
  view->primium_effect = &glow;
  view->alram = &RewardViews::Notice(g);
  engine::Handle<PrimiumTicket> self(view);
  button.onClick.AddListener([self] {
    if (!self.Get()) return;
    if (auto* sound = foundation::SoundManager::GetInstance()) sound->Play(sound->ButtonPush, 0.5f);
    if (scenes::PopupManager* host = scenes::PopupManager::instance()) host->OnClickPrimiumTicket();
  });
  return *view;
}

}  // namespace rewards
