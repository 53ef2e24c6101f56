#!/usr/bin/env python3
"""Writes assets/BlockData.json, the per-id move and pop rules of every obstacle.

The rules live here as a compact table so that each row can be read at a glance;
the shipped JSON spells every flag out (false included) so the loader never has
to rely on defaults. Plain pieces and the six specials have no row on purpose:
a row would turn them into obstacles.
"""
import json
import pathlib
import sys

# Column order of every row, as the loader reads it.
FLAGS = ["swap", "drop", "colorPop", "bombPop", "sidePop", "sideColorPop",
         "sideBombPop", "isBreak", "AnotherDrop", "AnotherPop", "AnotherSwap",
         "AntiBomb"]

# Short names used in the table below.
SHORT = {"S": "swap", "D": "drop", "CP": "colorPop", "BP": "bombPop",
         "SP": "sidePop", "SCP": "sideColorPop", "SBP": "sideBombPop",
         "Br": "isBreak", "aD": "AnotherDrop", "aP": "AnotherPop",
         "aS": "AnotherSwap", "AB": "AntiBomb"}

# (id name, depth name, true flags). Everything not listed is false.
ROWS = [
    ("BOX", "NORMAL", "SP BP Br"),
    ("OAK", "NORMAL", "D aD aS SP BP Br"),
    ("GOLD", "FLOOR", "aD aS aP BP Br"),
    ("JAM", "FLOOR", "aD aS aP"),
    ("ICE", "TOP", "SP BP Br"),
    ("BOX_COLOR", "NORMAL", "SCP BP Br"),
    ("GLASS_COLOR", "NORMAL", "S D aD aS CP BP Br"),
    ("SPECIAL_TILE", "SPECIAL", ""),
    ("BIG_SIDE", "NORMAL", "SP BP Br"),
    ("BIG_SIDE_COLOR", "NORMAL", "SP BP Br"),
    ("BIG_SIDE_DIRECTION", "NORMAL", "SP BP Br"),
    ("LAVA", "NORMAL", "SP BP Br"),
    ("JAIL", "TOP", "CP BP Br"),
    ("TIMEBOMB_ICE", "NORMAL", "S D aD aS CP BP Br"),
    ("TIMEBOMB_LAVA", "NORMAL", "S D aD aS CP BP Br"),
    ("BANDAGE", "TOP", "SP BP Br"),
    ("GIFTBOX", "NORMAL", "S D aD aS CP BP Br"),
    ("DROP_RELIC1", "NORMAL", "S D aD aS"),
    ("DROP_RELIC2", "NORMAL", "S D aD aS"),
    ("TARGET_RELIC", "RELIC", ""),
    ("TABLET_FLOOR", "FLOOR", "aD aS aP BP Br"),
    ("CHAMELEON", "NORMAL", "S D aD aS CP BP Br"),
    ("SHIELD", "NORMAL", "D aD aS SP BP Br AB"),
    ("RELIC_IN_INVISIBLE_BOX", "TOP", "SP BP Br"),
    ("INVISIBLE_BOX", "TOP", ""),
    ("GEAR", "FLOOR", "aD aS aP"),
    ("GEAR_CORE", "NORMAL", ""),
    ("TABLET", "TABLET", "aD aS aP"),
    ("DROP_RELIC3", "NORMAL", "S D aD aS"),
    ("ACTINIARIA", "NORMAL", "SP BP"),
    ("CLAM", "NORMAL", "SP BP Br"),
    ("RAIL_COVER", "OVER_RAIL", "aD aS aP BP Br"),
    ("METAL_BOX", "NORMAL", "BP Br"),
    ("TURN_BOX", "NORMAL", "Br"),
    ("FIZZ", "NORMAL", "SP BP Br"),
    ("DOUBLE", "NORMAL", "SP BP Br"),
    ("CONNECTION", "TOP", "SP BP Br"),
    ("CREATOR_LAVA", "NORMAL", "SP BP"),
    ("CREATOR_BOMB", "NORMAL", "SP BP"),
    ("METAL_OAK", "NORMAL", "D aD aS BP Br"),
    ("FACTION", "NORMAL", "SP BP"),
]

EIDS = {"BOX", "OAK", "GOLD", "JAM", "ICE", "BOX_COLOR", "GLASS_COLOR",
        "SPECIAL_TILE", "BIG_SIDE", "BIG_SIDE_COLOR", "BIG_SIDE_DIRECTION",
        "LAVA", "JAIL", "TIMEBOMB_ICE", "TIMEBOMB_LAVA", "BANDAGE", "GIFTBOX",
        "DROP_RELIC1", "DROP_RELIC2", "TARGET_RELIC", "TABLET_FLOOR",
        "CHAMELEON", "SHIELD", "RELIC_IN_INVISIBLE_BOX", "INVISIBLE_BOX",
        "GEAR", "GEAR_CORE", "TABLET", "DROP_RELIC3", "ACTINIARIA", "CLAM",
        "RAIL_COVER", "METAL_BOX", "TURN_BOX", "FIZZ", "DOUBLE", "CONNECTION",
        "CREATOR_LAVA", "CREATOR_BOMB", "METAL_OAK", "FACTION"}
DEPTHS = {"TABLET", "FLOOR", "OVER_RAIL", "NORMAL", "TOP", "RELIC",
          "BARRICADE", "SPECIAL"}
MATCHING_LAYERS = {"NORMAL"}


def build():
    rows = []
    seen = set()
    for name, depth, flags in ROWS:
        assert name in EIDS and name not in seen, name
        assert depth in DEPTHS, depth
        seen.add(name)
        on = {SHORT[f] for f in flags.split()}
        row = {"id": name, "depth": depth}
        row.update({f: f in on for f in FLAGS})
        check(row)
        rows.append(row)
    return {"obstacleDatas": rows}


def check(row):
    """The combinations that would hang the turn loop or lock a board."""
    name, depth = row["id"], row["depth"]
    if depth in ("TABLET", "FLOOR", "OVER_RAIL"):
        # Anything under the piece must let it fall, swap and match.
        assert row["AnotherDrop"] and row["AnotherSwap"] and row["AnotherPop"], name
    if depth == "NORMAL" and not row["colorPop"]:
        assert not row["AnotherPop"], name
    if row["drop"]:
        assert row["AnotherDrop"], name
    if name == "FACTION":
        assert not row["isBreak"], name


def main():
    root = pathlib.Path(__file__).resolve().parents[2]
    out = root / "assets" / "BlockData.json"
    text = json.dumps(build(), indent=1) + "\n"
    out.write_text(text, encoding="utf-8")
    print("wrote", out.relative_to(root), len(ROWS), "rows")


if __name__ == "__main__":
    sys.exit(main())
