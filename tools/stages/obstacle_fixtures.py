#!/usr/bin/env python3
"""Writes the obstacle test boards 9701 onward into tests/fixtures/MapData (the game does not ship them).

Most boards are closed (no START cell: nothing falls or refills behind a test's back) and every piece
has a fixed colour, so the one swap each test makes and what follows are known in advance. The
background colour of (x, y) is (x + 2y) mod 4: no row or column of three, and a shifted column
stays free of runs. Codes as in the stage file: XY = x*100+y, EtcID = etc*1000+id,
ColorHp = color*100+hp; a mission is count*10000 + id*10 + colour.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "tests", "fixtures", "MapData")
R, Y, G, B, P = 0, 1, 2, 3, 4
NONE = 6
NORMAL, HORIZONTAL, BOX, GOLD, ICE, BIG_SIDE, BIG_SIDE_DIRECTION, LAVA = 0, 1, 8, 10, 12, 16, 18, 19
TIMEBOMB_ICE, TIMEBOMB_LAVA, TARGET_RELIC, DROP_RELIC1 = 21, 22, 27, 25
TABLET_FLOOR, BARRICADE, RAIL, GEAR, TABLET, CREATOR_BOMB, CONNECTION = 32, 33, 37, 41, 43, 54, 52
LEFT_TO_RIGHT = 2  # EOneWay

# The two far-away swaps the tests make when a move should only pass time.
LEFT_TOP = [((0, 0), R), ((1, 0), R), ((2, 0), Y), ((2, 1), R)]        # swap (2,1) UP
RIGHT_TOP = [((6, 0), G), ((7, 0), G), ((8, 0), B), ((8, 1), G)]       # swap (8,1) UP
RIGHT_BOTTOM = [((6, 8), R), ((7, 8), R), ((8, 8), Y), ((8, 7), R)]    # swap (8,7) DOWN
ROW_BLAST = [((2, 0), R), ((4, 0), Y), ((4, 1), R)]                    # swap (4,1) UP, (3,0) a red row special


class Board:
    def __init__(self, num, text, moves=10, maps=(1, 1), order=(0,), refill=False):
        self.num, self.text = num, text
        self.w, self.h = 9 * maps[0], 9 * maps[1]
        self.s = {"stageNum": num, "moveCount": moves, "mapSize": maps[0] * 10 + maps[1],
                  "basicBlocks": [1000000, 1000001, 1000002, 1000003], "multimapOrder": list(order),
                  "tiles": [30] * (self.w * self.h), "missions": [99 * 10000 + 0 * 10 + R],
                  "object_XY": [], "object_EtcID": [], "object_ColorHp": []}
        if refill:  # a START row on top: pieces fall and new ones enter
            for x in range(self.w):
                self.s["tiles"][x] = 32
        self.pieces = {(x, y): (x + 2 * y) % 4 for x in range(self.w) for y in range(self.h)}
        self.objects = []

    def colours(self, cells):
        for (x, y), c in cells:
            self.pieces[(x, y)] = c
        return self

    def obj(self, x, y, oid, etc=0, color=NONE, hp=1, replaces_piece=True):
        self.objects.append((x, y, oid, etc, color, hp))
        if replaces_piece:
            self.pieces.pop((x, y), None)
        return self

    def missions(self, *codes):
        self.s["missions"] = list(codes)
        return self

    def check(self):
        get = self.pieces.get
        for (x, y), c in self.pieces.items():
            for dx, dy in ((1, 0), (0, 1)):
                if get((x + dx, y + dy)) == c and get((x + 2 * dx, y + 2 * dy)) == c:
                    raise SystemExit("board %d has a run of three at (%d,%d)" % (self.num, x, y))

    def write(self):
        self.check()
        for (x, y), c in sorted(self.pieces.items()):
            self.objects.insert(0, (x, y, NORMAL, 0, c, 1))
        for x, y, oid, etc, color, hp in self.objects:
            self.s["object_XY"].append(x * 100 + y)
            self.s["object_EtcID"].append(etc * 1000 + oid)
            self.s["object_ColorHp"].append(color * 100 + hp)
        with open(os.path.join(ROOT, "%04d.json" % self.num), "w") as f:
            json.dump(self.s, f, separators=(",", ":"))
        print("| %d | test: %s | %d | %s | 4 |" % (self.num, self.text, self.s["moveCount"],
                                                 ", ".join(str(m) for m in self.s["missions"])))


def boards():
    out = []
    # A red row special fires along row 0 while its match stands beside a box of two hit points.
    # Purples under the box make a second match beside it: swap (6,3) left.
    b = Board(9701, "a two-hit box beside a match and on the blast's row (swap (4,1) up, then (6,3) left)")
    b.colours(ROW_BLAST + [((5, 1), P), ((5, 2), P), ((6, 3), P)])
    b.obj(3, 0, HORIZONTAL, 0, R, 1).obj(5, 0, BOX, 0, NONE, 2)
    out.append(b)
    # An ice time bomb with two turns, a box beside it that ice must not cover, ice already on
    # one neighbour; two far swaps.
    b = Board(9702, "an ice time bomb of two turns (swap (2,1) up, then (8,1) up)")
    b.colours(LEFT_TOP + RIGHT_TOP).obj(4, 5, TIMEBOMB_ICE, 2, Y, 1).obj(5, 5, BOX, 0, NONE, 1)
    b.obj(3, 6, ICE, 0, NONE, 1, replaces_piece=False)
    out.append(b)
    # Lava walled in on three sides; two far swaps.
    b = Board(9703, "lava walled on three sides (swap (2,1) up, then (8,1) up)")
    b.colours(LEFT_TOP + RIGHT_TOP).obj(4, 6, LAVA)
    b.obj(4, 7, BARRICADE, 0, 0, 1, False).obj(4, 6, BARRICADE, 1, 0, 1, False).obj(5, 6, BARRICADE, 1, 0, 1, False)
    out.append(b)
    # A bomb creator at its last hit point beside the left match.
    b = Board(9704, "a bomb creator at its fourth hit beside a match (swap (2,1) up)")
    b.colours(LEFT_TOP).obj(3, 0, CREATOR_BOMB, 0, NONE, 1)
    out.append(b)
    # A chain of five links on row 4, the middle one at its last hit point, under a column blast.
    b = Board(9705, "a rope chain under a column special, with refill (swap (4,1) up)", refill=True)
    b.colours([((4, 0), Y), ((3, 0), R), ((5, 0), R)])
    b.obj(4, 1, 2, 0, R, 1)  # a red column special, swapped up into the red pair
    for x in range(2, 7):
        b.obj(x, 4, CONNECTION, 100 + LEFT_TO_RIGHT, NONE, 1 if x == 4 else 3, replaces_piece=False)
    out.append(b)
    # A 2 by 2 crate on the row special's row and beside its match.
    b = Board(9706, "a 2 by 2 crate beside a match and on the blast's row (swap (4,1) up)")
    b.colours(ROW_BLAST).obj(3, 0, HORIZONTAL, 0, R, 1).obj(5, 0, BIG_SIDE, 0, NONE, 1)
    for x, y in ((6, 0), (5, 1), (6, 1)):
        b.pieces.pop((x, y), None)
    b.missions(1 * 10000 + BIG_SIDE * 10 + NONE, 99 * 10000 + R)
    out.append(b)
    # A 1 by 2 tablet laid flat (etc 1) under two floors of the match's cells.
    b = Board(9707, "a tablet under two floors of the match (swap (4,1) up)")
    b.colours(ROW_BLAST).obj(3, 0, HORIZONTAL, 0, R, 1)
    b.obj(2, 0, TABLET, 1, NONE, 1, False)
    b.obj(2, 0, TABLET_FLOOR, 0, NONE, 1, False).obj(3, 0, TABLET_FLOOR, 0, NONE, 1, False)
    b.missions(1 * 10000 + TABLET * 10 + NONE, 99 * 10000 + R)
    out.append(b)
    # A conveyor of five cells along row 0, power 2, left to right; the swap is far below.
    b = Board(9708, "a conveyor of power 2 on row 0 (swap (8,7) down)")
    b.colours(RIGHT_BOTTOM)
    for x in range(0, 5):
        b.obj(x, 0, RAIL, 10, 2, LEFT_TO_RIGHT, False)
    out.append(b)
    # A clockwise gear at (1,1); the swap is far below.
    b = Board(9709, "a gear at (1,1) (swap (8,7) down)")
    b.colours(RIGHT_BOTTOM).obj(1, 1, GEAR, 0, NONE, 1, False)
    b.pieces.pop((2, 2), None)
    out.append(b)
    # A relic above its target; the match under it lets it fall on the target.
    b = Board(9710, "a relic falls on its target, with refill (swap (5,8) left)", refill=True)
    b.colours([((2, 8), R), ((3, 8), R), ((4, 8), B), ((5, 8), R)])
    b.obj(4, 7, DROP_RELIC1).obj(4, 8, TARGET_RELIC, 0, NONE, 1, False)
    b.missions(2 * 10000 + DROP_RELIC1 * 10 + NONE)
    out.append(b)
    # Three sub-maps side by side, gold in the first and the second.
    b = Board(9711, "three sub-maps, gold in the first two (swap (2,1) up)", maps=(3, 1), order=(0, 10, 20))
    b.colours(LEFT_TOP).obj(1, 0, GOLD, 0, NONE, 1, False).obj(13, 4, GOLD, 0, NONE, 1, False)
    b.missions(2 * 10000 + GOLD * 10 + NONE)
    out.append(b)
    # The boosters' board: one swap exists so that no shuffle starts.
    b = Board(9712, "boosters on a still board (tap (4,4))")
    b.colours(LEFT_TOP)
    out.append(b)
    # A lava time bomb of one turn among red pieces.
    b = Board(9713, "a lava time bomb of one turn among red pieces (swap (2,1) up)")
    b.colours(LEFT_TOP + [((3, 5), R), ((5, 5), R), ((4, 4), R), ((4, 6), R)]).obj(4, 5, TIMEBOMB_LAVA, 1, G, 1)
    out.append(b)
    # A rainbow box on rows 1 and 2 that two row specials of a purple column match empty; a green
    # falling into column 8 then matches beside it and hits it again, so it is queued twice before
    # the move's obstacle phase.
    b = Board(9714, "a rainbow box emptied by two row blasts, then hit by a fall's match, with refill (swap (1,3) left)",
              refill=True)
    b.colours([((1, 3), P), ((8, 0), G), ((8, 4), G), ((8, 5), B)])
    b.obj(0, 1, HORIZONTAL, 0, P, 1).obj(0, 2, HORIZONTAL, 0, P, 1)
    b.obj(6, 1, BIG_SIDE_DIRECTION, 0, NONE, 1)
    for x, y in ((7, 1), (6, 2), (7, 2)):
        b.pieces.pop((x, y), None)
    b.missions(99 * 10000 + R)
    out.append(b)
    return out


def main():
    for b in boards():
        b.write()


if __name__ == "__main__":
    main()
