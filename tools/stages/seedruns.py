#!/usr/bin/env python3
"""Runs the auto-play test of the shipped stages from several seeds and keeps what each run saw,
for tune.py.

    seedruns.py [--game PATH] [--seeds 1,1001,2001,3001] [--runs DIR] [--jobs 4] [--measure]

Each seed's run (9 plays of every stage from 1 to 200) is written to DIR (build/stage-runs by
default) as run-<seed>-<n>.jsonl, every stage line carrying two fields of its own: "limit", the
move limit of the stage file it played, and "board", a digest of that file without its limit.
A run therefore stays good for tuning as long as the stage it played is the same board, whatever
limit the stage has since been given, and tune.py drops what a changed board makes stale.

With --measure the stages are first written with tuning.MEASURE_MOVES moves each (so that every
play shows how many moves it needs) and written again with their limits afterwards.
"""
import hashlib
import json
import os
import pathlib
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parents[1]
MAP = ROOT / "assets" / "MapData"
GAME = ROOT / "build" / "rel" / "app" / "gleamsquarry"
RUNS = ROOT / "build" / "stage-runs"
SEEDS = [1, 1001, 2001, 3001]
PLAYS = 9


def board_digest(data):
    """A stage file's digest without its limit and its number: what the plays depend on."""
    rest = {k: v for k, v in data.items() if k not in ("moveCount", "stageNum")}
    return hashlib.sha1(json.dumps(rest, sort_keys=True).encode()).hexdigest()[:16]


def stage_file(stage):
    path = MAP / ("%04d.json" % stage)
    return json.loads(path.read_text(encoding="utf-8")) if path.exists() else None


def write_stages(measure):
    env = dict(os.environ)
    env.pop("STAGES_MEASURE", None)
    if measure:
        env["STAGES_MEASURE"] = "1"
    subprocess.run([sys.executable, str(HERE / "stages.py")], env=env, check=True, stdout=subprocess.DEVNULL)


def next_name(folder, seed):
    n = 1
    while (folder / ("run-%d-%d.jsonl" % (seed, n))).exists():
        n += 1
    return folder / ("run-%d-%d.jsonl" % (seed, n))


def run_seed(game, seed, jobs, folder):
    files = {s: stage_file(s) for s in range(1, 201)}
    # The test leaves a statistics file a stage in its working directory.
    with tempfile.TemporaryDirectory() as scratch:
        out = subprocess.run([str(pathlib.Path(game).resolve()), "--headless", "--autotest", "--from", "1",
                              "--to", "200", "--plays", str(PLAYS), "--jobs", str(jobs), "--seed", str(seed),
                              "--assets", str(ROOT / "assets")],
                             capture_output=True, text=True, cwd=scratch)
    lines = []
    for line in out.stdout.splitlines():
        if not line.startswith("{"):
            continue
        rec = json.loads(line)
        if "stage" in rec and not rec.get("summary") and files.get(rec["stage"]):
            rec["limit"] = files[rec["stage"]]["moveCount"]
            rec["board"] = board_digest(files[rec["stage"]])
        rec["seed"] = seed
        lines.append(json.dumps(rec, separators=(",", ":")))
    path = next_name(folder, seed)
    path.write_text("\n".join(lines) + "\n", encoding="utf-8")
    clears = sum(json.loads(l).get("clears", 0) for l in lines if '"stage"' in l and '"summary"' not in l)
    print("seed %d: %d stage lines, %d clears -> %s" % (seed, len(lines) - 1, clears, path.name), flush=True)
    return path


def main(argv):
    game, seeds, folder, jobs, measure = GAME, SEEDS, RUNS, 4, False
    i = 0
    while i < len(argv):
        a = argv[i]
        if a == "--measure":
            measure = True
        elif a in ("--game", "--seeds", "--runs", "--jobs") and i + 1 < len(argv):
            value = argv[i + 1]
            i += 1
            if a == "--game":
                game = pathlib.Path(value)
            elif a == "--seeds":
                seeds = [int(s) for s in value.split(",") if s]
            elif a == "--runs":
                folder = pathlib.Path(value)
            else:
                jobs = max(1, min(4, int(value)))
        else:
            print(__doc__, file=sys.stderr)
            return 2
        i += 1
    folder.mkdir(parents=True, exist_ok=True)
    if measure:
        write_stages(True)
    try:
        for seed in seeds:
            run_seed(game, seed, jobs, folder)
    finally:
        if measure:
            write_stages(False)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
