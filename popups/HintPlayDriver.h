// The driver verb {"do":"play_hints","moves":N}: plays the hint move for the player, through the
// same pointer drag a finger makes, until the stage ends or N moves are made. It never switches
// the game's own auto mode on, so the popups behave as they do for a person.
#pragma once

void RegisterHintPlayDriver();
