// The purchase one popup has started, between the press and the store's answer. The store's
// screen takes a moment to come up, and a second press meanwhile would charge and grant twice;
// while this popup's purchase is unanswered (neither granted nor failed) a press starts nothing.
// A purchase the store defers to a later start stays unanswered for the life of the popup.
#pragma once

#include <string>

#include "services/Purchaser.h"

namespace services {

class PurchaseStart {
 public:
  // Starts the purchase of productId unless the last one started here is still unanswered;
  // true when the store was asked.
  bool Buy(const std::string& productId, Purchaser::Action action);
  // The last purchase started here is still waiting for the store's answer.
  bool Waiting() const;

 private:
  std::string productId_;
};

}  // namespace services
