#!/bin/sh
# Instructions per simulated frame of headless auto-play, counted by callgrind (machine noise does
# not move them): one play of each stage from seed 7, counting only inside the play (the game's
# start is left out), divided by the play's frames (60 a game second).
#   bench/instructions_per_frame.sh [build/dev/app/gleamsquarry] [stage ...]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/dev/app/gleamsquarry}
[ $# -gt 0 ] && shift
stages=${*:-1 14 45 60 66 74 39}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for stage in $stages; do
  valgrind --tool=callgrind --collect-atstart=no --toggle-collect='PlayStageOnce*' \
    --callgrind-out-file="$work/cg.$stage" "$bin" --headless --autoplay --stage "$stage" --plays 1 --seed 7 \
    --data-dir "$work/data" >"$work/out.$stage" 2>/dev/null
  ir=$(callgrind_annotate "$work/cg.$stage" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}')
  secs=$(sed -n 's/.*"play":0,.*"game_seconds":\([0-9.]*\).*/\1/p' "$work/out.$stage")
  awk -v s="$stage" -v ir="$ir" -v t="$secs" 'BEGIN { f = t * 60; printf "stage %s: %d frames, %.0f instructions a frame\n", s, f, ir / f }'
done
