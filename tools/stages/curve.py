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
coarse chart of clears over all stages, ten stages a column, and the curve's checks:
stages 1-10 cleared at least 8 of 9 times, the median over stages 20-200 of each stage's median
share of moves left at most a quarter, at least 20 hard stages (3 or fewer clears in 9) and no
two of them in a row. It exits 1 when a check fails.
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


def checks(rows):
    by = {r["stage"]: r for r in rows}
    out = []
    early = [s for s in range(1, 11) if s in by and by[s]["clears"] < 8]
    missing = [s for s in range(1, 11) if s not in by]
    out.append(("stages 1-10 cleared at least 8 of 9 times", not early and not missing,
                "below: %s" % early if early else ("not played: %s" % missing if missing else "all")))
    later = [by[s]["share"] for s in sorted(by) if s >= 20]
    med = statistics.median(later) if later else 1.0
    out.append(("median share of moves left at clear, stages 20-200, at most 1/4", bool(later) and med <= 0.25,
                "%.3f" % med))
    hard = [s for s in sorted(by) if s >= 20 and by[s]["clears"] <= HARD]
    out.append(("at least 20 stages with %d or fewer clears" % HARD, len(hard) >= 20, "%d: %s" % (
        len(hard), " ".join(map(str, hard)))))
    pairs = [s for s in hard if s + 1 in hard]
    out.append(("no two hard stages in a row", not pairs, "pairs from %s" % pairs if pairs else "none"))
    loose = [s for s in sorted(by) if s >= 20 and by[s]["share"] > 0.5]
    out.append(("stages 20-200 cleared with more than half the moves left (few wanted)", len(loose) <= 10,
                "%d: %s" % (len(loose), " ".join(map(str, loose)) or "none")))
    never = [s for s in sorted(by) if by[s]["clears"] == 0]
    out.append(("stages never cleared", True, " ".join(map(str, never)) or "none"))
    broken = [s for s in sorted(by) if by[s]["error"]]
    out.append(("stages with an error", not broken, " ".join(map(str, broken)) or "none"))
    return out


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
    results = checks(rows)
    for name, ok, detail in results:
        lines.append("- %s %s: %s" % ("[x]" if ok else "[ ]", name, detail))
    if summary:
        lines.append("")
        lines.append("Run: stages %s-%s, %d plays, %d clears, %s jobs, %.0f s." % (
            summary.get("from"), summary.get("to"), summary.get("plays", 0), summary.get("clears", 0),
            summary.get("jobs"), summary.get("wall_seconds", 0)))
    return lines, all(ok for _, ok, _ in results)


def write_readme(lines):
    text = README.read_text(encoding="utf-8")
    if HEADING in text:
        text = text[:text.index(HEADING)]
    intro = [HEADING, "",
             "Written by `tools/stages/curve.py --readme` from the auto-play test of every released stage,",
             "9 plays each from the default seed (`gleamsquarry --headless --autotest --from 1 --to 200",
             "--plays 9 --jobs 4`). Moves left are over the cleared plays; *median/limit* is a stage's",
             "median moves left as a share of its move limit, and the curve's check takes the median of",
             "that share over stages 20-200. A hard stage is one cleared 3 times or fewer in 9.", ""]
    README.write_text(text.rstrip("\n") + "\n\n" + "\n".join(intro + lines) + "\n", encoding="utf-8")


def other_line(label, path):
    stages, _ = read_run(open(path, encoding="utf-8"))
    rows = [stage_row(stages[s], limit_of(s)) for s in sorted(stages)]
    return "- %s: %s" % (label, "; ".join("%s %s (%s)" % ("[x]" if ok else "[ ]", name, detail.split(":")[0])
                                           for name, ok, detail in checks(rows)[:4]))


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
        lines += [other_line(label, path) for label, path in others]
    print("\n".join(lines))
    if "--readme" in argv:
        write_readme(lines)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
