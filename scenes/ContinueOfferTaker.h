// What the popup host needs of the continue offer when a rewarded ad has paid for a continue: a
// typed hand-off instead of a named call, so that the compiler holds the offer to it, while the
// host still names no popup class of a higher folder.
#pragma once

namespace scenes {

class ContinueOfferTaker {
 public:
  // The continue was paid (by the host's rewarded ad); the offer closes and the stage goes on.
  virtual void GrantContinueByAd() = 0;

 protected:
  ~ContinueOfferTaker() = default;
};

}  // namespace scenes
