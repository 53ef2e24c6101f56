// The behaviours that animator states of the game's templates carry, registered by the names the
// controllers list: they release counters when a state is left, destroy or hide finished
// effects, hand a popup on to its next step, slide spreading lava and start shines and sounds.
// Registered once at start (and again after an engine reset in tests).
#pragma once

namespace presentation {

void RegisterPresentationStateHooks();

}  // namespace presentation
