"""Which stage brings in which mechanic, and what every stage from 11 to 200 holds.

Stages 1-10 teach plain pieces and the specials (levels.py). From 11 a new mechanic comes every
third stage, and from 86 every fourth so that the last comes at 150, on the board of its own introducing stage (a table entry of levels.py or a record of
obstacle_stages*.py) with its lesson; the two stages after it practise it, alone or beside one
mechanic met before up to stage 73, and from 74 beside one or two. After the last introduction
the stages combine two or three mechanics met before, choosing first those that have been seen
least, so that every mechanic comes back at least five times after its introduction. Every
generated stage also asks for a colour, whose count tune.py scales to the stage's length.

A stage is drawn from a generator seeded by its number (and its entry in REDRAW, where a drawing
had to be thrown away), so it stays the same from one run to the next.
"""
import copy

import levels
import levels_specials
import obstacle_stages
import obstacle_stages_more
import placements
from levels import FULL, CORNERS, ROUNDED, DIAMOND, NOTCHED, WINGS, TOWERS

FIRST, LAST, GAP, COMBINED_FROM = 11, 200, 3, 74
# From this introduction on a stage of combined mechanics follows the two of practice, which
# spreads the introductions out to 150.
WIDER_FROM = 26

# group, the mechanics' names as the stage table shows them, where its first board comes from:
# ("level", stage of levels.LEVELS) or ("record", stage of obstacle_stages*), and the name
# placements.lay knows it by.
GROUPS = [
    ("BOX", ["BOX"], ("level", 11)), ("ICE", ["ICE"], ("level", 13)), ("JAIL", ["JAIL"], ("level", 15)),
    ("GOLD", ["GOLD"], ("level", 16)), ("JAM", ["JAM"], ("level", 17)), ("BOX_COLOR", ["BOX_COLOR"], ("level", 18)),
    ("GLASS_COLOR", ["GLASS_COLOR"], ("level", 19)), ("OAK", ["OAK"], ("level", 20)),
    ("CHAMELEON", ["CHAMELEON"], ("level", 21)), ("GIFTBOX", ["GIFTBOX"], ("level", 22)),
    ("TIMEBOMB_ICE", ["TIMEBOMB_ICE"], ("level", 23)), ("LAVA", ["LAVA"], ("level", 24)),
    ("BANDAGE", ["BANDAGE"], ("level", 25)), ("FIZZ", ["FIZZ"], ("level", 26)), ("DOUBLE", ["DOUBLE"], ("level", 27)),
    ("SHIELD", ["SHIELD"], ("level", 28)), ("TIMEBOMB_LAVA", ["TIMEBOMB_LAVA"], ("record", 43)),
    ("TURN_BOX", ["TURN_BOX"], ("record", 47)), ("CREATOR_BOMB", ["CREATOR_BOMB"], ("record", 49)),
    ("CREATOR_LAVA", ["CREATOR_LAVA"], ("record", 50)), ("FACTION", ["FACTION"], ("record", 51)),
    ("ACTINIARIA", ["ACTINIARIA"], ("record", 52)), ("CLAM", ["CLAM"], ("record", 53)),
    ("BIG_SIDE", ["BIG_SIDE"], ("record", 56)), ("BIG_SIDE_COLOR", ["BIG_SIDE_COLOR"], ("record", 57)),
    ("BIG_SIDE_DIRECTION", ["BIG_SIDE_DIRECTION"], ("record", 58)), ("GEAR", ["GEAR"], ("record", 59)),
    ("RAIL", ["RAIL"], ("record", 61)), ("CONNECTION", ["CONNECTION"], ("record", 62)),
    ("METAL_BOX", ["METAL_BOX"], ("record", 63)), ("RAIL_COVER", ["RAIL_COVER"], ("record", 64)),
    ("METAL_OAK", ["METAL_OAK"], ("record", 65)), ("MULTIMAP", ["MULTIMAP"], ("record", 74)),
    ("INVISIBLE_BOX", ["INVISIBLE_BOX"], ("record", 66)),
    ("RELIC_IN_INVISIBLE_BOX", ["RELIC_IN_INVISIBLE_BOX"], ("record", 67)),
    ("RELICS", ["DROP_RELIC1", "DROP_RELIC2", "TARGET_RELIC"], ("record", 68)),
    ("BARRICADE", ["BARRICADE", "BLANK"], ("record", 69)),
    ("TUNNEL", ["TUNNEL_ENTRANCE", "TUNNEL_EXIT"], ("record", 69)),
    ("TABLET", ["TABLET", "TABLET_FLOOR"], ("record", 70)), ("GRAVITY_UP", ["GRAVITY_UP"], ("record", 71)),
    ("LADDER", ["LADDER"], ("record", 72)), ("SPECIAL_TILE", ["SPECIAL_TILE"], ("record", 73)),
]
INTRO = {FIRST + GAP * k + max(0, k - WIDER_FROM + 1): group for k, (group, _, _) in enumerate(GROUPS)}
STAGE_OF = {group: stage for stage, group in INTRO.items()}
NAMES = {group: names for group, names, _ in GROUPS}
BOARD_MECHANICS = {"TUNNEL", "RELICS", "LADDER", "SPECIAL_TILE", "GRAVITY_UP", "MULTIMAP", "INVISIBLE_BOX"}
SHAPES = [("full", FULL), ("cut corners", CORNERS), ("rounded", ROUNDED), ("diamond", DIAMOND),
          ("notched", NOTCHED), ("wings", WINGS), ("towers", TOWERS)]
COLOUR_NAMES = ["red", "yellow", "green", "blue", "purple"]
# Stages whose drawing also opens with a pairing of two specials (those of levels_specials.py's
# boards, in its order), side by side at (3,4) and (4,4) so that the hint fires it; the rest of
# the stage is drawn as any other, so the pairing is a good start and not the whole stage.
PAIRINGS = [140, 145, 148, 153, 160, 166, 173, 177, 184, 192]
PAIR_CELLS = ((3, 4), (4, 4))


def pairing(stage):
    """(the two specials' names, its description) of a pairing stage, else None."""
    if stage not in PAIRINGS:
        return None
    lv = levels_specials.LEVELS[PAIRINGS.index(stage)]
    layers = lv["objects"] if isinstance(lv["objects"][0], list) else [lv["objects"]]
    names = [lv["legend"][layers[0][y][x]][0][0] for x, y in PAIR_CELLS]
    return names, lv["intro"].replace("pairing: ", "")
# stage -> a group its drawing lays first, where the choice by least seen left one short of its
# five returns.
FORCE = {200: "JAIL"}
# stage -> how many drawings were thrown away (a board the hint player could not work on).
REDRAW = {187: 1}


def introductions():
    """{stage: [mechanic names]} of every stage that introduces something, stages 1-10 included."""
    out = {6: ["HORIZONTAL"], 7: ["VERTICAL"], 8: ["RHOMBUS"], 9: ["X"], 10: ["COLOR_BOMB"]}
    for stage, group in INTRO.items():
        out[stage] = list(NAMES[group])
    return out


def records_by_old_stage():
    out = {}
    for rec, text, _, _ in obstacle_stages.rows():
        out[rec["stageNum"]] = (rec, text)
    for rec, text in obstacle_stages_more.stages():
        out[rec["stageNum"]] = (rec, text.replace("obstacles: ", ""))
    return out


OLD = records_by_old_stage()


def intro_stage(stage, group, pack):
    """The introducing stage of a group: (record, description)."""
    kind, old = dict((g, s) for g, _, s in GROUPS)[group]
    if kind == "level":
        lv = levels.LEVELS[old - 1]
        return pack(stage, lv), lv["intro"]
    rec, text = copy.deepcopy(OLD[old])
    rec["stageNum"] = stage
    if group in ("BARRICADE", "TUNNEL"):
        keep = (33, 7) if group == "BARRICADE" else (34, 35)
        objs = [o for o in zip(rec["object_XY"], rec["object_EtcID"], rec["object_ColorHp"]) if o[1] % 1000 in keep]
        rec["object_XY"], rec["object_EtcID"], rec["object_ColorHp"] = (list(c) for c in zip(*objs))
        if group == "BARRICADE":
            for y in (4, 5):
                rec["tiles"][y * 9 + 4] = 30
            text = "walls and empty marks"
        else:
            text = "a tunnel over two empty cells"
    return rec, text


def met_before(stage):
    return [g for s, g in sorted(INTRO.items()) if s < stage]


def last_intro(stage):
    earlier = [s for s in INTRO if s < stage]
    return max(earlier) if earlier else None


# What a board of two sub-maps holds beside its sub-maps: the play moves on to the second once
# the first mission's pieces have left the first, so that mission is its gold, and nothing else
# may be left behind there.
WITH_MULTIMAP = {"MULTIMAP", "GOLD", "INVISIBLE_BOX"}


def compatible(chosen, group):
    if group in chosen:
        return False
    if ("MULTIMAP" in chosen or "INVISIBLE_BOX" in chosen) and group not in WITH_MULTIMAP:
        return False
    if group in ("MULTIMAP", "INVISIBLE_BOX") and chosen - WITH_MULTIMAP:
        return False
    boards = [g for g in chosen if g in BOARD_MECHANICS]
    if group in BOARD_MECHANICS and boards and {group} | set(boards) != {"MULTIMAP", "INVISIBLE_BOX"}:
        return False
    # Relics fall to the bottom row, which walls across the board would stop.
    if group == "RELICS" and chosen & {"GRAVITY_UP", "BARRICADE"} or group == "BARRICADE" and "RELICS" in chosen:
        return False
    # Two floor layers or two walls of the same kind say the same thing twice.
    pairs = [{"GOLD", "JAM"}, {"GOLD", "TABLET"}, {"JAM", "TABLET"}, {"LAVA", "CREATOR_LAVA"}]
    return not any(group in p and chosen & p for p in pairs)


def pick(rng, candidates, seen, chosen):
    """One of `candidates` that goes with `chosen`, those seen least preferred."""
    options = [g for g in candidates if compatible(set(chosen), g)]
    if not options:
        return None
    options.sort(key=lambda g: (seen.get(g, 0) + rng.random() * 2.5))
    return options[0]


def composition(stage, rng, seen):
    """The groups a generated stage lays, first the one it practises."""
    met = met_before(stage + 1)
    intro = last_intro(stage)
    chosen = [FORCE[stage]] if stage in FORCE else []
    if intro is not None and stage - intro < GAP and stage <= max(INTRO) + GAP:
        chosen.append(INTRO[intro])
        others = (0 if rng.random() < 0.5 else 1) if stage < COMBINED_FROM else (1 if rng.random() < 0.6 else 2)
    else:
        t = (stage - COMBINED_FROM) / (LAST - COMBINED_FROM)
        others = 2 + (rng.random() < 0.3 + 0.4 * t)
    for _ in range(others):
        g = pick(rng, [m for m in met if m not in chosen], seen, chosen)
        if g:
            chosen.append(g)
    if "INVISIBLE_BOX" in chosen and "MULTIMAP" not in chosen:
        chosen.append("MULTIMAP")
    if "MULTIMAP" in chosen and "GOLD" not in chosen:
        chosen.append("GOLD")
    return chosen


def generated_stage(stage, seen):
    """A practice or combining stage: (record, description, groups laid)."""
    rng = placements.new_rng(stage, REDRAW.get(stage, 0))
    t = (stage - FIRST) / (LAST - FIRST)
    groups = composition(stage, rng, seen)
    colours = 5 if rng.random() < 0.2 + 0.5 * t else 4
    across = 2 if "MULTIMAP" in groups else 1
    gravity = placements.UP if "GRAVITY_UP" in groups else placements.DOWN
    plain = across > 1 or gravity == placements.UP or "RELICS" in groups or "TABLET" in groups
    shapes = SHAPES
    if "SPECIAL_TILE" in groups:
        # Its start cells sit in the top row at columns 2 and 6.
        shapes = [(n, s) for n, s in SHAPES if s[0][2] != "#" and s[0][6] != "#"]
    shape_name, shape = ("full", FULL) if plain else shapes[rng.randrange(len(shapes))]
    board = placements.Board(rng, shape, across, gravity)
    pair = pairing(stage)
    if pair:
        board.taken.update(PAIR_CELLS)
    # Board mechanics first, then the bigger objects, then the single cells.
    order = sorted(groups, key=lambda g: (g not in BOARD_MECHANICS, g not in (
        "GEAR", "TABLET", "RAIL", "CONNECTION", "BARRICADE", "BIG_SIDE", "BIG_SIDE_COLOR", "BIG_SIDE_DIRECTION")))
    laid = []
    for g in order:
        if placements.lay(board, g, 0.3 + 0.7 * t, colours):
            laid.append(g)
    if pair:
        for (x, y), name in zip(PAIR_CELLS, pair[0]):
            board.put(x, y, name)
    colour = rng.randrange(colours)
    count = round(16 + 14 * t * rng.uniform(0.7, 1.2))
    board.missions.append(("NORMAL", colour, count))
    rec = placements.record(board, stage, 30, colours)
    text = "%s board: %s, %s gems" % (shape_name, ", ".join(g.lower().replace("_", " ") for g in laid),
                                      COLOUR_NAMES[colour])
    if pair:
        text = "pairing (%s) on a %s" % (pair[1], text)
    return rec, text, laid


def stages(pack):
    """Every stage from FIRST to LAST as (number, record, description); `pack` turns a levels.py
    entry into its record."""
    seen = {}
    out = []
    for stage in range(FIRST, LAST + 1):
        if stage in INTRO:
            rec, text = intro_stage(stage, INTRO[stage], pack)
            out.append((stage, rec, "new: " + text))
            seen[INTRO[stage]] = 0
            continue
        rec, text, laid = generated_stage(stage, seen)
        for g in laid:
            seen[g] = seen.get(g, 0) + 1
        out.append((stage, rec, text))
    return out
