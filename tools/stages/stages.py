#!/usr/bin/env python3
"""Builds the shipped stage files under assets/MapData/ from the table in levels.py, and the
test boards (95xx) under tests/fixtures/MapData/, which the game does not ship.

Every stage is one 9x9 board. A board is drawn as nine text rows ('#' is a hole,
anything else a playable cell) plus an object layer drawn the same way, so the
layout of a level can be read straight from the source. The packing of the
integer codes lives only here; `validate` re-reads every written file and checks
the shapes the game relies on.
"""
import json
import pathlib
import sys

import editor_form
import levels
import levels_specials
import mechanics
import placements
import schedule
import tuning
import tutorials

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "assets" / "MapData"
FIXTURE_OUT = ROOT / "tests" / "fixtures" / "MapData"

EID = {"NORMAL": 0, "HORIZONTAL": 1, "VERTICAL": 2, "RHOMBUS": 3, "X": 4,
       "COLOR_BOMB": 5, "BLANK": 7, "BOX": 8, "OAK": 9, "GOLD": 10, "JAM": 11,
       "ICE": 12, "BOX_COLOR": 13, "GLASS_COLOR": 14, "LAVA": 19, "JAIL": 20,
       "TIMEBOMB_ICE": 21, "TIMEBOMB_LAVA": 22, "BANDAGE": 23, "GIFTBOX": 24,
       "CHAMELEON": 36, "SHIELD": 38, "METAL_BOX": 48, "FIZZ": 50, "DOUBLE": 51}
NONE_COLOR = 6
KIND_NORMAL, KIND_VOID, KIND_START, KIND_END = 0, 1, 2, 3
DOWN = 3
SIZE = 9

# Ids that hold the piece layer or cover it and so must not sit on a refill cell.
BLOCKS_REFILL = {"BOX", "BOX_COLOR", "LAVA", "ICE", "JAIL", "BANDAGE", "FIZZ",
                 "DOUBLE", "OAK", "SHIELD"}


def tiles_for(shape):
    """Cell codes row by row; every column falls down from its top cell to its bottom cell."""
    assert len(shape) == SIZE and all(len(r) == SIZE for r in shape), shape
    codes = [[0] * SIZE for _ in range(SIZE)]
    for x in range(SIZE):
        open_rows = [y for y in range(SIZE) if shape[y][x] != "#"]
        if open_rows:
            top, bottom = open_rows[0], open_rows[-1]
            # A hole inside a column would cut its drop path in two.
            assert open_rows == list(range(top, bottom + 1)), ("hole inside column", x)
            assert bottom > top, ("column of one cell", x)
        for y in range(SIZE):
            if shape[y][x] == "#":
                kind = KIND_VOID
            elif y == open_rows[0]:
                kind = KIND_START
            elif y == open_rows[-1]:
                kind = KIND_END
            else:
                kind = KIND_NORMAL
            codes[y][x] = kind + 10 * DOWN
    return [c for row in codes for c in row]


def pack_stage(num, lv):
    shape = lv["shape"]
    tiles = tiles_for(shape)
    colours = lv["colors"]
    # Refill weights are percentages, as the editor keeps them: the other entries' own, and the
    # plain colours sharing the rest.
    basic = editor_form.refill(colours, [(EID[name], NONE_COLOR, percent)
                                         for name, percent in lv.get("extra_refill", [])])
    missions = []
    assert len(lv["missions"]) <= 4, ("the mission panel has four slots", num)
    for m in lv["missions"]:
        name, colour, count = m
        assert 0 < count < 100
        missions.append(count * 10000 + EID[name] * 10 + colour)
    xy, etc_id, color_hp = [], [], []
    legend = dict(lv.get("legend", {}))
    layers = lv.get("objects", [])
    if layers and isinstance(layers[0], str):
        layers = [layers]
    for layer in layers:
        for y, row in enumerate(layer):
            for x, ch in enumerate(row):
                if ch in ".#":
                    continue
                assert shape[y][x] != "#", ("object on a hole", num, x, y)
                for name, colour, hp, etc in legend[ch]:
                    if name in BLOCKS_REFILL:
                        assert tiles[y * SIZE + x] % 10 != KIND_START, ("refill blocked", num, x, y)
                    xy.append(x * 100 + y)
                    etc_id.append(etc * 1000 + EID[name])
                    color_hp.append(colour * 100 + hp)
    return {
        "stageNum": num,
        "moveCount": lv["moves"],
        "mapSize": 11,
        "basicBlocks": basic,
        "multimapOrder": [0],
        "tiles": tiles,
        "missions": missions,
        "object_XY": xy,
        "object_EtcID": etc_id,
        "object_ColorHp": color_hp,
    }


KEYS = ["stageNum", "moveCount", "mapSize", "basicBlocks", "multimapOrder",
        "tiles", "missions", "object_XY", "object_EtcID", "object_ColorHp"]


def validate_file(path):
    """Re-reads one written stage and checks what set-up depends on."""
    data = json.loads(path.read_text(encoding="utf-8"))
    assert list(data.keys()) == KEYS, (path, list(data.keys()))
    for k in KEYS:
        v = data[k]
        if k in ("stageNum", "moveCount", "mapSize"):
            assert isinstance(v, int), (path, k)
        else:
            assert isinstance(v, list) and all(isinstance(i, int) for i in v), (path, k)
    mx, my = data["mapSize"] // 10, data["mapSize"] % 10
    assert len(data["tiles"]) == 81 * mx * my, (path, "tiles")
    assert len(data["multimapOrder"]) == mx * my or len(data["multimapOrder"]) >= 1
    n = len(data["object_XY"])
    assert len(data["object_EtcID"]) == n and len(data["object_ColorHp"]) == n, (path, "objects")
    normals = [b for b in data["basicBlocks"] if (b % 10000) // 10 == 0 and b // 10000 > 0]
    assert normals, (path, "refill needs a plain piece")
    for t in data["tiles"]:
        assert t % 10 in range(5) and t // 10 in range(4), (path, t)
    width = 9 * mx
    for x, (xy, eid) in enumerate(zip(data["object_XY"], data["object_EtcID"])):
        cx, cy = xy // 100, xy % 100
        assert cx < width and cy < 9 * my, (path, xy)
        # A wall marks a cell edge, so it may border a hole.
        if eid % 1000 != 33:
            assert data["tiles"][cy * width + cx] % 10 != KIND_VOID, (path, "object on void", xy)
    return data


def shipped(record):
    """A shipped stage's record: its lesson's fixed pieces, its glass coloured, its tuning, the
    editor's form."""
    return editor_form.apply(tuning.apply(placements.colour_glass(tutorials.add_pieces(record))))


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    FIXTURE_OUT.mkdir(parents=True, exist_ok=True)
    written = []
    base = editor_form.apply(pack_stage(0, levels.BASE))
    (OUT / "Base_Mapdata.json").write_text(json.dumps(base, separators=(",", ":")) + "\n", encoding="utf-8")
    written.append(OUT / "Base_Mapdata.json")
    described = {}

    def write(path, data, text):
        path.write_text(json.dumps(data, separators=(",", ":")) + "\n", encoding="utf-8")
        written.append(path)
        described[data["stageNum"]] = text

    for num, lv in enumerate(levels.LEVELS[:schedule.FIRST - 1], start=1):
        write(OUT / ("%04d.json" % num), shipped(pack_stage(num, lv)), lv["intro"])
    made = schedule.stages(pack_stage)
    for num, rec, text in made:
        write(OUT / ("%04d.json" % num), shipped(rec), text)
    for num, lv in sorted(levels_specials.FIXTURES.items()):
        write(FIXTURE_OUT / ("%04d.json" % num), pack_stage(num, lv), lv["intro"])
    records = {}
    for path in written:
        data = validate_file(path)
        if path.parent == OUT and path.stem.isdigit():
            records[int(path.stem)] = data
    assert sorted(records) == list(range(1, len(records) + 1)), "stage numbers with a gap"
    problems = mechanics.check_order(records)
    # Every mechanic comes back at least five times after the stage that introduces it.
    few = {}
    for stage, group in schedule.INTRO.items():
        name = schedule.NAMES[group][0]
        again = sum(name in mechanics.used(records[s]) for s in records if s > stage)
        if again < 5:
            few[group] = again
            problems.append("%s comes back only %d times after its introduction" % (group, again))
    for line in problems:
        print(line)
    print("wrote", tutorials.write_all(), "lessons")
    write_readme(records, described)
    print("wrote and checked", len(written), "files")
    return 1 if problems else 0


def mission_text(value):
    count, eid, colour = value // 10000, (value % 10000) // 10, value % 10
    if eid == 0:
        return "%d %s" % (count, ["red", "yellow", "green", "blue", "purple", "orange", "any"][colour])
    return "%d %s" % (count, mechanics.NAMES.get(eid, str(eid)))


CURVE_HEADING = "## Difficulty curve"


def write_readme(records, described):
    """The stage table, with the curve section that curve.py last wrote kept below it."""
    old = (OUT / "README.md").read_text(encoding="utf-8") if (OUT / "README.md").exists() else ""
    curve = old[old.index(CURVE_HEADING):] if CURVE_HEADING in old else ""
    lines = [
        "# Stages",
        "",
        "Generated by `tools/stages/stages.py`: stages 1-10 from `levels.py`, stages 11-200 by",
        "`schedule.py` (each mechanic's introducing board from `levels.py` or `obstacle_stages*.py`,",
        "the stages between laid by `placements.py`), the lessons by `tutorials.py`, the move limits",
        "and colour counts in `moves.json` set by `tune.py`. Edit a table there and re-run",
        "`python3 tools/stages/stages.py` rather than editing the JSON by hand. `Base_Mapdata.json` is",
        "the board served for any stage number without a file of its own and the editor's starting",
        "board. Every file is in the form the stage editor writes, so opening one there and saving it",
        "changes nothing.",
        "",
        "A new mechanic comes every third stage from 11 to 86 and every fourth from there to %d, each" % max(schedule.INTRO),
        "with its lesson; the two stages after it practise it, beside mechanics met before from stage",
        "74 on, and the other stages combine two or three mechanics met before. Ten stages from 140 on",
        "also open with a pairing of two specials side by side, which the hint fires. The column *new*",
        "names, by their ids, the mechanics a stage is the first to use; a test reads this column and",
        "the stage files and checks it.",
        "",
        "| stage | introduces | new | moves | missions | colours |",
        "|---|---|---|---|---|---|",
    ]
    for num in sorted(records):
        data = records[num]
        colours = len({b % 10 for b in data["basicBlocks"] if (b % 10000) // 10 == 0})
        lines.append("| %d | %s | %s | %d | %s | %d |" % (
            num, described[num], " ".join("`%s`" % k for k in mechanics.INTRODUCES.get(num, [])),
            data["moveCount"], ", ".join(mission_text(m) for m in data["missions"] if m != -1), colours))
    lines.append("")
    text = "\n".join(lines)
    if curve:
        text += "\n" + curve
    (OUT / "README.md").write_text(text, encoding="utf-8")


if __name__ == "__main__":
    sys.exit(main())
