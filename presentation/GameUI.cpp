/*
 * Holds what the in-game panel should show and keeps a list of the popups asked for. The setters
 * pass changes through ShowOnPanel or Show, and methods taking a slot number check it first. Popup
 * calls meet in Record, which logs the request, stores it and then tells the popupRequested
 * listener.
 */
#include "presentation/GameUI.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace presentation {

// The hasArg flag keeps an argument of 0 apart from none: "Name(0)" against "Name".
std::string PopupRequest::Text() const { return hasArg ? name + "(" + std::to_string(arg) + ")" : name; }

std::vector<std::string> GameUI::RequestTexts() const {
  std::vector<std::string> out;
  out.reserve(requests_.size());
  for (const auto& r : requests_) out.push_back(r.Text());
  return out;
}

int GameUI::CountRequests(const std::string& name) const {
  int n = 0;
  for (const auto& r : requests_)
    if (r.name == name) ++n;
  return n;
}

void GameUI::SetMissionImage(int index, const std::string& sprite) {
  if (index < 0 || index >= kMissionSlots) return;
  ShowOnPanel(missionImages_[index], sprite);
  ShowOnPanel(missionShown_[index], true);
  // A new image clears the tick, so set the image before the count; a count of zero set earlier
  // would lose its tick here.
  ShowOnPanel(missionChecks_[index], false);
}

void GameUI::SetMissionCount(int index, int count) {
  if (index < 0 || index >= kMissionSlots) return;
  ShowOnPanel(missionShown_[index], true);
  ShowOnPanel(missionCounts_[index], count);
  // Zero or less also ticks the slot. A later positive count does not take the tick away.
  if (count <= 0) SetMissionCheck(index);
}

void GameUI::SetMissionCheck(int index) {
  if (index < 0 || index >= kMissionSlots) return;
  ShowOnPanel(missionChecks_[index], true);
}

void GameUI::SetItemCount(int num, int num2, int num3, int num4) {
  const int counts[4] = {num, num2, num3, num4};
  // A count of 0 is shown as "+", a count of 3 as "3".
  for (int i = 0; i < 4; ++i) ShowOnPanel(itemCounts_[i], counts[i] == 0 ? "+" : std::to_string(counts[i]));
}

void GameUI::StarOn(int starNum) {
  if (starNum < 0 || starNum >= static_cast<int>(starOn_.size())) return;
  Show(starOn_[starNum], true);
}

void GameUI::ShowParticle_Mission(int index) {
  if (index < 0 || index >= kMissionSlots) return;
  ShowOnPanel(missionParticles_[index], true);
}

bool GameUI::TakeMissionParticle(int index) {
  // Reading clears the flag, so each particle request is taken once, however often the view asks.
  if (index < 0 || index >= kMissionSlots || !missionParticles_[index]) return false;
  missionParticles_[index] = false;  // the view taking it has nothing new to look at
  return true;
}

engine::Vec3 GameUI::GetMissionTransform(int num) const {
  // A bad number falls back to slot 0, so the caller gets a usable position.
  if (num < 0 || num >= kMissionSlots) num = 0;
  return missionPositions[num];
}

void GameUI::SetActiceFalse() {
  ShowOnPanel(hudShown_, false);
  // Only the shown flags go down; counts, images and ticks keep their values.
  for (bool& shown : missionShown_) ShowOnPanel(shown, false);
}

void GameUI::GameClear() {
  clearFaded = true;
  // An object that fades itself away answers "ClearFade"; any other is switched off at once.
  for (const auto& h : fadeoutWhenGameClear)
    if (engine::GameObject* g = h.Get(); g && g->activeSelf() && !g->SendMessage("ClearFade")) g->SetActive(false);
}

void GameUI::ShowFiveCountAnim() {
  if (engine::Animator* a = stageMoveCountAnim.Get()) a->SetTrigger("Warring");
}

void GameUI::ShowReward_PlayAdButton() {
  // Counted on every call, even when there is no button, and "Show" is played even if the button
  // is already on. ShowFiveCountPopup differs on both points.
  ++rewardButtonShows;
  engine::GameObject* button = reward_PlayItemObj.Get();
  if (!button) return;
  // Its "Show" clip grows it in, so a button still off is switched on for it.
  if (!button->activeSelf()) button->SetActive(true);
  button->SendMessage("ItemChange");
  button->SendMessage("AnimTrigger:Show");
}

void GameUI::ShowFiveCountPopup() {
  Show(fiveCountWarnings_, fiveCountWarnings_ + 1);
  Request("ShowFiveCountPopup");
  // The warning and the popup above repeat on every call; the reward button below is offered only
  // while this flag is still down.
  if (isReward_PlayItem) return;
  isReward_PlayItem = true;
  if (engine::GameObject* button = reward_PlayItemObj.Get()) {
    if (!button->activeSelf()) {
      button->SetActive(true);
      button->SendMessage("ItemChange");
      button->SendMessage("AnimTrigger:Show");
    }
    // A button already on skips "Show" and gets only this; one just switched on gets both, in this
    // order.
    button->SendMessage("AnimTrigger:Impact");
  }
  ++rewardButtonShows;
}

void GameUI::CallLoadingTutorialPop(const std::string& sceneName, int sceneImage) {
  // Stored on its own because the request has room for a name and one number only.
  lastLoadingScene_ = sceneName;
  PopupRequest r{"CallLoadingTutorialPop", sceneImage, true};
  Record(std::move(r));
}

void GameUI::Request(const std::string& name) { Record({name, 0, false}); }
void GameUI::Request(const std::string& name, int arg) { Record({name, arg, true}); }

void GameUI::Record(PopupRequest r) {
  engine::Log::Info("GameUI: popup ", r.Text());
  // Stored before the listener is called, so a listener that counts requests finds this one
  // included.
  requests_.push_back(r);
  // A copy: the listener may ask for further popups, which grows the list.
  const PopupRequest copy = requests_.back();
  if (popupRequested) popupRequested(copy);
}

}  // namespace presentation
