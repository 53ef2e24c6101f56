// The tutorials' part of the scripted driver: the practice tutorial as the player sees it (dump
// "practice") and the mini tutorials opened by number ({"do":"minitutorial","num":n}).
// Registering it also builds the practice tutorial into every play scene and registers the
// tutorial popups' templates.
#pragma once

namespace popups {

void RegisterTutorialDriver();

}  // namespace popups
