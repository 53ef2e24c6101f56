"""The move limit and the colour-mission scale of every shipped stage, as tune.py last set them
from the auto-play test.

tune.py writes moves.json beside this file; stages.py applies it to every stage file it writes,
so a stage keeps what its measurement gave it whatever its generator's entry says: the move
limit, a factor on the counts of its colour missions (the obstacles a stage asks for are the
ones it places, so only the colours set how long it takes), and for some a fifth piece colour,
where the counts alone would pass what the mission panel shows. With the environment variable
STAGES_MEASURE set, every stage gets MEASURE_MOVES moves instead: enough for the hint player to
show how many moves each stage really takes.
"""
import json
import os
import pathlib

import schedule

TABLE = pathlib.Path(__file__).resolve().parent / "moves.json"
MEASURE_MOVES = 60
MAX_COUNT = 99
# Past the first stages a colour count stays well under the cap, so that a stage is long for what
# it asks rather than for a wall of one colour.
LATER_MAX_COUNT = 75


def _table():
    if not TABLE.exists():
        return {}, {}, {}
    data = json.loads(TABLE.read_text(encoding="utf-8"))
    return tuple({int(k): v for k, v in data.get(key, {}).items()} for key in ("moves", "colour_scale", "colours"))


LIMITS, SCALES, COLOURS = _table()


def save(limits, scales, colours=None):
    colours = COLOURS if colours is None else colours
    TABLE.write_text(json.dumps({"moves": {str(k): v for k, v in sorted(limits.items())},
                                 "colour_scale": {str(k): v for k, v in sorted(scales.items())},
                                 "colours": {str(k): v for k, v in sorted(colours.items())}},
                                indent=0) + "\n", encoding="utf-8")


def measuring():
    return bool(os.environ.get("STAGES_MEASURE"))


def moves(stage, default):
    """The move limit of a stage: the tuned one, else the generator's own."""
    if measuring():
        return MEASURE_MOVES
    return LIMITS.get(stage, default)


def colour_count(stage, count):
    """The count of a colour mission after the stage's scale."""
    cap = MAX_COUNT if stage <= 10 else LATER_MAX_COUNT
    return max(1, min(cap, round(count * SCALES.get(stage, 1.0))))


def apply(record):
    """A written stage record with its tuned limit and colour counts. Past the first stages, what
    a scale asks beyond the cap of one colour goes to a second colour the stage does not ask for
    yet, while the mission panel has a slot free (not on a stage that opens with a lesson, whose
texts speak of its missions): a stage whose specials sweep up one colour
    quickly is made longer by a second rather than by a wall of the first."""
    num = record["stageNum"]
    record["moveCount"] = moves(num, record["moveCount"])
    missions = []
    spill = 0
    for m in record["missions"]:
        count, rest = m // 10000, m % 10000
        if m != -1 and rest // 10 == 0:
            wanted = max(1, round(count * SCALES.get(num, 1.0)))
            missions.append(colour_count(num, count) * 10000 + rest)
            if num > 10 and num not in schedule.INTRO:
                spill += max(0, wanted - LATER_MAX_COUNT)
        else:
            missions.append(m)
    plain = sorted({b % 10 for b in record["basicBlocks"] if (b % 10000) // 10 == 0})
    asked = {m % 10 for m in missions if m != -1 and (m % 10000) // 10 == 0}
    free = [c for c in plain if c not in asked]
    if spill >= 5 and free and len([m for m in missions if m != -1]) < 4:
        missions.append(min(spill, LATER_MAX_COUNT) * 10000 + free[0])
    record["missions"] = missions
    # A fifth colour where the tuning asked for one: each colour then comes less often.
    plain = [b for b in record["basicBlocks"] if (b % 10000) // 10 == 0]
    for colour in range(len(plain), COLOURS.get(num, 0)):
        record["basicBlocks"].insert(len(plain), (plain[0] // 10000) * 10000 + colour)
        plain.append(colour)
    return record
