"""Which mechanics each shipped stage uses, and the stage that introduces each one.

A mechanic is named by the id of what the stage file places (an obstacle, a special, a marker
such as a tunnel), or by the board feature its cells carry: LADDER cells, GRAVITY_UP / _LEFT /
_RIGHT for pieces that do not fall down, MULTIMAP for a board of several sub-maps. Plain pieces
are no mechanic. INTRODUCES, from schedule.py, is the stage that first shows each one; the
check holds it against the files, and stages.py writes it into the README's stage table, where
the game's own test reads it again.
"""
import schedule

NAMES = {0: "NORMAL", 1: "HORIZONTAL", 2: "VERTICAL", 3: "RHOMBUS", 4: "X", 5: "COLOR_BOMB", 6: "FISH",
         7: "BLANK", 8: "BOX", 9: "OAK", 10: "GOLD", 11: "JAM", 12: "ICE", 13: "BOX_COLOR",
         14: "GLASS_COLOR", 15: "SPECIAL_TILE", 16: "BIG_SIDE", 17: "BIG_SIDE_COLOR",
         18: "BIG_SIDE_DIRECTION", 19: "LAVA", 20: "JAIL", 21: "TIMEBOMB_ICE", 22: "TIMEBOMB_LAVA",
         23: "BANDAGE", 24: "GIFTBOX", 25: "DROP_RELIC1", 26: "DROP_RELIC2", 27: "TARGET_RELIC",
         32: "TABLET_FLOOR", 33: "BARRICADE", 34: "TUNNEL_ENTRANCE", 35: "TUNNEL_EXIT", 36: "CHAMELEON",
         37: "RAIL", 38: "SHIELD", 39: "RELIC_IN_INVISIBLE_BOX", 40: "INVISIBLE_BOX", 41: "GEAR",
         42: "GEAR_CORE", 43: "TABLET", 44: "DROP_RELIC3", 45: "ACTINIARIA", 46: "CLAM", 47: "RAIL_COVER",
         48: "METAL_BOX", 49: "TURN_BOX", 50: "FIZZ", 51: "DOUBLE", 52: "CONNECTION", 53: "CREATOR_LAVA",
         54: "CREATOR_BOMB", 55: "METAL_OAK", 56: "FACTION"}
DIRECTIONS = {0: "GRAVITY_UP", 1: "GRAVITY_LEFT", 2: "GRAVITY_RIGHT"}

# The schedule's word for which stage first shows each mechanic.
INTRODUCES = schedule.introductions()


def used(data):
    """The mechanics a stage record uses."""
    keys = set()
    n = min(len(data["object_XY"]), len(data["object_EtcID"]), len(data["object_ColorHp"]))
    for i in range(n):
        if -1 in (data["object_XY"][i], data["object_EtcID"][i], data["object_ColorHp"][i]):
            break
        keys.add(NAMES.get(data["object_EtcID"][i] % 1000, str(data["object_EtcID"][i] % 1000)))
    for v in data["basicBlocks"]:
        keys.add(NAMES.get((v % 10000) // 10, str((v % 10000) // 10)))
    for v in data["missions"]:
        if v != -1:
            keys.add(NAMES.get((v % 10000) // 10, str((v % 10000) // 10)))
    for t in data["tiles"]:
        if t % 10 == 4:
            keys.add("LADDER")
        if t % 10 != 1 and t // 10 in DIRECTIONS:
            keys.add(DIRECTIONS[t // 10])
    if data["mapSize"] != 11:
        keys.add("MULTIMAP")
    keys.discard("NORMAL")
    keys.discard("GEAR_CORE")  # made by its gear's record
    return keys


def check_order(records):
    """Problems with INTRODUCES against the stage records {stage: record}, in stage order."""
    problems = []
    seen = set()
    for num in sorted(records):
        new = used(records[num]) - seen
        declared = set(INTRODUCES.get(num, []))
        if new != declared:
            problems.append("stage %d first uses %s but is said to introduce %s" % (
                num, sorted(new) or "nothing", sorted(declared) or "nothing"))
        seen |= used(records[num])
    return problems
