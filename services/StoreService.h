// The in-app purchase service as the game sees it: products registered by id and type, an
// asynchronous start-up, purchases answered through the listener, and purchases the game has not
// confirmed delivered again at the next start-up until it does. A real store and the local
// stand-in (LocalStore) both sit behind it; every answer arrives on the main thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace services {

enum class ProductType { Consumable, NonConsumable };

struct ProductDefinition {
  std::string id;
  ProductType type = ProductType::Consumable;
};

// A product as the store offers it after start-up.
struct StoreProduct {
  std::string id;
  ProductType type = ProductType::Consumable;
  bool availableToPurchase = false;
  std::string localizedPriceString;
};

// One paid purchase handed to the game: the store's transaction id and its receipt.
struct PurchaseEvent {
  std::string productId;
  std::string transactionId;
  std::string receipt;
};

// Complete: the game has granted it, the store may forget it. Pending: deliver it again later.
enum class PurchaseProcessingResult { Complete, Pending };

class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void OnInitialized() = 0;
  virtual void OnInitializeFailed(const std::string& reason) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEvent& purchase) = 0;
  virtual void OnPurchaseFailed(const std::string& productId, const std::string& reason) = 0;
};

class StoreService {
 public:
  virtual ~StoreService() = default;
  // The store's name as its receipts carry it.
  virtual std::string Name() const = 0;
  virtual void Initialize(const std::vector<ProductDefinition>& products, StoreListener* listener) = 0;
  virtual bool IsInitialized() const = 0;
  // Null for a product the store does not know (or before start-up).
  virtual const StoreProduct* FindProduct(const std::string& id) const = 0;
  virtual void InitiatePurchase(const std::string& productId) = 0;
  // The game granted a purchase it first answered Pending for.
  virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;
  // Owned non-consumables come again through ProcessPurchase; then done(true), or done(false).
  virtual void RestoreTransactions(std::function<void(bool)> done) = 0;
};

}  // namespace services
