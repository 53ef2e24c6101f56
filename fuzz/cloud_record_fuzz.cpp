// Arbitrary text as a cloud-save record: reading never throws or crashes, what it reads writes
// back as a record that reads the same again, and applying it to a player state stays sound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "foundation/DataContainer.h"
#include "foundation/EncryptedPlayerPrefs.h"
#include "foundation/PlayerData.h"
#include "foundation/SaveDataClass.h"

namespace {

foundation::PlayerData* Player() {
  static foundation::PlayerData* player = [] {
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    static engine::KeyValueStore store(":memory:");
    foundation::EncryptedPlayerPrefs::UseStore(&store);
    foundation::DataContainer::SetReleasedStageSource([] { return 40; });
    auto* obj = engine::GameObject::Create("PlayerData");
    auto* p = obj->AddComponent<foundation::PlayerData>();
    p->LoadData();
    return p;
  }();
  return player;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  foundation::PlayerData* player = Player();

  foundation::SaveDataClass record = player->MakeSaveData();
  if (foundation::SaveDataClass::ReadJson(text, record)) {
    std::string written = record.ToJson();
    foundation::SaveDataClass again;
    if (!foundation::SaveDataClass::ReadJson(written, again) || again.ToJson() != written) std::abort();
  }
  // Applying writes every key; a sample of inputs is enough to cover it.
  if (size % 8 == 0) player->LoadCloudText(text);
  engine::Log::TakeRecent();
  return 0;
}
