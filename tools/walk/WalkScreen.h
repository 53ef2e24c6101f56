// What the walker sees of the game after each step, read the way the driver shows it: the scene,
// the open popups bottom first, the curtain, what a real pointer can tap now (the tap verb's own
// list), and on a stage's board whether a finger could swap now. Two screens compare equal when
// a player would call them the same screen; the walker's dead-end check is built on that.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"

namespace walk {

class WalkScreen {
 public:
  std::string scene;
  std::vector<std::string> popups;  // bottom first
  bool curtain = false;
  int movesLeft = -1;               // on a stage's board, else -1
  std::vector<std::string> tappable;
  std::string toggles;              // which of the tappable toggles are on, e.g. "-+-"

  static WalkScreen Look();

  // The same screen for the player: scene, popups, curtain, moves left and what can be tapped
  // (the world map's stage buttons aside, which come and go as the map scrolls).
  std::string Signature() const;
  // Left `base` the way a player leaves a screen: another scene, or (when popups were open) a
  // popup of base closed or replaced; on a screen without popups any change counts.
  bool LeftFrom(const WalkScreen& base) const;

  // A stage's board idle and waiting for a swap.
  static bool BoardReady();
  // The practice tutorial's swap when it asks for one: {"x","y","dir"}, else null.
  static engine::Json PracticeSwap();
  // A random cell of the board that holds a piece, {"x","y"}, else null.
  static engine::Json RandomCell(uint64_t pick);
  // A swap of two plain pieces that lines up three of a colour, picked among all such swaps (a
  // move a careless player makes: it spends a move, whether or not it helps), else null.
  static engine::Json RandomMatchingSwap(uint64_t pick);
  static bool IsStageButton(const std::string& name);
  // The object of that name has its place inside the screen.
  static bool OnScreen(const std::string& name);
  // Every alive popup object (the host's stack and notices, the opening popups).
  static std::vector<engine::GameObject*> PopupObjects();
};

}  // namespace walk
