#!/usr/bin/env bash
# The walker's long run: STEPS steps in all (default 100,000), split into walks of 1,000 steps
# over consecutive seeds, run by JOBS processes side by side (default 4, one thread each), each
# walk starting from a fresh profile or a player at stage 1, 15, 60 or 200 in turn. Every walk's
# figures go to OUT/walks.jsonl, each process's trace to OUT/trace_N.txt, and the totals to
# standard output; the exit code is 1 when any walk found a fault.
#
#   tools/walk/long_run.sh [BUILD_DIR] [STEPS] [JOBS] [OUT]
#
# BUILD_DIR defaults to build/test (the sanitizer build, so that a sanitizer report ends the run
# with the walk that caused it); build/release walks faster.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build/test}"
steps="${2:-100000}"
jobs="${3:-4}"
out="${4:-$root/build/walk-long-run}"
per_walk=1000
walks=$(( (steps + per_walk - 1) / per_walk ))
[ ! -f "$build/build.ninja" ] || ninja -C "$build" -j4 gq_walk >&2
mkdir -p "$out"
rm -f "$out"/walks_*.jsonl "$out"/trace_*.txt
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
starts=(0 1 15 60 200)
pids=()
for ((j = 0; j < jobs; ++j)); do
  first=$(( 1 + j * walks / jobs ))
  last=$(( (j + 1) * walks / jobs ))
  [ "$first" -le "$last" ] || continue
  # Each process's list starts where its first walk falls in the cycle, so that a short run
  # still starts walks from every profile.
  stages=""
  for ((k = 0; k < ${#starts[@]}; ++k)); do stages+="${stages:+,}${starts[$(( (first - 1 + k) % ${#starts[@]} ))]}"; done
  "$build/tools/walk/gq_walk" --seeds "$first-$last" --steps "$per_walk" --stages "$stages" --profiles "$out/profiles_$j" --trace \
    > "$out/walks_$j.jsonl" 2> "$out/trace_$j.txt" &
  pids+=($!)
done
status=0
for p in "${pids[@]}"; do wait "$p" || status=1; done
cat "$out"/walks_*.jsonl | grep -v '"summary"' > "$out/walks.jsonl" || true
python3 - "$out/walks.jsonl" "$walks" <<'PY'
import json, sys
walks = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
popups = {}
for w in walks:
    for k, v in w["popups"].items():
        popups[k] = popups.get(k, 0) + v
faults = [dict(seed=w["seed"], stage=w["startStage"], **f) for w in walks for f in w["faults"]]
print(json.dumps({
    "walks": len(walks), "walks_asked": int(sys.argv[2]),
    "steps": sum(w["steps"] for w in walks),
    "seeds": [min((w["seed"] for w in walks), default=0), max((w["seed"] for w in walks), default=0)],
    "startStages": {str(k): sum(1 for w in walks if w["startStage"] == k) for k in sorted({w["startStage"] for w in walks})},
    "won": sum(w["won"] for w in walks), "lost": sum(w["lost"] for w in walks),
    "probes": sum(w["probes"] for w in walks), "restarts": sum(w["restarts"] for w in walks),
    "gameHours": round(sum(w["gameSeconds"] for w in walks) / 3600, 1),
    "popupsMet": len(popups), "popups": dict(sorted(popups.items())),
    "faults": len(faults)}))
for f in faults:
    print(json.dumps({"seed": f["seed"], "stage": f["stage"], "step": f["step"], "kind": f["kind"], "detail": f["detail"][:600]}))
PY
[ "$(python3 -c "import json,sys; print(sum(len(json.loads(l)['faults']) for l in open('$out/walks.jsonl') if l.strip()))")" = 0 ] || status=1
exit $status
