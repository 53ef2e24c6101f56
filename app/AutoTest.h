// The batch auto-play test a designer runs over all stages before a release: each stage is
// played a number of times with the editor's full-auto records, its statistics file is written,
// and one JSON line a stage and a summary line report the run. Stages run side by side, each in
// a process of its own forked from one set-up game, so a stage that crashes or hangs its process
// costs only that stage.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/AppOptions.h"

// One stage in this process: `plays` plays from `seed` (play i uses seed + i), every play
// recorded, cleared or failed; the statistics file goes into `folder`. Writes the stage's JSON
// line; `played` hears of each play's end. 0, or 1 when the file could not be written.
int RunAutoTestStage(int stage, int plays, uint64_t seed, const std::string& folder, std::ostream& out,
                     const std::function<void(int play)>& played = {});

// What a stage's process runs: its JSON line to `out`, `played` after each play; the exit code.
using AutoTestStageRun =
    std::function<int(int stage, int plays, uint64_t seed, std::ostream& out, const std::function<void(int play)>& played)>;

// The whole range of `o` (from, to, plays, jobs), each stage run by `run` in a process forked
// from this one, which has set the game up once: every stage starts from the state this process
// holds. Stages start longest first, so that the last to finish are short ones and no process
// runs alone at the end; their lines come out in stage order, each as soon as every stage before
// it has reported. A process that dies, or ends no play for `o.stageTimeout` seconds (then it is
// stopped), reports that stage broken. 0 when every stage reported its line.
int RunAutoTest(const AppOptions& o, const AutoTestStageRun& run, std::ostream& out);

// The batch as the executable runs it: the game set up once on a fresh player state kept in
// memory (the player's own profile is not touched), the statistics files in the data folder.
int RunAutoTestBatch(const AppOptions& o);

// A stage and how long its plays are expected to take: its move limit, which follows the time
// a play takes far better than anything else a stage file says; -1 when the file cannot tell.
struct StageCost {
  int stage = 0;
  int moves = -1;
};
// The order the stages start in: the longest expected first, a stage of unknown cost before
// all (it may be long), ties by stage number.
std::vector<int> StartOrder(std::vector<StageCost> stages);
