// The window's choice to draw a frame or leave the picture on screen as it is.
#include "engine/render/RedrawGate.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/core/Runtime.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Window.h"

using namespace engine;

namespace {

// Checks when a frame needs drawing again, first on the gate alone with hand-made lists, then
// through a hidden window whose overlay the test moves. The gate compares a list with the one it
// last let through, so the order of calls matters: a list that was drawn becomes the picture the
// next call is measured against. Scene supplies the unchanged list that the gate cases start from.
DrawList Scene() {
  DrawList list;
  list.Clear(540, 960);
  list.AddClear({0, 0, 540, 960}, Color::Black());
  list.AddSprite(nullptr, Quad::FromRect({10, 10, 64, 64}));
  list.AddText("Stage 1", {0, 800, 540, 80}, TextStyle{});
  list.BeginMesh(nullptr);
  list.AddTriangle({{0, 0}, {0, 0}, Color::White()}, {{9, 0}, {1, 0}, Color::White()}, {{0, 9}, {0, 1}, Color::White()});
  // No command here is set to use this mask, yet a change to it still counts as a difference.
  list.masks.push_back({Quad::FromRect({0, 0, 100, 100})});
  return list;
}

TEST(RedrawGate, DrawsOnlyWhatDiffersFromThePictureOnScreen) {
  struct Case {
    const char* what;
    std::function<void(DrawList&)> change;
  };
  // Indices follow the order of adding in Scene: command 0 is the clear, 1 the sprite and 2 the
  // text.
  const Case cases[] = {
      {"a sprite moved by a pixel", [](DrawList& l) { l.commands[1].quad.p[2].x += 1; }},
      {"a tint faded", [](DrawList& l) { l.commands[1].color.a = 0.5f; }},
      {"a text changed", [](DrawList& l) { l.commands[2].text = "Stage 2"; }},
      {"a particle moved", [](DrawList& l) { l.vertices[1].pos.y += 0.25f; }},
      {"a mask grew", [](DrawList& l) { l.masks[0].quad.p[1].x += 3; }},
      {"a sprite came in", [](DrawList& l) { l.AddSprite(nullptr, Quad::FromRect({80, 80, 8, 8})); }},
      {"the screen size changed", [](DrawList& l) { l.width = 720; }},
  };
  RedrawGate gate;
  const DrawList still = Scene();
  EXPECT_TRUE(gate.ShouldDraw(still, 0)) << "the first frame";
  EXPECT_FALSE(gate.ShouldDraw(still, 0)) << "nothing moved";
  for (const Case& c : cases) {
    // A fresh copy keeps each case to a single change. The last call of the loop puts the still
    // list back as the picture on screen, ready for the next case.
    DrawList moved = still;
    c.change(moved);
    EXPECT_TRUE(gate.ShouldDraw(moved, 0)) << c.what;
    EXPECT_FALSE(gate.ShouldDraw(moved, 0)) << c.what << ", then stood still";
    EXPECT_TRUE(gate.ShouldDraw(still, 0)) << c.what << ", then went back";
  }
  // The list is the same; the second argument going from 0 to 1 is enough to force one draw.
  EXPECT_TRUE(gate.ShouldDraw(still, 1)) << "a picture replaced under the same sprite";
  EXPECT_FALSE(gate.ShouldDraw(still, 1));
  // Forgets the picture for one draw only, so the second call after it is quiet again.
  gate.Invalidate();
  EXPECT_TRUE(gate.ShouldDraw(still, 1)) << "the window lost its picture";
  EXPECT_FALSE(gate.ShouldDraw(still, 1));
}

TEST(RedrawGate, TheWindowDrawsAgainOnlyWhenTheSceneOrTheWindowChanged) {
  Runtime::Reset();
  // The final 0 keeps a driver already set in the environment; this has to come before the window
  // opens.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  WindowOptions o;
  o.hidden = true;
  auto win = Window::Open(o);
  if (!win) GTEST_SKIP() << "no SDL video driver";
  Rect box{100, 100, 50, 50};
  // The overlay holds box by reference, so moving box later changes what it draws, and it must be
  // removed before box goes out of scope.
  const int overlay = Graphics::Get().AddOverlay(0, [&](DrawList& l) { l.AddRect(box, Color::White()); });
  Runtime::Get().Step();
  EXPECT_TRUE(win->DrawFrame());
  Runtime::Get().Step();
  EXPECT_FALSE(win->DrawFrame()) << "an idle frame is not drawn again";
  box.x += 1;
  Runtime::Get().Step();
  EXPECT_TRUE(win->DrawFrame()) << "a move shows in its own frame";
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  // The box stays put here, so only this event can cause the draw.
  e.window.event = SDL_WINDOWEVENT_EXPOSED;
  win->HandleEvent(e);
  Runtime::Get().Step();
  EXPECT_TRUE(win->DrawFrame()) << "an uncovered window draws its picture again";
  // Nothing steps or moves between these calls, leaving the added texture as the sole reason to
  // draw, and it counts once.
  SpriteLibrary::Get().AddTexture(art::Image(2, 2));
  EXPECT_TRUE(win->DrawFrame()) << "a new texture may change what the same commands show";
  EXPECT_FALSE(win->DrawFrame());
  Graphics::Get().RemoveOverlay(overlay);
  Runtime::Reset();
}

}  // namespace
