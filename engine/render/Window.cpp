#include "engine/render/Window.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/core/Device.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TextEntry.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

std::unique_ptr<Window> Window::Open(const WindowOptions& o) {
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error("cannot start SDL video: ", SDL_GetError());
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  std::unique_ptr<Window> w(new Window());
  w->width_ = o.width > 0 ? o.width : 540;
  w->height_ = o.height > 0 ? o.height : 960;
  w->hoverMoves_ = o.hoverMoves;
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
  w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w->width_,
                                w->height_, flags);
  if (!w->window_) {
    Log::Error("cannot open the window: ", SDL_GetError());
    return nullptr;
  }
  w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED);
  if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!w->renderer_) {
    Log::Error("cannot make a renderer for the window: ", SDL_GetError());
    return nullptr;
  }
  // Letterboxing and the mapping of mouse positions into the game's pixels come with this.
  SDL_RenderSetLogicalSize(w->renderer_, w->width_, w->height_);
  w->backend_ = std::make_unique<SdlRenderer>(w->renderer_);
  Device::SetScreenSize(w->width_, w->height_);
  Device::SetSafeArea({0, 0, float(w->width_), float(w->height_)});
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(w->renderer_, &info) == 0)
    Log::Info("window ", w->width_, "x", w->height_, " drawing with SDL's ", info.name, " renderer");
  return w;
}

Window::~Window() {
  backend_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

namespace {

int EngineKey(SDL_Keycode k) {
  switch (k) {
    // A desktop's backspace is the phone's back key, except while a text field takes the keys.
    case SDLK_BACKSPACE: return TextEntry::IsActive() ? Key::Backspace : Key::Escape;
    case SDLK_ESCAPE: case SDLK_AC_BACK: return Key::Escape;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Return;
    case SDLK_SPACE: return Key::Space;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    default:
      if (k >= SDLK_F1 && k <= SDLK_F12) return Key::F1 + (k - SDLK_F1);
      if (k >= 32 && k < 127) return static_cast<int>(k);
      return -1;
  }
}

}  // namespace

void Window::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      closed_ = true;
      Device::Quit();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT) {
        pointerDown_ = true;
        Input::PointerDown({float(e.button.x), float(height_ - e.button.y)});
      }
      break;
    case SDL_MOUSEMOTION:
      if (pointerDown_ || hoverMoves_) Input::PointerMove({float(e.motion.x), float(height_ - e.motion.y)});
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && pointerDown_) {
        pointerDown_ = false;
        Input::PointerUp({float(e.button.x), float(height_ - e.button.y)});
      }
      break;
    case SDL_MOUSEWHEEL: {
      // Turned where the mouse stands, in notches (a flipped wheel reports them the other way).
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
      Input::PointerScroll({float(e.wheel.mouseX), float(height_ - e.wheel.mouseY)},
                           {flip * float(e.wheel.x), flip * float(e.wheel.y)});
      break;
    }
    case SDL_KEYDOWN:
      if (!e.key.repeat)
        if (int k = EngineKey(e.key.keysym.sym); k >= 0) Input::KeyDown(k);
      break;
    case SDL_KEYUP:
      if (int k = EngineKey(e.key.keysym.sym); k >= 0) Input::KeyUp(k);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          if (!paused_) {
            paused_ = true;
            Input::AppPause(true);
          }
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          if (paused_) {
            paused_ = false;
            Input::AppPause(false);
          }
          break;
        default:
          break;
      }
      switch (e.window.event) {
        // The picture on screen may be gone: the next frame is drawn even if nothing changed.
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          gate_.Invalidate();
          break;
        case SDL_WINDOWEVENT_CLOSE:
          closed_ = true;
          Device::Quit();
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      gate_.Invalidate();
      break;
    default:
      break;
  }
}

bool Window::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  return !closed_;
}

bool Window::DrawFrame() {
  Graphics& graphics = Graphics::Get();
  graphics.RenderFrame(nullptr);  // built and counted, not drawn yet
  if (!gate_.ShouldDraw(graphics.lastFrame(), SpriteLibrary::Get().changes())) return false;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  backend_->Render(graphics.lastFrame());
  SDL_RenderPresent(renderer_);
  return true;
}

uint64_t RunWindowLoop(Window& window, const WindowLoopOptions& o) {
  using Clock = std::chrono::steady_clock;
  const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
  uint64_t frames = 0;
  Clock::time_point next = Clock::now();
  while (true) {
    if (!window.PumpEvents() || Device::QuitRequested()) break;
    if (o.beforeStep && !o.beforeStep()) break;
    Runtime::Get().Step();
    window.DrawFrame();
    ++frames;
    if (o.maxFrames > 0 && frames >= static_cast<uint64_t>(o.maxFrames)) break;
    if (o.fast) continue;
    next += frame;
    const Clock::time_point now = Clock::now();
    if (now >= next) {
      // Behind by more than a frame (a stall): start pacing afresh rather than racing to catch up.
      if (now - next > frame) next = now;
      continue;
    }
    // The system's sleep wakes within a fraction of a millisecond of the deadline; spinning out
    // the last stretch would keep a core busy for it every frame.
    std::this_thread::sleep_until(next);
  }
  return frames;
}

}  // namespace engine
