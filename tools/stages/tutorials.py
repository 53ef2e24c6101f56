#!/usr/bin/env python3
"""The practice tutorials of the stages that introduce a mechanic, and the pieces they stand on.

Each tutorial is a list of chapters. A chapter ends on a touch ("touch") or on the player's swap
("swap", from a cell in a direction); it names its explanation term (texts/terms) and the cells
it lifts above the dimming. The pieces a swap chapter needs are fixed in the stage file (the
board's set-up leaves fixed colours alone), so every swap is a real move on the opening board.
Later swap chapters use columns the earlier matches leave untouched, and a colour the stage's
missions do not count, so that the lesson's move does not win the stage on its own.

The other stages that introduce a mechanic (mechanics.INTRODUCES), and the two that bring in
obstacles of two hit points, open with a shorter lesson,
SHOWN below: one touch chapter per entry, lifting the cells of the stage file that hold the new
mechanic above the dimming while its explanation is shown; the cells are read from the written
stage file, so the lesson always points where the stage puts them.

stages.py lays the fixed pieces into the stage files; run it after editing this table. Running
this script writes assets/PracticeTutorialData.json and assets/PTutoData/TUTO<id>.json, and
checks each swap against the fixed pieces.
"""
import json
import pathlib
import sys

import mechanics

ROOT = pathlib.Path(__file__).resolve().parents[2]
R, Y, G, B, P = 0, 1, 2, 3, 4
UP, LEFT, RIGHT, DOWN, NONE = 0, 1, 2, 3, 8
STEP = {UP: (0, -1), LEFT: (-1, 0), RIGHT: (1, 0), DOWN: (0, 1)}


def touch(term, dark=True, character=True, down=False, cells=()):
    return {"condition": 2, "explanation": term, "dark": dark, "character": character, "hand": False,
            "cells": list(cells), "swap": (0, 0), "dir": NONE, "down": down}


def swap(term, cell, direction, cells, down=False):
    return {"condition": 1, "explanation": term, "dark": True, "character": True, "hand": True,
            "cells": list(cells), "swap": cell, "dir": direction, "down": down}


# stage -> (tutorial id, fixed pieces {(x, y): colour}, chapters)
TUTORIALS = {
    1: (1, {(3, 4): R, (5, 4): R, (4, 5): R}, [
        touch("TUTO_0001_1"),
        swap("TUTO_0001_2", (4, 5), UP, [(3, 4), (4, 4), (5, 4), (4, 5)]),
        touch("TUTO_0001_3", dark=False, down=True),
    ]),
    6: (2, {(4, 4): B, (4, 5): B, (4, 7): B, (3, 6): B}, [
        touch("TUTO_0002_1", cells=[(2, 3), (6, 3)], down=True),
        swap("TUTO_0002_2", (3, 6), RIGHT, [(4, 4), (4, 5), (4, 6), (4, 7), (3, 6)], down=True),
    ]),
    8: (3, {(2, 4): Y, (2, 5): Y, (3, 6): Y, (4, 6): Y, (2, 7): Y}, [
        touch("TUTO_0003_1", cells=[(3, 4), (5, 4)], down=True),
        swap("TUTO_0003_2", (2, 7), UP, [(2, 4), (2, 5), (2, 6), (3, 6), (4, 6), (2, 7)], down=True),
    ]),
    10: (4, {(2, 6): B, (3, 6): B, (5, 6): B, (6, 6): B, (4, 7): B}, [
        touch("TUTO_0004_1", cells=[(4, 4)], down=True),
        swap("TUTO_0004_2", (4, 7), UP, [(2, 6), (3, 6), (4, 6), (5, 6), (6, 6), (4, 7)], down=True),
    ]),
    11: (5, {(2, 2): B, (2, 3): B, (3, 1): B}, [
        touch("TUTO_0005_1", cells=[(0, 1), (1, 1), (0, 2), (1, 2)], down=True),
        swap("TUTO_0005_2", (3, 1), LEFT, [(1, 1), (1, 2), (2, 1), (2, 2), (2, 3), (3, 1)], down=True),
    ]),
    16: (6, {(2, 2): Y, (3, 2): Y, (4, 3): Y}, [
        touch("TUTO_0006_1", cells=[(2, 2), (3, 2), (4, 2)], down=True),
        swap("TUTO_0006_2", (4, 3), UP, [(2, 2), (3, 2), (4, 2), (4, 3)], down=True),
    ]),
    13: (7, {(0, 4): Y, (1, 4): Y, (2, 5): Y}, [
        touch("TUTO_0007_1", cells=[(0, 3), (2, 3)], down=True),
        swap("TUTO_0007_2", (2, 5), UP, [(0, 3), (2, 3), (0, 4), (1, 4), (2, 4), (2, 5)], down=True),
    ]),
    15: (8, {(0, 3): R, (1, 3): R, (2, 4): R}, [
        touch("TUTO_0008_1", cells=[(1, 3)], down=True),
        swap("TUTO_0008_2", (2, 4), UP, [(0, 3), (1, 3), (2, 3), (2, 4)], down=True),
    ]),
    17: (9, {(1, 1): G, (2, 1): G, (3, 2): G}, [
        touch("TUTO_0009_1", cells=[(0, 0), (1, 0), (0, 1), (1, 1)], down=True),
        swap("TUTO_0009_2", (3, 2), UP, [(1, 1), (2, 1), (3, 1), (3, 2)], down=True),
    ]),
    20: (10, {(0, 2): B, (1, 2): B, (2, 3): B}, [
        touch("TUTO_0010_1", cells=[(1, 1), (1, 3), (3, 2)], down=True),
        swap("TUTO_0010_2", (2, 3), UP, [(1, 1), (1, 3), (3, 2), (0, 2), (1, 2), (2, 2), (2, 3)], down=True),
    ]),
    24: (11, {(0, 3): B, (1, 3): B, (2, 4): B}, [
        touch("TUTO_0011_1", cells=[(0, 1), (0, 2), (1, 2)], down=True),
        swap("TUTO_0011_2", (2, 4), UP, [(0, 2), (1, 2), (0, 3), (1, 3), (2, 3), (2, 4)], down=True),
    ]),
    28: (12, {(0, 3): R, (1, 3): R, (2, 4): R}, [
        touch("TUTO_0012_1", cells=[(1, 2), (4, 1), (4, 3), (7, 2)], down=True),
        swap("TUTO_0012_2", (2, 4), UP, [(1, 2), (0, 3), (1, 3), (2, 3), (2, 4)], down=True),
    ]),
}


# stage -> chapters, each (explanation term, the mechanics whose cells it lifts). Tutorial ids
# follow those above, in stage order.
SHOWN = {
    7: [("4Match", ["VERTICAL"])], 9: [("5Match_T", ["X"])], 12: [("TUTO_DOUBLE_BOX", ["BOX"])],
    14: [("TUTO_THICK_ICE", ["ICE"])], 18: [("ColorBox", ["BOX_COLOR"])],
    19: [("Potion", ["GLASS_COLOR"])], 21: [("Chameleon", ["CHAMELEON"])], 22: [("GiftBox", ["GIFTBOX"])],
    23: [("TimeBomb_Ice", ["TIMEBOMB_ICE"])], 25: [("Seaweeds", ["BANDAGE"])], 26: [("Bubble", ["FIZZ"])],
    27: [("Lemon", ["DOUBLE"])], 43: [("TUTO_LAVA_BOMB", ["TIMEBOMB_LAVA"])], 47: [("Nautilus", ["TURN_BOX"])],
    49: [("Lamp", ["CREATOR_BOMB"])], 50: [("TUTO_LAVA_CREATOR", ["CREATOR_LAVA"])],
    51: [("TUTO_FACTION", ["FACTION"])], 52: [("Anemone", ["ACTINIARIA"])], 53: [("Pearl", ["CLAM"])],
    56: [("TUTO_BIG_CRATE", ["BIG_SIDE"])], 57: [("TUTO_BIG_COLOR_CRATE", ["BIG_SIDE_COLOR"])],
    58: [("TUTO_RAINBOW_BOX", ["BIG_SIDE_DIRECTION"])], 59: [("Gear", ["GEAR"])], 61: [("Rail", ["RAIL"])],
    62: [("TUTO_ROPE", ["CONNECTION"])], 63: [("TUTO_METAL_BOX", ["METAL_BOX"])],
    64: [("TUTO_RAIL_COVER", ["RAIL_COVER"])], 65: [("TUTO_METAL_OAK", ["METAL_OAK"])],
    66: [("TUTO_INVISIBLE_BOX", ["INVISIBLE_BOX"])], 67: [("Hat", ["RELIC_IN_INVISIBLE_BOX"])],
    68: [("Relic", ["DROP_RELIC1", "DROP_RELIC2", "TARGET_RELIC"])],
    69: [("Barricades", ["BARRICADE"]), ("Tunnel", ["TUNNEL_ENTRANCE", "TUNNEL_EXIT"])],
    70: [("Sand", ["TABLET", "TABLET_FLOOR"])], 71: [("Gravity", ["GRAVITY_UP"])], 72: [("TUTO_LADDER", ["LADDER"])],
    73: [("TUTO_SPECIAL_TILE", ["SPECIAL_TILE"])],
}


def mechanic_cells(record, keys):
    """The cells of a stage record that carry one of the mechanics `keys`, holes left out."""
    width = 9 * (record["mapSize"] // 10)
    tiles = record["tiles"]
    cells = []
    for xy, etc_id in zip(record["object_XY"], record["object_EtcID"]):
        if mechanics.NAMES.get(etc_id % 1000) in keys:
            cells.append((xy // 100, xy % 100))
    for i, t in enumerate(tiles):
        if ("LADDER" in keys and t % 10 == 4) or (
                t % 10 != 1 and mechanics.DIRECTIONS.get(t // 10) in keys and t % 10 == 2):
            cells.append((i % width, i // width))
    out = []
    for x, y in cells:
        if tiles[y * width + x] % 10 != 1 and (x, y) not in out:
            out.append((x, y))
    return out


def shown_tutorials():
    """The lessons of SHOWN as (stage, tutorial id, chapters), read against the stage files."""
    out = []
    next_id = max(tid for tid, _, _ in TUTORIALS.values()) + 1
    for stage in sorted(SHOWN):
        record = json.loads((ROOT / "assets" / "MapData" / ("%04d.json" % stage)).read_text(encoding="utf-8"))
        chapters = []
        for term, keys in SHOWN[stage]:
            cells = mechanic_cells(record, keys)
            assert cells, ("nothing to show", stage, keys)
            chapters.append(touch(term, cells=cells[:12], down=max(y for _, y in cells) < 5))
        out.append((stage, next_id, chapters))
        next_id += 1
    return out


def pieces_layer(stage):
    """The fixed pieces of a stage as an object layer and its legend, or None."""
    if stage not in TUTORIALS:
        return None
    rows = [["."] * 9 for _ in range(9)]
    for (x, y), colour in TUTORIALS[stage][1].items():
        rows[y][x] = str(colour)
    legend = {str(c): [("NORMAL", c, 1, 0)] for c in set(TUTORIALS[stage][1].values())}
    return ["".join(r) for r in rows], legend


def swap_matches(pieces, cell, direction):
    """Whether the swap lines up three fixed pieces of one colour."""
    dx, dy = STEP[direction]
    other = (cell[0] + dx, cell[1] + dy)
    after = dict(pieces)
    a, b = after.pop(cell, None), after.pop(other, None)
    if a is not None:
        after[other] = a
    if b is not None:
        after[cell] = b
    for p in (cell, other):
        c = after.get(p)
        if c is None:
            continue
        for sx, sy in ((1, 0), (0, 1)):
            run = 1
            for sign in (1, -1):
                k = 1
                while after.get((p[0] + sign * sx * k, p[1] + sign * sy * k)) == c:
                    run += 1
                    k += 1
            if run >= 3:
                return True
    return False


def chapter_record(ch):
    return {"condition": ch["condition"], "explanation": ch["explanation"], "isDarkBackground": ch["dark"],
            "isShowCharacter": ch["character"], "isShowHand": ch["hand"],
            "highlightPosition": [x * 100 + y for x, y in ch["cells"]], "swapDirection": ch["dir"],
            "swapPosition": ch["swap"][0] * 100 + ch["swap"][1], "charPosition": 0, "charAnimTrigger": "Talk",
            "isTextboxDown": ch["down"]}


def write_chapters(tid, chapters):
    out = ROOT / "assets" / "PTutoData" / ("TUTO%04d.json" % tid)
    out.write_text(json.dumps({"pracTutoDatas": [chapter_record(c) for c in chapters]},
                              separators=(",", ":")) + "\n", encoding="utf-8")


def main():
    index = []
    for stage, (tid, pieces, chapters) in sorted(TUTORIALS.items()):
        for i, ch in enumerate(chapters, start=1):
            for x, y in ch["cells"] + [ch["swap"]]:
                assert 0 <= x < 9 and 0 <= y < 9, (stage, i, x, y)
            if ch["condition"] == 1:
                assert swap_matches(pieces, ch["swap"], ch["dir"]), ("swap makes no match", stage, i)
        index.append({"id": tid, "stage": stage})
        write_chapters(tid, chapters)
    assert not set(SHOWN) & set(TUTORIALS), "a stage with two tutorials"
    for stage, tid, chapters in shown_tutorials():
        index.append({"id": tid, "stage": stage})
        write_chapters(tid, chapters)
    terms = json.loads((ROOT / "assets" / "texts" / "terms.json").read_text(encoding="utf-8"))["terms"]
    for stage, chapters in SHOWN.items():
        for term, _ in chapters:
            assert term in terms, ("no text for", term)
    index.sort(key=lambda e: e["stage"])
    (ROOT / "assets" / "PracticeTutorialData.json").write_text(
        json.dumps({"tutoDatas": index}, separators=(",", ":")) + "\n", encoding="utf-8")
    print("wrote and checked", len(index), "tutorials")


if __name__ == "__main__":
    sys.exit(main())
