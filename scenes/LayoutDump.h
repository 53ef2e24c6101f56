// What the interface shows right now, laid out in screen pixels, and what is wrong with it: every
// shown label with the extent its letters are drawn at and the rectangle they must stay in, every
// control a finger can press with what is drawn over its centre, the screen and the safe area.
// The driver's "layout" dump section shows the first; Faults reads it the way a person checking
// screenshots would (text past its box, a control covered, two controls on top of each other,
// something out of the screen or under the notch) so the layout check and its test agree.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace scenes {

class LayoutDump {
 public:
  // {"screen", "safe", "texts": [{"path", "text", "rect", "box", "fits", "size"[, "clip", "drawn_over_by"]}],
  //  "tappables": [{"name", "path", "rect", "covered_by", "reachable"[, "clip"]}][, "banner", "pictures_under_banner"]};
  // rects are [x, y, w, h] in screen pixels, y up from the screen's bottom as touches arrive.
  static engine::Json Dump();
  // One JSON object per fault: {"fault", "object", "by" (pixels), ...}; `where` is added to each.
  static std::vector<engine::Json> Faults(const engine::Json& layout, const engine::Json& where = engine::Json::object());
  static void Register();
};

}  // namespace scenes
