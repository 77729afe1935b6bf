#!/bin/sh
# Start-up and memory figures of README's Benchmarks, from a fresh data directory each run:
# process start to the first frame and to the main page beside the bare SDL2 program, then the
# largest resident size on the main page and after a game of game 1. With a second build
# directory, its trio is timed and measured in the same run as "before". The programs take
# turns, one run of each per round, so that a change in the machine's load reaches all of them
# alike. Usage: bench/startup.sh [build dir] [before build dir] [rounds]
set -eu
BUILD=${1:-build}
BEFORE=${2:-}
ROUNDS=${3:-30}
HERE=$(dirname "$0")
DATA=$(mktemp -d)
trap 'rm -rf "$DATA"' EXIT
export SDL_VIDEODRIVER=dummy
python3 - "$BUILD" "$BEFORE" "$ROUNDS" "$DATA/d" <<'PY'
import os, shutil, statistics, sys, time
build, before, rounds, data = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
def trio(b, frames):
    return [f"{b}/trio", "--headless", "--data-dir", data, "--frames", str(frames)]
programs = [("bare", [f"{build}/bench/bare_sdl"]), ("first frame", trio(build, 1)), ("main page", trio(build, 62))]
if before:
    programs += [("first frame, before", trio(before, 1)), ("main page, before", trio(before, 62))]
times = {name: [] for name, _ in programs}
null = os.open(os.devnull, os.O_WRONLY)
for round_ in range(rounds + 2):  # the first two rounds warm the caches and are not counted
    for name, argv in programs:
        shutil.rmtree(data, ignore_errors=True)
        start = time.perf_counter()
        pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=[(os.POSIX_SPAWN_DUP2, null, 1)])
        _, status = os.waitpid(pid, 0)
        elapsed = time.perf_counter() - start
        if os.waitstatus_to_exitcode(status) != 0:
            sys.exit(f"{name}: {' '.join(argv)} failed")
        if round_ >= 2:
            times[name].append(elapsed)
bare = statistics.median(times["bare"])
for name, _ in programs:
    m = statistics.median(times[name])
    print(f"{name}: median {m * 1000:.1f} ms of {rounds}, {m / bare:.2f} x bare")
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
