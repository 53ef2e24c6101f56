// The turn of a won stage from the celebration to the bonus: at its start point the ceremony
// allows one skip, shows the skip hint, hands the turn back to a fresh idle state (whose entry
// finds the missions done and runs the bonus) and fires the clear bombs. The first tap after
// that skips the rest of the bonus; taps before it and after the first do nothing.
#pragma once

namespace popups {

class ClearCeremony {
 public:
  bool Started() const { return skipAble_; }
  bool SkipUsed() const { return skipUsed_; }

  void StartCeremony();
  // True when this tap skipped the bonus.
  bool TouchSkipScreen();

 private:
  bool skipAble_ = false;
  bool skipUsed_ = false;
};

}  // namespace popups
