/*
 * Lets a popup start one purchase at a time, by remembering the id it last started and reading
 * Purchaser's count of unanswered purchases for it.
 */
#include "services/PurchaseStart.h"

#include "engine/core/Log.h"

namespace services {

bool PurchaseStart::Waiting() const {
  if (productId_.empty()) return false;
  const Purchaser* store = Purchaser::GetInstance();
  return store && store->Unanswered(productId_) > 0;
}

bool PurchaseStart::Buy(const std::string& productId, Purchaser::Action action) {
  Purchaser* store = Purchaser::GetInstance();
  if (!store) return false;
  if (Waiting()) {
    engine::Log::Info("Purchase of '", productId_, "' is still waiting for the store; the press starts nothing");
    return false;
  }
  if (!store->BuyProductID(productId, std::move(action))) return false;
  // Stored only after the store was asked, so a failed attempt leaves the earlier id.
  productId_ = productId;
  return true;
}

}  // namespace services
