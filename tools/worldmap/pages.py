#!/usr/bin/env python3
"""Builds the shipped world-map pages: one stage-button file and one decoration file per page,
under assets/WorldMapStageData/ and assets/WorldMapDecoData/, named TT_PP.json (theme, page).

A page is 1080 units wide and PAGE_HEIGHT tall, its origin at the middle of its lower edge. Its
twenty stage buttons wind up the page along one path that runs on from page to page (a button's
place depends only on its stage number), with dots marking the way between them; decorations of
the page's theme stand beside the path, never on it. The path keeps to the middle of the page,
clear of the columns of buttons the main scene lays over both sides of the map, and its first
and last buttons stay a margin inside the page: the map's lowest view ends at the foot of the
first page, and a button crossing a page's edge would be cut by the next page's background. The files are the records as the page
editor writes them: compact JSON, fields in declaration order, decorations by drawing order.

    pages.py            write every page
    pages.py validate   re-read every written page and check what the world map relies on
"""
import json
import math
import pathlib
import random
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
STAGE_DIR = ROOT / "assets" / "WorldMapStageData"
DECO_DIR = ROOT / "assets" / "WorldMapDecoData"

THEMES, PAGES, STAGES = 5, 10, 20
PAGE_WIDTH, PAGE_HEIGHT = 1080, 2400
BUTTON = 150
EDGE = 100                           # a page's first and last button centres from its edges
STEP = (PAGE_HEIGHT - 2 * EDGE) / (STAGES - 1)  # height between two buttons of a page
# The path zigzags across four lanes between the side columns (x -330 to 326 stays free).
LANES = [-230, -77, 77, 230, 77, -77]
CLEARANCE = 110                      # no decoration centre this close to the path

THEME_DECOS = [
    ["tree", "bush", "flower", "mushroom"],
    ["cactus", "palm", "dune", "pyramid"],
    ["pine", "snowman", "igloo", "snowdrift"],
    ["crystal", "stalagmite", "lantern", "gem"],
    ["volcano", "lavarock", "ember", "obsidian"],
]
SHARED_DECOS = ["rock", "pond", "grass"]
# Sizes in units; the larger ones stand far out on the page's sides.
DECO_SIZE = {"pond": 240, "dune": 260, "pyramid": 240, "volcano": 260, "igloo": 220, "grass": 110,
             "flower": 110, "ember": 110, "lantern": 120}


def path_x(stage):
    """x of a stage's button: one lane over from the last, so neighbours never overlap."""
    return LANES[(stage - 1) % len(LANES)]


def stage_y(stage):
    """y of a stage's button on its own page."""
    return round(EDGE + STEP * ((stage - 1) % STAGES))


def map_y(stage):
    """y of a stage's button over the whole map, pages stacked from stage 1's up."""
    return PAGE_HEIGHT * ((stage - 1) // STAGES) + stage_y(stage)


def page_stages(theme, page):
    first = 200 * theme + 20 * page + 1
    return list(range(first, first + STAGES))


def stage_record(theme, page):
    rec = {"WorldMapTheme": theme, "WorldMapNumber": page, "Stage_SortNumber": [], "Stage_XPositions": [],
           "Stage_YPositions": [], "Stage_XSizeDeltas": [], "Stage_YSizeDeltas": []}
    for s in page_stages(theme, page):
        rec["Stage_SortNumber"].append(s)
        rec["Stage_XPositions"].append(path_x(s))
        rec["Stage_YPositions"].append(stage_y(s))
        rec["Stage_XSizeDeltas"].append(BUTTON)
        rec["Stage_YSizeDeltas"].append(BUTTON)
    return rec


def path_points(theme, page):
    """Dots between each button and the next, across the page's edges too."""
    dots = []
    first = page_stages(theme, page)[0]
    base = map_y(first) - stage_y(first)
    for s in range(max(first - 1, 1), first + STAGES):
        x0, y0 = path_x(s), map_y(s) - base
        x1, y1 = path_x(s + 1), map_y(s + 1) - base
        # One dot a leg, two on the longer leg over a page's edge.
        between = 1 if y1 - y0 < 1.5 * STEP else 2
        for k in range(1, between + 1):
            t = k / (between + 1)
            y = y0 + (y1 - y0) * t
            if 12 < y < PAGE_HEIGHT - 12:
                dots.append((round(x0 + (x1 - x0) * t), round(y)))
    return dots


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def near_path(x, y, theme, page, margin):
    """Whether a point lies within margin of the path, the legs from the pages around included."""
    first = page_stages(theme, page)[0]
    base = map_y(first) - stage_y(first)
    for s in range(max(first - 1, 1), first + STAGES):
        ay, by = map_y(s) - base, map_y(s + 1) - base
        if segment_distance(x, y, path_x(s), ay, path_x(s + 1), by) < margin:
            return True
    return False


def deco_record(theme, page):
    rng = random.Random(theme * 100 + page)
    items = []  # (name, x, y, w, h, scale)
    for x, y in path_points(theme, page):
        items.append(("worldmap.dot", x, y, 34, 34, 1))
    names = THEME_DECOS[theme] * 3 + SHARED_DECOS
    placed = []
    tries = 0
    while len(placed) < 16 and tries < 2000:
        tries += 1
        name = rng.choice(names)
        size = DECO_SIZE.get(name, 160)
        x = rng.randint(-PAGE_WIDTH // 2 + size // 2, PAGE_WIDTH // 2 - size // 2)
        y = rng.randint(size // 2, PAGE_HEIGHT - size // 2)
        if near_path(x, y, theme, page, CLEARANCE + size // 3):
            continue
        if any((x - px) ** 2 + (y - py) ** 2 < ((size + ps) * 0.55) ** 2 for _, px, py, ps in placed):
            continue
        placed.append((name, x, y, size))
    # Higher on the page is farther away: drawn first, so nearer things overlap it.
    for name, x, y, size in sorted(placed, key=lambda p: -p[2]):
        items.append(("worldmap." + name, x, y, size, size, rng.choice([1, -1])))
    rec = {"WorldMapTheme": theme, "WorldMapNumber": page, "SpriteName": [], "SiblingIndex": [],
           "Deco_XPositions": [], "Deco_YPositions": [], "Deco_XSizeDeltas": [], "Deco_YSizeDeltas": [],
           "Deco_XScale": []}
    for i, (name, x, y, w, h, scale) in enumerate(items):
        rec["SpriteName"].append(name)
        rec["SiblingIndex"].append(i)
        rec["Deco_XPositions"].append(x)
        rec["Deco_YPositions"].append(y)
        rec["Deco_XSizeDeltas"].append(w)
        rec["Deco_YSizeDeltas"].append(h)
        rec["Deco_XScale"].append(scale)
    return rec


def file_name(theme, page):
    return f"{theme:02d}_{page:02d}.json"


def write():
    STAGE_DIR.mkdir(parents=True, exist_ok=True)
    DECO_DIR.mkdir(parents=True, exist_ok=True)
    for t in range(THEMES):
        for p in range(PAGES):
            for folder, rec in ((DECO_DIR, deco_record(t, p)), (STAGE_DIR, stage_record(t, p))):
                (folder / file_name(t, p)).write_text(json.dumps(rec, separators=(",", ":")), encoding="utf-8")
    print(f"wrote {THEMES * PAGES} pages to {STAGE_DIR.relative_to(ROOT)} and {DECO_DIR.relative_to(ROOT)}")


def validate():
    problems = []
    for t in range(THEMES):
        for p in range(PAGES):
            stages = json.loads((STAGE_DIR / file_name(t, p)).read_text(encoding="utf-8"))
            decos = json.loads((DECO_DIR / file_name(t, p)).read_text(encoding="utf-8"))
            where = file_name(t, p)
            if (stages["WorldMapTheme"], stages["WorldMapNumber"]) != (t, p):
                problems.append(f"{where}: stage page names another page")
            if stages["Stage_SortNumber"] != page_stages(t, p):
                problems.append(f"{where}: stages are not {page_stages(t, p)[0]}..{page_stages(t, p)[-1]}")
            lengths = {len(v) for k, v in stages.items() if k.startswith("Stage_")}
            if len(lengths) != 1:
                problems.append(f"{where}: stage lists differ in length")
            lengths = {len(v) for k, v in decos.items() if isinstance(v, list)}
            if len(lengths) != 1:
                problems.append(f"{where}: decoration lists differ in length")
            if decos["SiblingIndex"] != sorted(decos["SiblingIndex"]):
                problems.append(f"{where}: decorations not in drawing order")
            for x, y, w, h in zip(stages["Stage_XPositions"], stages["Stage_YPositions"], stages["Stage_XSizeDeltas"],
                                  stages["Stage_YSizeDeltas"]):
                if not (-PAGE_WIDTH / 2 < x - w / 2 and x + w / 2 < PAGE_WIDTH / 2 and 0 < y - h / 2 and y + h / 2 < PAGE_HEIGHT):
                    problems.append(f"{where}: the button at ({x}, {y}) reaches past the page's edge")
    for line in problems:
        print(line)
    print(f"{len(problems)} problems in {THEMES * PAGES} pages")
    return not problems


if __name__ == "__main__":
    if sys.argv[1:] == ["validate"]:
        sys.exit(0 if validate() else 1)
    write()
