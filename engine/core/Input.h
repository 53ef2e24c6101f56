// Input as the game polls it (buttons and keys down/held/up this frame, the pointer position)
// and as it is delivered (pointer presses routed to interface controls first, then to 2D
// colliders through the main camera). Every event is queued by code, by the window or by the
// scripted driver, and applied at the start of the next frame.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

namespace Key {
constexpr int Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32;
constexpr int Left = 1000, Right = 1001, Up = 1002, Down = 1003;
constexpr int F1 = 1100;
}  // namespace Key

// Scroll is a mouse wheel turned over `screen`, held or not.
enum class PointerPhase { Down, Move, Up, Scroll };

struct PointerEvent {
  PointerPhase phase;
  Vec2 screen;  // pixels, y up from the bottom
  Vec2 scroll{};  // wheel notches; y > 0 turned away from the user (up)
};

class Input {
 public:
  // Queueing (window, driver, tests).
  static void PointerDown(Vec2 screen);
  static void PointerMove(Vec2 screen);
  static void PointerUp(Vec2 screen);
  static void PointerScroll(Vec2 screen, Vec2 notches);
  static void KeyDown(int key);
  static void KeyUp(int key);
  // Press now and release at the start of the following frame.
  static void TapKey(int key);
  static void AppPause(bool paused);

  // Polling.
  static Vec2 mousePosition();
  static bool GetMouseButtonDown(int button = 0);
  static bool GetMouseButton(int button = 0);
  static bool GetMouseButtonUp(int button = 0);
  static bool GetKeyDown(int key);
  static bool GetKey(int key);
  static bool GetKeyUp(int key);
  static bool IsPaused();

  // A consumer answers true when it took the event; higher priority asks first. The interface
  // layer registers above the colliders (priority 0).
  static int AddPointerConsumer(int priority, std::function<bool(const PointerEvent&)> fn);
  static void RemovePointerConsumer(int id);
  // Screen point of an object for a tap: the interface registers a resolver for its controls;
  // world objects go through the main camera.
  static void SetScreenPointResolver(std::function<bool(GameObject&, Vec2&)> fn);
  static bool ScreenPointOf(GameObject& obj, Vec2& out);

  // Runtime use.
  static void BeginFrame();
  static void ResetState();
};

}  // namespace engine
