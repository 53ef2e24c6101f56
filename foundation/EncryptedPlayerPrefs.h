// The tamper check over the settings store. Every value written through here gets two companion
// entries: an MD5 digest of the value mixed with a private text and one of five salts
// (key + "_encryption_check"), and the number of the salt used (key + "_used_key"). A read whose
// digest does not match (the file was edited by hand, or the value never came through here)
// answers the caller's default. This only makes casual edits of the settings file detectable; it
// is no protection against a determined player.
//
// The private text and the salts are configuration: GQ_PREFS_KEYS holds six comma-separated
// texts (private text, then salts 0 to 4) and replaces the built-in ones. They must never change
// once players have stored data, since every stored value would then fail its check. They are
// registered as log secrets as soon as they are installed.
#pragma once

#include <string>

namespace engine {
class KeyValueStore;
}

namespace foundation {

class EncryptedPlayerPrefs {
 public:
  // Reads the configured texts (or keeps the built-in ones) and hides them from the log. The
  // player state calls it when its object is made; every operation below also makes sure of it.
  static void InstallKeys();
  // Installs the texts of a setting in the GQ_PREFS_KEYS form ("" for the built-in ones). Values
  // stored under other texts then fail their check, so only fresh stores (tests) may switch.
  static void ConfigureKeys(const std::string& setting);
  // The store written to: the process-wide default unless a test hands in its own.
  static engine::KeyValueStore& Store();
  static void UseStore(engine::KeyValueStore* store);

  static std::string Md5(const std::string& strToEncrypt);
  static void SaveEncryption(const std::string& key, const std::string& type, const std::string& value);
  static bool CheckEncryption(const std::string& key, const std::string& type, const std::string& value);

  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);

  // The value text that a float's digest covers: floor(value * 1000) without decimals.
  static std::string FloatText(float value);

  static constexpr const char* kCheckSuffix = "_encryption_check";
  static constexpr const char* kSaltSuffix = "_used_key";
  static constexpr const char* kKeysSetting = "GQ_PREFS_KEYS";
  static constexpr int kSaltCount = 5;

 private:
  static std::string Digest(const std::string& type, int salt, const std::string& value);
};

}  // namespace foundation
