#include "foundation/EncryptedPlayerPrefs.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <random>
#include <set>
#include <sstream>

#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Md5.h"
#include "engine/core/Random.h"

namespace foundation {

namespace {

struct Keys {
  bool installed = false;
  std::string privateKey;
  std::array<std::string, EncryptedPlayerPrefs::kSaltCount> salts;
};

Keys& State() {
  static Keys k;
  return k;
}

engine::KeyValueStore*& StoreOverride() {
  static engine::KeyValueStore* s = nullptr;
  return s;
}

// Salt draws come from their own stream: a coin write during play must not shift the game's
// random sequence (refills, shuffles).
engine::RandomStream& SaltStream() {
  static engine::RandomStream stream(
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^ std::random_device{}());
  return stream;
}

std::vector<std::string> SplitComma(const std::string& text) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, ',')) parts.push_back(part);
  if (!text.empty() && text.back() == ',') parts.emplace_back();
  return parts;
}

// Scoped batch: the value and its two companions land together or not at all.
struct Batch {
  engine::KeyValueStore& s;
  explicit Batch(engine::KeyValueStore& store) : s(store) { s.BeginBatch(); }
  ~Batch() { s.CommitBatch(); }
};

}  // namespace

void EncryptedPlayerPrefs::InstallKeys() {
  if (State().installed) return;
  const char* configured = std::getenv(kKeysSetting);
  ConfigureKeys(configured ? configured : "");
}

void EncryptedPlayerPrefs::ConfigureKeys(const std::string& setting) {
  auto& k = State();
  k.installed = true;
  k.privateKey = "Qm7TzR2wLpX9vKd4NsE6";
  k.salts = {"h3Vq8ZcA", "P7nw2XrJ", "fqjnbwe", "tzrpyhm", "cwlxodu"};
  if (!setting.empty()) {
    auto parts = SplitComma(setting);
    bool ok = parts.size() == 1 + kSaltCount;
    for (auto& p : parts) ok = ok && !p.empty();
    if (ok) {
      k.privateKey = parts[0];
      for (int i = 0; i < kSaltCount; ++i) k.salts[static_cast<size_t>(i)] = parts[static_cast<size_t>(i) + 1];
    } else {
      // The bad text itself is never echoed.
      engine::Log::Warning(kKeysSetting, " must hold six comma-separated non-empty texts; the built-in keys are used");
    }
  }
  engine::Log::AddSecret(k.privateKey);
  for (auto& s : k.salts) engine::Log::AddSecret(s);
  // The profile's good copies are sealed with the private text too: a copy edited outside the
  // game is never restored.
  engine::KeyValueStore::SetSeal([](const std::string& content) { return Md5("copy_" + State().privateKey + "_" + content); });
}

engine::KeyValueStore& EncryptedPlayerPrefs::Store() {
  // The seal of the profile's copies must be in place before the store opens and restores one.
  InstallKeys();
  return StoreOverride() ? *StoreOverride() : engine::KeyValueStore::Default();
}

void EncryptedPlayerPrefs::UseStore(engine::KeyValueStore* store) { StoreOverride() = store; }

std::string EncryptedPlayerPrefs::Md5(const std::string& strToEncrypt) { return engine::Md5Hex(strToEncrypt); }

std::string EncryptedPlayerPrefs::Digest(const std::string& type, int salt, const std::string& value) {
  InstallKeys();
  const auto& k = State();
  return Md5(type + "_" + k.privateKey + "_" + k.salts[static_cast<size_t>(salt)] + "_" + value);
}

std::string EncryptedPlayerPrefs::FloatText(float value) {
  float scaled = std::floor(value * 1000.0f);
  if (!std::isfinite(scaled)) return std::isnan(scaled) ? "nan" : (scaled > 0 ? "inf" : "-inf");
  if (std::fabs(scaled) < 9.0e18f) return std::to_string(static_cast<long long>(scaled));
  std::ostringstream os;
  os.precision(0);
  os << std::fixed << static_cast<double>(scaled);
  return os.str();
}

void EncryptedPlayerPrefs::SaveEncryption(const std::string& key, const std::string& type, const std::string& value) {
  int salt = SaltStream().Range(0, kSaltCount);
  auto& s = Store();
  Batch batch(s);
  s.SetString(key + kCheckSuffix, Digest(type, salt, value));
  s.SetInt(key + kSaltSuffix, salt);
}

bool EncryptedPlayerPrefs::CheckEncryption(const std::string& key, const std::string& type, const std::string& value) {
  auto& s = Store();
  int salt = s.GetInt(key + kSaltSuffix, 0);
  if (salt < 0 || salt >= kSaltCount) return false;
  auto stored = s.Raw(key + kCheckSuffix);
  if (!stored) return false;
  auto* digest = std::get_if<std::string>(&*stored);
  return digest && *digest == Digest(type, salt, value);
}

void EncryptedPlayerPrefs::SetInt(const std::string& key, int value) {
  auto& s = Store();
  Batch batch(s);
  s.SetInt(key, value);
  SaveEncryption(key, "int", std::to_string(value));
}

void EncryptedPlayerPrefs::SetFloat(const std::string& key, float value) {
  auto& s = Store();
  Batch batch(s);
  s.SetFloat(key, value);
  SaveEncryption(key, "float", FloatText(value));
}

void EncryptedPlayerPrefs::SetString(const std::string& key, const std::string& value) {
  auto& s = Store();
  Batch batch(s);
  s.SetString(key, value);
  SaveEncryption(key, "string", value);
}

namespace {

// A stored value that fails its check reads as the default, and the key is named once a run:
// the player state reads every key at each start, and a value edited outside the game or a
// damaged row should leave a trace without filling the log.
template <class T>
T Checked(const std::string& key, const char* type, const T& raw, const std::string& text, const T& defaultValue) {
  if (EncryptedPlayerPrefs::CheckEncryption(key, type, text)) return raw;
  if (EncryptedPlayerPrefs::Store().HasKey(key)) {
    static std::set<std::string> told;
    if (told.size() < 1000 && told.insert(key).second)
      engine::Log::Warning("stored value ", key.substr(0, 80), " fails its check (changed outside the game or damaged); it reads as its default");
  }
  return defaultValue;
}

}  // namespace

int EncryptedPlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  int raw = Store().GetInt(key, 0);
  return Checked(key, "int", raw, std::to_string(raw), defaultValue);
}

float EncryptedPlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  float raw = Store().GetFloat(key, 0.f);
  return Checked(key, "float", raw, FloatText(raw), defaultValue);
}

std::string EncryptedPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  std::string raw = Store().GetString(key, "");
  return Checked(key, "string", raw, raw, defaultValue);
}

bool EncryptedPlayerPrefs::HasKey(const std::string& key) { return Store().HasKey(key); }

void EncryptedPlayerPrefs::DeleteKey(const std::string& key) {
  auto& s = Store();
  Batch batch(s);
  s.DeleteKey(key);
  s.DeleteKey(key + kCheckSuffix);
  s.DeleteKey(key + kSaltSuffix);
}

}  // namespace foundation
