// The interface's part of the scripted driver: real drags over a control ("drag"), typing into
// an input field ("type"), and the "ui" dump section listing the active controls with their
// state. The app calls RegisterUiDriver() once at start.
#pragma once

#include "engine/core/Json.h"

namespace engine::ui {

void RegisterUiDriver();
// The "ui" dump section on its own (tests).
Json DumpUi();

}  // namespace engine::ui
