// The player state seen and set from the scripted driver: a "player" dump section with every
// value by its storage key, "player_set" to set values through their setters, and "tamper" to
// write a raw value into the store past the check, for tests of the check itself.
#include <limits>

#include "engine/core/KeyValueStore.h"
#include "engine/driver/Driver.h"
#include "foundation/EncryptedPlayerPrefs.h"
#include "foundation/PlayerData.h"

void RegisterFoundationDriver();

namespace {

using foundation::EncryptedPlayerPrefs;
using foundation::PlayerData;

// Throws instead of answering null, so a command fails with a message, while the "player" dump
// section reports null for the same case.
PlayerData& RequirePlayer() {
  PlayerData* player = PlayerData::GetInstance();
  if (!player) throw engine::DriverError("no player state object");
  return *player;
}

}  // namespace

void RegisterFoundationDriver() {
  auto& driver = engine::Driver::Get();

  driver.AddDumpSection("player", []() -> engine::Json {
    PlayerData* player = PlayerData::GetInstance();
    return player ? player->ValuesByKey() : engine::Json(nullptr);
  });

  driver.AddDumpSection("profile", []() -> engine::Json {
    // Reports the store in use, which is the override when one was handed in through UseStore.
    const auto& store = EncryptedPlayerPrefs::Store();
    return {{"path", store.Path()},
            {"writable", store.Writable()},
            {"problem", store.Problem()},
            {"movedAside", store.MovedAside()},
            {"copies", store.GoodCopies()},
            {"recovery", store.Recovered() == engine::KeyValueStore::Recovery::kRestored ? "restored"
                         : store.Recovered() == engine::KeyValueStore::Recovery::kLost   ? "lost"
                                                                                         : "none"},
            {"restoredFrom", store.RestoredFrom()}};
  });

  // Applies the values one by one through SetByKey. A throw part way leaves the keys before it
  // set, and the caller gets the error instead of the list of names.
  auto setPlayer = [](const engine::Json& values) {
    PlayerData& player = RequirePlayer();
    if (!values.is_object()) throw engine::DriverError("\"player\" wants {key: value, ...}");
    engine::Json set = engine::Json::array();
    auto& store = EncryptedPlayerPrefs::Store();
    for (auto& [key, value] : values.items()) {
      std::string error;
      // Taken anew for each key, so that a write that failed earlier is not blamed on this one.
      const int failedBefore = store.FailedWrites();
      if (!player.SetByKey(key, value, &error)) throw engine::DriverError(error);
      // Held for this run, but not on disk: no success for it.
      if (store.FailedWrites() != failedBefore) throw engine::DriverError(key + ": not saved. " + store.Problem());
      set.push_back(key);
    }
    return set;
  };
  driver.Register("player_set", [setPlayer](const engine::Json& cmd) -> engine::Json {
    auto it = cmd.find("player");
    if (it == cmd.end()) throw engine::DriverError("player_set wants \"player\": {key: value, ...}");
    return {{"player", setPlayer(*it)}};
  });
  // "set" learns "player" too; whatever else the command sets goes to the earlier handler.
  engine::Driver::Handler earlierSet = driver.GetHandler("set");
  // earlierSet must be fetched before this registration; fetched afterwards it would be this same
  // handler, calling itself without end.
  driver.Register("set", [setPlayer, earlierSet](const engine::Json& cmd) -> engine::Json {
    auto it = cmd.find("player");
    if (it == cmd.end()) {
      if (!earlierSet) throw engine::DriverError("nothing to set");
      return earlierSet(cmd);
    }
    engine::Json out = engine::Json::object();
    engine::Json rest = cmd;
    rest.erase("player");
    // The verb stays in rest, so a size above 1 means the command names something besides the
    // player: {"do":"set","player":{...}} leaves 1 and the earlier handler is not called. It runs
    // first, so if it throws, no player value has changed yet.
    if (rest.size() > 1 && earlierSet) out = earlierSet(rest);
    out["player"] = setPlayer(*it);
    return out;
  });

  // Writes the one entry named and leaves the digest and salt number of a value as they were, so
  // the next checked read answers the default unless the new value still fits the old digest. The
  // player object keeps its loaded fields until LoadData runs again.
  driver.Register("tamper", [](const engine::Json& cmd) -> engine::Json {
    std::string key = engine::Driver::RequireString(cmd, "key");
    auto it = cmd.find("value");
    if (it == cmd.end()) throw engine::DriverError("tamper wants \"value\"");
    auto& store = EncryptedPlayerPrefs::Store();
    // Null removes just the named entry; a value's digest and salt number stay behind.
    if (it->is_null()) store.DeleteKey(key);
    else if (it->is_boolean()) store.SetInt(key, it->get<bool>() ? 1 : 0);
    else if (it->is_number_integer() || it->is_number_unsigned())
      store.SetInt(key, engine::Driver::RequireInt(cmd, "value", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    else if (it->is_number_float())
      store.SetFloat(key, static_cast<float>(engine::Driver::RequireNumber(cmd, "value", -std::numeric_limits<float>::max(),
                                                                        std::numeric_limits<float>::max())));
    else if (it->is_string()) store.SetString(key, it->get<std::string>());
    else throw engine::DriverError("tamper wants a number, a text or null");
    return {{"key", key}};
  });
}
