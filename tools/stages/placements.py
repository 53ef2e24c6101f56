"""Every mechanic of the shipped stages as a piece that can be laid onto a board beside others.

A `Board` is one stage under construction: its cells (one 9 by 9 sub-map, or two side by side),
the objects laid on them, its missions and its refill extras. Each mechanic's `lay_<name>`
function puts the mechanic onto free cells drawn from the board's generator, in the patterns
its introducing stage uses (pairs mirrored left to right so that a board looks drawn), and adds
its mission where the mechanic counts for one. Laying fails softly: a mechanic that finds no
room lays nothing and answers False, and the caller tries another.

Rules kept by every placement: nothing on a hole or on a START cell (the refill enters there),
at most one object on a cell apart from what the mechanic itself stacks, multi-cell objects
wholly inside the shown sub-map, and board mechanics (tunnels, gravity, ladders, special start
cells, relics, sub-maps) at most one to a stage.
"""
import random

NONE = 6
KIND_NORMAL, KIND_VOID, KIND_START, KIND_END, KIND_LADDER = 0, 1, 2, 3, 4
UP, DOWN = 0, 3

ID = {"NORMAL": 0, "HORIZONTAL": 1, "VERTICAL": 2, "RHOMBUS": 3, "X": 4, "COLOR_BOMB": 5, "BLANK": 7, "BOX": 8, "OAK": 9, "GOLD": 10, "JAM": 11, "ICE": 12, "BOX_COLOR": 13,
      "GLASS_COLOR": 14, "SPECIAL_TILE": 15, "BIG_SIDE": 16, "BIG_SIDE_COLOR": 17, "BIG_SIDE_DIRECTION": 18,
      "LAVA": 19, "JAIL": 20, "TIMEBOMB_ICE": 21, "TIMEBOMB_LAVA": 22, "BANDAGE": 23, "GIFTBOX": 24,
      "DROP_RELIC1": 25, "DROP_RELIC2": 26, "TARGET_RELIC": 27, "TABLET_FLOOR": 32, "BARRICADE": 33,
      "TUNNEL_ENTRANCE": 34, "TUNNEL_EXIT": 35, "CHAMELEON": 36, "RAIL": 37, "SHIELD": 38,
      "RELIC_IN_INVISIBLE_BOX": 39, "INVISIBLE_BOX": 40, "GEAR": 41, "TABLET": 43, "ACTINIARIA": 45,
      "CLAM": 46, "RAIL_COVER": 47, "METAL_BOX": 48, "TURN_BOX": 49, "FIZZ": 50, "DOUBLE": 51,
      "CONNECTION": 52, "CREATOR_LAVA": 53, "CREATOR_BOMB": 54, "METAL_OAK": 55, "FACTION": 56}


class Board:
    def __init__(self, rng, shape=None, across=1, gravity=DOWN):
        self.rng = rng
        self.width = 9 * across
        self.across = across
        self.shape = shape or ["." * 9] * 9
        self.gravity = gravity
        self.tiles = self._tiles()
        self.objects = []          # (x, y, id, colour, hp, etc)
        self.taken = set()         # cells that hold an object or are kept clear
        self.missions = []         # (id, colour, count)
        self.extra_refill = []     # (id, colour, percent)
        self.board_mechanic = None
        self.used = []             # the mechanics laid, in order

    def hole(self, x, y):
        return self.shape[y][x % 9] == "#"

    def _tiles(self):
        tiles = [0] * (self.width * 9)
        for x in range(self.width):
            rows = [y for y in range(9) if not self.hole(x, y)]
            for y in range(9):
                if self.hole(x, y):
                    kind = KIND_VOID
                elif self.gravity == UP:
                    kind = KIND_START if y == rows[-1] else KIND_NORMAL
                else:
                    kind = KIND_START if y == rows[0] else (KIND_END if y == rows[-1] else KIND_NORMAL)
                tiles[y * self.width + x] = kind + 10 * self.gravity
        return tiles

    def kind(self, x, y):
        return self.tiles[y * self.width + x] % 10

    def free(self, x, y, rows=range(1, 8)):
        return (0 <= x < self.width and y in rows and not self.hole(x, y) and (x, y) not in self.taken
                and self.kind(x, y) in (KIND_NORMAL, KIND_END))

    def free_cells(self, rows=range(2, 8), columns=None):
        columns = range(9) if columns is None else columns
        return [(x, y) for y in rows for x in columns if self.free(x, y, rows)]

    def put(self, x, y, name, colour=NONE, hp=1, etc=0, keep=True):
        self.objects.append((x, y, ID[name], colour, hp, etc))
        if keep:
            self.taken.add((x, y))

    def mirrored(self, count, rows=range(2, 8), columns=None):
        """About `count` free cells, in pairs mirrored about the middle column, and the middle one
        when the count is odd."""
        free = set(self.free_cells(rows, columns))
        left = sorted(c for c in free if c[0] < 4)
        middle = sorted(c for c in free if c[0] == 4)
        self.rng.shuffle(left)
        self.rng.shuffle(middle)
        picked = []
        for x, y in left:
            if len(picked) + 2 > count:
                break
            if (8 - x, y) in free:
                picked += [(x, y), (8 - x, y)]
        if len(picked) < count and middle:
            picked.append(middle[0])
        return picked

    def mission(self, name, count, colour=NONE):
        if count > 0 and len(self.missions) < 3:
            self.missions.append((name, colour, count))


# Single-cell obstacles: name -> (hp, etc, colour, (fewest, most) cells, mission per cell (0: none)).
CELLS = {
    "BOX": (1, 0, NONE, (6, 12), 1), "ICE": (1, 0, NONE, (6, 12), 1), "JAIL": (1, 0, NONE, (4, 8), 1),
    "GOLD": (1, 0, NONE, (8, 14), 1), "JAM": (1, 0, NONE, (2, 3), 0), "OAK": (1, 0, NONE, (4, 6), 1),
    "CHAMELEON": (1, 0, NONE, (3, 5), 1), "GIFTBOX": (1, 0, NONE, (2, 3), 0),
    "TIMEBOMB_ICE": (1, 15, NONE, (2, 3), 0), "LAVA": (1, 0, NONE, (3, 6), 1),
    "BANDAGE": (1, 0, NONE, (4, 6), 1), "FIZZ": (2, 0, NONE, (2, 4), 1), "DOUBLE": (2, 0, NONE, (2, 4), 1),
    "SHIELD": (1, 0, NONE, (2, 4), 1), "TIMEBOMB_LAVA": (1, 12, NONE, (1, 2), 0),
    "TURN_BOX": (1, 0, 0, (2, 2), 1), "CREATOR_BOMB": (4, 0, NONE, (1, 1), 0),
    "CREATOR_LAVA": (1, 0, NONE, (1, 1), 0), "FACTION": (1, 0, NONE, (2, 2), 1),
    "ACTINIARIA": (1, 0, NONE, (1, 1), 10), "CLAM": (2, 0, NONE, (2, 2), 1), "METAL_BOX": (1, 0, NONE, (2, 3), 1),
    "RAIL_COVER": (1, 0, NONE, (3, 5), 0), "METAL_OAK": (1, 0, NONE, (2, 2), 1),
    "RELIC_IN_INVISIBLE_BOX": (1, 0, NONE, (2, 2), 1), "GLASS_COLOR": (1, 0, NONE, (3, 5), 1),
}
# Obstacles that stand on the pieces' own layer in a column's way, kept off the lowest rows so
# that the board still fills beneath them.
ROWS = {"OAK": range(2, 6), "METAL_OAK": range(2, 6), "TIMEBOMB_ICE": range(1, 5), "TIMEBOMB_LAVA": range(2, 6),
        "JAM": range(1, 4), "LAVA": range(5, 8), "CREATOR_LAVA": range(6, 8)}


def lay_cells(board, name, t):
    hp, etc, colour, (low, high), per = CELLS[name]
    count = max(low, round(low + (high - low) * t * board.rng.uniform(0.7, 1.1)))
    cells = board.mirrored(count, ROWS.get(name, range(2, 8)))
    if not cells:
        return False
    for x, y in cells:
        board.put(x, y, name, colour, hp, etc)
    if name == "GLASS_COLOR":
        board.extra_refill.append((ID[name], NONE, 2))
    if name == "JAM":
        board.mission("JAM", len(cells) * board.rng.randint(4, 6))
    elif per:
        board.mission(name, len(cells) * per)
    return True


def lay_box_color(board, t, colours):
    cells = board.mirrored(max(4, round(4 + 4 * t)), range(2, 7))
    if len(cells) < 2:
        return False
    for k, (x, y) in enumerate(sorted(cells)):
        board.put(x, y, "BOX_COLOR", (k // 2) % colours, 1, 0)
    board.mission("BOX_COLOR", len(cells))
    return True


def big_anchor(board, w, h, rows=range(2, 7)):
    """A free top-left cell for a w by h object wholly in the first sub-map, centred where it can."""
    spots = []
    for y in rows:
        for x in range(0, 10 - w):
            cells = [(x + i, y + j) for i in range(w) for j in range(h)]
            if all(board.free(cx, cy, range(1, 8)) for cx, cy in cells):
                spots.append((abs(x + (w - 1) / 2 - 4), board.rng.random(), x, y, cells))
    if not spots:
        return None
    spots.sort()
    return spots[0][2:]


def lay_big(board, name, t):
    spot = big_anchor(board, 2, 2)
    if not spot:
        return False
    x, y, cells = spot
    board.put(x, y, name, NONE, 1, 0)
    board.taken.update(cells)
    board.mission(name, {"BIG_SIDE": 1, "BIG_SIDE_COLOR": 5}.get(name, 0))
    return True


def lay_gear(board, t):
    spot = big_anchor(board, 3, 3, range(2, 6))
    if not spot:
        return False
    x, y, cells = spot
    board.put(x, y, "GEAR", NONE, 1, 0)
    board.taken.update(cells)
    return True


def lay_tablet(board, t):
    """A 2 by 1 tablet and a 1 by 1 one under a floor row, as the stage that brings them in."""
    for y in board.rng.sample(range(3, 8), 5):
        xs = range(2, 7)
        if all(board.free(x, y) for x in xs):
            board.put(2, y, "TABLET", NONE, 2, 3, keep=False)
            board.put(6, y, "TABLET", NONE, 0, 3, keep=False)
            for x in xs:
                board.put(x, y, "TABLET_FLOOR", NONE, 1, 0)
            board.mission("TABLET", 2)
            board.mission("TABLET_FLOOR", 5)
            return True
    return False


def free_row(board, y, xs):
    return all(board.free(x, y) for x in xs)


def lay_rail(board, t):
    for y in board.rng.sample(range(3, 8), 5):
        if free_row(board, y, range(2, 7)):
            for x in range(2, 7):
                board.put(x, y, "RAIL", 1, 2, 10)
            return True
    return False


def lay_connection(board, t):
    for y in board.rng.sample(range(3, 7), 4):
        if free_row(board, y, range(2, 7)):
            for x in range(2, 7):
                board.put(x, y, "CONNECTION", NONE, 2 if x != 4 else 1, 102)
            board.mission("CONNECTION", 5)
            return True
    return False


def lay_barricade(board, t):
    """Walls on the upper edges of five cells of a row, and the two lower corners left empty."""
    for y in board.rng.sample(range(3, 7), 4):
        if all(not board.hole(x, y) and not board.hole(x, y - 1) for x in range(2, 7)):
            for x in range(2, 7):
                board.put(x, y, "BARRICADE", NONE, 1, 0, keep=False)
            for x in (0, 8):
                if board.free(x, 8, range(9)):
                    board.put(x, 8, "BLANK", NONE, 1, 0)
            return True
    return False


def lay_tunnel(board, t):
    """A tunnel down one column over two empty cells."""
    if board.board_mechanic:
        return False
    for x in board.rng.sample([2, 3, 5, 6, 4], 5):
        if all(board.free(x, y) for y in range(3, 7)):
            for y in (4, 5):
                board.tiles[y * board.width + x] = KIND_VOID + 10 * DOWN
                board.taken.add((x, y))
            board.put(x, 6, "TUNNEL_EXIT", NONE, 1, x * 100 + 3)
            board.put(x, 3, "TUNNEL_ENTRANCE", 0, 1, x * 100 + 6)
            board.board_mechanic = "TUNNEL"
            return True
    return False


def lay_relics(board, t):
    if board.board_mechanic or board.gravity != DOWN:
        return False
    xs = [x for x in range(9) if board.kind(x, 8) == KIND_END]
    if len(xs) < 5 or not (board.free(2, 2) and board.free(6, 2)):
        return False
    board.put(2, 2, "DROP_RELIC1")
    board.put(6, 2, "DROP_RELIC2")
    for x in xs:
        board.put(x, 8, "TARGET_RELIC", NONE, 1, 0, keep=False)
    board.mission("DROP_RELIC1", 1)
    board.mission("DROP_RELIC2", 1)
    board.board_mechanic = "RELICS"
    return True


def lay_ladder(board, t):
    if board.board_mechanic:
        return False
    for x in board.rng.sample([4, 3, 5], 3):
        if all(board.free(x, y) for y in range(2, 7)):
            for y in range(2, 7):
                board.tiles[y * board.width + x] = KIND_LADDER + 10 * DOWN
                board.taken.add((x, y))
            board.board_mechanic = "LADDER"
            return True
    return False


def lay_special_tile(board, t):
    if board.board_mechanic:
        return False
    row = 8 if board.gravity == UP else 0
    xs = [x for x in (2, 6) if board.kind(x, row) == KIND_START and (x, row) not in board.taken]
    if len(xs) < 2:
        return False
    for x in xs:
        board.put(x, row, "SPECIAL_TILE")
    board.board_mechanic = "SPECIAL_TILE"
    return True


def lay_invisible_box(board, t):
    """Invisible boxes across the first sub-map, which open when play moves on to the second."""
    if board.across < 2:
        return False
    cells = [(x, 4) for x in range(3, 6) if board.free(x, 4)]
    if len(cells) < 3:
        return False
    for x, y in cells:
        board.put(x, y, "INVISIBLE_BOX")
    return True


def lay(board, name, t, colours):
    """Lays mechanic `name` onto `board`; False when it found no room. GRAVITY_UP and MULTIMAP are
    chosen when the board is made, and only recorded here."""
    if name in CELLS:
        ok = lay_cells(board, name, t)
    elif name == "BOX_COLOR":
        ok = lay_box_color(board, t, colours)
    elif name in ("BIG_SIDE", "BIG_SIDE_COLOR", "BIG_SIDE_DIRECTION"):
        ok = lay_big(board, name, t)
    elif name in ("GRAVITY_UP", "MULTIMAP"):
        ok = True
    else:
        ok = {"GEAR": lay_gear, "TABLET": lay_tablet, "RAIL": lay_rail, "CONNECTION": lay_connection,
              "BARRICADE": lay_barricade, "TUNNEL": lay_tunnel, "RELICS": lay_relics, "LADDER": lay_ladder,
              "SPECIAL_TILE": lay_special_tile, "INVISIBLE_BOX": lay_invisible_box}[name](board, t)
    if ok:
        board.used.append(name)
    return ok


def record(board, num, moves, colours):
    """The stage file's record of a finished board."""
    missions = [count * 10000 + ID[name] * 10 + colour for name, colour, count in board.missions]
    basic = [100 * 10000 + c for c in range(colours)] + [p * 10000 + i * 10 + c for i, c, p in board.extra_refill]
    objects = sorted(board.objects, key=lambda o: (o[1], o[0]))
    return {"stageNum": num, "moveCount": moves, "mapSize": 10 * board.across + 1, "basicBlocks": basic,
            "multimapOrder": [10 * k for k in range(board.across)], "tiles": list(board.tiles),
            "missions": missions, "object_XY": [o[0] * 100 + o[1] for o in objects],
            "object_EtcID": [o[5] * 1000 + o[2] for o in objects],
            "object_ColorHp": [o[3] * 100 + o[4] for o in objects]}


def new_rng(num, salt=0):
    return random.Random(num * 7919 + salt * 104729)


def colour_glass(record):
    """Gives every glass laid without a colour one of the stage's own colours, so that it matches
    like a gem of that colour (a glass of no colour keeps none in play and only a blast breaks it).
    Glass already coloured (a lesson's) keeps its colour. The draw is the stage's own, apart from
    the board's generator, and never repeats the colour of a coloured object one or two cells away
    in a row or column, so no glass lies in a ready match."""
    plain = sorted({b % 10 for b in record["basicBlocks"] if (b % 10000) // 10 == 0 and b % 10 != NONE})
    if not plain:
        return record
    rng = random.Random(record["stageNum"] * 7919 + 14)
    objects = list(zip(record["object_XY"], record["object_EtcID"], record["object_ColorHp"]))
    colour_at = {}
    for xy, e, ch in objects:
        if e % 1000 in (ID["NORMAL"], ID["GLASS_COLOR"]) and ch // 100 != NONE:
            colour_at[xy] = ch // 100
    out = []
    for xy, e, ch in objects:
        if e % 1000 == ID["GLASS_COLOR"] and ch // 100 == NONE:
            near = {colour_at.get(xy + d) for d in (1, 2, -1, -2, 100, 200, -100, -200)}
            choices = [c for c in plain if c not in near] or plain
            colour = rng.choice(choices)
            colour_at[xy] = colour
            ch = colour * 100 + ch % 100
        out.append(ch)
    record["object_ColorHp"] = out
    return record
