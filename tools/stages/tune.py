#!/usr/bin/env python3
"""Sets each stage's move limit, and the counts of its colour missions, from the auto-play test's
runs on several seeds (seedruns.py keeps them).

    seedruns.py --measure        every stage at tuning.MEASURE_MOVES moves, on each tuning seed
    tune.py --length             colour counts that bring each stage to its length; then measure
                                 again, until it reports little to change
    tune.py                      limits into moves.json from every run kept for the current boards
    tune.py --only 29,30         the same, moving only these stages' limits (the others' stay as
                                 they are, their runs still weighed in each seed's checks)
    stages.py                    the stage files with their limits
    seedruns.py                  runs at the shipped limits; tune.py again, until it predicts what
                                 the runs then show

A play of the hint player from a given seed is the same whatever the limit, until the limit ends
it; so a run at one limit tells, for every lower limit, how many plays get through and with what
moves left: a play that cleared with m moves left needed (limit - m) moves. Each prediction comes
from the run at the nearest limit at or above the one asked about, so the runs at the shipped
limits, made after each tuning, correct what the measuring run could not see (the last moves of
a play show notices that a run with moves to spare never reaches). Runs are matched to stages by
the digest of the board they played, so a stage whose board changed is measured afresh.

The limits are chosen for all tuning seeds alike, no seed weighing more than another, against
the curve's checks on each seed (those of curve.py): stages 11-20 let nearly every play through;
a hard stage, on no fixed period, lets one to three of nine through and the stage after it seven
or more; the others follow a line falling from about 7.0 clears at stage 21 to 4.9 at stage 200.
On every seed: every stage is cleared at least once, a stage cleared on every play leaves no more
than 8 moves on average, only a hard stage falls to three clears or fewer, each block of twenty
lies no more than 0.3 above the one before (tuned to 0.2) and the last block in 4.0-5.5, and the
hard stages make 8-15% of 21-200 with no remainder of 5 or 10 holding a third of them. A first
choice per stage is improved stage by stage until no single limit lowers the total.
"""
import json
import pathlib
import random
import sys

import schedule
import seedruns
import tuning

PLAYS = 9
HARD_MAX = 3
EASY_MIN = 7
LOOSE = 8
RISE = 0.3
RISE_TUNED = 0.2
LAST_BLOCK = (4.3, 5.1)     # the checks' 4.0-5.5, with room
HARD_COUNT = (16, 25)       # of 21-200 on each seed: the checks' 8-15%, with room


def hard_stages():
    """Stages 21-200 that are hard: gaps of 6 to 11 stages drawn from a fixed generator, never on
    a stage that introduces a mechanic or opens with a pairing, and no remainder of 5 or 10
    holding a third of them."""
    for salt in range(100):
        rng = random.Random(3301 + salt)
        out, s = [], 22 + rng.randrange(4)
        while s <= 198:
            while s in schedule.INTRO or s in schedule.PAIRINGS:
                s += 1
            out.append(s)
            s += rng.randint(6, 11)
        crowded = any(3 * sum(h % m == r for h in out) > len(out) for m in (5, 10) for r in range(m))
        if not crowded and 0.09 <= len(out) / 180 <= 0.14:
            return out
    raise AssertionError("no spread of hard stages found")


HARD = set(hard_stages())


def plan(stage):
    """(role, clears of 9 wanted on a seed)."""
    if stage <= 10:
        return "first", 9
    if stage <= 20:
        return "gentle", 8.5
    if stage in HARD:
        return "hard", 2
    if stage - 1 in HARD:
        return "release", 8.5
    return "normal", normal_target(stage)


def block_mean(first):
    """The mean clears the block of twenty stages from `first` (21, 41, ... 181) should have."""
    return 7.0 - 2.1 * (first - 21) / 160


def normal_target(stage):
    """What the ordinary stages of a block must clear for the block's mean, given its hard
    stages and the stages after them."""
    first = 21 + (stage - 21) // 20 * 20
    block = range(first, first + 20)
    hard = [s for s in block if s in HARD]
    release = [s for s in block if s - 1 in HARD and s not in HARD]
    normal = 20 - len(hard) - len(release)
    return (20 * block_mean(first) - 2 * len(hard) - 8.5 * len(release)) / normal


def target_length(stage):
    """How many moves the median play of a stage should take."""
    if stage <= 10:
        return 10
    if stage <= 20:
        return 11
    return round(12 + 4 * (stage - 21) / 179)


def observations(folder):
    """{seed: {stage: {limit: stage line}}} of the kept runs that played a stage's current board;
    of two runs at one limit the later counts."""
    current = {}
    for s in range(1, 201):
        data = seedruns.stage_file(s)
        if data:
            current[s] = seedruns.board_digest(data)

    def order(path):
        parts = path.stem.split("-")
        return int(parts[1]), int(parts[2])

    out = {}
    for path in sorted(pathlib.Path(folder).glob("run-*-*.jsonl"), key=order):
        for line in open(path, encoding="utf-8"):
            if not line.startswith("{"):
                continue
            rec = json.loads(line)
            if rec.get("summary") or "stage" not in rec or rec.get("board") != current.get(rec["stage"]):
                continue
            out.setdefault(rec["seed"], {}).setdefault(rec["stage"], {})[rec["limit"]] = rec
    return out


def needed_moves(rec):
    """The moves each cleared play of a run took, in increasing order."""
    left = sorted(rec.get("moves_left", []), reverse=True)[:rec.get("clears", 0)]
    return sorted(rec["limit"] - m for m in left)


def outcome(runs, limit):
    """(clears, mean moves left over the clears) under `limit`, from the run at the nearest limit
    at or above it; None when no run was at or above it."""
    above = [l for l in runs if l >= limit]
    if not above:
        return None
    rec = runs[min(above)]
    through = [n for n in needed_moves(rec) if n <= limit]
    return len(through), (sum(limit - n for n in through) / len(through) if through else 0.0)


def stage_cost(stage, results):
    """How far one stage's outcome on every seed lies from its plan; breaks of the checks weigh
    far more than distance."""
    role, want = plan(stage)
    total = 0.0
    for clears, mean in results:
        if clears == 0:
            total += 1000
        if clears == PLAYS and mean > LOOSE - 0.5 and stage > 20:
            total += 300 + 10 * (mean - LOOSE)
        if role == "hard":
            if clears > HARD_MAX:
                total += 12 * (clears - HARD_MAX)
            if clears == 1:
                total += 15     # a seed away from never clearing it
        elif role in ("gentle", "first"):
            if clears < EASY_MIN:
                total += 200 * (EASY_MIN - clears)
        elif role == "release":
            # The stage after it may relieve a hard stage instead: seed_cost weighs the relief.
            if clears < EASY_MIN:
                total += 15 * (EASY_MIN - clears)
        else:
            # Hard on a seed now and then is no fault as long as that seed's checks hold, which
            # seed_cost weighs.
            if clears <= HARD_MAX:
                total += 25 * (HARD_MAX + 1 - clears)
        total += abs(clears - want)
    return total


def seed_cost(clears):
    """The checks over all stages of one seed, {stage: clears}: the blocks' means and the hard
    stages' count, spacing and period."""
    total = 0.0
    means = [sum(clears.get(s, 0) for s in range(first, first + 20)) / 20 for first in range(1, 201, 20)]
    for b in range(1, len(means)):
        dev = means[b] - block_mean(1 + 20 * b)
        total += 40 * dev * dev + 10 * abs(dev)
        rise = means[b] - means[b - 1]
        if rise > RISE_TUNED:
            total += 300 * (rise - RISE_TUNED)
    if means[-1] > LAST_BLOCK[1]:
        total += 300 * (means[-1] - LAST_BLOCK[1])
    if means[-1] < LAST_BLOCK[0]:
        total += 300 * (LAST_BLOCK[0] - means[-1])
    hard = [s for s in range(21, 201) if clears.get(s, 0) <= HARD_MAX]
    for s in hard:
        if s + 1 in hard:
            total += 200
        if max(clears.get(s + 1, 0), clears.get(s + 2, 0)) < EASY_MIN:
            total += 200
    n = len(hard)
    if n < HARD_COUNT[0]:
        total += 60 * (HARD_COUNT[0] - n)
    if n > HARD_COUNT[1]:
        total += 60 * (n - HARD_COUNT[1])
    for m in (5, 10):
        for r in range(m):
            crowd = 3 * sum(h % m == r for h in hard) - (n - 1)
            if crowd > 0:
                total += 40 * crowd
    return total


def choose(obs, table, only=None):
    """Limits for stages 11-200 that lower the total cost over every seed in `obs`; with `only`,
    the other stages keep their limits from `table`."""
    seeds = sorted(obs)
    options = {}
    for stage in range(11, 201):
        runs = [obs[k].get(stage, {}) for k in seeds]
        if not all(runs):
            continue
        rows = {}
        for limit in range(1, tuning.MEASURE_MOVES + 1):
            got = [outcome(r, limit) for r in runs]
            if None not in got:
                rows[limit] = (got, stage_cost(stage, got))
        if only is not None and stage not in only:
            rows = {l: v for l, v in rows.items() if l == table.get(stage)}
        if rows:
            best = min(c for _, c in rows.values())
            options[stage] = {l: v for l, v in rows.items() if v[1] <= best + 150}
    missing = [s for s in range(11, 201) if s not in options]
    if missing:
        print("not measured on every seed, limits kept:", missing)
    chosen = {s: min(o, key=lambda l: (o[l][1], l)) for s, o in options.items()}

    def clears_of(k):
        out = {}
        for s in range(1, 201):
            if s in chosen:
                out[s] = options[s][chosen[s]][0][k][0]
            else:
                got = outcome(obs[seeds[k]].get(s, {}), table.get(s, 0)) if obs[seeds[k]].get(s) else None
                out[s] = got[0] if got else 0
        return out

    per_seed = [clears_of(k) for k in range(len(seeds))]

    def total():
        return sum(options[s][chosen[s]][1] for s in chosen) + sum(seed_cost(c) for c in per_seed)

    best = total()
    for sweep in range(12):
        improved = False
        for stage in sorted(chosen):
            keep = chosen[stage]
            for limit in options[stage]:
                if limit == keep:
                    continue
                chosen[stage] = limit
                for k in range(len(seeds)):
                    per_seed[k][stage] = options[stage][limit][0][k][0]
                now = total()
                if now < best - 1e-9:
                    best, keep, improved = now, limit, True
            chosen[stage] = keep
            for k in range(len(seeds)):
                per_seed[k][stage] = options[stage][keep][0][k][0]
        print("sweep %d: cost %.1f" % (sweep + 1, best))
        if not improved:
            break
    return chosen, seeds, per_seed


def lengths(folder):
    """Scales the colour counts of the measured stages towards their target length, from the plays
    of every seed together."""
    obs = observations(folder)
    scales = dict(tuning.SCALES)
    changed = 0
    for stage in range(11, 201):
        recs = [obs[k][stage][tuning.MEASURE_MOVES] for k in obs if tuning.MEASURE_MOVES in obs[k].get(stage, {})]
        if not recs:
            continue
        needed = sorted(n for r in recs for n in needed_moves(r))
        plays = sum(r.get("plays", PLAYS) for r in recs)
        want = target_length(stage)
        # A play that never finished needs more moves than any that did.
        middle = plays // 2
        median = needed[middle] if middle < len(needed) else tuning.MEASURE_MOVES * 1.5
        if abs(median - want) <= max(2, want * 0.15):
            continue
        old = scales.get(stage, 1.0)
        new = max(0.2, min(8.0, old * (want / max(median, 1)) ** 0.8))
        if abs(new - old) > 0.02:
            scales[stage] = round(new, 2)
            changed += 1
            print("stage %d: median %d moves of %d cleared in %d, wants %d: colour scale %.2f -> %.2f" % (
                stage, median, len(needed), plays, want, old, new))
    tuning.save(tuning.LIMITS, scales)
    print(changed, "stages rescaled")


def main(argv):
    folder = seedruns.RUNS
    if "--runs" in argv:
        folder = pathlib.Path(argv[argv.index("--runs") + 1])
    if "--length" in argv:
        lengths(folder)
        return 0
    obs = observations(folder)
    if not obs:
        print("no runs of the current boards in", folder, file=sys.stderr)
        return 2
    table = dict(tuning.LIMITS)
    only = None
    if "--only" in argv:
        only = {int(s) for s in argv[argv.index("--only") + 1].split(",") if s}
    chosen, seeds, per_seed = choose(obs, table, only)
    for stage, limit in chosen.items():
        if table.get(stage) != limit:
            print("stage %d (%s): limit %s -> %d, clears %s" % (
                stage, plan(stage)[0], table.get(stage), limit, [c[stage] for c in per_seed]))
        table[stage] = limit
    tuning.save(table, tuning.SCALES)
    for k, seed in enumerate(seeds):
        c = per_seed[k]
        means = " ".join("%.2f" % (sum(c.get(s, 0) for s in range(f, f + 20)) / 20) for f in range(1, 201, 20))
        hard = [s for s in range(21, 201) if c.get(s, 0) <= HARD_MAX]
        print("seed %d predicted: %s; hard %d: %s" % (seed, means, len(hard), " ".join(map(str, hard))))
    print("limits for", len(table), "stages in", tuning.TABLE.name)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
