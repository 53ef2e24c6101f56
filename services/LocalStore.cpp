/*
 * Runs a small shop: it reads a product list, charges purchases into books kept as JSON, and tells
 * one listener how each went. The shelf is all that can be sold, while products_ is the part the
 * game registered, filled when Initialize answers; a purchase before that ends as unavailable. A
 * granted purchase is recorded and saved by Charge, then offered by Deliver, and leaves
 * unconfirmed_ once the listener completes it or confirms it later. What is left there is offered
 * again by the next successful Initialize. Answers pass through Later, so the listener is tested
 * again when they are due.
 */
#include "services/LocalStore.h"

#include <algorithm>

#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "foundation/RecordReader.h"

namespace services {

namespace {

const char* TypeName(ProductType t) { return t == ProductType::Consumable ? "consumable" : "nonconsumable"; }

// The books, the journal and State share these keys. LoadBooks reads the same three back, so
// renaming one here would lose that field from books already on disk.
engine::Json PurchaseJson(const PurchaseEvent& p) {
  return {{"product", p.productId}, {"transaction", p.transactionId}, {"receipt", p.receipt}};
}

// IsOwnReceipt looks for exactly these three fields; a key changed here has to change there too.
std::string ReceiptFor(const std::string& productId, const std::string& tx) {
  return engine::Json{{"Store", "LocalStore"}, {"TransactionID", tx}, {"ProductId", productId}}.dump();
}

}  // namespace

// Purchases left unconfirmed by an earlier run are only loaded here. They reach the game after
// Initialize has supplied a listener.
LocalStore::LocalStore(std::string booksPath) : booksPath_(std::move(booksPath)) {
  LoadShelf();
  LoadBooks();
}

void LocalStore::LoadShelf() { shelf_ = ReadShelf(engine::Resources::LoadText("StoreProducts")); }

namespace {

// The type stays text in the row, so an unknown word can be reported before it is turned into a
// ProductType.
struct ProductRow {
  std::string id;
  std::string type;
  std::string price;
  bool available = true;
};
GQ_DATA_RECORD(ProductRow, id, type, price, available)

}  // namespace

// A fault in the file as a whole gives an empty shelf, while a fault in one entry drops that entry
// and the rest are still read.
std::map<std::string, StoreProduct> LocalStore::ReadShelf(const std::optional<std::string>& text) {
  constexpr const char* kFile = "StoreProducts";
  std::map<std::string, StoreProduct> shelf;
  if (!text) {
    engine::Log::Warning("LocalStore: ", kFile, " is missing; the store sells nothing");
    return shelf;
  }
  const engine::Json data = engine::ParseJson(*text);
  if (!data.is_object() || !data.contains("products") || !data["products"].is_array()) {
    engine::Log::Warning("LocalStore: ", kFile, ": field 'products' is missing or not a list; the store sells nothing");
    return shelf;
  }
  const foundation::FieldsWanted every = foundation::FieldsWanted::All();
  const engine::Json& list = data["products"];
  if (list.empty()) engine::Log::Warning("LocalStore: ", kFile, ": 'products' is empty; the store sells nothing");
  for (size_t i = 0; i < list.size(); ++i) {
    // Names the entry by its index from 0, so a log line can read "products[2].price is empty".
    const std::string at = "products[" + std::to_string(i) + "]";
    std::vector<std::string> problems;
    ProductRow row;
    foundation::RecordReader in(list[i], at, &problems, &every);
    if (!in.IsObject()) problems.push_back(at + " (not an object)");
    else ReadRecordFields(in, row);
    // Each check from here on runs only while no problem is known, so it can trust the fields
    // before it. An entry with an empty id and an unknown type is logged for the id alone.
    if (problems.empty() && row.id.empty()) problems.push_back(at + ".id is empty");
    if (problems.empty() && row.type != "consumable" && row.type != "nonconsumable")
      problems.push_back(at + ".type '" + row.type + "' is neither consumable nor nonconsumable");
    if (problems.empty() && row.price.empty()) problems.push_back(at + ".price is empty");
    // The first valid entry keeps the id. An earlier entry that was rejected is not on the shelf,
    // so it does not block a later one with the same id.
    if (problems.empty() && shelf.count(row.id)) problems.push_back(at + ".id '" + row.id + "' is sold twice");
    if (!problems.empty()) {
      std::string fields;
      for (const std::string& p : problems) fields += (fields.empty() ? "" : ", ") + p;
      engine::Log::Warning("LocalStore: ", kFile, ": ", fields, "; the product is not sold");
      continue;
    }
    StoreProduct product;
    product.id = row.id;
    // The type is one of the two known words by now, so anything but "nonconsumable" is a
    // consumable.
    product.type = row.type == "nonconsumable" ? ProductType::NonConsumable : ProductType::Consumable;
    product.availableToPurchase = row.available;
    product.localizedPriceString = row.price;
    shelf.emplace(product.id, product);
  }
  return shelf;
}

// Appends to the lists without clearing them, so it is meant to run once, on a new store. No path
// or no file simply means new books.
void LocalStore::LoadBooks() {
  if (booksPath_.empty()) return;
  auto text = engine::ReadFile(booksPath_);
  if (!text) return;
  engine::Json books = engine::ParseJson(*text);
  if (!books.is_object()) {
    engine::Log::Error("LocalStore: ", booksPath_, " is unreadable; the store starts with empty books");
    return;
  }
  // Keeps numbering at 1 or above: a stored 0 or -5 gives 1, so the next charge is "LS-1".
  nextTransaction_ = std::max(1, books.value("nextTransaction", 1));
  auto readPurchase = [](const engine::Json& j) {
    return PurchaseEvent{j.value("product", std::string()), j.value("transaction", std::string()),
                         j.value("receipt", std::string())};
  };
  for (const auto& j : books.value("charged", engine::Json::array())) charged_.push_back(readPurchase(j));
  for (const auto& j : books.value("unconfirmed", engine::Json::array()))
    unconfirmed_.push_back({readPurchase(j), j.value("held", false)});
  for (const auto& j : books.value("owned", engine::Json::array()))
    if (j.is_string()) owned_.push_back(j.get<std::string>());
}

// Rewrites all the books from memory, so callers change the lists first and save after. A failed
// write is logged and the store carries on with what it holds in memory.
void LocalStore::SaveBooks() const {
  if (booksPath_.empty()) return;
  engine::Json charged = engine::Json::array(), unconfirmed = engine::Json::array();
  for (const auto& p : charged_) charged.push_back(PurchaseJson(p));
  for (const auto& u : unconfirmed_) {
    engine::Json j = PurchaseJson(u.purchase);
    j["held"] = u.held;
    unconfirmed.push_back(std::move(j));
  }
  engine::Json books{{"nextTransaction", nextTransaction_},
                     {"charged", std::move(charged)},
                     {"unconfirmed", std::move(unconfirmed)},
                     {"owned", owned_}};
  if (!engine::WriteFileAtomic(booksPath_, books.dump(1)))
    engine::Log::Error("LocalStore: the books could not be written to ", booksPath_);
}

void LocalStore::Initialize(const std::vector<ProductDefinition>& products, StoreListener* listener) {
  listener_ = listener;
  engine::Json ids = engine::Json::array();
  for (const auto& p : products) ids.push_back(p.id);
  const bool online = engine::Device::NetworkReachable();
  const std::string answer = !online ? "waiting for the network" : init_;
  Journal("Initialize", {{"products", ids}}, answer);
  // Without a network (or told never to answer) the store stays silent, as a real one does.
  if (!online || init_ == "never") return;
  Later([this, products] {
    if (!listener_) return;
    if (init_ == "fail") {
      Journal("OnInitializeFailed", engine::Json::object(), "PurchasingUnavailable");
      listener_->OnInitializeFailed("PurchasingUnavailable");
      return;
    }
    // A repeated Initialize starts from an empty list, so products no longer asked for disappear.
    // Ids that are not on the shelf are skipped, and FindProduct returns null for them.
    products_.clear();
    for (const auto& def : products) {
      auto it = shelf_.find(def.id);
      if (it == shelf_.end()) continue;
      StoreProduct p = it->second;
      // The game's definition decides the type over the shelf's. Charge goes by this type when it
      // decides whether a purchase becomes owned.
      p.type = def.type;
      products_[p.id] = p;
    }
    // Set before the callback, so the listener already sees an initialized store while it handles
    // OnInitialized.
    initialized_ = true;
    Journal("OnInitialized", {{"products", products_.size()}}, "ok");
    listener_->OnInitialized();
    // Everything paid and not confirmed comes again, oldest first.
    std::vector<PurchaseEvent> again;
    // Copies are collected first because Deliver can erase from unconfirmed_, which would break a
    // loop over it. With LS-1 and LS-2 waiting, LS-1 may be confirmed and erased while the loop
    // below still reaches LS-2.
    for (auto& u : unconfirmed_) {
      u.held = false;
      again.push_back(u.purchase);
    }
    for (const auto& p : again) Deliver(p);
  });
}

// The pointer leads into products_ and lasts until the next Initialize clears that map, so it
// should not be kept across one.
const StoreProduct* LocalStore::FindProduct(const std::string& id) const {
  auto it = products_.find(id);
  return it == products_.end() ? nullptr : &it->second;
}

void LocalStore::InitiatePurchase(const std::string& productId) {
  const StoreProduct* product = FindProduct(productId);
  // The answer is fixed at the call and carried along, so changing "purchase" during the wait
  // affects later purchases only. A product that is unknown or not for sale overrides the setting.
  const std::string answer = !product || !product->availableToPurchase ? std::string("unavailable") : purchase_;
  Journal("InitiatePurchase", {{"product", productId}}, answer);
  Later([this, productId, answer] {
    // Charging happens after the wait, so a listener detached in the meantime also means that
    // nothing is charged.
    if (!listener_) return;
    if (answer == "granted" || answer == "pending") {
      Charge(productId, answer == "pending");
      return;
    }
    const std::string reason = answer == "cancelled" ? "UserCancelled"
                               : answer == "failed"  ? "PaymentDeclined"
                                                     : "ProductUnavailable";
    Journal("OnPurchaseFailed", {{"product", productId}}, reason);
    listener_->OnPurchaseFailed(productId, reason);
  });
}

void LocalStore::Charge(const std::string& productId, bool held) {
  // The number is used, then raised: 7 gives "LS-7" and leaves 8. The raised number is saved with
  // the charge below, so a restart does not hand out the same id.
  PurchaseEvent p{productId, "LS-" + std::to_string(nextTransaction_++), ""};
  p.receipt = ReceiptFor(productId, p.transactionId);
  charged_.push_back(p);
  unconfirmed_.push_back({p, held});
  // Only non-consumables are owned, and each id once; a consumable can be charged many times and
  // leaves no entry in owned_.
  const StoreProduct* product = FindProduct(productId);
  if (product && product->type == ProductType::NonConsumable &&
      std::find(owned_.begin(), owned_.end(), productId) == owned_.end())
    owned_.push_back(productId);
  SaveBooks();  // paid: on disk before anyone is told
  Journal("Charge", {{"product", productId}, {"transaction", p.transactionId}}, held ? "pending" : "paid");
  if (!held) Deliver(p);
}

// The purchase must not be an element of unconfirmed_, since the listener may confirm it, and so
// erase it, while handling it; callers pass their own copies. If the listener has confirmed it
// already, the confirmation at the end finds nothing and does no harm.
void LocalStore::Deliver(const PurchaseEvent& purchase) {
  if (!listener_) return;
  const PurchaseProcessingResult result = listener_->ProcessPurchase(purchase);
  const bool complete = result == PurchaseProcessingResult::Complete;
  Journal("ProcessPurchase", PurchaseJson(purchase), complete ? "complete" : "pending");
  if (complete) ConfirmPendingPurchase(purchase.transactionId);
}

void LocalStore::ConfirmPendingPurchase(const std::string& transactionId) {
  auto it = std::find_if(unconfirmed_.begin(), unconfirmed_.end(),
                         [&](const Unconfirmed& u) { return u.purchase.transactionId == transactionId; });
  // An unknown or already confirmed id changes nothing and writes nothing. A confirmed purchase
  // stays in charged_, which keeps the full history.
  if (it == unconfirmed_.end()) return;
  unconfirmed_.erase(it);
  SaveBooks();
}

void LocalStore::RestoreTransactions(std::function<void(bool)> done) {
  Journal("RestoreTransactions", {{"owned", owned_}}, initialized_ ? "ok" : "not initialized");
  Later([this, done = std::move(done)] {
    if (!initialized_ || !listener_) {
      if (done) done(false);
      return;
    }
    for (const auto& id : owned_) {
      // A restored item gets the same made-up id each time and is not put in unconfirmed_. If the
      // listener answers that it is pending, it comes back only with another restore.
      PurchaseEvent p{id, "LS-restore-" + id, ""};
      p.receipt = ReceiptFor(id, p.transactionId);
      Deliver(p);
    }
    if (done) done(true);
  });
}

bool LocalStore::IsOwnReceipt(const PurchaseEvent& purchase) {
  engine::Json r = engine::ParseJson(purchase.receipt);
  // The receipt must name the same product and transaction as the purchase that carries it, so one
  // written for LS-7 fails for LS-8. The last test is needed because a missing TransactionID reads
  // as empty and would otherwise match an empty id.
  return r.is_object() && r.value("Store", std::string()) == "LocalStore" &&
         r.value("ProductId", std::string()) == purchase.productId &&
         r.value("TransactionID", std::string()) == purchase.transactionId && !purchase.transactionId.empty();
}

void LocalStore::CheckSetting(const std::string& key, const engine::Json& value) const {
  if (key == "init") RequireChoice(key, value, {"ok", "fail", "never"});
  else if (key == "purchase") RequireChoice(key, value, {"granted", "cancelled", "failed", "pending"});
  else throw SettingError("the store has no setting '" + key + "' (init, purchase, latency)");
}

void LocalStore::ApplySetting(const std::string& key, const engine::Json& value) {
  if (key == "init") init_ = value.get<std::string>();
  else if (key == "purchase") purchase_ = value.get<std::string>();
}

engine::Json LocalStore::State() const {
  engine::Json unconfirmed = engine::Json::array();
  // Waiting purchases are listed in full, while charged ones appear below just as a count. The
  // product list is empty until Initialize has succeeded.
  for (const auto& u : unconfirmed_) {
    engine::Json j = PurchaseJson(u.purchase);
    j["held"] = u.held;
    unconfirmed.push_back(std::move(j));
  }
  engine::Json products = engine::Json::array();
  for (const auto& [id, p] : products_)
    products.push_back({{"id", id}, {"type", TypeName(p.type)}, {"available", p.availableToPurchase},
                        {"price", p.localizedPriceString}});
  return {{"init", init_},          {"purchase", purchase_},  {"initialized", initialized_},
          {"products", products},   {"charged", charged_.size()}, {"unconfirmed", unconfirmed},
          {"owned", owned_}};
}

}  // namespace services
