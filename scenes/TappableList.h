// What a player's finger can press right now, by the names the driver's "tap" takes: a control of
// an open popup as "Popup_X/Button", any other control by its own name. A control counts only
// when a press at its centre reaches it through the real pointer routing: a popup's dim layer, the
// loading curtain, a scroll view's mask or the screen's edge keep what lies under or beyond them
// out of the list. The tap verb's error, the "tappable" dump, the random walker and the layout
// check all read this one list, so what one of them calls tappable the others do too.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"

namespace scenes {

class TappableList {
 public:
  struct Entry {
    std::string name;  // the name "tap" takes
    engine::GameObject* object = nullptr;
    engine::Rect rect{};     // the control's screen rectangle
    engine::Vec2 point{};    // where a tap presses it
    bool reachable = false;  // a press at `point` reaches this control
    // What takes a press at `point` instead: a popup's part as "Popup_X/Part", a popup itself by
    // its name (its dim layer), another object by its name; empty when nothing on the interface
    // does (off the screen, clipped away, or the press would fall through to the board).
    std::string coveredBy;
    bool interactable = true;
  };

  struct AlivePopup {
    engine::GameObject* object = nullptr;
    bool inStack = false;
  };
  // Every alive popup, bottom first: the host's stack, the notices beside it, the opening popups.
  static std::vector<AlivePopup> AlivePopups();

  // Every active button and toggle on a canvas, popups' ones first (bottom popup first). Only the
  // reachable ones unless `withCovered`, which the layout check uses to name what covers what.
  static std::vector<Entry> Collect(bool withCovered = false);
  // The reachable names, as the tap verb's error and the dump show them.
  static engine::Json Names();
  // The control a tap name means (reachable or not); false when no active control has that name.
  static bool Find(const std::string& name, Entry& out);
};

}  // namespace scenes
