/*
 * Keeps a map of named JSON builders and runs them when the rewards section is dumped, so a key
 * shows the state at that moment.
 */
#include "rewards/RewardsDump.h"

#include <exception>

#include "engine/driver/Driver.h"

namespace rewards {

std::map<std::string, RewardsDump::Part>& RewardsDump::Parts() {
  // Built on first use, so Add works even during static initialisation elsewhere.
  static std::map<std::string, Part> parts;
  return parts;
}

void RewardsDump::Add(const std::string& key, Part part) { Parts()[key] = std::move(part); }

engine::Json RewardsDump::Build() {
  engine::Json out = engine::Json::object();
  for (const auto& [key, part] : Parts()) {
    try {
      out[key] = part();
    } catch (const std::exception& e) {
      out[key] = engine::Json{{"error", e.what()}};
    }
  }
  return out;
}

void RewardsDump::Register() { engine::Driver::Get().AddDumpSection("rewards", [] { return Build(); }); }

}  // namespace rewards
