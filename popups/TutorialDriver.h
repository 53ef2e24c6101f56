// The tutorials' part of the scripted driver: the practice tutorial as the player sees it (dump
// "practice"). Registering it also builds the tutorial into every play scene.
#pragma once

namespace popups {

void RegisterTutorialDriver();

}  // namespace popups
