#!/usr/bin/env python3
"""Sets each stage's move limit, and the counts of its colour missions, from measuring runs of the
auto-play test.

    STAGES_MEASURE=1 python3 stages.py         every stage gets tuning.MEASURE_MOVES moves
    gleamsquarry --headless --autotest --from 1 --to 200 --plays 9 --jobs 4 [--seed S] > run.jsonl
    python3 tune.py --length run.jsonl         colour counts that bring each stage to its length
    python3 tune.py run.jsonl more.jsonl ...   limits into moves.json; the first run given is the
                                               default seed's, the others from other seeds
    python3 stages.py                          the stage files with their limits
    python3 tune.py --settle run.jsonl more...  nudges limits from runs at the shipped limits

The length pass (repeat it with a new measuring run until it reports little to change) scales
the colour missions of each stage towards the number of moves its median play should take
(`target_length`).

A play of the hint player from a given seed is the same whatever the limit, until the limit ends
it; so the moves each cleared play took (the measuring limit less the moves left) say exactly how
many plays of that seed a smaller limit lets through, and with what moves left. The limit pass
uses that to give each stage the clears its place in the curve asks for (`plan`): stages 1-20
let (nearly) every play through; a hard stage, on no fixed period, lets one to three of nine
through; the stage after it seven or more; the others follow a line falling from about 7.8
clears at stage 21 to 4.5 at stage 200. Every seed measured must clear every stage at least
once, a stage cleared on every play of a seed must not leave more than 8 moves on average, and
only a hard stage may fall to three clears or fewer.
"""
import json
import random
import sys

import schedule
import tuning

PLAYS = 9
HARD_MAX = 3
EASY_MIN = 7
LOOSE = 8
RISE = 0.3


def hard_stages():
    """Stages 21-200 that are hard: gaps of 6 to 11 stages drawn from a fixed generator, never on
    a stage that introduces a mechanic, and no remainder of 5 or 10 holding a third of them."""
    for salt in range(100):
        rng = random.Random(3301 + salt)
        out, s = [], 22 + rng.randrange(4)
        while s <= 199:
            while s in schedule.INTRO:
                s += 1
            out.append(s)
            s += rng.randint(6, 11)
        crowded = any(3 * sum(h % m == r for h in out) > len(out) for m in (5, 10) for r in range(m))
        if not crowded and 0.09 <= len(out) / 180 <= 0.14:
            return out
    raise AssertionError("no spread of hard stages found")


# Drawn as hard, but their plays need so nearly the same moves that no limit lets one to three
# of nine through on every seed: they stay ordinary stages.
NOT_HARD = {142, 151}
HARD = set(hard_stages()) - NOT_HARD


def plan(stage):
    """(role, clears of 9 wanted on the default seed)."""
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


def runs(path):
    for line in open(path, encoding="utf-8"):
        line = line.strip()
        if not line.startswith("{"):
            continue
        rec = json.loads(line)
        if not rec.get("summary") and "stage" in rec:
            yield rec


def needed_moves(rec):
    """The moves each cleared play of a measuring run took, in increasing order."""
    left = sorted(rec.get("moves_left", []), reverse=True)[:rec.get("clears", 0)]
    return sorted(tuning.MEASURE_MOVES - m for m in left)


def outcome(needed, limit):
    """(clears, mean moves left over the clears) of one seed's plays under `limit`."""
    through = [n for n in needed if n <= limit]
    return len(through), (sum(limit - n for n in through) / len(through) if through else 0.0)


def cost(stage, limit, seeds):
    """How far a limit leaves a stage from its plan over the seeds measured (the first the
    default's); constraint breaks weigh far more than distance."""
    role, want = plan(stage)
    total = 0.0
    for i, needed in enumerate(seeds):
        clears, mean = outcome(needed, limit)
        weight = 3.0 if i == 0 else 1.0
        if clears == 0:
            total += 1000
        if clears == PLAYS and mean > LOOSE and stage > 20:
            total += 300 + 10 * (mean - LOOSE)
        if role == "hard":
            if clears > HARD_MAX:
                total += (200 if i == 0 else 20) * (clears - HARD_MAX)
            if clears == 1:
                total += 60     # a seed away from never clearing it
            total += weight * abs(clears - want)
        elif role in ("release", "gentle", "first"):
            if clears < EASY_MIN + (1 if role == "first" else 0):
                total += (200 if i == 0 else 40) * (EASY_MIN - clears + 1)
            total += weight * abs(clears - want)
        else:
            if clears <= HARD_MAX:
                total += (200 if i == 0 else 40) * (HARD_MAX + 1 - clears)
            elif clears == HARD_MAX + 1:
                total += 2.5 if i == 0 else 1
            total += weight * abs(clears - want)
    return total + limit * 1e-3


def best_limit(stage, seeds):
    return min(range(1, tuning.MEASURE_MOVES + 1), key=lambda l: cost(stage, l, seeds))


def lengths(path):
    """Scales the colour counts of the measured stages towards their target length."""
    scales = dict(tuning.SCALES)
    changed = 0
    for rec in runs(path):
        stage, needed = rec["stage"], needed_moves(rec)
        if stage <= 10:
            continue
        want = target_length(stage)
        median = needed[len(needed) // 2] if needed else tuning.MEASURE_MOVES * 1.5
        if len(needed) < rec.get("plays", PLAYS):
            # Some plays never finished: the stage is too long whatever its median says.
            median = max(median, tuning.MEASURE_MOVES * (1 + 0.1 * (rec.get("plays", PLAYS) - len(needed))))
        if abs(median - want) <= max(2, want * 0.15):
            continue
        old = scales.get(stage, 1.0)
        new = max(0.2, min(4.0, old * (want / max(median, 1)) ** 0.8))
        if abs(new - old) > 0.02:
            scales[stage] = round(new, 2)
            changed += 1
            print("stage %d: median %d moves of %d cleared, wants %d: colour scale %.2f -> %.2f" % (
                stage, median, len(needed), want, old, new))
    tuning.save(tuning.LIMITS, scales)
    print(changed, "stages rescaled")


def settle(paths):
    """Nudges the limits by one where a run at the shipped limits (the first given the default
    seed's) came out against the plan: the plays are not quite the same whatever the limit, since
    the last moves of a play show notices that the measuring run never reached."""
    results = [{rec["stage"]: rec for rec in runs(path)} for path in paths]
    table = dict(tuning.LIMITS)
    for stage in sorted(results[0]):
        if stage <= 10 or stage not in table:
            continue
        role, want = plan(stage)
        got = [r[stage]["clears"] if stage in r else 0 for r in results]
        loose = [r[stage]["clears"] == PLAYS and sum(r[stage]["moves_left"]) / PLAYS > LOOSE for r in results if stage in r]
        step = 0
        if min(got) == 0 or (role == "hard" and got[0] < 1):
            step = 1
        elif role == "hard" and got[0] > HARD_MAX and min(got) > HARD_MAX:
            step = -1
        elif role in ("release", "gentle") and got[0] < EASY_MIN:
            step = 1
        elif role == "normal" and got[0] <= HARD_MAX:
            step = 1
        elif any(loose) and stage > 20:
            step = -1
        if step:
            table[stage] = max(1, table[stage] + step)
            print("stage %d (%s): clears %s, limit %d -> %d" % (stage, role, got, table[stage] - step, table[stage]))
    # A stage hard on some seed and not followed within two by an easy one there: the stage
    # after it gains a move.
    for r in results:
        for stage in sorted(r):
            after = [r.get(stage + k, {}).get("clears", 0) for k in (1, 2)]
            if stage > 20 and r[stage]["clears"] <= HARD_MAX and max(after) < EASY_MIN and stage + 1 in table \
                    and results[0].get(stage + 1, {}).get("clears", 0) < PLAYS:
                table[stage + 1] += 1
                print("stage %d hard on a seed, not relieved: stage %d limit %d -> %d" % (
                    stage, stage + 1, table[stage + 1] - 1, table[stage + 1]))
    # A block more than RISE above the one before: its ordinary stages furthest over their
    # wish give a move, the block before's furthest under gain one.
    clears = {s: rec["clears"] for s, rec in results[0].items()}
    for first in range(41, 201, 20):
        now = sum(clears.get(s, 0) for s in range(first, first + 20)) / 20
        before = sum(clears.get(s, 0) for s in range(first - 20, first)) / 20
        excess = now - before - (RISE - 0.1)
        if excess <= 0:
            continue
        over = sorted((clears[s] - plan(s)[1], s) for s in range(first, first + 20)
                      if plan(s)[0] == "normal" and clears.get(s, 0) >= HARD_MAX + 3)
        under = sorted((clears[s] - plan(s)[1], s) for s in range(first - 20, first)
                       if plan(s)[0] == "normal" and clears.get(s, 0) <= 7)
        moves = max(1, round(excess / 0.1))
        for _, s in over[::-1][:(moves + 1) // 2] + under[:moves // 2]:
            step = -1 if s >= first else 1
            table[s] = max(1, table[s] + step)
            print("block %d-%d %.2f after %.2f: stage %d limit %d -> %d" % (
                first, first + 19, now, before, s, table[s] - step, table[s]))
    tuning.save(table, tuning.SCALES)


def main(argv):
    if argv[:1] == ["--length"]:
        lengths(argv[1])
        return 0
    if argv[:1] == ["--settle"]:
        settle(argv[1:])
        return 0
    per_seed = [{rec["stage"]: needed_moves(rec) for rec in runs(path)} for path in argv]
    table = dict(tuning.LIMITS)
    predicted = {}
    for stage in sorted(per_seed[0]):
        seeds = [run.get(stage, []) for run in per_seed]
        if stage <= 10 and stage in table:
            limit = table[stage]
        else:
            limit = best_limit(stage, seeds)
        table[stage] = limit
        predicted[stage] = [outcome(n, limit)[0] for n in seeds]
        role, want = plan(stage)
        worst = cost(stage, limit, seeds)
        if worst >= 20:
            print("stage %d (%s, wants %.1f): limit %d gives %s" % (stage, role, want, limit, predicted[stage]))
    tuning.save(table, tuning.SCALES)
    for first in range(1, 201, 20):
        row = [predicted[s] for s in range(first, first + 20) if s in predicted]
        if row:
            print("%d-%d: %s" % (first, first + 19, " ".join(
                "%.2f" % (sum(r[i] for r in row) / len(row)) for i in range(len(row[0])))))
    print("limits for", len(table), "stages in", tuning.TABLE.name)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
