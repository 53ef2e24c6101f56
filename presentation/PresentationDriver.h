// The presentation's part of start-up: dresses every play scene (board view, in-stage interface,
// effects) and adds the dump sections "ui_stage" (the texts the interface shows) and "effects"
// (live effect objects and the wait counters). The app calls it once at start.
#pragma once

void RegisterPresentationDriver();
