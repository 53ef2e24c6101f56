// The opening popup chain of the main scene: after the intro has closed it shows, one after the
// other and each only when it is due, the weekly bonus (on a new calendar day), the limited
// offer (online, when its last showing is more than three whole days back and the player did not
// mute it for the week) and the timed coin event, each on the opening canvas above the popup
// host, each only after the previous one has closed. A slot whose template the scene lacks is
// skipped with one log line.
#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "foundation/Singleton.h"

namespace scenes {

class OpeningPopupManager : public engine::Component {
 public:
  // Set when the popup now shown has finished (by the popup as it leaves, or by a skipped step).
  static inline bool isReadyForNextPopup = false;
  static OpeningPopupManager* instance();

  engine::Handle<engine::GameObject> OpeningPopupCanvas;
  engine::DateTime curDate;

  // The opening popup now shown; null once it is destroyed.
  engine::GameObject* Popup() const { return popup_.Get(); }
  void ClearPopup() { popup_.Reset(); }
  bool IsRunning() const { return running_; }
  // Which step of the chain runs: 0 before it started, 1 weekly, 2 limited, 3 hot time, 4 done.
  int Step() const { return step_; }

  void Init();
  void Call_HotTimePopup();
  engine::GameObject* GetCoin(int value);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine Chain();
  // A copy of the template on the opening canvas, kept as the shown popup; null when absent.
  engine::GameObject* Show(const char* field);
  void Call_WeeklyBonus();
  void Call_LimitedMerchandisePopup();

  engine::Handle<engine::GameObject> popup_;
  bool running_ = false;
  int step_ = 0;
  float backKeyDelay_ = 0;
};

}  // namespace scenes
