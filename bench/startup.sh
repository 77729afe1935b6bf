#!/bin/sh
# Start-up and memory figures of README's Benchmarks, from a fresh data directory each run:
# process start to the first frame and to the main page beside the bare SDL2 program
# (hyperfine, installed by hand: apt-get install hyperfine), then the largest resident size
# on the main page and after a game of game 1. With a second build directory, its trio is
# timed and measured in the same run as "before".
# Usage: bench/startup.sh [build dir] [before build dir]
set -eu
BUILD=${1:-build}
BEFORE=${2:-}
HERE=$(dirname "$0")
DATA=$(mktemp -d)
trap 'rm -rf "$DATA"' EXIT
export SDL_VIDEODRIVER=dummy
set -- -n bare --prepare "rm -rf $DATA/d" "$BUILD/bench/bare_sdl" \
  -n first-frame --prepare "rm -rf $DATA/d" "$BUILD/trio --headless --data-dir $DATA/d --frames 1" \
  -n main-page --prepare "rm -rf $DATA/d" "$BUILD/trio --headless --data-dir $DATA/d --frames 62"
if [ -n "$BEFORE" ]; then
  set -- "$@" -n first-frame-before --prepare "rm -rf $DATA/d" "$BEFORE/trio --headless --data-dir $DATA/d --frames 1" \
    -n main-page-before --prepare "rm -rf $DATA/d" "$BEFORE/trio --headless --data-dir $DATA/d --frames 62"
fi
hyperfine -N -w 3 -r 30 --export-json "$DATA/times.json" "$@" >/dev/null
# Medians, and each as a multiple of the bare program's.
python3 - "$DATA/times.json" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
bare = results[0]["median"]
for r in results:
    print(f"{r['command']}: median {r['median'] * 1000:.1f} ms, {r['median'] / bare:.2f} x bare")
PY
rss() {
  rm -rf "$DATA/d"
  /usr/bin/time -f "%M" "$@" 2>&1 >/dev/null | tail -n 1
}
for trio in "$BUILD/trio" ${BEFORE:+"$BEFORE/trio"}; do
  echo "$trio: max RSS, main page: $(rss "$trio" --headless --data-dir "$DATA/d" --frames 62) kB"
  echo "$trio: max RSS, after a game of game 1: $(rss "$trio" --headless --data-dir "$DATA/d" --seed 1 \
    --clock "2026-12-20 10:00:00" --script "$HERE/game1_play.txt") kB"
done
