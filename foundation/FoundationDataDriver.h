// The scripted driver's view of the game data half of the foundation: the sounds played and the
// interface language in the dump, and a verb to switch the language as the language popup does.
#pragma once

namespace foundation {

// Adds the dump sections "sounds" (clip names played since the last dump, oldest first) and
// "language" ({number, name}), and the verb {"do":"language","value":N}.
void RegisterFoundationDataDriver();

}  // namespace foundation
