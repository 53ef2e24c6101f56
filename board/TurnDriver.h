// The turn's driver verbs ("until") and dump sections (state, moves, score, stars, missions,
// counters, requests, events); the app registers them once at start.
#pragma once

void RegisterTurnDriver();
