#!/usr/bin/env python3
"""Plays every shipped stage and every test board many times by the hint player and reports any
play that stalled, crashed or never ended: the long check the test suite is too short for.

    tools/autoplay/sweep.py --game build/dev/app/gleamsquarry [--plays 20] [--seeds 1,2,3] [--jobs 6]

Each stage and seed runs in a process of its own (`--headless --autoplay --stage N --plays P
--seed S`, shipped assets first, then tests/fixtures); a process that ends on a signal or without
its summary line counts as a crash, one that outlives --timeout as a hang. Prints one JSON line
per stage and seed that went wrong and a summary line; the exit code is 1 when anything did.
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def stages(folder):
    out = []
    for name in sorted(os.listdir(folder)):
        if len(name) == 9 and name.endswith(".json") and name[:4].isdigit():
            out.append(int(name[:4]))
    return out


def play(game, stage, seed, plays, timeout):
    with tempfile.TemporaryDirectory(prefix="gq_sweep_") as profile:
        cmd = [game, "--headless", "--autoplay", "--stage", str(stage), "--plays", str(plays), "--seed", str(seed),
               "--data-dir", profile, "--assets", os.path.join(ROOT, "assets"),
               "--assets", os.path.join(ROOT, "tests", "fixtures")]
        try:
            done = subprocess.run(cmd, capture_output=True, text=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            return {"stage": stage, "seed": seed, "problem": "hang", "detail": "outlived %d s" % timeout}
    lines = [json.loads(l) for l in done.stdout.splitlines() if l.startswith("{")]
    result = {"stage": stage, "seed": seed, "plays": 0, "stalls": [], "cleared": 0}
    for line in lines:
        if "play" in line:
            result["plays"] += 1
            result["cleared"] += 1 if line.get("cleared") else 0
            if line.get("stalled"):
                result["stalls"].append({"play": line["play"], "state": line.get("state"), "held": line.get("held")})
    if done.returncode != 0 or not any("plays" in l for l in lines):
        result["problem"] = "crash"
        result["detail"] = "exit %d; %s" % (done.returncode, done.stderr.strip().splitlines()[-3:])
    elif result["stalls"]:
        result["problem"] = "stall"
    elif result["plays"] != plays:
        result["problem"] = "missing plays"
    return result


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "dev", "app", "gleamsquarry"))
    ap.add_argument("--plays", type=int, default=20)
    ap.add_argument("--seeds", default="1,2,3")
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--timeout", type=int, default=3600, help="seconds one stage and seed may take")
    ap.add_argument("--only", default="", help="comma-separated stage numbers (default: every one)")
    a = ap.parse_args()
    todo = stages(os.path.join(ROOT, "assets", "MapData")) + stages(os.path.join(ROOT, "tests", "fixtures", "MapData"))
    if a.only:
        wanted = {int(s) for s in a.only.split(",")}
        todo = [s for s in todo if s in wanted]
    seeds = [int(s) for s in a.seeds.split(",")]
    summary = {"stages": len(todo), "seeds": seeds, "plays": 0, "cleared": 0, "stalls": 0, "crashes": 0, "hangs": 0}
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        futures = [pool.submit(play, a.game, s, seed, a.plays, a.timeout) for s in todo for seed in seeds]
        for f in concurrent.futures.as_completed(futures):
            r = f.result()
            summary["plays"] += r.get("plays", 0)
            summary["cleared"] += r.get("cleared", 0)
            summary["stalls"] += len(r.get("stalls", []))
            summary["crashes"] += r.get("problem") == "crash"
            summary["hangs"] += r.get("problem") == "hang"
            if "problem" in r:
                print(json.dumps(r), flush=True)
    print(json.dumps(summary), flush=True)
    return 1 if summary["stalls"] or summary["crashes"] or summary["hangs"] else 0


if __name__ == "__main__":
    sys.exit(main())
