"""The first stages, one entry per stage in play order.

shape: nine rows, '#' a hole. objects: nine rows drawn over the shape (or a list
of such layers when two objects share a cell), each letter named in legend as a
list of (id, colour, hp, etc); colour 6 means "drawn at set-up" for pieces and
"colourless" for obstacles. missions: (id, colour, count); colour matters only
for plain pieces. colors: how many piece colours the refill uses.
"""
R, Y, G, B, P, NONE = 0, 1, 2, 3, 4, 6

FULL = ["........."] * 9
CORNERS = ["#.......#"] + ["........."] * 7 + ["#.......#"]
ROUNDED = ["##.....##", "#.......#"] + ["........."] * 5 + ["#.......#", "##.....##"]
DIAMOND = ["###...###", "##.....##", "#.......#", ".........", ".........",
           ".........", "#.......#", "##.....##", "###...###"]
NOTCHED = ["....#....", "....#...."] + ["........."] * 7
WINGS = ["###...###", "##.....##", "#.......#"] + ["........."] * 6
TOWERS = [".##...##.", ".........", ".........", ".........", ".........",
          ".........", ".........", ".........", "#.......#"]

EMPTY = ["........."] * 9

BASE = {
    "intro": "base board", "shape": FULL, "moves": 30, "colors": 5,
    "missions": [("NORMAL", R, 20)],
}

LEVELS = [
    # 1-5: plain pieces, colour missions, shapes.
    {"intro": "plain pieces, swap to match three", "shape": FULL, "moves": 25, "colors": 4,
     "missions": [("NORMAL", R, 20)]},
    {"intro": "two colour missions", "shape": FULL, "moves": 25, "colors": 4,
     "missions": [("NORMAL", Y, 20), ("NORMAL", G, 20)]},
    {"intro": "cut corners", "shape": CORNERS, "moves": 25, "colors": 4,
     "missions": [("NORMAL", B, 22), ("NORMAL", R, 22)]},
    {"intro": "fifth colour", "shape": FULL, "moves": 30, "colors": 5,
     "missions": [("NORMAL", R, 20), ("NORMAL", P, 20)]},
    {"intro": "rounded board, three missions", "shape": ROUNDED, "moves": 30, "colors": 5,
     "missions": [("NORMAL", G, 18), ("NORMAL", B, 18), ("NORMAL", Y, 18)]},
    # 6-10: specials.
    {"intro": "line specials (match four in a column)", "shape": FULL, "moves": 30, "colors": 4,
     "objects": ["........."] * 3 + ["..h...h.."] + ["........."] * 5,
     "legend": {"h": [("HORIZONTAL", NONE, 1, 0)]},
     "missions": [("HORIZONTAL", NONE, 1), ("NORMAL", R, 25)]},
    {"intro": "line specials (match four in a row)", "shape": CORNERS, "moves": 30, "colors": 4,
     "objects": ["........."] * 4 + ["..v...v.."] + ["........."] * 4,
     "legend": {"v": [("VERTICAL", NONE, 1, 0)]},
     "missions": [("VERTICAL", NONE, 1), ("NORMAL", Y, 25)]},
    {"intro": "rhombus special (L and T shapes)", "shape": FULL, "moves": 25, "colors": 4,
     "objects": ["........."] * 4 + ["...r.r..."] + ["........."] * 4,
     "legend": {"r": [("RHOMBUS", NONE, 1, 0)]},
     "missions": [("RHOMBUS", NONE, 1), ("NORMAL", G, 28)]},
    {"intro": "X special", "shape": DIAMOND, "moves": 25, "colors": 4,
     "objects": ["........."] * 3 + ["...x.x..."] + ["........."] * 5,
     "legend": {"x": [("X", NONE, 1, 0)]},
     "missions": [("X", NONE, 1), ("NORMAL", B, 26)]},
    {"intro": "colour bomb (match five in a line)", "shape": FULL, "moves": 35, "colors": 5,
     "objects": ["........."] * 4 + ["....c...."] + ["........."] * 4,
     "legend": {"c": [("COLOR_BOMB", NONE, 1, 0)]},
     "missions": [("NORMAL", R, 28), ("NORMAL", P, 28)]},
    # 11-20: the simpler obstacles, one at a time, kept in the upper half where play happens.
    {"intro": "boxes", "shape": FULL, "moves": 25, "colors": 4,
     "objects": EMPTY[:1] + ["BB.....BB", "BB.....BB"] + EMPTY[3:],
     "legend": {"B": [("BOX", NONE, 1, 0)]},
     "missions": [("BOX", NONE, 6)]},
    {"intro": "double boxes (two hits)", "shape": CORNERS, "moves": 35, "colors": 5,
     "objects": EMPTY[:1] + ["...bbb...", "..bBBBb..", "...bbb..."] + EMPTY[4:],
     "legend": {"B": [("BOX", NONE, 1, 0)], "b": [("BOX", NONE, 2, 0)]},
     "missions": [("BOX", NONE, 7)]},
    {"intro": "ice", "shape": FULL, "moves": 25, "colors": 4,
     "objects": EMPTY[:1] + ["I.I.I.I.I", ".I.I.I.I.", "I.I.I.I.I"] + EMPTY[4:],
     "legend": {"I": [("ICE", NONE, 1, 0)]},
     "missions": [("ICE", NONE, 10)]},
    {"intro": "thick ice", "shape": ROUNDED, "moves": 35, "colors": 5,
     "objects": EMPTY[:1] + ["..IIIII..", "..IiiiI..", "..IIIII.."] + EMPTY[4:],
     "legend": {"I": [("ICE", NONE, 1, 0)], "i": [("ICE", NONE, 2, 0)]},
     "missions": [("ICE", NONE, 10), ("NORMAL", R, 10)]},
    {"intro": "jail", "shape": FULL, "moves": 30, "colors": 4,
     "objects": EMPTY[:1] + ["J.J.J.J.J", ".........", ".J.J.J.J."] + EMPTY[4:],
     "legend": {"J": [("JAIL", NONE, 1, 0)]},
     "missions": [("JAIL", NONE, 5)]},
    {"intro": "gold under the pieces", "shape": FULL, "moves": 25, "colors": 4,
     "objects": [".GGGGGGG.", ".GGGGGGG.", "..GGGGG.."] + EMPTY[3:],
     "legend": {"G": [("GOLD", NONE, 1, 0)]},
     "missions": [("GOLD", NONE, 12)]},
    {"intro": "jam (matches through jam spread it)", "shape": FULL, "moves": 30, "colors": 4,
     "objects": ["MM.....MM", "MM.....MM"] + EMPTY[2:],
     "legend": {"M": [("JAM", NONE, 1, 0)]},
     "missions": [("JAM", NONE, 8)]},
    {"intro": "coloured boxes", "shape": CORNERS, "moves": 35, "colors": 4,
     "objects": EMPTY[:2] + ["r.y...g.b", "r.y...g.b"] + EMPTY[4:],
     "legend": {"r": [("BOX_COLOR", R, 1, 0)], "y": [("BOX_COLOR", Y, 1, 0)],
                "g": [("BOX_COLOR", G, 1, 0)], "b": [("BOX_COLOR", B, 1, 0)]},
     "missions": [("BOX_COLOR", NONE, 4)]},
    {"intro": "coloured glass", "shape": FULL, "moves": 35, "colors": 5,
     "objects": EMPTY[:1] + ["..g...g..", "....g....", "..g...g.."] + EMPTY[4:],
     "legend": {"g": [("GLASS_COLOR", NONE, 1, 0)]},
     "extra_refill": [("GLASS_COLOR", 2)],
     "missions": [("GLASS_COLOR", NONE, 5)]},
    {"intro": "oak blocks (they fall)", "shape": FULL, "moves": 30, "colors": 5,
     "objects": EMPTY[:1] + [".o.....o.", "...o.o...", ".o.....o."] + EMPTY[4:],
     "legend": {"o": [("OAK", NONE, 1, 0)]},
     "missions": [("OAK", NONE, 5)]},
    # 21-30: more obstacles and mixes.
    {"intro": "chameleons (change colour each move)", "shape": FULL, "moves": 30, "colors": 5,
     "objects": EMPTY[:1] + ["..c...c..", "....c....", "..c...c.."] + EMPTY[4:],
     "legend": {"c": [("CHAMELEON", NONE, 1, 0)]},
     "missions": [("CHAMELEON", NONE, 4)]},
    {"intro": "gift boxes (open into a special)", "shape": WINGS, "moves": 30, "colors": 5,
     "objects": EMPTY[:2] + ["..q...q..", "....q...."] + EMPTY[4:],
     "legend": {"q": [("GIFTBOX", NONE, 1, 0)]},
     "missions": [("GIFTBOX", NONE, 2), ("NORMAL", G, 15)]},
    {"intro": "ice time bombs", "shape": FULL, "moves": 35, "colors": 5,
     "objects": EMPTY[:1] + ["..t...t..", "....t...."] + EMPTY[3:],
     "legend": {"t": [("TIMEBOMB_ICE", NONE, 1, 15)]},
     "missions": [("TIMEBOMB_ICE", NONE, 1), ("NORMAL", B, 12)]},
    {"intro": "lava (spreads when left alone)", "shape": FULL, "moves": 30, "colors": 4,
     "objects": EMPTY[:1] + ["L.......L", "LL.....LL"] + EMPTY[3:],
     "legend": {"L": [("LAVA", NONE, 1, 0)]},
     "missions": [("LAVA", NONE, 6)]},
    {"intro": "bandages (grow over pieces)", "shape": ROUNDED, "moves": 30, "colors": 4,
     "objects": EMPTY[:1] + ["...NNN...", "...N.N...", "...NNN..."] + EMPTY[4:],
     "legend": {"N": [("BANDAGE", NONE, 1, 0)]},
     "missions": [("BANDAGE", NONE, 8)]},
    {"intro": "fizz (bursts over its neighbours)", "shape": FULL, "moves": 30, "colors": 5,
     "objects": EMPTY[:1] + [".f..f..f.", ".........", ".f..f..f."] + EMPTY[4:],
     "legend": {"f": [("FIZZ", NONE, 2, 0)]},
     "missions": [("FIZZ", NONE, 4)]},
    {"intro": "double blocks (heal unless hit)", "shape": NOTCHED, "moves": 35, "colors": 5,
     "objects": EMPTY[:2] + ["d.d...d.d", "........."] + EMPTY[4:],
     "legend": {"d": [("DOUBLE", NONE, 2, 0)]},
     "missions": [("DOUBLE", NONE, 2)]},
    {"intro": "shields (stop blasts)", "shape": FULL, "moves": 30, "colors": 5,
     "objects": EMPTY[:1] + ["....s....", ".s.....s.", "....s...."] + EMPTY[4:],
     "legend": {"s": [("SHIELD", NONE, 1, 0)]},
     "missions": [("SHIELD", NONE, 3), ("NORMAL", Y, 15)]},
    {"intro": "mix: boxes and ice", "shape": TOWERS, "moves": 35, "colors": 5,
     "objects": EMPTY[:2] + ["B..I.I..B", "B..I.I..B", ".I.....I."] + EMPTY[5:],
     "legend": {"B": [("BOX", NONE, 1, 0)], "I": [("ICE", NONE, 1, 0)]},
     "missions": [("BOX", NONE, 3), ("ICE", NONE, 4)]},
    {"intro": "mix: jail over gold", "shape": DIAMOND, "moves": 35, "colors": 5,
     "objects": [EMPTY[:1] + ["..GGGGG..", "..GGGGG..", "...GGG..."] + EMPTY[4:],
                 EMPTY[:1] + ["...J.J...", "..J...J.."] + EMPTY[3:]],
     "legend": {"G": [("GOLD", NONE, 1, 0)], "J": [("JAIL", NONE, 1, 0)]},
     "missions": [("GOLD", NONE, 8), ("JAIL", NONE, 3)]},
]

# Stages 11 to 30 ask for a colour beside their obstacles, so that each takes some twenty moves
# rather than the handful that clearing the obstacles alone takes (levels_specials does the same
# for 31 to 40).
for _num, _lv in enumerate(LEVELS[10:30], start=11):
    if not any(m[0] == "NORMAL" for m in _lv["missions"]):
        _lv["missions"] = _lv["missions"] + [("NORMAL", (R, Y, G, B)[_num % 4], 22)]
