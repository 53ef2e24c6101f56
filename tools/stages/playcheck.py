#!/usr/bin/env python3
"""Rough play-through of the shipped stages by a naive player.

The player always takes the first swap (cells row by row, right then down) that
makes a match. The board rules are a simplification of the game's: straight
runs of three or more pop, four make a line special, five a colour bomb, runs
crossing make a rhombus; pieces fall straight down (sliding round blockers
diagonally) and enter at the top cell of each column. It is meant to catch
stages whose missions are out of reach, not to predict exact move counts.
Usage: playcheck.py [runs per stage]
"""
import json
import pathlib
import random
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
MAP = ROOT / "assets" / "MapData"
N = 9
MATCHABLE = {0, 1, 2, 3, 4, 14, 21, 24, 36}      # coloured pieces on the piece layer
MOVABLE = MATCHABLE | {5, 9, 38}                 # fall with gravity
SWAPPABLE = MATCHABLE | {5}
SIDE_HIT = {8, 9, 19, 50, 51, 38}                # piece-layer obstacles hit by a match beside them
BLAST_HIT = SIDE_HIT | {13}
JAM_HATERS = {8, 9, 12, 13, 14, 19, 20, 23, 24, 36, 38}
COVER_SIDE = {12, 23}                            # ice, bandage


class Board:
    def __init__(self, data, rng):
        self.rng = rng
        self.moves = data["moveCount"]
        self.tiles = data["tiles"]
        self.refill = []
        for b in data["basicBlocks"]:
            self.refill.append((b // 10000, (b % 10000) // 10, b % 10))
        self.colours = sorted({c for _, i, c in self.refill if i == 0})
        self.missions = [[(m % 10000) // 10, m % 10, m // 10000] for m in data["missions"] if m != -1]
        self.void = [[self.tiles[y * N + x] % 10 == 1 for x in range(N)] for y in range(N)]
        self.piece = [[None] * N for _ in range(N)]   # [id, colour, hp, etc]
        self.top = [[None] * N for _ in range(N)]
        self.floor = [[None] * N for _ in range(N)]
        for xy, ei, ch in zip(data["object_XY"], data["object_EtcID"], data["object_ColorHp"]):
            x, y, eid, etc, col, hp = xy // 100, xy % 100, ei % 1000, ei // 1000, ch // 100, ch % 100
            if eid in (0, 1, 2, 3, 4, 14, 21, 24, 36) and col == 6:
                col = rng.choice(self.colours)
            if eid == 5:
                col = 6
            block = [eid, col, hp, etc]
            if eid in (12, 20, 23):
                self.top[y][x] = block
            elif eid in (10, 11):
                self.floor[y][x] = block
            else:
                self.piece[y][x] = block
        for y in range(N):
            for x in range(N):
                if not self.void[y][x] and self.piece[y][x] is None:
                    self.piece[y][x] = [0, rng.choice(self.colours), 1, 0]
        self.lava_hit = self.band_hit = False
        self.bottom_first = False

    def draw(self):
        total = sum(w for w, _, _ in self.refill)
        r = self.rng.uniform(0, total)
        for w, i, c in self.refill:
            r -= w
            if r <= 0:
                break
        if i in (0, 14, 21, 24, 36):
            c = self.rng.choice(self.colours)
        return [i, c, 1, 14 if i == 21 else 0]

    def collect(self, eid, colour):
        for m in self.missions:
            if m[0] == eid and (eid != 0 or m[1] == colour) and m[2] > 0:
                m[2] -= 1
                return

    def done(self):
        return all(m[2] == 0 for m in self.missions)

    # --- predicates
    def cell(self, x, y):
        return 0 <= x < N and 0 <= y < N and not self.void[y][x]

    def matchable(self, x, y):
        p = self.piece[y][x]
        t = self.top[y][x]
        return p is not None and p[0] in MATCHABLE and (t is None or t[0] == 20)

    def swappable(self, x, y):
        p = self.piece[y][x]
        return p is not None and p[0] in SWAPPABLE and self.top[y][x] is None

    def movable(self, x, y):
        p = self.piece[y][x]
        return p is not None and p[0] in MOVABLE and self.top[y][x] is None

    # --- matching
    def runs(self):
        marked = {}
        for horiz in (True, False):
            for a in range(N):
                b = 0
                while b < N:
                    x, y = (b, a) if horiz else (a, b)
                    if not (self.cell(x, y) and self.matchable(x, y)):
                        b += 1
                        continue
                    col = self.piece[y][x][1]
                    e = b
                    while e + 1 < N:
                        nx, ny = (e + 1, a) if horiz else (a, e + 1)
                        if self.cell(nx, ny) and self.matchable(nx, ny) and self.piece[ny][nx][1] == col:
                            e += 1
                        else:
                            break
                    if e - b >= 2:
                        for k in range(b, e + 1):
                            cx, cy = (k, a) if horiz else (a, k)
                            marked.setdefault((cx, cy), []).append((horiz, e - b + 1))
                    b = e + 1
        return marked

    def has_match(self):
        return bool(self.runs())

    # --- hits
    def side_hit(self, x, y, colour, damaged):
        if not self.cell(x, y) or (x, y) in damaged:
            return
        t = self.top[y][x]
        if t is not None:
            if t[0] in COVER_SIDE:
                damaged.add((x, y))
                t[2] -= 1
                if t[2] <= 0:
                    self.top[y][x] = None
                    self.collect(t[0], 6)
                    if t[0] == 23:
                        self.band_hit = True
            return
        p = self.piece[y][x]
        if p is None:
            return
        if p[0] in SIDE_HIT or (p[0] == 13 and p[1] == colour):
            damaged.add((x, y))
            p[2] -= 1
            if p[0] == 19:
                self.lava_hit = True
            if p[2] <= 0:
                self.piece[y][x] = None
                self.collect(p[0], 6)
                if p[0] == 50:
                    self.blast(x, y, "fizz", damaged)

    def floor_hit(self, x, y):
        f = self.floor[y][x]
        if f is not None and f[0] == 10:
            f[2] -= 1
            if f[2] <= 0:
                self.floor[y][x] = None
                self.collect(10, 6)

    def remove_piece(self, x, y, damaged, by_blast):
        p = self.piece[y][x]
        self.piece[y][x] = None
        self.collect(p[0], p[1])
        self.floor_hit(x, y)
        if p[0] in (1, 2, 3, 4):
            self.blast(x, y, {1: "h", 2: "v", 3: "r", 4: "x"}[p[0]], damaged)
        elif p[0] == 24:
            self.piece[y][x] = [self.rng.choice([1, 2]), self.rng.choice(self.colours), 1, 0]
        for dx, dy in ((0, 1), (-1, 0), (1, 0), (0, -1)):
            if by_blast:
                nx, ny = x + dx, y + dy
                if self.cell(nx, ny) and (nx, ny) not in damaged:
                    q = self.piece[ny][nx]
                    if q is not None and q[0] == 50 and self.top[ny][nx] is None:
                        self.side_hit(nx, ny, p[1], damaged)
            else:
                self.side_hit(x + dx, y + dy, p[1], damaged)

    def blast_cell(self, x, y, damaged):
        if not self.cell(x, y) or (x, y) in damaged:
            return
        damaged.add((x, y))
        t = self.top[y][x]
        if t is not None:
            t[2] -= 1
            if t[2] <= 0:
                self.top[y][x] = None
                self.collect(t[0], 6)
                if t[0] == 23:
                    self.band_hit = True
            return
        p = self.piece[y][x]
        if p is None:
            return
        if p[0] == 5:
            self.piece[y][x] = None
            self.collect(5, 6)
            counts = {}
            for yy in range(N):
                for xx in range(N):
                    if self.cell(xx, yy) and self.matchable(xx, yy):
                        counts[self.piece[yy][xx][1]] = counts.get(self.piece[yy][xx][1], 0) + 1
            if counts:
                col = max(counts, key=counts.get)
                for yy in range(N):
                    for xx in range(N):
                        if self.cell(xx, yy) and self.matchable(xx, yy) and self.piece[yy][xx][1] == col:
                            self.pop_cell(xx, yy, damaged)
            return
        if p[0] in MATCHABLE:
            p[2] -= 1
            if p[2] <= 0:
                self.remove_piece(x, y, damaged, True)
        elif p[0] in BLAST_HIT:
            p[2] -= 1
            if p[0] == 19:
                self.lava_hit = True
            if p[2] <= 0:
                self.piece[y][x] = None
                self.collect(p[0], 6)
                if p[0] == 50:
                    self.blast(x, y, "fizz", damaged)

    def blast(self, x, y, kind, damaged):
        self.floor_hit(x, y)
        cells = []
        if kind == "h":
            cells = [(i, y) for i in range(N)]
        elif kind == "v":
            cells = [(x, i) for i in range(N)]
        elif kind == "x":
            cells = [(x + d * sx, y + d * sy) for d in range(1, N) for sx in (-1, 1) for sy in (-1, 1)]
        elif kind == "r":
            cells = [(x + dx, y + dy) for dx in range(-3, 4) for dy in range(-3, 4) if 0 < abs(dx) + abs(dy) <= 3]
        elif kind == "fizz":
            cells = [(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1) if dx or dy]
        for cx, cy in cells:
            if (cx, cy) != (x, y):
                self.blast_cell(cx, cy, damaged)

    def pop_cell(self, x, y, damaged):
        if (x, y) in damaged:
            return
        damaged.add((x, y))
        t = self.top[y][x]
        if t is not None and t[0] == 20:
            t[2] -= 1
            if t[2] <= 0:
                self.top[y][x] = None
                self.collect(20, 6)
            return
        p = self.piece[y][x]
        p[2] -= 1
        if p[2] <= 0:
            self.remove_piece(x, y, damaged, False)

    def resolve(self, swapped):
        while True:
            marked = self.runs()
            if not marked:
                return
            damaged = set()
            # group marked cells by colour connectivity
            seen, groups = set(), []
            for c in marked:
                if c in seen:
                    continue
                col = self.piece[c[1]][c[0]][1]
                stack, g = [c], []
                seen.add(c)
                while stack:
                    cx, cy = stack.pop()
                    g.append((cx, cy))
                    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                        n = (cx + dx, cy + dy)
                        if n in marked and n not in seen and self.piece[n[1]][n[0]][1] == col:
                            seen.add(n)
                            stack.append(n)
                groups.append(g)
            makes = []
            colours = [self.piece[g[0][1]][g[0][0]][1] for g in groups]
            for g, gcol in zip(groups, colours):
                longest = max(l for c in g for _, l in marked[c])
                dirs = {h for c in g for h, _ in marked[c]}
                kind = None
                if longest >= 5:
                    kind = 5
                elif len(dirs) == 2 and len(g) >= 5:
                    kind = 3
                elif longest == 4:
                    kind = 1 if False in dirs else 2
                jam = any(self.floor[cy][cx] is not None and self.floor[cy][cx][0] == 11 for cx, cy in g)
                if jam:
                    for cx, cy in g:
                        ids = {b[0] for b in (self.piece[cy][cx], self.top[cy][cx]) if b}
                        if self.floor[cy][cx] is None and not ids & JAM_HATERS:
                            self.floor[cy][cx] = [11, 6, 1, 0]
                            self.collect(11, 6)
                if kind:
                    master = next((c for c in g if c in swapped), g[0])
                    makes.append((master, kind, gcol))
                for cx, cy in g:
                    if self.piece[cy][cx] is not None:
                        self.pop_cell(cx, cy, damaged)
            for (mx, my), kind, col in makes:
                if self.piece[my][mx] is None and self.top[my][mx] is None:
                    self.piece[my][mx] = [kind, 6 if kind == 5 else col, 1, 0]
            self.settle()
            swapped = ()

    def settle(self):
        for _ in range(200):
            moved = False
            for y in range(N - 2, -1, -1):
                for x in range(N):
                    if self.cell(x, y) and self.movable(x, y) and self.cell(x, y + 1) \
                            and self.piece[y + 1][x] is None and self.top[y + 1][x] is None:
                        self.piece[y + 1][x], self.piece[y][x] = self.piece[y][x], None
                        moved = True
            for x in range(N):
                top = next((y for y in range(N) if not self.void[y][x]), None)
                if top is not None and self.piece[top][x] is None and self.top[top][x] is None:
                    self.piece[top][x] = self.draw()
                    moved = True
            if not moved:
                # diagonal slide into holes that nothing can feed from above
                for y in range(N - 1, 0, -1):
                    for x in range(N):
                        if not self.cell(x, y) or self.piece[y][x] is not None or self.top[y][x] is not None:
                            continue
                        if self.cell(x, y - 1) and (self.piece[y - 1][x] is None or self.movable(x, y - 1)):
                            continue
                        for sx in (x - 1, x + 1):
                            if self.cell(sx, y - 1) and self.movable(sx, y - 1):
                                self.piece[y][x], self.piece[y - 1][sx] = self.piece[y - 1][sx], None
                                moved = True
                                break
                if not moved:
                    return

    def find_swap(self):
        for y in (range(N - 1, -1, -1) if self.bottom_first else range(N)):
            for x in range(N):
                for dx, dy in ((1, 0), (0, 1)):
                    nx, ny = x + dx, y + dy
                    if not (self.cell(x, y) and self.cell(nx, ny) and self.swappable(x, y) and self.swappable(nx, ny)):
                        continue
                    a, b = self.piece[y][x], self.piece[ny][nx]
                    self.piece[y][x], self.piece[ny][nx] = b, a
                    ok = self.has_match()
                    self.piece[y][x], self.piece[ny][nx] = a, b
                    if ok:
                        return (x, y), (nx, ny)
        return None

    def shuffle(self):
        cells = [(x, y) for y in range(N) for x in range(N)
                 if self.cell(x, y) and self.swappable(x, y) and self.piece[y][x][0] == 0]
        for _ in range(200):
            cols = [self.piece[y][x][1] for x, y in cells]
            self.rng.shuffle(cols)
            for (x, y), c in zip(cells, cols):
                self.piece[y][x][1] = c
            if not self.has_match() and self.find_swap():
                return True
        return False

    def obstacle_phase(self):
        for y in range(N):
            for x in range(N):
                p = self.piece[y][x]
                if p and p[0] == 36:
                    p[1] = self.rng.choice([c for c in self.colours if c != p[1]] or self.colours)
                if p and p[0] == 51 and p[2] == 1:
                    p[2] = 2 if self.rng.random() < 0.5 else 1
                if p and p[0] == 21:
                    p[3] -= 1
                    if p[3] <= 1:
                        self.piece[y][x] = [0, p[1], 1, 0]
                        self.top[y][x] = [12, 6, 1, 0]
        for eid, layer, hit in ((19, self.piece, self.lava_hit), (23, self.top, self.band_hit)):
            if hit:
                continue
            srcs = [(x, y) for y in range(N) for x in range(N) if layer[y][x] and layer[y][x][0] == eid]
            self.rng.shuffle(srcs)
            for x, y in srcs:
                opts = [(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))
                        if self.cell(x + dx, y + dy) and self.top[y + dy][x + dx] is None
                        and (self.piece[y + dy][x + dx] is None or self.piece[y + dy][x + dx][0] == 0)]
                if opts:
                    nx, ny = self.rng.choice(opts)
                    if eid == 19:
                        self.piece[ny][nx] = [19, 6, 1, 0]
                    else:
                        self.top[ny][nx] = [23, 6, 1, 0]
                    break
        self.lava_hit = self.band_hit = False

    def play(self):
        # The game recolours opening matches away before play starts.
        for _ in range(2700):
            marked = self.runs()
            if not marked:
                break
            for x, y in marked:
                self.piece[y][x][1] = self.rng.choice(self.colours)
        if not self.find_swap():
            self.shuffle()
        used = 0
        while used < self.moves:
            if self.done():
                return used
            s = self.find_swap()
            if s is None:
                if not self.shuffle():
                    return None
                continue
            (x, y), (nx, ny) = s
            self.piece[y][x], self.piece[ny][nx] = self.piece[ny][nx], self.piece[y][x]
            used += 1
            self.resolve({(x, y), (nx, ny)})
            self.obstacle_phase()
            self.settle()
            self.resolve(())
        return used if self.done() else None


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 40
    worst = []
    for path in sorted(MAP.glob("[0-9][0-9][0-9][0-9].json")):
        data = json.loads(path.read_text())
        line = path.stem
        for bottom in (False, True):
            wins, spent = 0, []
            for seed in range(runs):
                board = Board(data, random.Random(seed * 7919 + data["stageNum"]))
                board.bottom_first = bottom
                res = board.play()
                if res is not None:
                    wins += 1
                    spent.append(res)
            avg = sum(spent) / len(spent) if spent else 0
            line += "  %s-first wins %3d/%d avg moves %5.1f" % ("bottom" if bottom else "top", wins, runs, avg)
            worst.append(wins / runs)
        print(line, "of", data["moveCount"])
    return 0 if min(worst) >= 0.8 else 1


if __name__ == "__main__":
    sys.exit(main())
