/*
 * Sells the store's products and turns delivered purchases into coins, boosters, ad removal or the
 * season ticket. Start-up registers the catalogue with the store, and Update repeats the attempt
 * after an offline start. BuyProductID records a follow-up action and an open count under the
 * product id; the answer comes back through ProcessPurchase or OnPurchaseFailed, which lower that
 * count. ProcessPurchase checks the receipt, the player state and the list of granted transactions
 * before it grants, then shows popups and saves. Deliveries that arrive before the player state
 * exists wait in withheld_ for Update.
 */
#include "services/Purchaser.h"

#include <algorithm>

#include "board/StageManager.h"
#include "engine/core/Device.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "foundation/EncryptedPlayerPrefs.h"
#include "foundation/PlayerData.h"
#include "foundation/RecordReader.h"
#include "services/FirebaseManager.h"
#include "services/GpgsManager.h"
#include "services/GpgsSaveManager.h"
#include "services/MaxContainer.h"
#include "services/PopupHost.h"

namespace services {

namespace {

// A full product id is a platform prefix plus a catalogue suffix, so noad on Android and noads on
// iOS are one product under two ids.
constexpr const char* kAndroidPrefix = "com.brightfern.android.free.puzzle.match3.gleamsquarry.";
constexpr const char* kIosPrefix = "com.quillon.ios.gleamsquarry.";
// Ids of no product of the catalogue; a delivery of one is answered without a grant.
constexpr const char* kTemplateIds[] = {"consumable", "nonconsumable", "subscription"};
// Bounds the saved list of transaction ids; a delivery is recognised as a repeat only while its id
// is among the latest 100.
constexpr size_t kGrantedKept = 100;

// What a purchase grants, as Grant switches on it. SavingBox is a package that also empties the
// saved coins, and Season sets the ticket without reading package lines.
enum class Kind { Coins, AdRemoval, Package, SavingBox, Season };

}  // namespace

struct Purchaser::Product {
  const char* android;  // suffix, or null when the platform lacks it
  const char* ios;
  ProductType type;
  Kind kind;
  int value;  // the coins of a pack, the package number of a package
};

// Built once and kept for the whole run, so the pointer ProcessPurchase takes into it stays valid.
// The package numbers must match the order of the lists in the PackageInfo text and of the ids in
// PackageProductId: limitedpackage is 7, the saving box 8 and the season package 9.
const std::vector<Purchaser::Product>& Purchaser::Catalogue() {
  using PT = ProductType;
  static const std::vector<Product> products = {
      {"255000coin", "255000coin", PT::Consumable, Kind::Coins, 255000},
      {"142000coin", "142000coin", PT::Consumable, Kind::Coins, 142000},
      {"61000coin", "61000coin", PT::Consumable, Kind::Coins, 61000},
      {"27500coin", "27500coin", PT::Consumable, Kind::Coins, 27500},
      {"11100coin", "11100coin", PT::Consumable, Kind::Coins, 11100},
      {"2000coin", "2000coin", PT::Consumable, Kind::Coins, 2000},
      {"package01", "package01", PT::Consumable, Kind::Package, 0},
      {"package02", "package02", PT::Consumable, Kind::Package, 1},
      {"package03", "package03", PT::Consumable, Kind::Package, 2},
      {"package04", "package04", PT::Consumable, Kind::Package, 3},
      {"package05", "package05", PT::Consumable, Kind::Package, 4},
      {"package06", "package06", PT::Consumable, Kind::Package, 5},
      {"package07", nullptr, PT::Consumable, Kind::Package, 6},
      {"noad", "noads", PT::NonConsumable, Kind::AdRemoval, 0},
      {"limitedpackage", "limitedpackage", PT::Consumable, Kind::Package, 7},
      {"coinbank", "coinpackage", PT::Consumable, Kind::SavingBox, 8},
      {"seasonpackage", "seasonpackage", PT::Consumable, Kind::Season, 9},
  };
  return products;
}

std::string Purchaser::AndroidId(const std::string& suffix) { return kAndroidPrefix + suffix; }
std::string Purchaser::IosId(const std::string& suffix) { return kIosPrefix + suffix; }

// Uses the part after the last dot as the analytics event name. Of the catalogue's suffixes only
// the coin packs end in n, and they start with a digit, while a Firebase event name must start
// with a letter; hence the P. The suffix 2000coin gives P2000coin, and package01 stays package01.
std::string Purchaser::ResultEventName(const std::string& productId) {
  const size_t dot = productId.rfind('.');
  std::string name = dot == std::string::npos ? productId : productId.substr(dot + 1);
  if (!name.empty() && name.back() == 'n') name = "P" + name;
  return name;
}

Purchaser::~Purchaser() = default;

void Purchaser::Awake() { LoadPackages(); }

void Purchaser::LoadPackages() { packageInfo_ = ReadPackageInfo(engine::Resources::LoadText("PackageInfo")); }

namespace {

struct PackageLine {
  // Both numbers start outside the accepted ranges, so a field that is left unset fails the checks
  // in ReadPackageInfo instead of passing as coins.
  int item = -1;
  int amount = -1;
  std::string text;
};
GQ_DATA_RECORD(PackageLine, item, amount, text)

}  // namespace

// Returns kPackages entries on every path, so a number checked against kPackages is a valid index.
// A bad line costs only itself and a bad list only its own package. For example, item 2, amount 3
// and text "x3" under packages[1] become one line of package 1, while the same line with item 5 is
// logged and dropped.
std::vector<PackageInfo> Purchaser::ReadPackageInfo(const std::optional<std::string>& text) {
  constexpr const char* kFile = "PackageInfo";
  std::vector<PackageInfo> packages(kPackages);
  if (!text) {
    engine::Log::Warning(kFile, ": missing; every package is empty");
    return packages;
  }
  const engine::Json data = engine::ParseJson(*text);
  if (!data.is_object() || !data.contains("packages") || !data["packages"].is_array()) {
    engine::Log::Warning(kFile, ": field 'packages' is missing or not a list; every package is empty");
    return packages;
  }
  const engine::Json& list = data["packages"];
  if (list.size() != static_cast<size_t>(kPackages))
    engine::Log::Warning(kFile, ": 'packages' holds ", list.size(), " packages, not ", kPackages,
                         "; the missing ones are empty, the extra ones unsold");
  const foundation::FieldsWanted every = foundation::FieldsWanted::All();
  for (size_t n = 0; n < list.size() && n < packages.size(); ++n) {
    const std::string at = "packages[" + std::to_string(n) + "]";
    // A package of no lines is fine: the season package grants the ticket's pass, not goods.
    if (!list[n].is_array()) {
      engine::Log::Warning(kFile, ": ", at, " is not a list of lines; the package is empty");
      continue;
    }
    for (size_t k = 0; k < list[n].size(); ++k) {
      const std::string lineAt = at + "[" + std::to_string(k) + "]";
      std::vector<std::string> problems;
      PackageLine line;
      foundation::RecordReader in(list[n][k], lineAt, &problems, &every);
      if (!in.IsObject()) problems.push_back(lineAt + " (not an object)");
      else ReadRecordFields(in, line);
      // This check and the two after it run only while no problem is noted, so a line reports
      // either the reader's findings or the first rule it breaks. The range also guards the cast
      // to EUseItem below.
      if (problems.empty() && (line.item < 0 || line.item > 4))
        problems.push_back(lineAt + ".item " + std::to_string(line.item) + " is not 0 (coins) to 4");
      if (problems.empty() && line.amount <= 0)
        problems.push_back(lineAt + ".amount " + std::to_string(line.amount) + " is no amount");
      if (problems.empty() && line.text.empty()) problems.push_back(lineAt + ".text is empty");
      if (!problems.empty()) {
        std::string fields;
        for (const std::string& p : problems) fields += (fields.empty() ? "" : ", ") + p;
        engine::Log::Warning(kFile, ": ", fields, "; the line is left out of the package");
        continue;
      }
      packages[n].buyItems.push_back({static_cast<board::EUseItem>(line.item), line.amount, line.text});
    }
  }
  return packages;
}

// ------------------------------------------------------------------ start-up

void Purchaser::Init() {
  // Offline on the first call, nothing is asked of the store and Update takes over. Once
  // retryStarted_ is set, this condition lets later calls through to InitializePurchasing whatever
  // the network says.
  if (engine::Device::NetworkReachable() || retryStarted_) {
    if (!IsInitialized()) InitializePurchasing();
    return;
  }
  retryStarted_ = true;
  retryClock_ = 0;
}

void Purchaser::Update() {
  // Active only after an offline start, and only until isLoad_ is set. Unscaled time keeps the
  // retries coming while the game's time scale is zero.
  if (retryStarted_ && !isLoad_) {
    retryClock_ += engine::Runtime::Get().unscaledDeltaTime;
    if (retryClock_ >= kRetrySeconds) {
      retryClock_ = 0;
      if (!engine::Device::NetworkReachable()) isLoad_ = false;
      else if (!PurchaserLoadCheck()) Init();
    }
  }
  // Withheld purchases are tried again once the player state exists. They are swapped out first
  // because ProcessPurchase may append to withheld_ during the loop. The store was told Pending
  // for them earlier, so those that now complete need an explicit confirmation.
  if (!withheld_.empty() && foundation::PlayerData::GetInstance() && store_) {
    std::vector<PurchaseEvent> again;
    again.swap(withheld_);
    for (const auto& p : again)
      if (ProcessPurchase(p) == PurchaseProcessingResult::Complete) store_->ConfirmPendingPurchase(p.transactionId);
  }
}

void Purchaser::InitializePurchasing() {
  // One start-up request at a time: the boot and the services' own start may both ask.
  if (IsInitialized() || !store_ || initRequested_) return;
  // A request made offline is never answered (the store waits for a network it has not got), so
  // it does not hold back the one the retry makes once the device is online again.
  initRequested_ = engine::Device::NetworkReachable();
  // Ids of both platforms are registered without asking which one is running. A null suffix, as
  // package07 has for iOS, is left out.
  std::vector<ProductDefinition> defs;
  for (const auto& p : Catalogue())
    if (p.android) defs.push_back({AndroidId(p.android), p.type});
  for (const auto& p : Catalogue())
    if (p.ios) defs.push_back({IosId(p.ios), p.type});
  store_->Initialize(defs, this);
}

bool Purchaser::IsInitialized() const { return store_ && store_->IsInitialized(); }

// True tells Update that no further Init is needed. With a network, isLoad_ is set here only if
// the store knows each listed id; a single unknown one gives false, and the check runs again at
// the next retry.
bool Purchaser::PurchaserLoadCheck() {
  if (!IsInitialized()) return false;
  if (!engine::Device::NetworkReachable()) return true;
  for (const char* suffix : {"package01", "package02", "package03", "255000coin", "142000coin", "61000coin",
                             "27500coin", "11100coin", "2000coin", "noad", "seasonpackage"})
    if (!store_->FindProduct(AndroidId(suffix))) return false;
  isLoad_ = true;
  return true;
}

void Purchaser::OnInitialized() {
  engine::Log::Info("OnInitialized: PASS");
  isLoad_ = true;
}

void Purchaser::OnInitializeFailed(const std::string& reason) {
  // Releases the start-up request, since InitializePurchasing returns at once while one is marked
  // as running.
  initRequested_ = false;
  engine::Log::Info("OnInitializeFailed InitializationFailureReason:", reason);
}

// ------------------------------------------------------------------ the shop's queries

std::optional<ShopItemInfo> Purchaser::Info(const std::string& id) const {
  // A product the store does not know still gives an entry, with an empty price.
  ShopItemInfo info{id, ""};
  if (const StoreProduct* p = store_ ? store_->FindProduct(id) : nullptr) info.PurchaserPrice = p->localizedPriceString;
  return info;
}

// num is a place in this list and not a package number: coinbank is 7 here but 8 in
// PackageProductId. Outside 0 to 7 the id is empty.
std::string Purchaser::ItemProductId(int num) {
  static const char* const kItems[] = {"255000coin", "142000coin", "61000coin", "27500coin",
                                       "11100coin",  "2000coin",   "noad",      "coinbank"};
  return num >= 0 && num < 8 ? AndroidId(kItems[num]) : std::string();
}

// The place in the list is the package number, and the list needs kPackages entries to cover the
// range check. A number out of range gives the id of package01.
std::string Purchaser::PackageProductId(int num) {
  static const char* const kIds[] = {"package01", "package02", "package03",      "package04", "package05",
                                     "package06", "package07", "limitedpackage", "coinbank",  "seasonpackage"};
  return AndroidId(num >= 0 && num < kPackages ? kIds[num] : kIds[0]);
}

std::optional<ShopItemInfo> Purchaser::GetItems(int num) const {
  // Callers have to handle no value, before the store has loaded or for a number out of range, as
  // well as an entry without a price.
  if (!isLoad_ || num < 0 || num > 7) return std::nullopt;
  return Info(ItemProductId(num));
}

std::optional<ShopItemInfo> Purchaser::GetPackageItems(int num) const {
  if (!isLoad_) return std::nullopt;
  return Info(PackageProductId(num));
}

// ------------------------------------------------------------------ buying

int Purchaser::Unanswered(const std::string& productId) const {
  auto it = unanswered_.find(productId);
  return it == unanswered_.end() ? 0 : it->second;
}

// Closes one open purchase of the product. With a count of 2 the first answer leaves 1 and the
// second erases the entry; an answer for an id with no entry changes nothing, so the count cannot
// go below zero.
void Purchaser::Answered(const std::string& productId) {
  auto it = unanswered_.find(productId);
  if (it == unanswered_.end()) return;
  if (--it->second <= 0) unanswered_.erase(it);
}

bool Purchaser::BuyProductID(const std::string& productId, Action action) {
  if (!IsInitialized()) {
    engine::Log::Info("BuyProductID FAIL. Not initialized.");
    return false;
  }
  const StoreProduct* product = store_->FindProduct(productId);
  if (!product || !product->availableToPurchase) {
    engine::Log::Info(
        "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
    return false;
  }
  // Only a purchase screen that really opens makes the coming return skip its app-open ad.
  MaxContainer::isBackFromAds = true;
  engine::Log::Info("Purchasing product asychronously: '", productId, "'");
  // The action and the count are stored before the store is called, so an answer that arrives
  // during InitiatePurchase already finds them. A new action replaces the one kept for the same
  // id.
  if (action) actions_[productId] = std::move(action);
  ++unanswered_[productId];
  store_->InitiatePurchase(productId);
  return true;
}

// Adds each line to what the player has and only collects the coin amounts, because
// ProcessPurchase calls this inside its storage batch and shows popups later. A package of 2000
// coins and 3 hammers puts 2000 in coinPopups and raises the hammer count by 3. num is used as an
// index without a check: BuyPackage tests it first, and the catalogue's values are fixed.
void Purchaser::ApplyPackage(int num, std::vector<int>& coinPopups) {
  auto* player = foundation::PlayerData::GetInstance();
  if (!player) return;
  for (const auto& line : packageInfo_[num].buyItems) {
    switch (line.item) {
      case board::EUseItem::NONE:
        player->SetGold(player->Gold() + line.intValue);
        coinPopups.push_back(line.intValue);
        break;
      case board::EUseItem::HAMMER: player->SetItemHammer(player->ItemHammer() + line.intValue); break;
      case board::EUseItem::CROSS: player->SetItemCross(player->ItemCross() + line.intValue); break;
      case board::EUseItem::BOMB: player->SetItemBomb(player->ItemBomb() + line.intValue); break;
      case board::EUseItem::COLOR: player->SetItemColor(player->ItemColor() + line.intValue); break;
    }
  }
  // Serves BuyPackage(9); a store purchase of the season package takes the Season case in Grant
  // and does not come through here.
  if (num == 9) player->SetIsBuyPrimiumTicket(true);
}

// Grants by package number alone. The transaction record, the analytics and the cloud save belong
// to ProcessPurchase and do not happen here.
void Purchaser::BuyPackage(int num) {
  if (num < 0 || num >= kPackages) {
    engine::Log::Warning("Purchaser: BuyPackage(", num, ") names no package (0-", kPackages - 1, ")");
    return;
  }
  std::vector<int> coins;
  ApplyPackage(num, coins);
  ShowGrant(coins, true);
}

// Touches only the screen, so it has to follow the grant. Each collected amount gets its own
// popup, and a scene without a stage or a host skips its part.
void Purchaser::ShowGrant(const std::vector<int>& coinPopups, bool boostersChanged) {
  if (auto* stage = board::StageManager::GetInstance(); stage && boostersChanged) stage->SetUI();
  if (auto* host = PopupHost::Find())
    for (int amount : coinPopups) host->GetCoin(amount);
}

void Purchaser::RestorePurchases() {
  if (!IsInitialized()) {
    engine::Log::Info("RestorePurchases FAIL. Not initialized.");
    return;
  }
  engine::Log::Info("RestorePurchases started ...");
  store_->RestoreTransactions([](bool result) {
    engine::Log::Info("RestorePurchases continuing: ", result ? "True" : "False",
                      ". If no further messages, no purchases available to restore.");
  });
}

// ------------------------------------------------------------------ granting

bool Purchaser::AlreadyGranted(const std::string& transactionId) const {
  // The ids are kept as a JSON list of strings under one key. A key not yet written reads as an
  // empty list, and content that is not a list counts as nothing granted.
  engine::Json list = engine::ParseJson(foundation::EncryptedPlayerPrefs::GetString(kGrantedKey, "[]"));
  if (!list.is_array()) return false;
  return std::find(list.begin(), list.end(), engine::Json(transactionId)) != list.end();
}

// Adds the id at the end and trims from the front, oldest first: with 100 ids stored, the next one
// pushes out the first.
void Purchaser::RememberGranted(const std::string& transactionId) {
  engine::Json list = engine::ParseJson(foundation::EncryptedPlayerPrefs::GetString(kGrantedKey, "[]"));
  if (!list.is_array()) list = engine::Json::array();
  list.push_back(transactionId);
  while (list.size() > kGrantedKept) list.erase(list.begin());
  foundation::EncryptedPlayerPrefs::SetString(kGrantedKey, list.dump());
}

// The player is used without a null check, so the caller must have made sure it exists, as
// ProcessPurchase does. The saving box hands out the lines of package 8 and then sets the saved
// coins to 0, whatever they had reached.
void Purchaser::Grant(const Product& product, std::vector<int>& coinPopups) {
  auto* player = foundation::PlayerData::GetInstance();
  switch (product.kind) {
    case Kind::Coins:
      player->SetGold(player->Gold() + product.value);
      coinPopups.push_back(product.value);
      break;
    case Kind::AdRemoval: player->SetIsAdsFree(true); break;
    case Kind::Package: ApplyPackage(product.value, coinPopups); break;
    case Kind::SavingBox:
      ApplyPackage(product.value, coinPopups);
      player->SetSavingCoin(0);
      break;
    case Kind::Season: player->SetIsBuyPrimiumTicket(true); break;
  }
}

void Purchaser::RunAction(const std::string& productId) {
  auto it = actions_.find(productId);
  if (it == actions_.end()) return;
  // Moved out and erased before the call, so an action that starts another purchase of the same
  // product can store a new one without it being erased afterwards.
  Action action = std::move(it->second);
  actions_.erase(it);
  if (action) action();
}

PurchaseProcessingResult Purchaser::ProcessPurchase(const PurchaseEvent& purchase) {
  const std::string& id = purchase.productId;
  // Counted as answered before any check, so a refused or withheld delivery also lets
  // PurchaseStart accept the next press.
  Answered(id);
  // With no receipt check installed, every purchase is refused.
  if (!receiptCheck_ || !receiptCheck_(purchase)) {
    // Nothing is granted for a receipt the store did not sign; finished so it does not return.
    engine::Log::Warning("ProcessPurchase: FAIL. Receipt check refused product '", id, "'");
    return PurchaseProcessingResult::Complete;
  }
  if (!foundation::PlayerData::GetInstance()) {
    engine::Log::Warning("ProcessPurchase: no player state yet; '", id, "' is granted once it is loaded");
    // Pending keeps the transaction open at the store, and the copy lets Update finish it in this
    // run.
    withheld_.push_back(purchase);
    return PurchaseProcessingResult::Pending;
  }
  // A transaction can be delivered again if the game closed after the grant but before the store
  // was told. Complete ends it then without a second grant.
  if (AlreadyGranted(purchase.transactionId)) {
    engine::Log::Info("ProcessPurchase: '", id, "' transaction ", purchase.transactionId, " was granted before");
    return PurchaseProcessingResult::Complete;
  }
  for (const char* t : kTemplateIds)
    if (id == t) {
      engine::Log::Info("ProcessPurchase: PASS. Product: '", id, "'");
      return PurchaseProcessingResult::Complete;
    }
  const Product* found = nullptr;
  // Set only in the iOS search, so package06 sends in_app_purchase under its Android id and not
  // under its iOS id.
  bool iosPackage6 = false;
  // Android ids are tried first, then iOS ones. The prefixes differ, so an id fits one platform at
  // most.
  for (const auto& p : Catalogue())
    if (p.android && id == AndroidId(p.android)) found = &p;
  if (!found)
    for (const auto& p : Catalogue())
      if (p.ios && id == IosId(p.ios)) {
        found = &p;
        iosPackage6 = p.kind == Kind::Package && p.value == 5;
      }
  auto* analytics = FirebaseManager::GetInstance();
  if (!found) {
    // Confirmed, so an id the game does not sell is not delivered again at every start.
    engine::Log::Info("ProcessPurchase: FAIL. Unrecognized product: '", id, "'");
    return PurchaseProcessingResult::Complete;
  }
  engine::Log::Info("ProcessPurchase : PASS. Product: '", id, "'");
  std::vector<int> coinPopups;
  {
    // The grant and its transaction id land together or not at all.
    auto& store = foundation::EncryptedPlayerPrefs::Store();
    store.BeginBatch();
    Grant(*found, coinPopups);
    RememberGranted(purchase.transactionId);
    store.CommitBatch();
  }
  analytics->FirebaseLogEvent(ResultEventName(id), {{"Purchaser_Result", "True"}});
  if (!iosPackage6) analytics->FirebaseLogEvent("in_app_purchase", {{id, " "}});
  // The grant is stored by now, so the popups, the follow-up action and the cloud save all come
  // after the new amounts are in place.
  ShowGrant(coinPopups, found->kind == Kind::Package || found->kind == Kind::SavingBox);
  if (found->kind == Kind::Package || found->kind == Kind::Season) RunAction(id);
  AutoCloudSave();
  return PurchaseProcessingResult::Complete;
}

void Purchaser::OnPurchaseFailed(const std::string& productId, const std::string& reason) {
  engine::Log::Info("OnPurchaseFailed: FAIL. Product: '", productId, "', PurchaseFailureReason: ", reason);
  // Lowers the count that PurchaseStart reads, so the popup can start a purchase again after a
  // failure.
  Answered(productId);
  FirebaseManager::GetInstance()->FirebaseLogEvent(ResultEventName(productId), {{"Purchaser_Result", "False"}});
  // The follow-up belonged to this purchase; it must not run on a later one.
  actions_.erase(productId);
  // The player chose to cancel and needs no notice; a refusal by the store is said.
  if (reason != "UserCancelled")
    if (auto* host = PopupHost::Find()) host->CallTextLog(PopupHost::kPurchaseFailed);
}

void Purchaser::AutoCloudSave() {
  auto* gpgs = GpgsManager::GetInstance();
  if (!gpgs) return;
  engine::Log::Info("[DEBUG] PurchaseProcessing AutoSave");
  // The managers are looked up inside because a login may answer much later, when they could be
  // gone. The login's own result is ignored, since bLogin is asked again before saving.
  auto save = [] {
    auto* g = GpgsManager::GetInstance();
    auto* saver = GpgsSaveManager::GetInstance();
    if (!g || !saver || !engine::Device::NetworkReachable() || !g->bLogin()) return;
    engine::Log::Info("[DEBUG] IsSaved : ", saver->isOpenWidget ? "True" : "False");
    saver->SaveSilently("SaveData");
  };
  if (gpgs->bLogin()) save();
  else gpgs->LoginGPGS([save](bool) { save(); });
}

}  // namespace services
