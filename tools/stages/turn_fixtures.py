#!/usr/bin/env python3
"""Writes the turn test boards 9501 to 9514 into tests/fixtures/MapData (the game does not ship them).

All but 9513 are closed boards (no START cell, so nothing refills behind a test's back).

9501 and 9502 are dealt in four colours with no ready match: colour (x + 2y) mod 4, with (1,0)
made red. Swapping (2,1) UP then lines up exactly three reds on row 0, (0,0) to (2,0), and
nothing else. 9501 has 10 moves, 9502 a single move.

9503 to 9508 and 9512 lay one shape of purple pieces, one piece short, on the same four-colour board;
the listed swap completes it and nothing else matches (checked here).

9509 is a small board whose layout offers no move although a deal of the same pieces does.
9510 is a 2 by 2 board, which no deal can give a move.
9511 is 9509's board with a row of red, red, blue, red below it: swapping (2,5) RIGHT pops the
reds and leaves no move, so play shuffles.
9513 refills: pieces enter on the top row and there is no END cell, and four holes stand over
plain cells that no START feeds; the drop never moves the pieces below a hole, and play must
neither wait for them nor read them as falling.
9514 refills from the top row down to an END row; under its one hole, at (3,3), the cell (3,4)
falls LEFT into a column that refills, and no START feeds it: its piece stays for good, and
must never read as leaving while the column beside it falls.

Every board asks for 99 blue pieces so the stage never ends by a win.
"""
import json
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "tests", "fixtures", "MapData")
PURPLE = 4
CELL, VOID, START, END = 30, 31, 32, 33  # a plain cell, a hole, where pieces enter, a drop path's last cell; all fall DOWN
FALLS_LEFT = 10  # a plain cell falling LEFT

# Shape fixtures: the cells laid over the four-colour board (purple unless a colour is given) and
# the swap that completes the shape (cell and direction). A plus cannot come from one swap, since
# every neighbour of its centre is in it, so 9508 pops three reds under two purples in column 4
# and the fall closes the plus around (4,4); only 9508 lets pieces fall.
SHAPES = {
    9503: ("four in a row", [(2, 4), (3, 4), (5, 4), (4, 5)], (4, 5, "UP")),
    9504: ("four in a column", [(4, 2), (4, 3), (4, 5), (5, 4)], (5, 4, "LEFT")),
    9505: ("five in a row", [(2, 4), (3, 4), (5, 4), (6, 4), (4, 5)], (4, 5, "UP")),
    9506: ("an L", [(2, 2), (2, 3), (3, 4), (4, 4), (2, 5)], (2, 5, "UP")),
    9507: ("a T", [(2, 2), (4, 2), (3, 3), (3, 4), (3, 1)], (3, 1, "DOWN")),
    9512: ("three in a row and one beside its end", [(2, 4), (3, 4), (4, 3), (4, 5)], (4, 5, "UP")),
    9508: ("a plus after a fall", [(4, 0), (4, 1), ((4, 2), 0), ((4, 3), 0), (4, 4), (4, 5), ((3, 4), 0), (5, 4)],
           (3, 4, "RIGHT")),
}
STEP = {"UP": (0, -1), "DOWN": (0, 1), "LEFT": (-1, 0), "RIGHT": (1, 0)}


def runs(colours):
    """The cells of every straight run of three or more equal colours."""
    found = set()
    for (x, y), c in colours.items():
        for dx, dy in ((1, 0), (0, 1)):
            line = [(x + i * dx, y + i * dy) for i in range(3)]
            if all(colours.get(p) == c for p in line):
                found.update(line)
    return found


def has_move(colours):
    for (x, y) in list(colours):
        for dx, dy in ((1, 0), (0, 1)):
            other = (x + dx, y + dy)
            if other not in colours:
                continue
            swapped = dict(colours)
            swapped[(x, y)], swapped[other] = colours[other], colours[(x, y)]
            if runs(swapped):
                return True
    return False


def stage(num, moves, colours, falls=False):
    """A board of the given cells; with `falls` the bottom row ends drop paths, so pieces fall
    into gaps (nothing refills them: there is no start cell)."""
    xy, etc, colour_hp, tiles = [], [], [], []
    for y in range(9):
        for x in range(9):
            tiles.append(VOID if (x, y) not in colours else END if falls and y == 8 else CELL)
    for (x, y), c in sorted(colours.items()):
        xy.append(x * 100 + y)
        etc.append(0)
        colour_hp.append(c * 100 + 1)
    return {"stageNum": num, "moveCount": moves, "mapSize": 11, "basicBlocks": [1000000, 1000001, 1000002, 1000003],
            "multimapOrder": [0], "tiles": tiles, "missions": [990003],
            "object_XY": xy, "object_EtcID": etc, "object_ColorHp": colour_hp}


def holes_board(num, moves, holes, ends=False, sideways=None):
    """A refilling board laid by the game's random fill: the top row START, holes where given,
    the bottom row END when asked, and the given cells falling the given way instead of DOWN."""
    tiles = [START if y == 0 else VOID if (x, y) in holes else END if ends and y == 8 else CELL
             for y in range(9) for x in range(9)]
    for (x, y), code in (sideways or {}).items():
        tiles[y * 9 + x] = code
    return {"stageNum": num, "moveCount": moves, "mapSize": 11, "basicBlocks": [1000000, 1000001, 1000002, 1000003],
            "multimapOrder": [0], "tiles": tiles, "missions": [990000],
            "object_XY": [], "object_EtcID": [], "object_ColorHp": []}


def four_colour_board():
    return {(x, y): (x + 2 * y) % 4 for x in range(9) for y in range(9)}


def red_line_board():
    colours = four_colour_board()
    colours[(1, 0)] = 0
    return colours


def shape_board(cells, swap):
    colours = four_colour_board()
    laid = set()
    for p in cells:
        cell, colour = p if isinstance(p[0], tuple) else (p, PURPLE)
        colours[cell] = colour
        laid.add(cell)
    assert not runs(colours), "ready match before the swap"
    x, y, d = swap
    other = (x + STEP[d][0], y + STEP[d][1])
    after = dict(colours)
    after[(x, y)], after[other] = colours[other], colours[(x, y)]
    matched = runs(after)
    assert matched and all(p in laid or p == other or p == (x, y) for p in matched), ("swap makes another match", swap)
    return colours


def stuck_board():
    """Six columns by three rows: a layout without a move whose pieces allow one."""
    cells = [(x, y) for x in range(6) for y in range(3)]
    pieces = [0] * 5 + [1] * 5 + [2] * 4 + [3] * 4
    rng = random.Random(7)
    while True:
        rng.shuffle(pieces)
        colours = dict(zip(cells, pieces))
        if not runs(colours) and not has_move(colours):
            return colours


def write(num, data):
    with open(os.path.join(OUT, "%04d.json" % num), "w") as f:
        json.dump(data, f, separators=(",", ":"))


def main():
    write(9501, stage(9501, 10, red_line_board()))
    write(9502, stage(9502, 1, red_line_board()))
    for num, (_, cells, swap) in SHAPES.items():
        write(num, stage(num, 10, shape_board(cells, swap), falls=num == 9508))
    write(9509, stage(9509, 10, stuck_board()))
    write(9510, stage(9510, 10, {(0, 7): 0, (1, 7): 0, (0, 8): 1, (1, 8): 1}))
    runs_out = stuck_board()
    runs_out.update({(0, 5): 0, (1, 5): 0, (2, 5): 3, (3, 5): 0})
    assert not runs(runs_out) and has_move(runs_out)
    write(9511, stage(9511, 10, runs_out))
    write(9513, holes_board(9513, 15, [(2, 1), (3, 5), (5, 5), (8, 5)]))
    write(9514, holes_board(9514, 15, [(3, 3)], ends=True, sideways={(3, 4): FALLS_LEFT}))


if __name__ == "__main__":
    main()
