#include "engine/render/Window.h"

#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/art/PngWriter.h"
#include "engine/core/Device.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/TextEntry.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

namespace {

// Whether the machine has a graphics device that OpenGL could draw on. Without one, Mesa's GL is
// a rasteriser on the CPU whose LLVM and driver heap alone hold about 90 MB of the process, to
// draw a picture that SDL's own software renderer draws into the window as sharp (rectangles
// are copied with bilinear filtering) with none of that.
bool HasGpu() {
#ifdef __linux__
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if ((name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) && ::access(entry.path().c_str(), R_OK | W_OK) == 0)
      return true;
  }
  return ::access("/dev/nvidia0", R_OK | W_OK) == 0;
#else
  return true;
#endif
}

// The GL implementation an OpenGL renderer runs on, for the log ("llvmpipe" is the CPU one).
std::string GlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return {};
  using GetString = const unsigned char* (*)(unsigned int);
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get ? get(0x1F01 /* GL_RENDERER */) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : std::string();
}

// A renderer driver named in SDL_RENDER_DRIVER wins; otherwise a machine with a graphics device
// draws with the accelerated renderer, one without with the software renderer straight into
// the window's surface, each falling back on the other.
SDL_Renderer* CreateRenderer(SDL_Window* window) {
  if (const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER); asked && *asked) {
    if (std::strcmp(asked, "software") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, 0)) return r;
    Log::Warning("the renderer ", asked, " named in SDL_RENDER_DRIVER failed (", SDL_GetError(), "); choosing one");
  }
  const bool gpu = HasGpu();
  const Uint32 order[2] = {gpu ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE,
                           gpu ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED};
  for (Uint32 flags : order) {
    // The software renderer's window surface is itself made with GL unless told otherwise.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, flags == SDL_RENDERER_SOFTWARE ? "0" : "1");
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags)) {
      Log::Info(gpu ? "a graphics device is present" : "no graphics device found (/dev/dri, /dev/nvidia0)",
                flags == SDL_RENDERER_SOFTWARE ? ": drawing in software" : ": drawing accelerated");
      return r;
    }
    Log::Warning(flags == SDL_RENDERER_SOFTWARE ? "the software renderer" : "the accelerated renderer",
                 " failed: ", SDL_GetError());
  }
  return nullptr;
}

}  // namespace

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
  w->renderer_ = CreateRenderer(w->window_);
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
  if (SDL_GetRendererInfo(w->renderer_, &info) == 0) {
    const std::string gl = GlRendererName(w->renderer_);
    Log::Info("window ", w->width_, "x", w->height_, " drawing with SDL's ", info.name, " renderer",
              gl.empty() ? "" : " on ", gl);
    // A graphics device that GL does not draw on (a virtual X server, a VM's display): the
    // rasteriser on the CPU costs the memory named above for nothing.
    for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer"})
      if (gl.find(cpu) != std::string::npos)
        Log::Warning("OpenGL runs on the CPU here (", gl, "); SDL_RENDER_DRIVER=software draws the same in far less memory");
  }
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

bool Window::WriteScreenshot(const std::string& path, std::string* error) {
  Graphics& graphics = Graphics::Get();
  graphics.RenderFrame(nullptr);
  gate_.ShouldDraw(graphics.lastFrame(), SpriteLibrary::Get().changes());
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  backend_->Render(graphics.lastFrame());
  int w = 0, h = 0;
  bool ok = SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0;
  art::Image image(std::max(w, 1), std::max(h, 1));
  ok = ok && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels().data(), w * 4) == 0;
  SDL_RenderPresent(renderer_);
  if (!ok) {
    if (error) *error = SDL_GetError();
    return false;
  }
  const std::vector<uint8_t> png = art::PngWriter::Encode(image);
  return WriteFileAtomic(path, std::string(png.begin(), png.end()), error);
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
    if (o.maxFrames > 0 && frames >= static_cast<uint64_t>(o.maxFrames)) {
      std::string error;
      if (!o.finalShot.empty() && !window.WriteScreenshot(o.finalShot, &error))
        Log::Error("cannot write the window's picture to ", o.finalShot, ": ", error);
      break;
    }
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
