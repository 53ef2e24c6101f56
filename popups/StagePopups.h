// Puts the popups around a stage into every scene's template table: the mission guide and the
// notices, the +moves animation, the clear ceremony and result with the review request, the
// continue offer and the fail result, the booster popups, the pause and the exit question, and
// points their ads at the services' facade. The app calls it once at start.
#pragma once

void RegisterStagePopups();
