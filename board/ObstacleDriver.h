// The scripted driver's verbs for boosters and taps, and the dump of the obstacles and board
// mechanics: "booster" picks a booster as its button does, "tapcell" presses and releases the
// pointer on a cell's screen point.
#pragma once

void RegisterObstacleDriver();
