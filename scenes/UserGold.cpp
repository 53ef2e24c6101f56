/*
 * Keeps the displayed number in MyGold, apart from the stored balance, so it can lag behind and
 * catch up. Goldsynchronization runs CountUp to close the gap over several frames, and GoldFixed
 * closes it at once.
 */
#include "scenes/UserGold.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "foundation/PlayerData.h"

namespace scenes {

void UserGold::Start() {
  // A value its popup set before the counter started (a reward not yet landed) stands.
  if (held_) return;
  if (auto* player = foundation::PlayerData::GetInstance()) {
    MyGold = player->Gold();
    Show();
  }
}

void UserGold::Show() {
  if (auto* text = UserGoldText.Get()) text->SetText(std::to_string(MyGold));
}

void UserGold::Goldsynchronization() {
  if (!foundation::PlayerData::GetInstance() || !gameObject().activeInHierarchy()) return;
  // Ends a count already running, so two routines never add to MyGold together.
  StopAllCoroutines();
  counting_ = StartCoroutine(CountUp());
}

bool UserGold::IsCounting() const { return counting_ && engine::Runtime::Get().IsRoutineRunning(counting_); }

void UserGold::StopCounting() {
  // The number stays where the count had reached.
  StopAllCoroutines();
  counting_ = {};
}

engine::Routine UserGold::CountUp() {
  auto* player = foundation::PlayerData::GetInstance();
  if (!player) co_return;
  const int difference = player->Gold() - MyGold;
  const bool upward = difference >= 0;
  int remaining = difference;
  for (;;) {
    const float dt = engine::Runtime::Get().deltaTime;
    // For a difference of 130 and a frame of 0.016 s this is 2.6, cut to 2; for 30 it is 0.6, cut
    // to 0 and raised to 1 below.
    int step = static_cast<int>(std::trunc(dt * static_cast<float>(difference) / kCountSeconds));
    if (step == 0 && difference != 0) step = upward ? 1 : -1;
    MyGold += step;
    remaining -= step;
    if (upward ? remaining <= 0 : remaining >= 0) {
      // Reading the balance again removes any overshoot and picks up changes made during the
      // count.
      if (auto* p = foundation::PlayerData::GetInstance()) MyGold = p->Gold();
      Show();
      co_return;
    }
    Show();
    co_await engine::WaitEndOfFrame();
  }
}

void UserGold::GoldFixed() {
  auto* player = foundation::PlayerData::GetInstance();
  if (!player) return;
  MyGold = player->Gold();
  Show();
}

void UserGold::GetRewardGold(int num) {
  held_ = true;
  MyGold -= num;
  Show();
}

void UserGold::SetRewardGold(int num) {
  held_ = true;
  MyGold = num;
  Show();
}

}  // namespace scenes
