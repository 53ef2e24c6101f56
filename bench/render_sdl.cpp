// Frame time of a busy board frame: 500 sprites and 50 texts, drawn by the SDL renderer (SDL's
// software driver over a memory surface, so it runs without a display) and by our own software
// renderer. The texts change every 30 frames, as counters do, so the text caches see real use.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Device.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Graphics.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

using namespace engine;

namespace {

// Builds one fixed scene and times drawing it in three ways: through SDL into a memory surface,
// through the software renderer into its own image, and as a draw list with no pixels. Each
// benchmark rebuilds the scene from a reset runtime before its loop. The two that draw pixels also
// rewrite the texts from a frame counter inside the timed loop, so text work is part of their
// figure.
std::vector<TextMesh*> BuildScene() {
  Runtime::Reset();
  Device::SetScreenSize(540, 960);
  if (!SpriteLibrary::Get().Has("bench_gem")) {
    art::Image gem(128, 128);
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 128; ++x) {
        // 63.5 is the middle of pixels 0 to 127, so the disc of radius 60 is symmetric; a corner,
        // 63.5 off both ways, falls outside and gets alpha 0.
        float dx = x - 63.5f, dy = y - 63.5f;
        uint8_t a = dx * dx + dy * dy < 60 * 60 ? 255 : 0;
        gem.SetPixel(x, y, {static_cast<uint8_t>(128 + x), static_cast<uint8_t>(255 - y), 200, a});
      }
    SpriteLibrary::Get().Add("bench_gem", std::move(gem));
  }
  GameObject* cam = GameObject::Create("Main Camera");
  auto* c = cam->AddComponent<Camera>();
  c->orthographicSize = 6.67f;
  cam->transform().localPosition = {0, 0, -10};
  for (int i = 0; i < 500; ++i) {
    GameObject* g = GameObject::Create("Block");
    // Nine columns, with integer division giving the row: i = 499 is column 4, row 55, at about x
    // 0.1, y 6.1.
    g->transform().localPosition = {-3.5f + (i % 9) * 0.9f, -6 + (i / 9) * 0.22f, 0};
    g->transform().localRotation = static_cast<float>(i % 7) * 5.f;
    auto* r = g->AddComponent<SpriteRenderer>("bench_gem");
    r->sortingOrder = i % 5;
    r->SetColor({1, 1, 1, i % 3 == 0 ? 0.7f : 1.f});
  }
  std::vector<TextMesh*> texts;
  for (int i = 0; i < 50; ++i) {
    GameObject* g = GameObject::Create("Score");
    g->transform().localPosition = {-3 + (i % 5) * 1.5f, -5 + (i / 5) * 1.f, 0};
    auto* t = g->AddComponent<TextMesh>();
    t->fontSize = 40;
    t->outlineWidth = 2;
    t->sortingOrder = 100;
    texts.push_back(t);
  }
  Runtime::Get().Step();
  return texts;
}

void UpdateTexts(std::vector<TextMesh*>& texts, int frame) {
  // Integer division holds each string for 30 frames: text 2 reads "200" for frames 0 to 29 and
  // "201" from frame 30.
  for (size_t i = 0; i < texts.size(); ++i) texts[i]->text = std::to_string(100 * i + frame / 30);
}

void BM_SdlRenderer_500Sprites50Texts(benchmark::State& state) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  auto texts = BuildScene();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  {
    // The inner block ends this object's life before the SDL renderer it was given is destroyed
    // below.
    SdlRenderer sdl(renderer);
    int frame = 0;
    for (auto _ : state) {
      UpdateTexts(texts, frame++);
      // SDL_RenderClear fills with the renderer's current draw colour, so that is set to opaque
      // black each frame.
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
      Graphics::Get().RenderFrame(&sdl);
      SDL_RenderPresent(renderer);
    }
    // The call total is divided by the frames drawn, with the divisor kept at 1 or more.
    state.counters["geometry_calls_per_frame"] =
        benchmark::Counter(static_cast<double>(sdl.geometryCalls()) / std::max<int>(1, frame));
    state.counters["text_misses"] = static_cast<double>(sdl.textMisses());
  }
  // The renderer draws into the surface, so it must go first.
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_SdlRenderer_500Sprites50Texts)->Unit(benchmark::kMillisecond);

void BM_SoftwareRenderer_500Sprites50Texts(benchmark::State& state) {
  auto texts = BuildScene();
  SoftwareRenderer soft;
  int frame = 0;
  for (auto _ : state) {
    UpdateTexts(texts, frame++);
    Graphics::Get().RenderFrame(&soft);
    benchmark::DoNotOptimize(soft.image().pixels().data());
  }
  state.counters["text_misses"] = static_cast<double>(soft.textCache().misses());
}
BENCHMARK(BM_SoftwareRenderer_500Sprites50Texts)->Unit(benchmark::kMillisecond);

// The world pass alone: what every frame pays before any pixel.
void BM_BuildFrame_500Sprites50Texts(benchmark::State& state) {
  // The list outlives the iterations, so each BuildFrame is handed the same one; 540 by 960
  // matches the screen size set in BuildScene.
  auto texts = BuildScene();
  DrawList list;
  for (auto _ : state) {
    Graphics::Get().BuildFrame(list, 540, 960);
    benchmark::DoNotOptimize(list.commands.data());
  }
}
BENCHMARK(BM_BuildFrame_500Sprites50Texts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
