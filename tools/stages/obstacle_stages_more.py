#!/usr/bin/env python3
"""Stages 0063 to 0074, which stages.py writes into assets/MapData: the obstacle ids and board mechanics that
stages 0001 to 0062 leave out (metal boxes and oaks, rail covers, invisible boxes, ducks, relics
falling to their targets, walls, empty marks and tunnels, floors, gravity upward, ladders, special
start cells and a two-map stage). Codes as in obstacle_stages.py.
"""
import os

from obstacle_stages import ROOT, add, base

RED30 = 30 * 10000 + 0 * 10 + 0
RED40 = 40 * 10000 + 0 * 10 + 0


def stages():
    out = []
    for num, oid, hp, cells, count, text in [
        (63, 48, 1, [(x, 5) for x in (1, 3, 5, 7)], 4, "metal boxes"),
        (65, 55, 1, [(2, 6), (6, 6)], 2, "metal oaks"),
        (67, 39, 1, [(2, 7), (6, 7)], 2, "ducks in invisible boxes"),
    ]:
        s = base(num, 30)
        for x, y in cells:
            add(s, x, y, oid, 0, 6, hp)
        s["missions"] = [count * 10000 + oid * 10 + 6, RED30]
        out.append((s, "obstacles: " + text))
    # Rail covers lie under the pieces, and a hit on a cell reaches its top block; only a floor
    # pop goes lower, and it takes floors alone. So a cover is never worn down on a filled board
    # and cannot be asked for: the stage shows them and asks for reds.
    s = base(64, 30)
    for x in range(2, 7):
        add(s, x, 6, 47, 0, 6, 1)
    s["missions"] = [RED40]
    out.append((s, "obstacles: rail covers under the pieces"))
    # Invisible boxes take no hit and go only when the play moves on to the next sub-map, so they
    # are walls of the first sub-map here, not a mission: its gold opens the way to the second.
    s = base(66, 35)
    s["mapSize"] = 21
    s["multimapOrder"] = [0, 10]
    s["tiles"] = [30] * (18 * 9)
    for x in range(18):
        s["tiles"][x] = 32
        s["tiles"][8 * 18 + x] = 33
    for x in range(3, 6):
        add(s, x, 4, 40, 0, 6, 1)
    for x in (1, 7):
        add(s, x, 6, 10, 0, 6, 1)
    s["missions"] = [2 * 10000 + 10 * 10 + 6, RED30]
    out.append((s, "invisible boxes in the first of two sub-maps, gold before them"))
    # Relics: two drop in among the pieces and are collected on the bottom row's targets.
    s = base(68, 35)
    add(s, 2, 2, 25, 0, 6, 1)
    add(s, 6, 2, 26, 0, 6, 1)
    for x in range(9):
        add(s, x, 8, 27, 0, 6, 1)
    s["missions"] = [1 * 10000 + 25 * 10 + 6, 1 * 10000 + 26 * 10 + 6, RED30]
    out.append((s, "relics falling to their targets"))
    # Walls, empty marks and a tunnel from (4,3) to (4,6).
    s = base(69, 30)
    for x in range(2, 7):
        add(s, x, 4, 33, 0, 6, 1)
    add(s, 0, 8, 7, 0, 6, 1)
    add(s, 8, 8, 7, 0, 6, 1)
    add(s, 4, 6, 35, 403, 6, 1)
    add(s, 4, 3, 34, 406, 0, 1)
    for y in (4, 5):
        s["tiles"][y * 9 + 4] = 31
    s["missions"] = [RED40]
    out.append((s, "walls, empty marks and a tunnel"))
    # Tablets under floors: a 2 by 1 on (2,6)-(3,6) and a 1 by 1 on (6,6), unturned (etc 3); the
    # floor between them hides nothing.
    s = base(70, 30)
    add(s, 2, 6, 43, 3, 6, 2)
    add(s, 6, 6, 43, 3, 6, 0)
    for x in range(2, 7):
        add(s, x, 6, 32, 0, 6, 1)
    s["missions"] = [2 * 10000 + 43 * 10 + 6, 5 * 10000 + 32 * 10 + 6, RED30]
    out.append((s, "tablets under floors"))
    # Gravity upward: pieces enter on the bottom row and rise.
    s = base(71, 30)
    s["tiles"] = [0] * 81
    for x in range(9):
        s["tiles"][8 * 9 + x] = 2
    s["missions"] = [RED40]
    out.append((s, "gravity upward"))
    # A ladder column down the middle.
    s = base(72, 30)
    for y in range(2, 7):
        s["tiles"][y * 9 + 4] = 34
    s["missions"] = [RED40]
    out.append((s, "a ladder column"))
    # Special start cells with their own spawn table.
    s = base(73, 30)
    for x in (2, 6):
        add(s, x, 0, 15, 0, 6, 1)
    s["missions"] = [RED40]
    out.append((s, "special start cells"))
    # Two sub-maps side by side; gold in the first.
    s = base(74, 35)
    s["mapSize"] = 21
    s["multimapOrder"] = [0, 10]
    s["tiles"] = [30] * (18 * 9)
    for x in range(18):
        s["tiles"][x] = 32
    for x in range(2, 7):
        add(s, x, 6, 10, 0, 6, 1)
    s["missions"] = [5 * 10000 + 10 * 10 + 6, RED40]
    out.append((s, "two sub-maps, gold in the first"))
    return out


def main():
    # The stage files are written with their tuned limits, and the stage table with them, by
    # stages.py alone.
    import stages
    return stages.main()


if __name__ == "__main__":
    main()
