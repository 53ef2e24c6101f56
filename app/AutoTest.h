// The batch auto-play test a designer runs over all stages before a release: each stage is
// played a number of times with the editor's full-auto records, its statistics file is written,
// and one JSON line a stage and a summary line report the run. Stages run side by side, one
// process each, so a stage that crashes or hangs its process costs only that stage.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "app/AppOptions.h"

// One stage in this process: `plays` plays from `seed` (play i uses seed + i), every play
// recorded, cleared or failed; the statistics file goes into `folder`. Writes the stage's JSON
// line. 0, or 1 when the file could not be written.
int RunAutoTestStage(int stage, int plays, uint64_t seed, const std::string& folder, std::ostream& out);

// The whole range of `o` (from, to, plays, jobs), each stage run by `self --autotest-stage N`
// in a profile folder of its own. 0 when every stage reported its line.
int RunAutoTest(const AppOptions& o, const std::string& self, std::ostream& out);
