// Named sorting layers: a renderer's layer decides its place before its sorting order does, so
// effects and interface sprites stay above the board whatever orders the board's blocks take.
// A layer's value is its draw position (lower first); unknown names fall back to "Default".
#pragma once

#include <string>

namespace engine {

class SortingLayer {
 public:
  static constexpr int Background = -100, Default = 0, Board = 100, Effect = 200, UI = 300, Popup = 400;

  // The value of a named layer ("Default", "Board", "Effect", "UI", ...).
  static int ValueOf(const std::string& name);
  static std::string NameOf(int value);
  // Adds or moves a named layer.
  static void Define(const std::string& name, int value);
};

}  // namespace engine
