"""A stage record in the form the stage editor reads and writes, so that opening a shipped stage
in the editor and saving it gives back the same file.

The editor keeps the refill table as percentages: each entry other than the plain pieces holds
its own whole percent, and the plain pieces share what is left, floor((100 - the others) /
colours) each, written first and for the colours red upward. Its object records come out in its
own order: every cell's blocks row by row (y, then x), bottom layer first; then the multi-cell
objects at their top-left cells, the horizontal barricades, the vertical ones, every tunnel as
its exit and then its entrance, and the rail pieces. Barricades and tunnel exits carry colour 6
and hp 1, a tunnel entrance colour 0 and hp 1 (the colour part tells the editor which end it is).
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
DEPTHS = {"TABLET": 100, "FLOOR": 200, "OVER_RAIL": 300, "NORMAL": 400, "TOP": 600, "RELIC": 700,
          "BARRICADE": 800, "SPECIAL": 900}
BARRICADE, TUNNEL_ENTRANCE, TUNNEL_EXIT, RAIL = 33, 34, 35, 37
# Ids the editor keeps as one object over several cells, placed at the top-left one.
BIG = {16, 17, 18, 41, 43}
NAME_IDS = {"NORMAL": 0, "HORIZONTAL": 1, "VERTICAL": 2, "RHOMBUS": 3, "X": 4, "COLOR_BOMB": 5,
            "FISH": 6, "BLANK": 7, "BOX": 8, "OAK": 9, "GOLD": 10, "JAM": 11, "ICE": 12, "BOX_COLOR": 13,
            "GLASS_COLOR": 14, "SPECIAL_TILE": 15, "BIG_SIDE": 16, "BIG_SIDE_COLOR": 17,
            "BIG_SIDE_DIRECTION": 18, "LAVA": 19, "JAIL": 20, "TIMEBOMB_ICE": 21, "TIMEBOMB_LAVA": 22,
            "BANDAGE": 23, "GIFTBOX": 24, "DROP_RELIC1": 25, "DROP_RELIC2": 26, "TARGET_RELIC": 27,
            "TABLET_FLOOR": 32, "BARRICADE": 33, "TUNNEL_ENTRANCE": 34, "TUNNEL_EXIT": 35,
            "CHAMELEON": 36, "RAIL": 37, "SHIELD": 38, "RELIC_IN_INVISIBLE_BOX": 39, "INVISIBLE_BOX": 40,
            "GEAR": 41, "GEAR_CORE": 42, "TABLET": 43, "DROP_RELIC3": 44, "ACTINIARIA": 45, "CLAM": 46,
            "RAIL_COVER": 47, "METAL_BOX": 48, "TURN_BOX": 49, "FIZZ": 50, "DOUBLE": 51, "CONNECTION": 52,
            "CREATOR_LAVA": 53, "CREATOR_BOMB": 54, "METAL_OAK": 55, "FACTION": 56}


def _depths():
    rows = json.loads((ROOT / "assets" / "BlockData.json").read_text(encoding="utf-8"))["obstacleDatas"]
    out = {}
    for row in rows:
        if row["id"] in NAME_IDS:
            out.setdefault(NAME_IDS[row["id"]], DEPTHS[row["depth"]])
    return out


DEPTH = _depths()


def refill(colours, others):
    """The refill table: `colours` plain colours sharing the rest of 100, then `others`, a list of
    (id, colour, percent)."""
    rest = 100 - sum(p for _, _, p in others)
    assert rest >= colours > 0, ("the other refill entries leave the plain pieces too little", others)
    return [(rest // colours) * 10000 + c for c in range(colours)] + [p * 10000 + i * 10 + c for i, c, p in others]


def apply(record):
    """Rewrites `record` (a stage file's dict) in the editor's form, in place, and returns it."""
    plain = [b for b in record["basicBlocks"] if (b % 10000) // 10 == 0]
    colours = sorted({b % 10 for b in plain})
    assert colours == list(range(len(colours))), (record["stageNum"], "plain colours from red up", colours)
    others = [((b % 10000) // 10, b % 10, b // 10000) for b in record["basicBlocks"] if (b % 10000) // 10 != 0]
    record["basicBlocks"] = refill(len(colours), others)

    cells, big, horizontal, vertical, entrances, exits, rails = {}, [], [], [], [], [], []
    for xy, etc_id, color_hp in zip(record["object_XY"], record["object_EtcID"], record["object_ColorHp"]):
        oid, etc = etc_id % 1000, etc_id // 1000
        x, y = xy // 100, xy % 100
        if oid == BARRICADE:
            (horizontal if etc == 0 else vertical).append(xy)
        elif oid == TUNNEL_ENTRANCE:
            entrances.append((xy, etc))
        elif oid == TUNNEL_EXIT:
            exits.append((xy, etc))
        elif oid == RAIL:
            if (xy, etc_id, color_hp) not in rails:
                rails.append((xy, etc_id, color_hp))
        elif oid in BIG:
            assert all(b[0] != xy for b in big), (record["stageNum"], "two big objects at", xy)
            big.append((xy, etc_id, color_hp))
        else:
            key = (y, x, DEPTH.get(oid, 400))
            assert key not in cells, (record["stageNum"], "two blocks on one layer of a cell", xy)
            cells[key] = (xy, etc_id, color_hp)
    assert len(entrances) == len(exits), (record["stageNum"], "a tunnel end without its partner")
    records = [cells[k] for k in sorted(cells)] + big
    records += [(xy, BARRICADE, 601) for xy in horizontal]
    records += [(xy, 1000 + BARRICADE, 601) for xy in vertical]
    for (en, en_etc), (ex, ex_etc) in zip(entrances, exits):
        assert en_etc == ex and ex_etc == en, (record["stageNum"], "tunnel ends that name other partners", en, ex)
        records += [(ex, en * 1000 + TUNNEL_EXIT, 601), (en, ex * 1000 + TUNNEL_ENTRANCE, 1)]
    records += rails
    record["object_XY"] = [r[0] for r in records]
    record["object_EtcID"] = [r[1] for r in records]
    record["object_ColorHp"] = [r[2] for r in records]
    return record
