// The game's side of the in-app purchase service: the catalogue of coin packs, ad removal,
// packages, the saving box and the season package; the shop's queries for product ids and
// prices; the start of a purchase; and the grant when the store reports a paid one, also one paid
// in an earlier run and delivered again at start-up.
//
// Which ids this build claims: the desktop build sells the Android catalogue (its products carry
// the Android prefix), the one that is complete (it alone has package 7) and the one the
// readiness check looks for; both families are registered, as on a device.
//
// A grant is written together with its transaction id in one store transaction, and a purchase
// is confirmed to the store only after that, so a purchase delivered twice (a kill between grant
// and confirmation) grants once. Each grant runs only the follow-up action its own purchase was
// started with. Without a player state nothing is granted and nothing confirmed: the purchase
// waits and is granted once the state exists.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "services/PackageInfo.h"
#include "services/ShopItemInfo.h"
#include "services/StoreService.h"

namespace services {

class Purchaser : public Singleton<Purchaser>, public StoreListener {
 public:
  using Action = std::function<void()>;
  using ReceiptCheck = std::function<bool(const PurchaseEvent&)>;

  ~Purchaser() override;
  void SetStore(StoreService* store) { store_ = store; }
  // Verifies a delivered purchase before anything is granted.
  void SetReceiptCheck(ReceiptCheck check) { receiptCheck_ = std::move(check); }

  void Awake() override;
  void Update() override;

  void Init();
  void InitializePurchasing();
  bool IsInitialized() const;
  bool PurchaserLoadCheck();
  // 0-5 coin packs, 6 ad removal, 7 saving box; nullopt before the product information is ready.
  std::optional<ShopItemInfo> GetItems(int num) const;
  // 0-6 packages 1-7, 7 limited package, 8 saving box, 9 season package, others package 1.
  std::optional<ShopItemInfo> GetPackageItems(int num) const;
  // True when the store was asked to start it; false when refused (not started, not offered).
  bool BuyProductID(const std::string& productId, Action action);
  // Purchases of the product started and not yet answered by the store (granted or failed).
  int Unanswered(const std::string& productId) const;
  void BuyPackage(int num);
  void RestorePurchases();

  void OnInitialized() override;
  void OnInitializeFailed(const std::string& reason) override;
  PurchaseProcessingResult ProcessPurchase(const PurchaseEvent& purchase) override;
  void OnPurchaseFailed(const std::string& productId, const std::string& reason) override;

  bool isLoad() const { return isLoad_; }
  bool retrying() const { return retryStarted_; }
  size_t pendingActions() const { return actions_.size(); }
  size_t withheld() const { return withheld_.size(); }
  const std::map<std::string, int>& unanswered() const { return unanswered_; }
  const std::vector<PackageInfo>& packageInfo() const { return packageInfo_; }

  // The purchase-result event name: the id's last part, "P" in front when it ends in "n".
  static std::string ResultEventName(const std::string& productId);
  static std::string AndroidId(const std::string& suffix);
  // The claimed platform's product id behind GetItems and GetPackageItems.
  static std::string ItemProductId(int num);
  static std::string PackageProductId(int num);
  static std::string IosId(const std::string& suffix);
  static constexpr int kPackages = 10;
  // The contents of every package from the text of "PackageInfo" (none: every package empty);
  // a line with a field missing or of the wrong kind is left out, logged with file and field.
  static std::vector<PackageInfo> ReadPackageInfo(const std::optional<std::string>& text);
  static constexpr float kRetrySeconds = 5.f;
  static constexpr const char* kGrantedKey = "PurchaseGrantedTransactions";

 private:
  struct Product;
  static const std::vector<Product>& Catalogue();
  void LoadPackages();
  std::optional<ShopItemInfo> Info(const std::string& id) const;
  bool AlreadyGranted(const std::string& transactionId) const;
  void RememberGranted(const std::string& transactionId);
  void Grant(const Product& product, std::vector<int>& coinPopups);
  void ApplyPackage(int num, std::vector<int>& coinPopups);
  void ShowGrant(const std::vector<int>& coinPopups, bool boostersChanged);
  void RunAction(const std::string& productId);
  void Answered(const std::string& productId);
  void AutoCloudSave();

  StoreService* store_ = nullptr;
  ReceiptCheck receiptCheck_;
  std::vector<PackageInfo> packageInfo_;
  bool isLoad_ = false;
  bool retryStarted_ = false;
  bool initRequested_ = false;  // a start-up request made online waits for its answer
  float retryClock_ = 0;
  std::map<std::string, Action> actions_;  // by product id: the follow-up of its purchase
  std::vector<PurchaseEvent> withheld_;    // delivered before a player state existed
  std::map<std::string, int> unanswered_;  // by product id: purchases started, not yet answered
};

}  // namespace services
