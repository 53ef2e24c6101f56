"""Stages 31 onward, built around specials and their pairings, and the 96xx test boards.

Every shipped stage here starts with a pair of specials side by side in the middle of the
board, so the best first move (the hint) fires their pairing; the missions then ask for more
of the same play. Same drawing rules as levels.py.
"""
from levels import FULL, CORNERS, ROUNDED, DIAMOND, EMPTY, R, Y, G, B, P, NONE


def pair(a, b, row=4):
    """Two specials side by side at the middle of a row, drawn as legend letters."""
    return EMPTY[:row] + ["...%s%s...." % (a, b)] + EMPTY[row + 1:]


def over(base, extra):
    """Draws the letters of `extra` over `base`, row by row."""
    return ["".join(e if e != "." else b for b, e in zip(rb, re)) for rb, re in zip(base, extra)]


H, V, RH, X, C = ("HORIZONTAL", NONE, 1, 0), ("VERTICAL", NONE, 1, 0), ("RHOMBUS", NONE, 1, 0), \
    ("X", NONE, 1, 0), ("COLOR_BOMB", NONE, 1, 0)
LEGEND = {"h": [H], "v": [V], "r": [RH], "x": [X], "c": [C],
          "B": [("BOX", NONE, 1, 0)], "I": [("ICE", NONE, 1, 0)], "G": [("GOLD", NONE, 1, 0)],
          "M": [("JAM", NONE, 1, 0)], "S": [("SHIELD", NONE, 1, 0)]}

LEVELS = [
    {"intro": "pairing: two line specials clear a row and a column", "shape": FULL, "moves": 25, "colors": 4,
     "objects": pair("h", "v"), "legend": LEGEND, "missions": [("NORMAL", R, 25)]},
    {"intro": "pairing: line and rhombus, three rows and three columns", "shape": FULL, "moves": 25, "colors": 4,
     "objects": pair("h", "r"), "legend": LEGEND, "missions": [("NORMAL", Y, 30)]},
    {"intro": "pairing: two rhombus specials, the big bomb", "shape": ROUNDED, "moves": 25, "colors": 4,
     "objects": pair("r", "r"), "legend": LEGEND, "missions": [("NORMAL", G, 30)]},
    {"intro": "pairing: line and X through boxes", "shape": FULL, "moves": 30, "colors": 4,
     "objects": over(pair("v", "x"), EMPTY[:6] + ["B.B...B.B", "BB.....BB"] + EMPTY[8:]),
     "legend": LEGEND, "missions": [("BOX", NONE, 8)]},
    {"intro": "pairing: two X specials behind shields", "shape": CORNERS, "moves": 30, "colors": 5,
     "objects": over(pair("x", "x"), EMPTY[:2] + ["..S...S.."] + EMPTY[3:]),
     "legend": LEGEND, "missions": [("SHIELD", NONE, 2), ("NORMAL", B, 20)]},
    {"intro": "pairing: rhombus and X over ice", "shape": FULL, "moves": 30, "colors": 4,
     "objects": over(pair("r", "x"), EMPTY[:5] + ["I.I.I.I.I", ".I.I.I.I."] + EMPTY[7:]),
     "legend": LEGEND, "missions": [("ICE", NONE, 9)]},
    {"intro": "colour bomb with a line special", "shape": FULL, "moves": 25, "colors": 5,
     "objects": pair("c", "h"), "legend": LEGEND, "missions": [("NORMAL", R, 20), ("NORMAL", P, 15)]},
    {"intro": "colour bomb with a rhombus over gold", "shape": DIAMOND, "moves": 30, "colors": 4,
     "objects": over(pair("c", "r"), EMPTY[:5] + ["..GGGGG..", "..GGGGG.."] + EMPTY[7:]),
     "legend": LEGEND, "missions": [("GOLD", NONE, 10)]},
    {"intro": "colour bomb with an X on jam", "shape": FULL, "moves": 30, "colors": 4,
     "objects": [pair("c", "x"), EMPTY[:4] + ["...M....."] + EMPTY[5:]],
     "legend": LEGEND, "missions": [("JAM", NONE, 12)]},
    {"intro": "two colour bombs clear the board", "shape": FULL, "moves": 25, "colors": 5,
     "objects": over(pair("c", "c"), EMPTY[:6] + ["BBB...BBB"] + EMPTY[7:]),
     "legend": LEGEND, "missions": [("BOX", NONE, 6), ("NORMAL", P, 20)]},
]

for _lv in LEVELS:
    if not any(m[0] == "NORMAL" for m in _lv["missions"]):
        _lv["missions"] = _lv["missions"] + [("NORMAL", R, 22)]

# Test boards, not shipped as stages: numbers 9601 onward.
FIXTURES = {
    9601: {"intro": "test: a horizontal special with a shield on its row", "shape": FULL, "moves": 10, "colors": 4,
           "objects": EMPTY[:4] + ["...h..S.."] + EMPTY[5:], "legend": LEGEND, "missions": [("NORMAL", R, 99)]},
    9602: {"intro": "test: colour bomb beside a piece (swap (3,4) right)", "shape": FULL, "moves": 10, "colors": 4,
           "objects": pair("c", "."), "legend": LEGEND, "missions": [("NORMAL", R, 99)]},
    9603: {"intro": "test: two colour bombs side by side", "shape": FULL, "moves": 10, "colors": 4,
           "objects": pair("c", "c"), "legend": LEGEND, "missions": [("NORMAL", R, 99)]},
    9604: {"intro": "test: one red piece left to collect, 6 moves (win with 5 left)", "shape": FULL, "moves": 6,
           "colors": 4, "objects": pair("h", "v"), "legend": LEGEND, "missions": [("NORMAL", R, 1)]},
}
