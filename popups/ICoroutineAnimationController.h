// A result popup whose leaving routine can wait for a popup opened on top of it: the popup on
// top sets IsNext when it closes, and the routine goes on.
#pragma once

namespace popups {

class ICoroutineAnimationController {
 public:
  virtual ~ICoroutineAnimationController() = default;
  virtual bool IsNext() const = 0;
  virtual void SetIsNext(bool value) = 0;
};

}  // namespace popups
