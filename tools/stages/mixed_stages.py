"""Stages 75 to 200: the obstacles met in the first stages, mixed on one board.

Every stage draws its board from a generator seeded by its number, so a stage stays the same
from one run to the next and only its entry here changes it. Each block of ten stages is a wave:
it starts gently after the hard stage that ends the block before, and its own last stage is the
hard one (the move limits that make it so come from tuning.py). Later waves mix more obstacle
families, use five colours more often and ask for more.

Only the families that the hint player can work on from any side are mixed here; the board
mechanics of stages 41 to 74 (conveyors, gears, relics, tunnels, gravity) each keep their own
stage. Same drawing rules as levels.py: the stages come out as level entries for stages.py.
"""
import random

from levels import FULL, CORNERS, ROUNDED, DIAMOND, NOTCHED, WINGS, TOWERS, R, Y, G, B, P, NONE

FIRST, LAST = 75, 200

SHAPES = [("full", FULL), ("cut corners", CORNERS), ("rounded", ROUNDED), ("diamond", DIAMOND),
          ("notched", NOTCHED), ("wings", WINGS), ("towers", TOWERS)]

# family -> (legend entries for a cell, mission id or None, how many cells it takes at the
# gentlest and at the hardest point of the curve, first stage it may appear on)
FAMILIES = {
    "boxes": ([("BOX", NONE, 1, 0)], "BOX", (6, 12), FIRST),
    "double boxes": ([("BOX", NONE, 2, 0)], "BOX", (4, 10), FIRST),
    "ice": ([("ICE", NONE, 1, 0)], "ICE", (6, 14), FIRST),
    "thick ice": ([("ICE", NONE, 2, 0)], "ICE", (4, 10), 90),
    "jail": ([("JAIL", NONE, 1, 0)], "JAIL", (4, 10), FIRST),
    "gold": ([("GOLD", NONE, 1, 0)], "GOLD", (8, 16), FIRST),
    "jam": ([("JAM", NONE, 1, 0)], "JAM", (2, 4), FIRST),
    "coloured boxes": ([], "BOX_COLOR", (4, 8), FIRST),
    "oak": ([("OAK", NONE, 1, 0)], "OAK", (4, 8), FIRST),
    "chameleons": ([("CHAMELEON", NONE, 1, 0)], "CHAMELEON", (3, 6), 80),
    "lava": ([("LAVA", NONE, 1, 0)], "LAVA", (3, 6), 85),
    "bandages": ([("BANDAGE", NONE, 1, 0)], "BANDAGE", (4, 8), 95),
    "shields": ([("SHIELD", NONE, 1, 0)], "SHIELD", (2, 5), 100),
    "double blocks": ([("DOUBLE", NONE, 2, 0)], "DOUBLE", (2, 4), 110),
    "fizz": ([("FIZZ", NONE, 2, 0)], "FIZZ", (2, 4), 120),
    "gift boxes": ([("GIFTBOX", NONE, 1, 0)], None, (2, 4), 105),
    "metal boxes": ([("METAL_BOX", NONE, 1, 0)], None, (2, 4), 130),
}
# Families that stand on the piece layer or cover it; the others lie under the pieces.
FLOORS = {"gold", "jam"}
LETTERS = "abcdefghijklmnopqrstuvwxyz"
COLOUR_NAMES = ["red", "yellow", "green", "blue", "purple"]


def open_cells(shape):
    """Cells where an obstacle may stand: on the board, below each column's entry cell."""
    cells = []
    for x in range(9):
        rows = [y for y in range(9) if shape[y][x] != "#"]
        for y in rows[1:]:
            if 2 <= y <= 7:
                cells.append((x, y))
    return cells


def mirrored(rng, free, count):
    """About `count` cells of `free`, mirrored left to right so that the board looks drawn."""
    left = [c for c in free if c[0] < 4]
    middle = [c for c in free if c[0] == 4]
    rng.shuffle(left)
    rng.shuffle(middle)
    picked = []
    for x, y in left:
        if len(picked) + 2 > count:
            break
        if (8 - x, y) in free:
            picked += [(x, y), (8 - x, y)]
    if len(picked) < count and middle:
        picked.append(middle[0])
    return picked


def level(num):
    rng = random.Random(num * 7919)
    t = (num - FIRST) / (LAST - FIRST)      # 0 at the first mixed stage, 1 at the last
    wave_pos = num % 10                      # 1: just after a hard stage ... 0: the hard one
    shape_name, shape = SHAPES[rng.randrange(len(SHAPES))]
    colours = 5 if rng.random() < 0.25 + 0.5 * t else 4
    families = [f for f, spec in FAMILIES.items() if spec[3] <= num]
    wanted = 1 + (rng.random() < 0.35 + 0.5 * t) + (rng.random() < 0.6 * t)
    if wave_pos == 0:
        wanted = min(3, wanted + 1)
    chosen = []
    while len(chosen) < wanted:
        f = rng.choice(families)
        if f in chosen or (f in FLOORS and any(c in FLOORS for c in chosen)):
            continue
        if f in ("boxes", "double boxes") and ("boxes" in chosen or "double boxes" in chosen):
            continue
        if f in ("ice", "thick ice") and ("ice" in chosen or "thick ice" in chosen):
            continue
        chosen.append(f)
    free = open_cells(shape)
    objects = [["."] * 9 for _ in range(9)]
    legend, missions, texts = {}, [], []
    for i, f in enumerate(chosen):
        entries, mission, (low, high), _ = FAMILIES[f]
        count = round(low + (high - low) * t * rng.uniform(0.7, 1.1))
        cells = mirrored(rng, [c for c in free if objects[c[1]][c[0]] == "."], max(2, count))
        if not cells:
            continue
        if f == "coloured boxes":
            for k, (x, y) in enumerate(cells):
                colour = (k // 2) % colours
                letter = LETTERS[10 + colour]
                legend[letter] = [("BOX_COLOR", colour, 1, 0)]
                objects[y][x] = letter
        else:
            letter = LETTERS[i]
            legend[letter] = entries
            for x, y in cells:
                objects[y][x] = letter
        texts.append(f)
        if mission == "JAM":
            # Jam spreads from its first cells; the mission asks for a patch several times larger.
            missions.append(("JAM", NONE, min(40, len(cells) * rng.randint(4, 6) + round(10 * t))))
        elif mission:
            missions.append((mission, NONE, len(cells)))
    # A colour to collect as well: tune.py scales its count to make the stage as long as the
    # curve wants. With at most three families the panel's four slots hold it.
    colour = rng.randrange(colours)
    missions.append(("NORMAL", colour, round(18 + 22 * t * rng.uniform(0.6, 1.2))))
    texts.append("%s gems" % COLOUR_NAMES[colour])
    if len(missions) == 1 and rng.random() < 0.5:
        other = (missions[0][1] + 1 + rng.randrange(colours - 1)) % colours
        missions.append(("NORMAL", other, round(14 + 18 * t)))
        texts.append("%s gems" % COLOUR_NAMES[other])
    return {
        "intro": "mix on a %s board: %s" % (shape_name, ", ".join(texts)),
        "shape": shape, "moves": 40, "colors": colours,
        "objects": ["".join(r) for r in objects], "legend": legend, "missions": missions,
    }


LEVELS = {num: level(num) for num in range(FIRST, LAST + 1)}
