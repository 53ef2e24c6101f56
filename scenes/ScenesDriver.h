// The scene flow seen and played from the scripted driver: the "popups", "boot", "curtain" and
// "tappable" dump sections; "tap" by name through the real pointer routing ("Popup_X/Button" for
// a button of an open popup, a bare name for any other control), refused for what no finger can
// reach (TappableList) and answered with what the press hit; "until" a scene is active; "set" of
// the device's safe area.
#pragma once

#include "engine/core/Json.h"

namespace scenes {

void RegisterScenesDriver();
// Every alive popup, bottom first: the stack, the notices beside it, the opening popups.
engine::Json DumpPopups();

}  // namespace scenes
