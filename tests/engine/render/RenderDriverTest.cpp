// The driver's screenshot verb and render dump over a scene with every kind of renderer.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/art/PngReader.h"
#include "engine/core/Camera.h"
#include "engine/core/Device.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/driver/Driver.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderDriver.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

using namespace engine;

namespace {

// One scene serves two driver verbs. Ten frames run before the screenshot is written and read back
// as a PNG, then one more frame runs before the dump's counters are compared with what was built
// here. The runtime is reset and the screen set to 270 x 480 first, since the size and pixel
// checks rest on that screen.
TEST(RenderDriver, ScreenshotWritesTheFrameAndTheDumpCountsIt) {
  Runtime::Reset();
  Device::SetScreenSize(270, 480);
  RegisterRenderDriver();
  art::Image gem(128, 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      // The centre is 63.5 because the pixel indices run from 0 to 127, which keeps the disc
      // symmetric. Its radius of 60 leaves a thin transparent rim and empty corners.
      float dx = x - 63.5f, dy = y - 63.5f;
      if (dx * dx + dy * dy < 60 * 60) gem.SetPixel(x, y, {255, 255, 255, 255});
    }
  SpriteLibrary::Get().Add("test_gem", std::move(gem));

  GameObject* cam = GameObject::Create("Main Camera");
  auto* camera = cam->AddComponent<Camera>();
  // This is half the visible height: 480 px over 13.34 units gives about 36 px per unit, so the
  // 270 px width shows about 7.5 units.
  camera->orthographicSize = 6.67f;
  camera->backgroundColor = {0.1f, 0.1f, 0.2f, 1};
  cam->transform().localPosition = {0, 0, -10};

  GameObject* board = GameObject::Create("Board");
  // The mask spans -3 to 3 on both axes, while the block centres run from -3.5 to 3.5. The outer
  // ring of 28 blocks therefore lies beyond it.
  board->AddComponent<SpriteMask>()->size = {6, 6};
  const Color colours[] = {{1, 0.2f, 0.2f, 1}, {0.2f, 1, 0.2f, 1}, {0.3f, 0.5f, 1, 1}, {1, 1, 0.2f, 1}};
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j) {
      GameObject* b = GameObject::Create("Block", board);
      b->transform().localPosition = {-3.5f + i, -3.5f + j, 0};
      auto* r = b->AddComponent<SpriteRenderer>("test_gem");
      // A step in i adds 3 and a step in j adds 1, so neighbours never share a colour: i = 1, j =
      // 2 gives 5 % 4 = 1, the green one.
      r->SetColor(colours[(i * 3 + j) % 4]);
      r->sortingOrder = 400;
      r->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    }
  GameObject* bolt = GameObject::Create("Bolt");
  auto* line = bolt->AddComponent<LineRenderer>();
  line->SetPositions({{-2.5f, -2.5f, 0}, {-1, -1.2f, 0}, {0, -1.8f, 0}, {1.2f, 0.4f, 0}, {2.5f, 2.5f, 0}});
  line->startWidth = 0.3f;
  line->endWidth = 0.1f;
  line->colorGradient = Gradient::TwoColors({1, 1, 1, 1}, {0.6f, 0.3f, 1, 0.6f});
  // The orders 400, 2000 and 3000 stack the blocks, the bolt and the label from back to front.
  line->sortingOrder = 2000;

  GameObject* label = GameObject::Create("Label");
  label->transform().localPosition = {0, 4.5f, 0};
  auto* text = label->AddComponent<TextMesh>();
  text->text = "Stage 12 · 스테이지";
  text->fontSize = 64;
  text->outlineWidth = 4;
  text->sortingOrder = 3000;

  GameObject* burst = GameObject::Create("Burst");
  burst->transform().localPosition = {2, -4.5f, 0};
  auto* ps = burst->AddComponent<ParticleSystem>();
  ps->burstCount = 30;
  ps->startColor = {1, 0.8f, 0.2f, 1};
  ps->startSpeed = {1, 3};
  ps->gravity = {0, -4};

  // Two images share one rectangle: a half-transparent black track, then a green one filled to 0.6
  // of 250 px, which ends at x = 160.
  int overlay = Graphics::Get().AddOverlay(0, [](DrawList& list) {
    list.AddImage({10, 10, 250, 20}, nullptr, {0, 0, 0, 0.5f});
    list.AddImage({10, 10, 250, 20}, nullptr, {0.2f, 0.9f, 0.3f, 1}, FillMethod::Horizontal, 0.6f);
  });
  Driver::RunFrames(10);

  auto dir = std::filesystem::temp_directory_path() / "gq_render_driver";
  std::filesystem::create_directories(dir);
  std::string file = (dir / "shot.png").string();
  Json answer = Driver::Get().ExecuteJson({{"do", "screenshot"}, {"file", file}});
  ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
  EXPECT_EQ(answer["width"], 270);
  EXPECT_EQ(answer["height"], 480);
  auto png = art::PngReader::ReadFile(file);
  ASSERT_TRUE(png.has_value());
  EXPECT_EQ(png->width(), 270);
  // The interface bar sits along the bottom, filled 60 % from the left.
  art::Rgba bar = png->GetPixel(40, 480 - 20), empty = png->GetPixel(240, 480 - 20);
  // Picture rows count downwards, so row 460 is 20 px above the bottom edge, inside the bar.
  // Column 40 falls in the green part, about 0.9 * 255 = 230. Column 240 is past x = 160 and shows
  // the dark track.
  EXPECT_GT(bar.g, 150);
  EXPECT_LT(empty.g, 100);

  // Without a file name the verb must refuse. The default of true makes an answer that lacks "ok"
  // fail the check too.
  Json missing = Driver::Get().ExecuteJson({{"do", "screenshot"}});
  EXPECT_FALSE(missing.value("ok", true));

  Driver::RunFrames(1);
  Json dump = Driver::Get().ExecuteJson({{"do", "dump"}});
  // The render section may sit at the top level or inside "dump". If it is in neither place the
  // lookup yields null, and the assertion below prints the start of the answer.
  Json render = dump.contains("render") ? dump["render"] : dump.value("dump", Json::object())["render"];
  ASSERT_TRUE(render.is_object()) << dump.dump().substr(0, 300);
  // All 8 x 8 blocks count, including the ring that the mask hides.
  EXPECT_EQ(render["sprites"], 64);
  EXPECT_EQ(render["texts"], 1);
  EXPECT_EQ(render["lines"], 1);
  EXPECT_GT(render["particles"].get<int>(), 0);
  Graphics::Get().RemoveOverlay(overlay);
}

}  // namespace
