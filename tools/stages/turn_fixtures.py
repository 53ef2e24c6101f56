#!/usr/bin/env python3
"""Writes the turn test boards 9501 and 9502 into assets/MapData.

Both are closed boards (no START cell, so nothing refills behind a test's back) dealt in four
colours with no ready match: colour (x + 2y) mod 4, with (1,0) made red. Swapping (2,1) UP then
lines up exactly three reds on row 0, (0,0) to (2,0), and nothing else.
9501 has 10 moves, 9502 a single move, and both ask for 99 blue pieces so the stage never ends
by a win.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "assets", "MapData")


def board(num, moves):
    xy, etc, colour_hp = [], [], []
    for x in range(9):
        for y in range(9):
            c = (x + 2 * y) % 4
            if (x, y) == (1, 0):
                c = 0
            xy.append(x * 100 + y)
            etc.append(0)
            colour_hp.append(c * 100 + 1)
    return {"stageNum": num, "moveCount": moves, "mapSize": 11, "basicBlocks": [1000000, 1000001, 1000002, 1000003],
            "multimapOrder": [0], "tiles": [30] * 81, "missions": [990003],
            "object_XY": xy, "object_EtcID": etc, "object_ColorHp": colour_hp}


def main():
    for num, moves in ((9501, 10), (9502, 1)):
        with open(os.path.join(OUT, "%04d.json" % num), "w") as f:
            json.dump(board(num, moves), f, separators=(",", ":"))


if __name__ == "__main__":
    main()
