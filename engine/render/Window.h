// The desktop window: a portrait 9:16 picture (540 x 960 by default) that keeps its shape when
// the window is resized, with bars around it. Mouse presses, drags and releases become the
// engine's pointer events in its screen pixels (y up), Escape / Back / Backspace the back key,
// losing focus or minimising pauses the app and coming back resumes it, and closing the window
// asks the device to quit. RunWindowLoop steps the game at a fixed 1/60 s, sleeping between
// frames, and draws a step only when its picture differs from the one on screen.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/RedrawGate.h"
#include "engine/render/SdlRenderer.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

struct WindowOptions {
  std::string title = "Gleams Quarry";
  int width = 540, height = 960;  // the game's screen in pixels
  bool resizable = true;
  bool hidden = false;            // for runs under a dummy video driver
  bool hoverMoves = false;        // pass pointer moves without a press on (desktop tools hover)
};

class Window {
 public:
  // Null (with a log line) when there is no display or SDL fails.
  static std::unique_ptr<Window> Open(const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Hands the queued events to the engine's input; false once the window was closed.
  bool PumpEvents();
  // Builds the current frame and, when it differs from the picture on screen (or that picture
  // was lost), draws and shows it. Returns whether it was drawn.
  bool DrawFrame();
  // Draws the current frame, writes the window's own pixels (as the renderer drew them) to a
  // PNG file and shows the frame. False, with the reason in `error`, when either step fails.
  bool WriteScreenshot(const std::string& path, std::string* error = nullptr);
  // One SDL event as the window maps it (tests feed synthetic events).
  void HandleEvent(const SDL_Event& e);

  int width() const { return width_; }
  int height() const { return height_; }
  SDL_Window* sdlWindow() const { return window_; }
  SDL_Renderer* sdlRenderer() const { return renderer_; }
  SdlRenderer& backend() { return *backend_; }
  bool closed() const { return closed_; }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderer> backend_;
  int width_ = 0, height_ = 0;
  bool closed_ = false;
  bool pointerDown_ = false;
  bool hoverMoves_ = false;
  bool paused_ = false;
  RedrawGate gate_;
};

struct WindowLoopOptions {
  bool fast = false;     // no frame pacing (benchmarks)
  int maxFrames = 0;     // 0: until the window closes or the device quits
  std::string finalShot; // after maxFrames frames, the window's picture to this PNG file
  // Called before each step; return false to end the loop.
  std::function<bool()> beforeStep;
};

// Steps the runtime at 1/60 s a frame, drawing after each step that changed the picture, until
// the window closes, the device quits or maxFrames pass. Returns the count of frames run.
uint64_t RunWindowLoop(Window& window, const WindowLoopOptions& options = {});

}  // namespace engine
