#!/usr/bin/env python3
"""Sets each stage's move limit from a measuring run of the auto-play test.

    STAGES_MEASURE=1 python3 stages.py         every stage gets tuning.MEASURE_MOVES moves
    gleamsquarry --headless --autotest --from A --to B --plays 9 --jobs 4 > measure.jsonl
    python3 tune.py --length measure.jsonl     colour counts that bring each stage to its length
    python3 tune.py measure.jsonl [more.jsonl] limits for the measured stages into moves.json; runs
                                               from other seeds (--seed S) are pooled, the
                                               first given is the default seed's
    python3 stages.py                          the stage files with their limits

The length pass (repeat it with a new measuring run until it reports nothing to change) scales
the colour missions of each stage towards the median number of moves the curve wants of it
(`target`); the limit pass then sets the limits from a run of the final counts.

A play of the hint player from a given seed is the same whatever the limit, until the limit
ends it; so the moves each cleared play took (the measuring limit less the moves left) say
exactly how many plays a smaller limit lets through. Each stage's limit follows its place in
the curve (`role`): the first ten let every play through with moves to spare, the hard stage
that ends each wave of ten (and one more in every twenty) lets at most three through, the stage
after a hard one lets all through, and the rest eight down to five of nine as the wave rises
(`wave_clears`).
"""
import json
import sys

import tuning

# The share of plays a hard stage lets through: a little under three in nine, so that a run of
# nine plays from another seed still finds it hard.
HARD_SHARE = 2 / 9
HARD_SHOWN = 3      # at most this many clears in nine plays make a stage hard


def role(stage):
    if stage <= 10:
        return "first"
    if stage < 20:
        return "gentle"
    if stage % 10 == 0 or stage % 20 == 5:
        return "hard"
    if stage % 10 == 1 or stage % 20 == 6:
        return "release"
    return "normal"


def target(stage):
    """How many moves the median play of a stage should take."""
    if stage <= 10:
        return 10
    if stage < 20:
        return 14
    if stage < 75:
        return 18
    return round(18 + 6 * (stage - 75) / 125)


def needed_moves(rec):
    """The moves each cleared play of a measuring run took, in increasing order."""
    left = sorted(rec.get("moves_left", []), reverse=True)[:rec.get("clears", 0)]
    return sorted(tuning.MEASURE_MOVES - m for m in left)


def runs(path):
    for line in open(path, encoding="utf-8"):
        rec = json.loads(line)
        if not rec.get("summary") and "stage" in rec:
            yield rec


def lengths(path):
    """Scales the colour counts of the measured stages towards their target length."""
    scales = dict(tuning.SCALES)
    colours = dict(tuning.COLOURS)
    changed = 0
    for rec in runs(path):
        stage, needed = rec["stage"], needed_moves(rec)
        median = needed[len(needed) // 2] if needed else tuning.MEASURE_MOVES
        want = target(stage)
        if abs(median - want) <= max(2, want * 0.15):
            continue
        old = scales.get(stage, 1.0)
        wish = old * (want / max(median, 1)) ** 0.8
        new = max(0.4, min(8.0, wish))
        if stage > 40 and median < want and colours.get(stage, 0) < 5 and stage_colours(stage) < 5 \
                and wish * largest_colour_mission(stage) > tuning.MAX_COUNT * 1.05:
            # The counts would pass what the panel shows: a fifth colour slows the stage instead.
            colours[stage] = 5
            new = max(0.4, old * 0.75)
        if abs(new - old) > 0.02:
            scales[stage] = round(new, 2)
            changed += 1
            print("stage %d: median %d moves, wants %d: colour scale %.2f -> %.2f" % (
                stage, median, want, old, new))
    tuning.save(tuning.LIMITS, scales, colours)
    print(changed, "stages rescaled")


def stage_record(stage):
    return json.loads((tuning.TABLE.parents[2] / "assets" / "MapData" / ("%04d.json" % stage)).read_text(
        encoding="utf-8"))


def stage_colours(stage):
    return len([b for b in stage_record(stage)["basicBlocks"] if (b % 10000) // 10 == 0])


def largest_colour_mission(stage):
    """The largest colour count of a stage before its scale."""
    counts = [m // 10000 for m in stage_record(stage)["missions"] if m != -1 and (m % 10000) // 10 == 0]
    return max(counts, default=0) / tuning.SCALES.get(stage, 1.0)


def limit_for(stage, needed, plays):
    """The limit for a stage whose cleared plays took `needed` moves (sorted), of `plays`."""
    r = role(stage)
    if not needed:
        return None
    if r == "first":
        return needed[-1] + 3
    if r == "release":
        # All but the odd outlier: a single long play would leave every other one moves to spare.
        return needed[min(len(needed) - 1, int(0.93 * plays))] + 1
    share = {"gentle": 8 / 9, "hard": HARD_SHARE}.get(r, wave_clears(stage) / 9)
    allowed = max(1, int(share * plays + 1e-9))
    limit = needed[min(allowed, len(needed)) - 1]
    if r == "gentle":
        return limit + 1
    # A hard stage lets no more through than its share, even where plays tie on the limit.
    while r == "hard" and limit > 1 and sum(n <= limit for n in needed) > allowed:
        limit -= 1
    return limit


def wave_clears(stage):
    """How many of nine plays a normal stage lets through: fewer as its wave nears the hard stage
    at its end, and one fewer late in the wave's second half once the curve is past 120."""
    pos = stage % 10
    clears = 8 if pos <= 4 else (7 if pos <= 7 else 6)
    if stage > 120 and pos >= 6:
        clears -= 1
    return clears


def settle(stage, limit, first_run):
    """Nudges a pooled limit so that the first run given (the default seed's, the one the stage
    table shows) agrees with the stage's role: a hard stage cleared at least once and at most
    HARD_SHOWN times there, any other stage more often than that."""
    if not first_run:
        return limit
    clears = lambda l: sum(n <= l for n in first_run)
    if role(stage) == "hard":
        while clears(limit) == 0 and limit < tuning.MEASURE_MOVES:
            limit += 1
        while clears(limit) > HARD_SHOWN and limit > 1:
            limit -= 1
    else:
        while clears(limit) <= HARD_SHOWN and limit < tuning.MEASURE_MOVES:
            limit += 1
    return limit


def pooled(paths):
    """Per stage, the needed moves and the plays of every measuring run given, seeds pooled."""
    out = {}
    for path in paths:
        for rec in runs(path):
            needed, plays = out.setdefault(rec["stage"], ([], [0]))
            needed.extend(needed_moves(rec))
            plays[0] += rec.get("plays", 0)
    return {stage: (sorted(n), p[0]) for stage, (n, p) in out.items()}


def main(argv):
    if argv[:1] == ["--length"]:
        lengths(argv[1])
        return 0
    table = dict(tuning.LIMITS)
    warnings = []
    default = {rec["stage"]: needed_moves(rec) for rec in runs(argv[0])}
    for stage, (needed, plays) in sorted(pooled(argv).items()):
        limit = limit_for(stage, needed, plays)
        if limit is None:
            warnings.append("stage %d: never cleared in %d moves" % (stage, tuning.MEASURE_MOVES))
            continue
        limit = settle(stage, limit, default.get(stage, []))
        if len(needed) < plays and role(stage) != "hard":
            warnings.append("stage %d (%s): only %d of %d cleared in %d moves" % (
                stage, role(stage), len(needed), plays, tuning.MEASURE_MOVES))
        table[stage] = limit
    tuning.save(table, tuning.SCALES)
    for w in warnings:
        print(w)
    print("limits for", len(table), "stages in", tuning.TABLE.name)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
