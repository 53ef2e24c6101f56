// Arbitrary text into the stage-file reader and the obstacle rules reader: whatever the text,
// reading must not crash, and what is accepted must be safe to walk the way the board does.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "foundation/DataContainer.h"
#include "foundation/ObstacleData.h"
#include "foundation/ResourceLoader.h"
#include "foundation/TutoData.h"
#include "foundation/WorldMapDecoData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = [] {
    // Every malformed input logs a line; echoing them all would only slow the run down.
    engine::Log::SetEchoLevel(static_cast<engine::LogLevel>(static_cast<int>(engine::LogLevel::Error) + 1));
    return true;
  }();
  (void)quiet;
  std::string text(reinterpret_cast<const char*>(data), size);

  foundation::StageMapData stage;
  if (foundation::DataContainer::ReadStageText(text, "fuzz", stage)) {
    // An accepted record is walked as set-up walks it.
    volatile long sum = 0;
    for (int y = 0; y < stage.Height(); ++y)
      for (int x = 0; x < stage.Width(); ++x) sum += stage.TileAt(x, y);
    for (int i = 0; i < stage.ObjectCount(); ++i) sum += stage.ObjectAt(i).id;
    for (const auto& m : stage.Missions()) sum += m.count;
    for (const auto& b : stage.BasicBlocks()) sum += b.weight;
    foundation::ResourceLoader<foundation::StageMapData>::ToJson(stage);
  }

  auto rules = foundation::ResourceLoader<foundation::ObstacleDataList>::Parse(text, "fuzz");
  rules.record.ToProperties("fuzz");

  auto page = foundation::ResourceLoader<foundation::WorldMapDecoData>::Parse(text, "fuzz");
  for (int i = 0; i < page.record.Count(); ++i) page.record.At(i);
  foundation::ResourceLoader<foundation::WorldMapDecoData>::ToJson(page.record);
  foundation::ResourceLoader<foundation::TutoDataList>::Parse(text, "fuzz");
  engine::Log::TakeRecent();
  return 0;
}
