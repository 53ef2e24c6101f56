#!/bin/sh
# Records the per-play lines that tests/app/AutoPlayLinesTest.cpp holds every auto-play to.
# Re-record only for a deliberate change of the rules (and say so in a commit of its own): a
# faster board must play every one of these plays exactly as before.
#   tools/autoplay/record_lines.sh build/dev/app/gleamsquarry
set -eu
bin=${1:?the game executable}
root=$(cd "$(dirname "$0")/../.." && pwd)
out="$root/tests/fixtures/AutoPlayLines"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"
# Must agree with kPlays and kSeed of the test.
for stage in 9801 9814 9845 9860 9866 9874; do
  "$bin" --headless --autoplay --stage "$stage" --plays 5 --seed 7 --data-dir "$data" \
    --assets "$root/assets" --assets "$root/tests/fixtures" 2>/dev/null | grep '"play":' > "$out/$stage.jsonl"
done
