// Frame time of the world map while the player scrolls: both pages with their decorations,
// buttons and clouds on screen, the view moving 40 units a frame so that a page image is
// recycled and refilled from its page files about once a second. Measured as the engine step
// plus the frame's draw list, and as a whole frame drawn by SDL's software renderer at the
// window's size.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <filesystem>

#include "engine/art/SpriteCatalogue.h"
#include "engine/core/Device.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/render/Graphics.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "foundation/GameDataObject.h"
#include "foundation/PlayerData.h"
#include "foundation/pictures/GamePictures.h"
#include "scenes/DynamicWorldMap.h"
#include "scenes/WorldMapView.h"

using namespace engine;

namespace {

constexpr int kWidth = 720, kHeight = 1280;
constexpr float kStep = 40;

scenes::DynamicWorldMap* OpenMap() {
  Runtime::Reset();
  Device::SetScreenSize(kWidth, kHeight);
  auto dir = std::filesystem::temp_directory_path() / "gq_bench_worldmap";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  KeyValueStore::SetDefaultPath((dir / "prefs.sqlite").string());
  Resources::SetRoot(GQ_SOURCE_DIR "/assets");
  static art::SpriteCatalogue pictures([](const std::string& l) { Log::Warning(l); });
  static bool once = [] {
    foundation::RegisterGamePictures(pictures);
    SpriteLibrary::Get().UseCatalogue(&pictures);
    return true;
  }();
  (void)once;
  CreatePlayerStateObject();
  foundation::CreateGameDataObject();
  foundation::PlayerData::GetInstance()->SetPresentLevel(150);
  scenes::DynamicWorldMap* map = scenes::BuildWorldMap();
  for (int i = 0; i < 3; ++i) Runtime::Get().Step();
  return map;
}

// One frame of a finger moving the map up a theme and back down.
void Scroll(scenes::DynamicWorldMap& map, int frame) {
  ui::RectTransform* content = map.viewPort.Get();
  const float H = map.PageHeight();
  const float span = 10 * H;
  float t = std::fmod(frame * kStep, 2 * span);
  float bottom = 5 * H + (t < span ? t : 2 * span - t);
  content->SetAnchoredPosition({0, -bottom});
  Runtime::Get().Step();
}

void BM_WorldMapScroll_StepAndDrawList(benchmark::State& state) {
  scenes::DynamicWorldMap* map = OpenMap();
  DrawList list;
  int frame = 0;
  for (auto _ : state) {
    Scroll(*map, frame++);
    Graphics::Get().BuildFrame(list, kWidth, kHeight);
    benchmark::DoNotOptimize(list.commands.data());
  }
  state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_WorldMapScroll_StepAndDrawList)->Unit(benchmark::kMillisecond);

void BM_WorldMapScroll_SdlSoftwareFrame(benchmark::State& state) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  scenes::DynamicWorldMap* map = OpenMap();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  {
    SdlRenderer sdl(renderer);
    int frame = 0;
    for (auto _ : state) {
      Scroll(*map, frame++);
      SDL_RenderClear(renderer);
      Graphics::Get().RenderFrame(&sdl);
      SDL_RenderPresent(renderer);
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_WorldMapScroll_SdlSoftwareFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
