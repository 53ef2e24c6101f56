#!/usr/bin/env python3
"""Reads the auto-play test's output and shows the difficulty curve of the shipped stages.

    gleamsquarry --headless --autotest --from 1 --to 200 --plays 9 --jobs 4 > run.jsonl
    curve.py run.jsonl            print the table, the chart and the checks
    curve.py run.jsonl --readme   also put them into assets/MapData/README.md
    curve.py run.jsonl --other "seed 1001=run1001.jsonl" ...
                                  add the checks of runs from other seeds, one line each

The input is the test's JSON lines: one a stage ({"stage", "plays", "clears", "moves_left"},
moves_left holding 0 for a failed play) and a summary. The move limit of each stage comes from
its file under assets/MapData. Per stage it prints plays, clears, the mean and median moves left
over the cleared plays, that median as a share of the limit, and a bar of the clears; then a
coarse chart of clears over all stages, ten stages a column, the mean clears per block of twenty
and the curve's checks: every stage played and 1-10 cleared at least 8 of 9 times; the block
means falling from at least 8.0 (1-20) to 4.0-5.5 (181-200), none more than 0.3 above the one
before; hard stages (3 or fewer clears) none in 1-10 and 8-15% of 21-200, never two in a row, on
no fixed period (no remainder mod 5 or 10 with more than a third of them), each followed within
two stages by one cleared at least 7 times; no stage never cleared; none after 20 cleared on
every play with more than 8 moves left on average; at most 10 stage files asking for 99 of
anything. Runs from other seeds (--other) get the same checks, and it exits 1 when any check of
any run fails.
"""
import json
import pathlib
import statistics
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
MAP = ROOT / "assets" / "MapData"
README = MAP / "README.md"
HEADING = "## Difficulty curve"
HARD = 3            # clears in 9 plays at or below which a stage counts as hard
EASY = 7            # clears in 9 plays from which a stage counts as a breather
BLOCK = 20          # stages per block of the mean-clears curve
FIRST_BLOCK = 8.0   # the first block's mean clears at least
LAST_BLOCK = (4.0, 5.5)
RISE = 0.3          # how far a block's mean may lie above the one before
HARD_SHARE = (0.08, 0.15)
LOOSE = 8           # mean moves left above which a stage cleared every play is too loose
CAP = 99            # the mission count the stage tools never pass
MAX_CAPPED = 10


def read_run(lines):
    stages, summary = {}, None
    for line in lines:
        line = line.strip()
        if not line.startswith("{"):
            continue
        rec = json.loads(line)
        if rec.get("summary"):
            summary = rec
        elif "stage" in rec:
            stages[rec["stage"]] = rec
    return stages, summary


def limit_of(stage):
    path = MAP / ("%04d.json" % stage)
    return json.loads(path.read_text(encoding="utf-8"))["moveCount"] if path.exists() else 0


def stage_row(rec, limit):
    plays, clears = rec.get("plays", 0), rec.get("clears", 0)
    left = sorted(rec.get("moves_left", []), reverse=True)[:clears]
    mean = statistics.mean(left) if left else 0.0
    median = statistics.median(left) if left else 0.0
    share = median / limit if limit else 0.0
    return {"stage": rec["stage"], "plays": plays, "clears": clears, "mean": mean, "median": median,
            "limit": limit, "share": share, "error": rec.get("error") or rec.get("file_error")}


def chart(rows, width=50):
    """Clears per stage, one column a stage, `width` stages a band; a dip is a hard stage."""
    lines = []
    for first in range(0, len(rows), width):
        band = rows[first:first + width]
        lines.append("stages %d-%d" % (band[0]["stage"], band[-1]["stage"]))
        for level in range(9, 0, -1):
            lines.append("%d |%s" % (level, "".join("#" if r["clears"] >= level else " " for r in band)))
        lines.append("  +" + "".join("|" if r["stage"] % 10 == 0 else "-" for r in band))
        lines.append("")
    lines.append("clears in 9 plays, one column a stage; | marks every tenth stage")
    return lines


def hard_stages(by):
    return [s for s in sorted(by) if by[s]["clears"] <= HARD]


def checks(rows):
    """The curve's checks on one run: (what, holds, detail)."""
    by = {r["stage"]: r for r in rows}
    out = []
    early = [s for s in range(1, 11) if s in by and by[s]["clears"] < 8]
    missing = [s for s in range(1, 201) if s not in by]
    out.append(("every stage 1-200 played, stages 1-10 cleared at least 8 of 9 times", not early and not missing,
                "below: %s" % early if early else ("not played: %s" % missing[:10] if missing else "all")))
    means = block_means(by)
    first, last = means[0][1] if means else 0.0, means[-1][1] if means else 0.0
    rises = ["%d-%d" % (a, a + BLOCK - 1) for (a, m), (_, p) in zip(means[1:], means) if m > p + RISE]
    out.append(("mean clears per %d stages fall from at least %.1f to %.1f-%.1f, none more than %.1f above "
                "the one before" % (BLOCK, FIRST_BLOCK, LAST_BLOCK[0], LAST_BLOCK[1], RISE),
                len(means) == 10 and first >= FIRST_BLOCK and LAST_BLOCK[0] <= last <= LAST_BLOCK[1] and not rises,
                " ".join("%.1f" % m for _, m in means) + ("; rising at %s" % rises if rises else "")))
    hard = hard_stages(by)
    late = [s for s in hard if s >= 21]
    share = len(late) / 180
    out.append(("hard stages (%d or fewer clears) none in 1-10, %d-%d%% of 21-200" % (
        HARD, HARD_SHARE[0] * 100, HARD_SHARE[1] * 100),
        not [s for s in hard if s <= 10] and HARD_SHARE[0] <= share <= HARD_SHARE[1],
        "%d (%.1f%%): %s" % (len(late), 100 * share, " ".join(map(str, hard)))))
    pairs = [s for s in hard if s + 1 in hard]
    out.append(("no two hard stages in a row", not pairs, "pairs from %s" % pairs if pairs else "none"))
    crowded = ["%d mod %d" % (r, m) for m in (5, 10) for r in range(m)
               if hard and 3 * sum(s % m == r for s in hard) > len(hard)]
    out.append(("hard stages on no fixed period (no remainder mod 5 or 10 holds more than a third)", not crowded,
                ", ".join(crowded) or "none"))
    unrelieved = [s for s in hard if not any(by.get(s + k, {}).get("clears", 0) >= EASY for k in (1, 2))]
    out.append(("each hard stage followed within two by one cleared %d of 9 or more" % EASY, not unrelieved,
                " ".join(map(str, unrelieved)) or "all"))
    never = [s for s in sorted(by) if by[s]["clears"] == 0]
    out.append(("no stage never cleared", not never, " ".join(map(str, never)) or "none"))
    loose = [s for s in sorted(by) if s > 20 and by[s]["clears"] == by[s]["plays"] > 0 and by[s]["mean"] > LOOSE]
    out.append(("no stage after 20 cleared every play with more than %d moves left on average" % LOOSE, not loose,
                " ".join(map(str, loose)) or "none"))
    capped = [s for s in sorted(by) if asks_cap(s)]
    out.append(("at most %d stages ask for %d of anything" % (MAX_CAPPED, CAP), len(capped) <= MAX_CAPPED,
                "%d: %s" % (len(capped), " ".join(map(str, capped)) or "none")))
    broken = [s for s in sorted(by) if by[s]["error"]]
    out.append(("stages with an error", not broken, " ".join(map(str, broken)) or "none"))
    return out


def block_means(by):
    out = []
    for first in range(1, 201, BLOCK):
        got = [by[s]["clears"] for s in range(first, first + BLOCK) if s in by]
        if got:
            out.append((first, sum(got) / len(got)))
    return out


def asks_cap(stage):
    path = MAP / ("%04d.json" % stage)
    if not path.exists():
        return False
    missions = json.loads(path.read_text(encoding="utf-8"))["missions"]
    return any(m != -1 and m // 10000 >= CAP for m in missions)


def report(stages, summary):
    rows = [stage_row(stages[s], limit_of(s)) for s in sorted(stages)]
    lines = ["| stage | plays | clears | mean left | median left | limit | median/limit | clears |",
             "|---|---|---|---|---|---|---|---|"]
    for r in rows:
        lines.append("| %d | %d | %d | %.1f | %.1f | %d | %.2f | `%s` |" % (
            r["stage"], r["plays"], r["clears"], r["mean"], r["median"], r["limit"], r["share"],
            "#" * r["clears"] + "." * (r["plays"] - r["clears"])))
    lines.append("")
    lines += ["```"] + chart(rows) + ["```", ""]
    by = {r["stage"]: r for r in rows}
    lines += ["| stages | mean clears of 9 | hard stages |", "|---|---|---|"]
    for first, mean in block_means(by):
        hard = [s for s in hard_stages(by) if first <= s < first + BLOCK]
        lines.append("| %d-%d | %.2f | %s |" % (first, first + BLOCK - 1, mean, " ".join(map(str, hard)) or "none"))
    lines.append("")
    results = checks(rows)
    for name, ok, detail in results:
        lines.append("- %s %s: %s" % ("[x]" if ok else "[ ]", name, detail))
    if summary:
        lines.append("")
        lines.append("Run: stages %s-%s, %d plays, %d clears, %s jobs, %.0f s." % (
            summary.get("from"), summary.get("to"), summary.get("plays", 0), summary.get("clears", 0),
            summary.get("jobs"), summary.get("wall_seconds", 0)))
    return lines, all(ok for _, ok, _ in results)


def write_readme(lines, others):
    seeds = {0: "no other seed", 1: "one more seed", 2: "two more seeds", 3: "three more seeds"}
    text = README.read_text(encoding="utf-8")
    if HEADING in text:
        text = text[:text.index(HEADING)]
    intro = [HEADING, "",
             "Written by `tools/stages/curve.py --readme` from the auto-play test of every released stage,",
             "9 plays each from the default seed (`gleamsquarry --headless --autotest --from 1 --to 200",
             "--plays 9 --jobs 4`) and checked on %s. Moves left are over the cleared plays;" % seeds.get(
                 others, "%d more seeds" % others),
             "*median/limit* is a stage's median moves left as a share of its move limit. A hard stage is",
             "one cleared 3 times or fewer in 9.", ""]
    README.write_text(text.rstrip("\n") + "\n\n" + "\n".join(intro + lines) + "\n", encoding="utf-8")


def other_lines(label, path):
    """The checks of a run from another seed, and whether all hold."""
    stages, _ = read_run(open(path, encoding="utf-8"))
    rows = [stage_row(stages[s], limit_of(s)) for s in sorted(stages)]
    results = checks(rows)
    lines = ["- %s:" % label] + ["  - %s %s: %s" % ("[x]" if ok else "[ ]", name, detail) for name, ok, detail in results]
    return lines, all(ok for _, ok, _ in results)


def main(argv):
    others = []
    args = []
    i = 0
    while i < len(argv):
        if argv[i] == "--other" and i + 1 < len(argv):
            label, _, path = argv[i + 1].partition("=")
            others.append((label, path))
            i += 2
            continue
        if not argv[i].startswith("--"):
            args.append(argv[i])
        i += 1
    source = open(args[0], encoding="utf-8") if args else sys.stdin
    stages, summary = read_run(source)
    if not stages:
        print("no stage lines in the input", file=sys.stderr)
        return 2
    lines, ok = report(stages, summary)
    if others:
        lines += ["", "The same stages from other seeds (9 plays each):", ""]
        for label, path in others:
            more, held = other_lines(label, path)
            lines += more
            ok = ok and held
    print("\n".join(lines))
    if "--readme" in argv:
        write_readme(lines, len(others))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
