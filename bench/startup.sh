#!/bin/sh
# Start-up and memory figures of README's Benchmarks, from a fresh data directory each run:
# process start to the first frame and to the main page beside the bare SDL2 program
# (hyperfine, installed by hand: apt-get install hyperfine), then the largest resident size
# on the main page and after a game of game 1. Usage: bench/startup.sh [build dir]
set -eu
BUILD=${1:-build}
HERE=$(dirname "$0")
DATA=$(mktemp -d)
trap 'rm -rf "$DATA"' EXIT
export SDL_VIDEODRIVER=dummy
hyperfine -N -w 3 -r 30 \
  -n bare --prepare "rm -rf $DATA/d" "$BUILD/bench/bare_sdl" \
  -n first-frame --prepare "rm -rf $DATA/d" "$BUILD/trio --headless --data-dir $DATA/d --frames 1" \
  -n main-page --prepare "rm -rf $DATA/d" "$BUILD/trio --headless --data-dir $DATA/d --frames 62"
rss() {
  rm -rf "$DATA/d"
  /usr/bin/time -f "%M" "$@" 2>&1 >/dev/null | tail -n 1
}
echo "max RSS, main page: $(rss "$BUILD/trio" --headless --data-dir "$DATA/d" --frames 62) kB"
echo "max RSS, after a game of game 1: $(rss "$BUILD/trio" --headless --data-dir "$DATA/d" --seed 1 \
  --clock "2026-12-20 10:00:00" --script "$HERE/game1_play.txt") kB"
