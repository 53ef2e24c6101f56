#!/usr/bin/env python3
"""Plays a stage through the scripted driver the way a person would: reads the board from the
dump, drags the first piece whose swap makes a line of three, waits for the board to settle,
and prints what changed. Usage: play_first_match.py GAME_BINARY STAGE [SWAPS]"""
import json
import subprocess
import sys


def find_swap(board):
    cells = {(c["x"], c["y"]): c for c in board["cells"]}
    def colour(x, y):
        c = cells.get((x, y))
        if not c or c["kind"] == "VOID":
            return None
        top = [b for b in c["blocks"] if b["depth"] == 400]
        return top[0]["color"] if top and top[0]["id"] == "NORMAL" else None
    def line_at(grid, x, y):
        col = grid.get((x, y))
        if col is None:
            return False
        for dx, dy in ((1, 0), (0, 1)):
            n = 1
            i = 1
            while grid.get((x + dx * i, y + dy * i)) == col:
                n += 1; i += 1
            i = 1
            while grid.get((x - dx * i, y - dy * i)) == col:
                n += 1; i += 1
            if n >= 3:
                return True
        return False
    grid = {k: colour(*k) for k in cells}
    for (x, y) in sorted(cells, key=lambda p: (p[1], p[0])):
        for d, (dx, dy) in (("RIGHT", (1, 0)), ("DOWN", (0, 1))):
            a, b = (x, y), (x + dx, y + dy)
            if grid.get(a) is None or grid.get(b) is None:
                continue
            g = dict(grid)
            g[a], g[b] = g[b], g[a]
            if line_at(g, *a) or line_at(g, *b):
                return x, y, d
    return None


def main():
    binary, stage = sys.argv[1], int(sys.argv[2])
    swaps = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    p = subprocess.Popen([binary, "--headless", "--script", "-"], stdin=subprocess.PIPE,
                         stdout=subprocess.PIPE, text=True)
    def ask(cmd):
        p.stdin.write(json.dumps(cmd) + "\n"); p.stdin.flush()
        return json.loads(p.stdout.readline())
    print(ask({"do": "load", "scene": "GameScene", "stage": stage}))
    print(ask({"do": "until", "state": "WAITUSERINPUT", "timeout": 30}))
    for i in range(swaps):
        d = ask({"do": "dump"})
        mv = find_swap(d["board"])
        print("before", {k: d.get(k) for k in ("moves", "score", "state", "missions")}, "swap", mv)
        if not mv:
            break
        ask({"do": "swap", "x": mv[0], "y": mv[1], "dir": mv[2]})
        states = []
        for _ in range(400):
            r = ask({"do": "frames", "n": 1})
            s = ask({"do": "dump"})["state"]
            if not states or states[-1] != s:
                states.append(s)
            if s == "WAITUSERINPUT" and len(states) > 1:
                break
        d = ask({"do": "dump"})
        print("after", {k: d.get(k) for k in ("moves", "score", "state", "missions", "counters")})
        print("states", states[:40])
        print("log", d["log"][-8:])
    p.stdin.close(); p.wait()


if __name__ == "__main__":
    main()
