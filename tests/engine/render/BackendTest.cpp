// Backends drawing hand-made draw lists: interface fills and frames in the software renderer,
// the SDL renderer (over an SDL software surface, no display) agreeing with it, its text cache,
// and the window's mapping of SDL events to the engine's input.
#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/art/PngReader.h"
#include "engine/core/Device.h"
#include "engine/core/Input.h"
#include "engine/core/TextEntry.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Graphics.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/Window.h"

using namespace engine;

namespace {

const art::Rgba kBlack{0, 0, 0, 255};
const art::Rgba kRed{255, 0, 0, 255};

class Backends : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Reset();
    art::Image img(32, 32);
    img.Fill({255, 255, 255, 255});
    white = SpriteLibrary::Get().Add("test_white", std::move(img));
    // A frame: a 4 px red border around a green middle.
    art::Image frame(16, 16);
    frame.Fill({255, 0, 0, 255});
    for (int y = 4; y < 12; ++y)
      for (int x = 4; x < 12; ++x) frame.SetPixel(x, y, {0, 255, 0, 255});
    framed = SpriteLibrary::Get().Add("test_frame", std::move(frame), {0.5f, 0.5f}, 128, {4, 4, 4, 4});
    list.Clear(100, 100);
    list.AddClear({0, 0, 100, 100}, Color::Black());
  }
  const Sprite* white = nullptr;
  const Sprite* framed = nullptr;
  DrawList list;
  SoftwareRenderer soft;
};

TEST_F(Backends, FillMethodsShowTheirShare) {
  struct Case {
    FillMethod method;
    int origin;
    float amount;
    Vec2 shown, hidden;
  };
  const Case cases[] = {
      {FillMethod::Horizontal, 0, 0.5f, {20, 50}, {80, 50}},
      {FillMethod::Horizontal, 1, 0.5f, {80, 50}, {20, 50}},
      {FillMethod::Vertical, 0, 0.25f, {50, 10}, {50, 60}},
      {FillMethod::Vertical, 1, 0.25f, {50, 90}, {50, 40}},
      // From the top, clockwise: a quarter is the upper right.
      {FillMethod::Radial360, 2, 0.25f, {75, 75}, {25, 75}},
      {FillMethod::Radial360, 2, 0.75f, {25, 25}, {25, 75}},
  };
  for (const Case& c : cases) {
    list.Clear(100, 100);
    list.AddClear({0, 0, 100, 100}, Color::Black());
    list.AddImage({0, 0, 100, 100}, white, {1, 0, 0, 1}, c.method, c.amount, c.origin);
    soft.Render(list);
    SCOPED_TRACE(static_cast<int>(c.method) * 10 + c.origin);
    EXPECT_EQ(soft.ScreenPixel(int(c.shown.x), int(c.shown.y)), kRed);
    EXPECT_EQ(soft.ScreenPixel(int(c.hidden.x), int(c.hidden.y)), kBlack);
  }
}

TEST_F(Backends, SlicedFrameKeepsItsBorderWidth) {
  list.AddSliced({0, 0, 100, 60}, framed, Color::White(), 2.f);  // border 8 px on screen
  soft.Render(list);
  EXPECT_EQ(soft.ScreenPixel(3, 30), kRed);                          // left border
  EXPECT_EQ(soft.ScreenPixel(96, 30), kRed);                         // right border
  EXPECT_EQ(soft.ScreenPixel(50, 30), (art::Rgba{0, 255, 0, 255}));  // stretched middle
  EXPECT_EQ(soft.ScreenPixel(50, 12), (art::Rgba{0, 255, 0, 255}));  // just inside the bottom border
  EXPECT_EQ(soft.ScreenPixel(50, 3), kRed);
}

TEST_F(Backends, ClipRectLimitsLaterCommands) {
  size_t from = list.commands.size();
  list.AddRect({0, 0, 100, 100}, {1, 0, 0, 1});
  list.ClipFrom(from, {0, 0, 50, 100});
  soft.Render(list);
  EXPECT_EQ(soft.ScreenPixel(25, 50), kRed);
  EXPECT_EQ(soft.ScreenPixel(75, 50), kBlack);
}

// An SDL software renderer over a memory surface: the SDL backend without a display.
struct SdlSurface {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  SdlSurface(int w, int h) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(surface);
  }
  ~SdlSurface() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  // Screen coordinates, y up.
  art::Rgba At(int x, int y) const {
    const uint8_t* p = static_cast<const uint8_t*>(surface->pixels) + (surface->h - 1 - y) * surface->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
};

TEST_F(Backends, SdlRendererAgreesWithTheSoftwareRenderer) {
  SdlSurface s(100, 100);
  ASSERT_TRUE(s.renderer) << SDL_GetError();
  list.AddRect({10, 10, 30, 30}, {1, 0, 0, 1});
  list.AddSprite(white, Quad::FromRect({25, 25, 30, 30}), {0, 0, 1, 1});
  list.AddImage({60, 0, 40, 100}, white, {0, 1, 0, 1}, FillMethod::Vertical, 0.5f);
  // A masked sprite: only the part inside the mask shows.
  list.masks.push_back({Quad::FromRect({0, 70, 50, 30})});
  DrawCommand& m = list.AddSprite(white, Quad::FromRect({0, 60, 50, 40}), {1, 1, 0, 1});
  m.mask = MaskMode::VisibleInside;
  m.maskBegin = 0;
  m.maskEnd = 1;
  SdlRenderer sdl(s.renderer);
  sdl.Render(list);
  SDL_RenderPresent(s.renderer);
  soft.Render(list);
  const Vec2 probes[] = {{15, 15}, {30, 30}, {50, 50}, {80, 20}, {80, 80}, {20, 65}, {20, 90}, {5, 50}};
  for (Vec2 p : probes) {
    SCOPED_TRACE(std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    art::Rgba a = s.At(int(p.x), int(p.y)), b = soft.ScreenPixel(int(p.x), int(p.y));
    EXPECT_NEAR(a.r, b.r, 8);
    EXPECT_NEAR(a.g, b.g, 8);
    EXPECT_NEAR(a.b, b.b, 8);
  }
}

TEST_F(Backends, SdlTextTexturesAreMadeOnceAndEvicted) {
  SdlSurface s(200, 100);
  ASSERT_TRUE(s.renderer);
  SdlRenderer sdl(s.renderer, 2);
  TextStyle style;
  style.fontSize = 20;
  list.AddText("Score 120", {0, 0, 200, 100}, style);
  sdl.Render(list);
  EXPECT_EQ(sdl.textMisses(), 1u);
  sdl.Render(list);
  EXPECT_EQ(sdl.textMisses(), 1u);
  EXPECT_EQ(sdl.textHits(), 1u);
  for (const char* t : {"a", "b", "c"}) {
    list.Clear(200, 100);
    list.AddText(t, {0, 0, 200, 100}, style);
    sdl.Render(list);
  }
  EXPECT_LE(sdl.textTextureCount(), 2u);
}

// SDL's software renderer (a window without a graphics device) samples triangles nearest-
// neighbour and draws a quad turned a quarter wrongly; picture rectangles, upright or turned, go
// out as filtered copies instead, upright ones snapped to whole pixels alike so that neighbours
// meet. Each case is drawn by both backends and compared at its probes (screen x, y).
TEST_F(Backends, SdlSoftwareRendererDrawsPictureRectanglesFilteredAndSeamless) {
  art::Image ramp(4, 1);
  for (int x = 0; x < 4; ++x) ramp.SetPixel(x, 0, x < 2 ? art::Rgba{0, 0, 0, 255} : art::Rgba{255, 255, 255, 255});
  const Sprite* rampSprite = SpriteLibrary::Get().Add("test_ramp", std::move(ramp));
  // The whole 100 x 100 square with the picture's bottom edge turned to run up its right side.
  const Quad quarter{{{100, 0}, {100, 100}, {0, 100}, {0, 0}}};
  // A 60 px square around (50, 50) turned an eighth: a diamond, its corners up, down and aside.
  Quad eighth;
  for (int k = 0; k < 4; ++k) {
    const float a = (270.f + 90.f * k) * 3.14159265f / 180.f;
    eighth.p[k] = {50 + 42.43f * std::cos(a), 50 + 42.43f * std::sin(a)};
  }
  using Points = std::vector<std::pair<int, int>>;
  struct Case {
    const char* what;
    std::function<void(DrawList&)> draw;
    Points probes;
  };
  const std::vector<Case> cases = {
      {"a picture magnified 25 times is blended between its texels, not blocky",
       [&](DrawList& l) { l.AddSprite(rampSprite, Quad::FromRect({0, 0, 100, 20})); },
       {{10, 10}, {40, 10}, {45, 10}, {50, 10}, {55, 10}, {60, 10}, {90, 10}}},
      {"mirrored, it is white on the left",
       [&](DrawList& l) { l.AddSprite(rampSprite, Quad::FromRect({0, 0, 100, 20})).flipX = true; },
       {{10, 10}, {45, 10}, {50, 10}, {55, 10}, {90, 10}}},
      {"turned a quarter, it runs from black at the bottom to white at the top",
       [&](DrawList& l) { l.AddSprite(rampSprite, quarter); },
       {{50, 10}, {50, 45}, {50, 50}, {50, 55}, {50, 90}, {10, 50}, {90, 50}}},
      {"turned an eighth, it covers its diamond and nothing beside it",
       [&](DrawList& l) { l.AddSprite(white, eighth, {1, 0, 0, 1}); },
       {{50, 50}, {50, 20}, {80, 50}, {50, 80}, {20, 50}, {20, 20}, {80, 80}, {8, 92}}},
      {"three tiles with edges between pixels leave no dark seam",
       [&](DrawList& l) {
         for (int i = 0; i < 3; ++i) l.AddSprite(white, Quad::FromRect({i * 33.3f, 0, 33.3f, 20}), {1, 0, 0, 1});
       },
       {{0, 10}, {32, 10}, {33, 10}, {34, 10}, {66, 10}, {67, 10}, {98, 10}}},
      {"a half-transparent tint blends over what is below",
       [&](DrawList& l) { l.AddSprite(white, Quad::FromRect({0, 0, 100, 20}), {1, 0.5f, 0, 0.5f}); },
       {{5, 10}, {50, 10}, {95, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    list.Clear(100, 100);
    list.AddClear({0, 0, 100, 100}, Color::Black());
    c.draw(list);
    SdlSurface s(100, 100);
    ASSERT_TRUE(s.renderer) << SDL_GetError();
    SdlRenderer sdl(s.renderer);
    sdl.Render(list);
    SDL_RenderPresent(s.renderer);
    EXPECT_GT(sdl.rectCopies(), 0u) << "drawn as copies";
    soft.Render(list);
    for (auto [x, y] : c.probes) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      art::Rgba a = s.At(x, y), b = soft.ScreenPixel(x, y);
      EXPECT_NEAR(a.r, b.r, 24);
      EXPECT_NEAR(a.g, b.g, 24);
      EXPECT_NEAR(a.b, b.b, 24);
    }
  }
}

TEST(Fonts, FaceFollowsTheCharacters) {
  EXPECT_EQ(FontLibrary::FaceFor("Stage 12"), FontLibrary::Face::Latin);
  EXPECT_EQ(FontLibrary::FaceFor("Привет"), FontLibrary::Face::Latin);
  EXPECT_EQ(FontLibrary::FaceFor("스테이지 12"), FontLibrary::Face::Cjk);
  EXPECT_EQ(FontLibrary::FaceFor("ステージ"), FontLibrary::Face::Cjk);
  EXPECT_EQ(FontLibrary::FaceFor("关卡"), FontLibrary::Face::Cjk);
  EXPECT_EQ(FontLibrary::FaceFor("\xff\xfe broken"), FontLibrary::Face::Latin);
  EXPECT_EQ(FontLibrary::FaceFor("ด่าน 12"), FontLibrary::Face::Thai);
  EXPECT_EQ(FontLibrary::FaceFor("12 المرحلة"), FontLibrary::Face::Arabic);
  EXPECT_EQ(FontLibrary::FaceFor("ステージ ด่าน"), FontLibrary::Face::Cjk) << "the CJK face draws a mixed string whole";
  EXPECT_TRUE(FontLibrary::RightToLeft(FontLibrary::Face::Arabic));
  EXPECT_FALSE(FontLibrary::RightToLeft(FontLibrary::Face::Thai));
}

TEST(Fonts, AnArabicLineReadsRightToLeftWithItsNumberKeptLeftToRight) {
  TextStyle style;
  style.fontSize = 32;
  // Whether `part` appears in `line` with its left edge at x (any small vertical shift, as faces
  // of one line share a baseline).
  auto appearsAt = [](const art::Image& line, int x0, const art::Image& part) {
    long ink = 0;
    for (const auto& p : part.pixels()) ink += p.a;
    for (int dy = -line.height(); dy <= line.height(); ++dy) {
      long diff = 0;
      for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
          diff += std::abs(int(line.GetPixel(x0 + x, y + dy).a) - int(part.GetPixel(x, y).a));
      if (diff * 20 < ink) return true;
    }
    return false;
  };
  if (!FontLibrary::Get().HasAnyFont()) GTEST_SKIP() << "no fonts on this machine";
  const art::Image digits = TextRasterizer::Rasterize("12", style);
  const art::Image line = TextRasterizer::Rasterize("المرحلة 12", style);
  EXPECT_TRUE(appearsAt(line, 0, digits)) << "the number stands at the left end, its digits in order";
  EXPECT_FALSE(appearsAt(line, line.width() - digits.width(), digits)) << "not at the right end";
  const art::Image reversed = TextRasterizer::Rasterize("21", style);
  EXPECT_FALSE(appearsAt(line, 0, reversed));
}

// Runs drawn left to right: in a right-to-left line a sentence's stop sits at the end of its
// sentence, a space beside a number stays between the number and its word, numbers with their
// separators and signs read left to right, and brackets turn.
TEST(Fonts, PunctuationAndSpacesOfAnArabicLineLandOnTheSideTheyBelongTo) {
  const struct {
    std::string line;
    std::vector<std::string> drawn;
  } cases[] = {
      {"المرحلة 12", {"12", "المرحلة "}},
      {"مرحبًا بك في Gleams Quarry!", {"!", "Gleams Quarry", "مرحبًا بك في "}},
      {"من اللون نفسه. اسحب هذه!", {"!", "اسحب هذه", " .", "من اللون نفسه"}},
      {"يتجدد خلال 15 أيام", {"أيام", " ", "15", "يتجدد خلال "}},
      {"حتى 4,000 عملة", {"عملة", " ", "4,000", "حتى "}},
      {"فقط $1.99 الآن", {"الآن", " ", "$1.99", "فقط "}},
      {"(مرحبا)", {"(", "مرحبا", ")"}},
      {"ด่าน 12", {"ด่าน ", "12"}},
  };
  for (const auto& c : cases) EXPECT_EQ(TextRasterizer::DrawnRuns(c.line), c.drawn) << c.line;
}

TEST(Fonts, AdvancesComeFromTheFaceThatDrawsTheCharacter) {
  float narrow = FontLibrary::GlyphAdvance(U'i', 32), wide = FontLibrary::GlyphAdvance(U'\uAC00', 32);
  EXPECT_GT(narrow, 2.f);
  EXPECT_LT(narrow, wide);
  EXPECT_NEAR(wide, 32.f, 4.f);  // Hangul syllables are one em wide
  EXPECT_NEAR(FontLibrary::GlyphAdvance(U'M', 64), 2 * FontLibrary::GlyphAdvance(U'M', 32), 2.f);
}

TEST(Fonts, WithoutFontsALineIsLoggedAndDigitsStillDraw) {
  FontLibrary::Get().SetSearchRoots({"/nonexistent-font-folder"});
  Log::TakeRecent();
  TextStyle style;
  style.fontSize = 24;
  art::Image img = TextRasterizer::Rasterize("42", style);
  EXPECT_GT(img.CountOpaque(), 20);
  bool logged = false;
  for (const std::string& line : Log::TakeRecent()) logged |= line.find("no font found") != std::string::npos;
  EXPECT_TRUE(logged);
  FontLibrary::Get().SetSearchRoots({});
  EXPECT_TRUE(FontLibrary::Get().HasAnyFont());
}

TEST(WindowInput, EventsBecomeEngineInput) {
  Runtime::Reset();
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  WindowOptions o;
  o.hidden = true;
  auto win = Window::Open(o);
  if (!win) GTEST_SKIP() << "no SDL video driver";
  EXPECT_EQ(Device::ScreenWidth(), 540);
  EXPECT_EQ(Device::ScreenHeight(), 960);
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 60;  // from the top
  win->HandleEvent(e);
  Runtime::Get().Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), (Vec2{100, 900}));

  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_AC_BACK;
  win->HandleEvent(k);
  Runtime::Get().Step();
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
  k.type = SDL_KEYUP;
  win->HandleEvent(k);
  // Backspace is the back key, except while a text field takes the keys.
  for (bool typing : {false, true}) {
    TextEntry::SetActive(typing);
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_BACKSPACE;
    win->HandleEvent(k);
    Runtime::Get().Step();
    EXPECT_EQ(Input::GetKeyDown(Key::Backspace), typing);
    EXPECT_EQ(Input::GetKeyDown(Key::Escape), !typing);
    k.type = SDL_KEYUP;
    win->HandleEvent(k);
    Runtime::Get().Step();
  }
  TextEntry::SetActive(false);

  // The wheel, where the mouse stands, in notches (a flipped wheel the other way).
  std::vector<PointerEvent> wheels;
  const int consumer = Input::AddPointerConsumer(100, [&](const PointerEvent& p) {
    if (p.phase == PointerPhase::Scroll) wheels.push_back(p);
    return false;
  });
  SDL_Event m{};
  m.type = SDL_MOUSEWHEEL;
  m.wheel.y = 2;
  m.wheel.mouseX = 30;
  m.wheel.mouseY = 60;
  m.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  win->HandleEvent(m);
  m.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  win->HandleEvent(m);
  Runtime::Get().Step();
  Input::RemovePointerConsumer(consumer);
  ASSERT_EQ(wheels.size(), 2u);
  EXPECT_EQ(wheels[0].screen, (Vec2{30, 900}));
  EXPECT_EQ(wheels[0].scroll, (Vec2{0, 2}));
  EXPECT_EQ(wheels[1].scroll, (Vec2{0, -2}));

  SDL_Event w{};
  w.type = SDL_WINDOWEVENT;
  w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  win->HandleEvent(w);
  Runtime::Get().Step();
  EXPECT_TRUE(Input::IsPaused());
  w.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  win->HandleEvent(w);
  Runtime::Get().Step();
  EXPECT_FALSE(Input::IsPaused());

  win->DrawFrame();
  WindowLoopOptions loop;
  loop.fast = true;
  loop.maxFrames = 3;
  uint64_t before = Runtime::Get().frameCount();
  EXPECT_EQ(RunWindowLoop(*win, loop), 3u);
  EXPECT_EQ(Runtime::Get().frameCount(), before + 3);

  SDL_Event q{};
  q.type = SDL_QUIT;
  win->HandleEvent(q);
  EXPECT_TRUE(Device::QuitRequested());
  Device::ClearQuit();
}

// Without a graphics device the window draws with SDL's software renderer and never maps a GL
// driver (Mesa on the CPU alone holds about 90 MB). Under X (DISPLAY set) that is the real
// test; with SDL's dummy driver it still checks the renderer chosen.
TEST(WindowRenderer, WithoutAGraphicsDeviceTheWindowDrawsInSoftwareAndMapsNoGl) {
  std::error_code ec;
  bool gpu = access("/dev/nvidia0", F_OK) == 0;
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) gpu |= !e.path().filename().empty();
  if (gpu) GTEST_SKIP() << "this machine has a graphics device";
  Runtime::Reset();
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
  unsetenv("SDL_RENDER_DRIVER");
  WindowOptions o;
  o.hidden = true;
  auto win = Window::Open(o);
  if (!win) GTEST_SKIP() << "no SDL video driver";
  const int overlay = Graphics::Get().AddOverlay(0, [](DrawList& l) { l.AddRect({10, 10, 50, 50}, Color::White()); });
  Runtime::Get().Step();
  EXPECT_TRUE(win->DrawFrame());
  SDL_RendererInfo info{};
  ASSERT_EQ(SDL_GetRendererInfo(win->sdlRenderer(), &info), 0);
  EXPECT_NE(info.flags & SDL_RENDERER_SOFTWARE, 0u) << info.name;
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    for (const char* gl : {"libGLX", "libEGL", "_dri.so", "libgallium", "libLLVM"})
      EXPECT_EQ(line.find(gl), std::string::npos) << line;
  Graphics::Get().RemoveOverlay(overlay);
  Runtime::Reset();
}

// The window's own picture, read back from its renderer after the frame was drawn.
TEST(WindowRenderer, AScreenshotHoldsWhatTheWindowDrew) {
  Runtime::Reset();
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  WindowOptions o;
  o.hidden = true;
  auto win = Window::Open(o);
  if (!win) GTEST_SKIP() << "no SDL video driver";
  const int overlay =
      Graphics::Get().AddOverlay(0, [](DrawList& l) { l.AddRect({0, 0, 100, 50}, Color{1, 0, 0, 1}); });
  Runtime::Get().Step();
  const std::string file = ::testing::TempDir() + "/window_shot.png";
  std::string error;
  ASSERT_TRUE(win->WriteScreenshot(file, &error)) << error;
  auto image = art::PngReader::ReadFile(file, &error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width(), 540);
  EXPECT_EQ(image->height(), 960);
  EXPECT_EQ(image->GetPixel(50, 960 - 25), kRed) << "the rectangle at the bottom left";
  EXPECT_EQ(image->GetPixel(300, 400), kBlack);
  // The loop writes it after its last frame.
  std::remove(file.c_str());
  WindowLoopOptions loop;
  loop.fast = true;
  loop.maxFrames = 2;
  loop.finalShot = file;
  EXPECT_EQ(RunWindowLoop(*win, loop), 2u);
  EXPECT_TRUE(art::PngReader::ReadFile(file));
  Graphics::Get().RemoveOverlay(overlay);
  Runtime::Reset();
}

}  // namespace
