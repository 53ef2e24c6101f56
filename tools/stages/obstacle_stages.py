#!/usr/bin/env python3
"""The obstacle and board-mechanic stages 0041 to 0062, which stages.py writes into assets/MapData.

Each stage is a 9 by 9 board falling down from a START row, with one obstacle family laid out
in a pattern and a mission on it where the family counts for one. Object codes follow the stage
file: XY = x*100+y, EtcID = etc*1000+id, ColorHp = color*100+hp; a mission is
count*10000 + id*10 + colour.
"""
import os

RED25, RED40 = 25 * 10000, 40 * 10000   # red pieces (id 0, colour 0)
ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "MapData")

# id, name, hp, etc, colour, cells, mission count (0: none), moves, description
STAGES = [
    (41, 8, 2, 0, 6, [(x, 5) for x in range(1, 8)], 7, 25, "boxes of two hit points"),
    (42, 21, 1, 8, 1, [(2, 4), (6, 4)], 0, 25, "ice time bombs"),
    (43, 22, 1, 9, 2, [(4, 5)], 0, 25, "a lava time bomb"),
    (44, 19, 1, 0, 6, [(4, 7), (4, 8)], 2, 30, "lava that spreads"),
    (45, 23, 1, 0, 6, [(1, 7), (7, 7)], 2, 30, "bandages that grow"),
    (46, 36, 1, 0, 6, [(2, 3), (6, 3), (4, 6)], 3, 25, "chameleons"),
    (47, 49, 1, 0, 0, [(3, 4), (5, 4)], 2, 25, "turn boxes"),
    (48, 51, 2, 0, 6, [(2, 6), (4, 6), (6, 6)], 3, 30, "double blocks"),
    (49, 54, 4, 0, 6, [(4, 4)], 0, 25, "a bomb creator"),
    (50, 53, 1, 0, 6, [(4, 8)], 0, 25, "a lava creator"),
    (51, 56, 1, 0, 6, [(2, 5), (6, 5)], 2, 25, "a faction pair"),
    (52, 45, 1, 0, 6, [(4, 4)], 10, 30, "a sea anemone"),
    (53, 46, 2, 0, 6, [(3, 6), (5, 6)], 2, 25, "clams"),
    (54, 50, 2, 0, 6, [(4, 5)], 1, 25, "a fizz"),
    (55, 24, 1, 0, 6, [(2, 5), (6, 5)], 0, 25, "gift boxes"),
    (56, 16, 1, 0, 6, [(3, 5)], 1, 30, "a big crate"),
    (57, 17, 1, 0, 6, [(3, 5)], 5, 30, "a big colour crate"),
    (58, 18, 1, 0, 6, [(3, 5)], 0, 30, "a rainbow box"),
    (59, 41, 1, 0, 6, [(3, 3)], 0, 25, "a gear"),
    (60, 9, 2, 0, 6, [(2, 6), (6, 6)], 2, 25, "oak blocks"),
]


def base(num, moves):
    tiles = [30] * 81
    for x in range(9):
        tiles[x] = 32
        tiles[72 + x] = 33  # the bottom row ends every column's drop path
    return {"stageNum": num, "moveCount": moves, "mapSize": 11,
            "basicBlocks": [250000, 250001, 250002, 250003], "multimapOrder": [0],
            "tiles": tiles, "missions": [], "object_XY": [], "object_EtcID": [], "object_ColorHp": []}


def add(stage, x, y, oid, etc, color, hp):
    stage["object_XY"].append(x * 100 + y)
    stage["object_EtcID"].append(etc * 1000 + oid)
    stage["object_ColorHp"].append(color * 100 + hp)


def rows():
    out = []
    for num, oid, hp, etc, color, cells, count, moves, text in STAGES:
        s = base(num, moves)
        for x, y in cells:
            add(s, x, y, oid, etc, color, hp)
        # Beside the obstacle, reds to collect, so that the stage takes some twenty moves.
        s["missions"] = [count * 10000 + oid * 10 + 6, RED25] if count else [RED40]
        out.append((s, text, count, oid))
    # A conveyor and a rope chain.
    s = base(61, 25)
    for x in range(2, 7):
        add(s, x, 6, 37, 10, 1, 2)
    s["missions"] = [RED40]
    out.append((s, "a conveyor along row 6", 0, 37))
    s = base(62, 25)
    for x in range(2, 7):
        add(s, x, 5, 52, 102, 6, 2 if x != 4 else 1)
    s["missions"] = [5 * 10000 + 52 * 10 + 6, RED25]
    out.append((s, "a rope chain", 5, 52))
    return out


def main():
    # The stage files are written with their tuned limits, and the stage table with them, by
    # stages.py alone.
    import stages
    return stages.main()


if __name__ == "__main__":
    main()
