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

import editor_form
import mechanics
import schedule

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
    # The specials' lessons also fix the cells that would lengthen their shape, so that a random
    # piece never turns the four or five asked for into a bigger special.
    6: (2, {(4, 4): B, (4, 5): B, (4, 7): B, (3, 6): B, (4, 3): Y, (4, 8): Y}, [
        touch("TUTO_0002_1", cells=[(2, 3), (6, 3)], down=True),
        swap("TUTO_0002_2", (3, 6), RIGHT, [(4, 4), (4, 5), (4, 6), (4, 7), (3, 6)], down=True),
    ]),
    8: (3, {(2, 4): Y, (2, 5): Y, (3, 6): Y, (4, 6): Y, (2, 7): Y, (2, 3): R, (5, 6): R, (1, 6): R}, [
        touch("TUTO_0003_1", cells=[(3, 4), (5, 4)], down=True),
        swap("TUTO_0003_2", (2, 7), UP, [(2, 4), (2, 5), (2, 6), (3, 6), (4, 6), (2, 7)], down=True),
    ]),
    10: (4, {(2, 6): B, (3, 6): B, (5, 6): B, (6, 6): B, (4, 7): B, (1, 6): Y, (7, 6): Y}, [
        touch("TUTO_0004_1", cells=[(4, 4)], down=True),
        swap("TUTO_0004_2", (4, 7), UP, [(2, 6), (3, 6), (4, 6), (5, 6), (6, 6), (4, 7)], down=True),
    ]),
    "BOX": (5, {(2, 2): B, (2, 3): B, (3, 1): B}, [
        touch("TUTO_0005_1", cells=[(0, 1), (1, 1), (0, 2), (1, 2)], down=True),
        swap("TUTO_0005_2", (3, 1), LEFT, [(1, 1), (1, 2), (2, 1), (2, 2), (2, 3), (3, 1)], down=True),
    ]),
    "GOLD": (6, {(2, 2): Y, (3, 2): Y, (4, 3): Y}, [
        touch("TUTO_0006_1", cells=[(2, 2), (3, 2), (4, 2)], down=True),
        swap("TUTO_0006_2", (4, 3), UP, [(2, 2), (3, 2), (4, 2), (4, 3)], down=True),
    ]),
    "ICE": (7, {(0, 4): Y, (1, 4): Y, (2, 5): Y}, [
        touch("TUTO_0007_1", cells=[(0, 3), (2, 3)], down=True),
        swap("TUTO_0007_2", (2, 5), UP, [(0, 3), (2, 3), (0, 4), (1, 4), (2, 4), (2, 5)], down=True),
    ]),
    "JAIL": (8, {(0, 3): R, (1, 3): R, (2, 4): R}, [
        touch("TUTO_0008_1", cells=[(1, 3)], down=True),
        swap("TUTO_0008_2", (2, 4), UP, [(0, 3), (1, 3), (2, 3), (2, 4)], down=True),
    ]),
    "JAM": (9, {(1, 1): G, (2, 1): G, (3, 2): G}, [
        touch("TUTO_0009_1", cells=[(0, 0), (1, 0), (0, 1), (1, 1)], down=True),
        swap("TUTO_0009_2", (3, 2), UP, [(1, 1), (2, 1), (3, 1), (3, 2)], down=True),
    ]),
    "OAK": (10, {(0, 2): B, (1, 2): B, (2, 3): B}, [
        touch("TUTO_0010_1", cells=[(1, 1), (1, 3), (3, 2)], down=True),
        swap("TUTO_0010_2", (2, 3), UP, [(1, 1), (1, 3), (3, 2), (0, 2), (1, 2), (2, 2), (2, 3)], down=True),
    ]),
    "LAVA": (11, {(0, 3): B, (1, 3): B, (2, 4): B}, [
        touch("TUTO_0011_1", cells=[(0, 1), (0, 2), (1, 2)], down=True),
        swap("TUTO_0011_2", (2, 4), UP, [(0, 2), (1, 2), (0, 3), (1, 3), (2, 3), (2, 4)], down=True),
    ]),
    "SHIELD": (12, {(0, 3): R, (1, 3): R, (2, 4): R}, [
        touch("TUTO_0012_1", cells=[(1, 2), (4, 1), (4, 3), (7, 2)], down=True),
        swap("TUTO_0012_2", (2, 4), UP, [(1, 2), (0, 3), (1, 3), (2, 3), (2, 4)], down=True),
    ]),
}


# stage -> chapters, each (explanation term, the mechanics whose cells it lifts). Tutorial ids
# follow those above, in stage order.
SHOWN = {
    7: [("4Match", ["VERTICAL"])], 9: [("5Match_T", ["X"])], "BOX_COLOR": [("ColorBox", ["BOX_COLOR"])],
    "GLASS_COLOR": [("Potion", ["GLASS_COLOR"])], "CHAMELEON": [("Chameleon", ["CHAMELEON"])],
    "GIFTBOX": [("GiftBox", ["GIFTBOX"])], "TIMEBOMB_ICE": [("TimeBomb_Ice", ["TIMEBOMB_ICE"])],
    "BANDAGE": [("Seaweeds", ["BANDAGE"])], "FIZZ": [("Bubble", ["FIZZ"])], "DOUBLE": [("Lemon", ["DOUBLE"])],
    "TIMEBOMB_LAVA": [("TUTO_LAVA_BOMB", ["TIMEBOMB_LAVA"])], "TURN_BOX": [("Nautilus", ["TURN_BOX"])],
    "CREATOR_BOMB": [("Lamp", ["CREATOR_BOMB"])], "CREATOR_LAVA": [("TUTO_LAVA_CREATOR", ["CREATOR_LAVA"])],
    "FACTION": [("TUTO_FACTION", ["FACTION"])], "ACTINIARIA": [("Anemone", ["ACTINIARIA"])],
    "CLAM": [("Pearl", ["CLAM"])], "BIG_SIDE": [("TUTO_BIG_CRATE", ["BIG_SIDE"])],
    "BIG_SIDE_COLOR": [("TUTO_BIG_COLOR_CRATE", ["BIG_SIDE_COLOR"])],
    "BIG_SIDE_DIRECTION": [("TUTO_RAINBOW_BOX", ["BIG_SIDE_DIRECTION"])], "GEAR": [("Gear", ["GEAR"])],
    "RAIL": [("Rail", ["RAIL"])], "CONNECTION": [("TUTO_ROPE", ["CONNECTION"])],
    "METAL_BOX": [("TUTO_METAL_BOX", ["METAL_BOX"])], "RAIL_COVER": [("TUTO_RAIL_COVER", ["RAIL_COVER"])],
    "METAL_OAK": [("TUTO_METAL_OAK", ["METAL_OAK"])], "MULTIMAP": [("TUTO_MULTIMAP", ["GOLD"])],
    "INVISIBLE_BOX": [("TUTO_INVISIBLE_BOX", ["INVISIBLE_BOX"])],
    "RELIC_IN_INVISIBLE_BOX": [("Hat", ["RELIC_IN_INVISIBLE_BOX"])],
    "RELICS": [("Relic", ["DROP_RELIC1", "DROP_RELIC2", "TARGET_RELIC"])],
    "BARRICADE": [("Barricades", ["BARRICADE"])], "TUNNEL": [("Tunnel", ["TUNNEL_ENTRANCE", "TUNNEL_EXIT"])],
    "TABLET": [("Sand", ["TABLET", "TABLET_FLOOR"])], "GRAVITY_UP": [("Gravity", ["GRAVITY_UP"])],
    "LADDER": [("TUTO_LADDER", ["LADDER"])], "SPECIAL_TILE": [("TUTO_SPECIAL_TILE", ["SPECIAL_TILE"])],
}


# What a lesson's text says about its stage's missions, checked against the written stage file so
# that a text never asks for one piece while the stage wants fifty: term -> (missions it names as
# (id, colour or None, count or None), whether they are all the stage asks, the id the text says
# the first mission is).
CLAIMS = {
    "TUTO_0001_3": ([(0, R, None)], False, None),
    "TUTO_0002_1": ([(1, None, 1), (0, R, None)], True, None),
    "TUTO_0006_1": ([(10, None, None)], False, None),
    "Anemone": ([(45, None, None)], False, None),
    "Relic": ([(25, None, None)], False, None),
    "TUTO_MULTIMAP": ([(10, None, None)], False, 10),
    "TUTO_INVISIBLE_BOX": ([(10, None, None)], False, 10),
}


def claim_problems(term, missions):
    """What is wrong with a lesson text's word on the missions [(id, colour, count)]."""
    if term not in CLAIMS:
        return []
    named, only, first = CLAIMS[term]
    problems = []
    for mid, colour, count in named:
        hits = [m for m in missions if m[0] == mid and colour in (None, m[1]) and count in (None, m[2])]
        if not hits:
            problems.append("%s names a mission %s the stage does not ask for" % (term, (mid, colour, count)))
    if only and len(missions) != len(named):
        problems.append("%s names %d missions, the stage asks for %d" % (term, len(named), len(missions)))
    if first is not None and (not missions or missions[0][0] != first):
        problems.append("%s says the first mission is id %d" % (term, first))
    return problems


def stage_of(key):
    """The stage a lesson belongs to: its key itself, or the stage that introduces the group."""
    return key if isinstance(key, int) else schedule.STAGE_OF[key]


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


# Lessons of SHOWN whose mechanic reacts to a match get a second chapter, in which the player makes
# one: a match of three lined up from fixed pieces, found on the introducing stage's own board so
# that it does to the mechanic what the chapter's own text says (design_swap). The value is the
# chapter's explanation term.
SWAP_AUTO = {
    "BOX_COLOR": "TUTO_SWAP_BOX_COLOR", "GLASS_COLOR": "TUTO_SWAP_GLASS", "CHAMELEON": "TUTO_SWAP_CHAMELEON",
    "GIFTBOX": "TUTO_SWAP_GIFTBOX", "TIMEBOMB_ICE": "TUTO_SWAP_TIMEBOMB_ICE", "BANDAGE": "TUTO_SWAP_BANDAGE",
    "FIZZ": "TUTO_SWAP_FIZZ", "DOUBLE": "TUTO_SWAP_DOUBLE", "TIMEBOMB_LAVA": "TUTO_SWAP_TIMEBOMB_LAVA",
    "TURN_BOX": "TUTO_SWAP_TURN_BOX", "CREATOR_BOMB": "TUTO_SWAP_CREATOR_BOMB",
    "CREATOR_LAVA": "TUTO_SWAP_CREATOR_LAVA", "FACTION": "TUTO_SWAP_FACTION", "ACTINIARIA": "TUTO_SWAP_ACTINIARIA",
    "CLAM": "TUTO_SWAP_CLAM", "BIG_SIDE": "TUTO_SWAP_BIG_SIDE", "BIG_SIDE_COLOR": "TUTO_SWAP_BIG_SIDE_COLOR",
    "BIG_SIDE_DIRECTION": "TUTO_SWAP_BIG_SIDE_DIRECTION", "GEAR": "TUTO_SWAP_GEAR", "RAIL": "TUTO_SWAP_RAIL",
    "CONNECTION": "TUTO_SWAP_CONNECTION", "METAL_OAK": "TUTO_SWAP_METAL_OAK",
    "RELIC_IN_INVISIBLE_BOX": "TUTO_SWAP_RELIC_IN_INVISIBLE_BOX", "RELICS": "TUTO_SWAP_RELICS",
    "TABLET": "TUTO_SWAP_TABLET",
}
# Where a lesson's match must lie (beside a cell of the mechanic unless named here): "on" one of
# its cells (a floor is cleared by the match above it); "member", the mechanic itself one of the
# three, given the match's colour (it is matched as a piece of its colour); "under", on the cell
# below it, so that it falls.
SWAP_PLACE = {"TABLET": "on", "GLASS_COLOR": "member", "GIFTBOX": "member", "CHAMELEON": "member",
              "METAL_OAK": "under", "RELICS": "under"}
# Mechanics hit from beside only by a match of their own colour (the part colours of a crate are
# its colour, or every colour when it has none), or only while open (a turn box is open when red).
SAME_COLOUR = {"BOX_COLOR", "BIG_SIDE_COLOR"}
OPEN_COLOUR = {"TURN_BOX": R}
BIG_SIZE = {16: (2, 2), 17: (2, 2), 18: (2, 2)}
BIG_SIZE_OF = {"BIG_SIDE": (2, 2), "BIG_SIDE_COLOR": (2, 2), "BIG_SIDE_DIRECTION": (2, 2)}
NONE_COLOUR = 6
DESIGNED = {}   # stage -> (fixed pieces, chapters), as add_pieces made them


def lesson_key(stage):
    if stage in TUTORIALS or stage in SHOWN:
        return stage
    return schedule.INTRO.get(stage)


def board_facts(record):
    """What a lesson's match must keep clear of: the cells whose piece layer is taken, the cells
    under a cover (their pieces cannot be swapped), the cells that hold no piece, and the walls."""
    width = 9 * (record["mapSize"] // 10)
    taken, covered, walls, fixed = set(), set(), set(), {}
    for xy, etc_id, color_hp in zip(record["object_XY"], record["object_EtcID"], record["object_ColorHp"]):
        oid, etc, x, y = etc_id % 1000, etc_id // 1000, xy // 100, xy % 100
        depth = editor_form.DEPTH.get(oid, 400)
        if oid == 33:
            walls.add(((x, y), (x, y - 1)) if etc == 0 else ((x, y), (x - 1, y)))
        elif oid in (34, 35, 15, 27):
            taken.add((x, y))
        elif oid == 41:
            taken.update((x + i, y + j) for i in range(3) for j in range(3))
        elif oid in BIG_SIZE:
            w, h = BIG_SIZE[oid]
            taken.update((x + i, y + j) for i in range(w) for j in range(h))
        elif oid == 0:
            if color_hp // 100 != 6:
                fixed[(x, y)] = color_hp // 100
            else:
                taken.add((x, y))
        elif depth == 400:
            taken.add((x, y))
        elif depth == 600:
            covered.add((x, y))
    for i, t in enumerate(record["tiles"]):
        if t % 10 in (1, 4) and i % width < 9:
            taken.add((i % width, i // width))
    for x in range(9, width):
        for y in range(9):
            taken.add((x, y))
    return taken, covered, walls, fixed


def design_swap(record, keys, term, place, lesson):
    """The fixed pieces, the recoloured mechanic cells and the swap chapter of a lesson: a match of
    three placed against a cell of the mechanic as SWAP_PLACE says; the piece that moves in and the
    one it swaps with are neither covered nor walled off. Colours are ones the stage's missions do
    not count, unless the mechanic asks for its own."""
    targets = mechanic_cells(record, keys)
    taken, covered, walls, fixed = board_facts(record)
    colours = len([b for b in record["basicBlocks"] if (b % 10000) // 10 == 0])
    counted = {m % 10 for m in record["missions"] if m != -1 and (m % 10000) // 10 == 0}
    free_colours = [c for c in range(colours) if c not in counted] or list(range(colours))
    colour_at = {}
    for xy, e, ch in zip(record["object_XY"], record["object_EtcID"], record["object_ColorHp"]):
        if mechanics.NAMES.get(e % 1000) in keys:
            colour_at[(xy // 100, xy % 100)] = ch // 100
    if lesson in OPEN_COLOUR:
        targets = [t for t in targets if colour_at.get(t) == OPEN_COLOUR[lesson]]
    if lesson in BIG_SIZE_OF:
        w, h = BIG_SIZE_OF[lesson]
        targets = [(x + i, y + j) for x, y in targets for i in range(w) for j in range(h)]
        colour_at.update({(x + i, y + j): colour_at[(x, y)] for x, y in list(colour_at) for i in range(w)
                          for j in range(h)})

    def ok(c):
        return 0 <= c[0] < 9 and 0 <= c[1] < 9 and c not in taken and c not in fixed

    def near_of(line):
        if place == "on":
            return [t for t in targets if t in line]
        if place == "member":
            return [t for t in targets if t in line]
        if place == "under":
            return [t for t in targets if (t[0], t[1] + 1) in line]
        return [t for t in targets if any(abs(t[0] - c[0]) + abs(t[1] - c[1]) == 1 for c in line)]

    best = None
    for y in range(1, 9):
        for x in range(9):
            for dx, dy in ((1, 0), (0, 1)):
                line = [(x + k * dx, y + k * dy) for k in range(3)]
                members = [c for c in line if place == "member" and c in targets]
                # Pieces under a cover (a rope, a bandage, a box around a duck) are held, not matched.
                if len(members) > 1 or not all((ok(c) or c in members) and c not in covered for c in line):
                    continue
                near = near_of(line)
                if not near:
                    continue
                for k in (0, 2, 1):
                    into = line[k]
                    if into in members:
                        continue
                    for sx, sy in ((dy, dx), (-dy, -dx)):
                        mover = (into[0] + sx, into[1] + sy)
                        if not ok(mover) or mover in line or into in covered or mover in covered:
                            continue
                        if (into, mover) in walls or (mover, into) in walls:
                            continue
                        step = (into[0] - mover[0], into[1] - mover[1])
                        direction = {(0, -1): UP, (-1, 0): LEFT, (1, 0): RIGHT, (0, 1): DOWN}[step]
                        wanted = []
                        if lesson in SAME_COLOUR:
                            own = {colour_at[t] for t in near if t in colour_at}
                            wanted = [c for c in free_colours if NONE_COLOUR in own or c in own] or sorted(own)
                        options = [c for c in (wanted or free_colours) if c < colours]
                        if not options:
                            continue
                        colour = options[0]
                        other = next(c for c in range(colours) if c != colour)
                        score = (abs(x + 1 - 4) + abs(y - 5), k, mover)
                        if best is None or score < best[0]:
                            pieces = {c: colour for c in line if c != into and c not in members}
                            pieces[mover] = colour
                            pieces[into] = other
                            best = (score, pieces, {m: colour for m in members}, mover, direction, line, near)
    assert best, ("no match to show on the lesson's board", record["stageNum"], keys)
    _, pieces, recolour, mover, direction, line, near = best
    # A matched obstacle is not kept from the opening board's recolouring as a fixed piece is, and
    # that recolours every piece joined to a ready match by its colour: the cells around the
    # obstacle's own group of that colour hold others, none the colour of a fixed neighbour.
    for m, colour in recolour.items():
        group, todo = {m}, [m]
        while todo:
            c = todo.pop()
            for d in STEP.values():
                n = (c[0] + d[0], c[1] + d[1])
                if n not in group and (pieces.get(n) == colour or recolour.get(n) == colour):
                    group.add(n)
                    todo.append(n)
        for c in sorted(group):
            for d in STEP.values():
                n = (c[0] + d[0], c[1] + d[1])
                if n in group or n in pieces or n == mover or not ok(n):
                    continue
                near_colours = {pieces.get((n[0] + e[0], n[1] + e[1])) for e in STEP.values()}
                pieces[n] = next((k for k in range(colours) if k != colour and k not in near_colours),
                                 next(k for k in range(colours) if k != colour))
    cells = list(dict.fromkeys(line + [mover] + near[:4]))
    return pieces, recolour, swap(term, mover, direction, cells, down=max(c[1] for c in cells) < 5)


def add_pieces(record):
    """A stage record with its lesson's fixed pieces laid in (the random piece of such a cell
    replaced); designs the swap chapter of a lesson in SWAP_AUTO against the record first."""
    stage = record["stageNum"]
    key = lesson_key(stage)
    pieces, recolour = {}, {}
    if key in TUTORIALS:
        pieces = dict(TUTORIALS[key][1])
    elif key in SHOWN:
        chapters = []
        for term, keys in SHOWN[key]:
            cells = mechanic_cells(record, keys)
            assert cells, ("nothing to show", stage, keys)
            chapters.append(touch(term, cells=cells[:12], down=max(y for _, y in cells) < 5))
        if key in SWAP_AUTO:
            pieces, recolour, chapter = design_swap(record, SHOWN[key][0][1], SWAP_AUTO[key],
                                                    SWAP_PLACE.get(key, "beside"), key)
            chapters.append(chapter)
        DESIGNED[stage] = ({**pieces, **recolour}, chapters)
    if not pieces:
        return record
    # The mechanic cells the match takes in keep their kind and hit points and take its colour.
    ids = SHOWN[key][0][1] if key in SHOWN else []
    record["object_ColorHp"] = [
        recolour[(xy // 100, xy % 100)] * 100 + ch % 100
        if (xy // 100, xy % 100) in recolour and mechanics.NAMES.get(e % 1000) in ids else ch
        for xy, e, ch in zip(record["object_XY"], record["object_EtcID"], record["object_ColorHp"])]
    keep = [(xy, e, ch) for xy, e, ch in zip(record["object_XY"], record["object_EtcID"], record["object_ColorHp"])
            if not (e % 1000 == 0 and (xy // 100, xy % 100) in pieces)]
    keep += [(x * 100 + y, 0, colour * 100 + 1) for (x, y), colour in sorted(pieces.items())]
    record["object_XY"] = [o[0] for o in keep]
    record["object_EtcID"] = [o[1] for o in keep]
    record["object_ColorHp"] = [o[2] for o in keep]
    return record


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


def write_all():
    """Writes every lesson: the index and one chapter file a lesson, ids in stage order. Run by
    stages.py once it has laid the stages (and designed the lessons that need their boards)."""
    lessons = []
    for key, (_, pieces, chapters) in TUTORIALS.items():
        for i, ch in enumerate(chapters, start=1):
            for x, y in ch["cells"] + [ch["swap"]]:
                assert 0 <= x < 9 and 0 <= y < 9, (key, i, x, y)
            if ch["condition"] == 1:
                assert swap_matches(pieces, ch["swap"], ch["dir"]), ("swap makes no match", key, i)
        lessons.append((stage_of(key), chapters))
    assert not set(SHOWN) & set(TUTORIALS), "a stage with two tutorials"
    for stage, (pieces, chapters) in DESIGNED.items():
        for ch in chapters:
            if ch["condition"] == 1:
                assert swap_matches(pieces, ch["swap"], ch["dir"]), ("swap makes no match", stage)
        lessons.append((stage, chapters))
    terms = json.loads((ROOT / "assets" / "texts" / "terms.json").read_text(encoding="utf-8"))["terms"]
    for stage, chapters in lessons:
        record = json.loads((ROOT / "assets" / "MapData" / ("%04d.json" % stage)).read_text(encoding="utf-8"))
        missions = [(m % 10000 // 10, m % 10, m // 10000) for m in record["missions"] if m != -1]
        for ch in chapters:
            assert ch["explanation"] in terms, ("no text for", ch["explanation"])
            problems = claim_problems(ch["explanation"], missions)
            assert not problems, (stage, problems)
    folder = ROOT / "assets" / "PTutoData"
    for old in folder.glob("TUTO*.json"):
        old.unlink()
    index = []
    for tid, (stage, chapters) in enumerate(sorted(lessons, key=lambda l: l[0]), start=1):
        index.append({"id": tid, "stage": stage})
        write_chapters(tid, chapters)
    (ROOT / "assets" / "PracticeTutorialData.json").write_text(
        json.dumps({"tutoDatas": index}, separators=(",", ":")) + "\n", encoding="utf-8")
    return len(index)


def main():
    import stages
    return stages.main()


if __name__ == "__main__":
    sys.exit(main())
