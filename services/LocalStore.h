// The store's local stand-in. Its shelf (which products exist, whether each can be bought, its
// price text) is the shipped "StoreProducts" data; its books live in a file of the profile folder,
// as a real store keeps its own records apart from the game's: every charged transaction, the
// ones the game has not confirmed (delivered again at every start-up until it does) and the
// owned non-consumables. A charge is written to the books before the game hears of it, so a kill
// between payment and grant loses nothing.
//
// Settings: "init" ok | fail | never, "purchase" granted | cancelled | failed | pending (pending:
// paid, but delivered only at the next start-up), "latency" in frames.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "services/StandIn.h"
#include "services/StoreService.h"

namespace services {

class LocalStore : public StoreService, public StandIn {
 public:
  // booksPath: the file of the store's records; empty keeps them in memory only.
  explicit LocalStore(std::string booksPath);

  std::string Name() const override { return "LocalStore"; }
  void Initialize(const std::vector<ProductDefinition>& products, StoreListener* listener) override;
  bool IsInitialized() const override { return initialized_; }
  const StoreProduct* FindProduct(const std::string& id) const override;
  void InitiatePurchase(const std::string& productId) override;
  void ConfirmPendingPurchase(const std::string& transactionId) override;
  void RestoreTransactions(std::function<void(bool)> done) override;

  // The receipt the stand-in writes; a receipt check accepts exactly these.
  static bool IsOwnReceipt(const PurchaseEvent& purchase);
  // What the store sells, by id, from the text of "StoreProducts" (none: nothing); a product with
  // a field missing or of the wrong kind is not sold, logged with file and field.
  static std::map<std::string, StoreProduct> ReadShelf(const std::optional<std::string>& text);
  // Forgets the listener (its owner is going away); answers still queued then do nothing.
  void Detach() { listener_ = nullptr; }

 protected:
  void CheckSetting(const std::string& key, const engine::Json& value) const override;
  void ApplySetting(const std::string& key, const engine::Json& value) override;
  engine::Json State() const override;

 private:
  struct Unconfirmed {
    PurchaseEvent purchase;
    bool held = false;  // paid while the answer was "pending": delivered at the next start-up
  };
  void LoadShelf();
  void LoadBooks();
  void SaveBooks() const;
  void Charge(const std::string& productId, bool held);
  void Deliver(const PurchaseEvent& purchase);

  std::string booksPath_;
  std::string init_ = "ok";
  std::string purchase_ = "granted";
  bool initialized_ = false;
  StoreListener* listener_ = nullptr;
  std::map<std::string, StoreProduct> shelf_;     // every product the store sells
  std::map<std::string, StoreProduct> products_;  // the registered ones, after start-up
  int nextTransaction_ = 1;
  std::vector<PurchaseEvent> charged_;
  std::vector<Unconfirmed> unconfirmed_;
  std::vector<std::string> owned_;
};

}  // namespace services
