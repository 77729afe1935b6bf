#!/usr/bin/env python3
"""Long headless random play of game 1, sampling the process's memory.

Runs build/trio --headless with a generated script of random placements (and the taps that
get through a level-up, a continue dialog and a result panel back into play), reads VmRSS
from /proc/<pid>/status every --sample-seconds, and after --minutes prints a report in
Markdown, ready to paste into the README. Exit status 0 when the resident size stays flat,
1 when it grows, 2 when the run itself fails.

    tools/soak.py --trio build/trio --minutes 60
"""

import argparse
import datetime
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

CLOCK = "2026-12-23 10:00:00"
SLOT0 = (126, 988)
BOARD_CENTRE = (320, 616)
# The day's sign-in "claim" (fast headless play passes midnight within the hour, and the
# sign-in ignores the back key), the level-up "ok", the continue dialog's "no", the result
# panel's "again", the idle offer's close, the rating prompt's "later"; on the play screen each
# of them lands on a board tile, a placement too. The claim comes first: the idle offer's close
# lies on the sign-in's third day, whose own button claims that day and leaves the dialog open
# (by the rules only the claim button below closes it), with nothing left for the claim to do.
SIGN_IN_CLAIM = (178, 888)
DIALOG_TAPS = (SIGN_IN_CLAIM, (320, 846), (320, 896), (320, 866), (526, 338), (190, 766))
# Samples in a row without a new merge that count as play having stopped.
STALL_SAMPLES = 3
CARD_OF_GAME1 = (320, 560)
# Growth of the resident size, after the first sample, that still counts as flat.
FLAT_KIB = 2048
FLAT_SHARE = 0.02


def drag_to_cell(index):
    row, col = divmod(index, 5)
    x = BOARD_CENTRE[0] + (col - 2) * 120
    # The dragged tile floats 100 units above the finger.
    y = BOARD_CENTRE[1] - (row - 2) * 120 + 100
    return f"drag {SLOT0[0]} {SLOT0[1]} {x} {y} 0.4\n"


def play_script(rng, cycles):
    # The run starts on a new day (see prime_day_change): the sign-in comes first, claimed here.
    lines = ["wait 2\n", f"tap {SIGN_IN_CLAIM[0]} {SIGN_IN_CLAIM[1]}\n", "wait 3\n",
             f"tap {CARD_OF_GAME1[0]} {CARD_OF_GAME1[1]}\n", "wait 1.5\n",
             "tap panel_content/G00103/m_panel_top/m_btn_skip\n", "wait 1.5\n",
             drag_to_cell(12), "wait 3\n"]
    for _ in range(cycles):
        for _ in range(8):
            lines.append(drag_to_cell(rng.randrange(25)))
            lines.append(f"wait {rng.uniform(0.1, 1.2):.2f}\n")
        for x, y in DIALOG_TAPS:
            lines.append(f"tap {x} {y}\nwait 1.2\n")
        lines.append(f"tap {CARD_OF_GAME1[0]} {CARD_OF_GAME1[1]}\nwait 1.2\n")
    lines.append("quit\n")
    return "".join(lines)


def prime_day_change(trio, data, clock, env):
    """Runs the game once a day before `clock`, so that the soak itself starts on a new day.

    A new day opens the sign-in with its rewards, the one screen play reaches only after a day
    change. Brought into the first minute, its pictures and texts are loaded before the first
    sample, and the day change that fast play reaches later in the hour shows whether a screen
    opened again keeps costing memory."""
    start = datetime.datetime.strptime(clock, "%Y-%m-%d %H:%M:%S")
    before = (start - datetime.timedelta(days=1)).strftime("%Y-%m-%d %H:%M:%S")
    done = subprocess.run([trio, "--headless", "--data-dir", data, "--clock", before, "--frames", "90"],
                          env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if done.returncode != 0:
        raise RuntimeError(f"the priming run ended with status {done.returncode}: "
                           f"{done.stderr.decode(errors='replace').strip()}")


def settled_rss_kib(cmd, env):
    """The resident size of a run of `cmd` (ending by itself with status 0) once it has settled:
    the median of what was read between half and nine tenths of its time. Not the peak, which
    parsing passes through, nor the last reading, taken when the exit may have freed much."""
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    start = time.monotonic()
    readings = []
    while proc.poll() is None:
        kib = rss_kib(proc.pid)
        if kib is not None:
            readings.append((time.monotonic() - start, kib))
        time.sleep(0.002)
    if proc.returncode != 0:
        raise RuntimeError(f"{' '.join(cmd)} ended with status {proc.returncode}: "
                           f"{proc.stderr.read().decode(errors='replace').strip()}")
    took = time.monotonic() - start
    settled = sorted(kib for at, kib in readings if 0.5 * took <= at <= 0.9 * took)
    if not settled:
        raise RuntimeError(f"{' '.join(cmd)} ended before its memory could be read")
    return settled[len(settled) // 2]


SHARE_FRAMES = 1800  # 30 s of play: the lesson, the first moves and a dialog or two
SHARE_CYCLES = 60    # more than those 30 s can play


def script_share_kib(trio, script_text, clock, seed, env):
    """What holding the parsed soak script costs the game. An hour of moves is parsed at start
    and kept, so it sits in every sample without being the game's own memory: the same first
    SHARE_FRAMES frames of play, run once with the whole script and once with its first
    SHARE_CYCLES cycles, play the same game, and the difference of their settled resident sizes
    is the script's."""
    shown = []
    # The same seed draws the same moves: the short script is the whole one's beginning.
    short_text = play_script(random.Random(seed), cycles=SHARE_CYCLES)
    for text in (script_text, short_text):
        with tempfile.TemporaryDirectory(prefix="trio-soak-share-") as data:
            prime_day_change(trio, data, clock, env)
            path = os.path.join(data, "script.txt")
            with open(path, "w") as f:
                f.write(text)
            shown.append(settled_rss_kib([trio, "--headless", "--data-dir", data, "--clock", clock, "--seed",
                                       str(seed), "--frames", str(SHARE_FRAMES), "--script", path], env))
    return max(0, shown[0] - shown[1])


def rss_kib(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def stored_text(db, key):
    try:
        with sqlite3.connect(f"file:{db}?mode=ro", uri=True, timeout=1) as con:
            row = con.execute("SELECT value FROM kv WHERE key = ?", (key,)).fetchone()
    except sqlite3.Error:
        return None
    return row[0] if row and isinstance(row[0], str) else ""


def merges_made(db):
    """Cells absorbed by merges so far (the counter of achievement type 2)."""
    text = stored_text(db, "LocalData_Achive_2")
    if text is None:
        return None
    return int(text.split(",")[1]) if text.count(",") == 3 else 0


def last_day_change(db):
    """The moment of the game's last day change, as stored."""
    return stored_text(db, "LocalData_Timer")


def stalled_from(samples):
    """The time of the last sample that saw a merge, when STALL_SAMPLES later ones saw none."""
    counts = [merges for _, _, merges, _ in samples]
    if len(counts) <= STALL_SAMPLES or counts[-1] is None:
        return None
    if len(set(counts[-STALL_SAMPLES - 1:])) != 1:
        return None
    first = counts.index(counts[-1])
    return samples[first][0]


def pauses(samples):
    """(from, to) in seconds of every stretch of STALL_SAMPLES or more samples in a row that saw
    no new merge, whether play went on after it or not."""
    found, start = [], None
    for i in range(1, len(samples) + 1):
        same = i < len(samples) and samples[i][2] is not None and samples[i][2] == samples[i - 1][2]
        if same and start is None:
            start = i - 1
        elif not same and start is not None:
            if i - 1 - start >= STALL_SAMPLES:
                found.append((samples[start][0], samples[i - 1][0]))
            start = None
    return found


def report(samples, minutes, seed, flat, growth, script_kib):
    first, last = samples[0][1], samples[-1][1]
    peak = max(s[1] for s in samples)
    out = [f"Headless random play of game 1, {minutes:g} min, seed {seed}, "
           f"RSS sampled every {samples[1][0] - samples[0][0] if len(samples) > 1 else 0:.0f} s:", "",
           "| minute | RSS (MiB) | cells merged | day change |", "|---|---|---|---|"]
    previous_day = samples[0][3]
    for at, kib, merges, day in samples:
        changed = "yes" if day != previous_day else ""
        previous_day = day
        out.append(f"| {at / 60:.1f} | {kib / 1024:.1f} | {merges if merges is not None else '-'} | {changed} |")
    verdict = "flat" if flat else "GROWING"
    out += ["", f"RSS {first / 1024:.1f} MiB at the first sample, {last / 1024:.1f} MiB at the last, "
                f"peak {peak / 1024:.1f} MiB: {verdict} ({growth / 1024:+.1f} MiB).",
            "", f"Of each sample, {script_kib / 1024:.1f} MiB hold the parsed script (the whole run's moves, "
                f"parsed at start); the game's own share: {(first - script_kib) / 1024:.1f} MiB at the first "
                f"sample, {(last - script_kib) / 1024:.1f} MiB at the last, peak {(peak - script_kib) / 1024:.1f} MiB."]
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--trio", default="build/trio")
    parser.add_argument("--minutes", type=float, default=60)
    parser.add_argument("--sample-seconds", type=float, default=60)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--clock", default=CLOCK, help="the game's start time (\"YYYY-MM-DD HH:MM:SS\")")
    args = parser.parse_args()

    data = tempfile.mkdtemp(prefix="trio-soak-")
    rng = random.Random(args.seed)
    # A cycle plays about 17 s of game time, and headless frames run well over 100 times faster
    # than real time (about 8 cycles a second at the start of a run, fewer later): the script
    # outlasts the run and the run is ended when the time is up.
    script = os.path.join(data, "soak.txt")
    script_text = play_script(rng, cycles=int(args.minutes * 60 * 10) + 10)
    with open(script, "w") as f:
        f.write(script_text)
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    try:
        script_kib = script_share_kib(args.trio, script_text, args.clock, args.seed, env)
        prime_day_change(args.trio, data, args.clock, env)
    except RuntimeError as failure:
        print(f"soak: {failure}", file=sys.stderr)
        return 2
    cmd = [args.trio, "--headless", "--data-dir", data, "--clock", args.clock, "--seed", str(args.seed),
           "--script", script]
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    db = os.path.join(data, "save.db")

    start = time.monotonic()
    end = start + args.minutes * 60
    samples = []
    next_sample = start + min(args.sample_seconds, args.minutes * 60)
    while proc.poll() is None and time.monotonic() < end + 1:
        now = time.monotonic()
        if now >= next_sample:
            kib = rss_kib(proc.pid)
            if kib is not None:
                samples.append((now - start, kib, merges_made(db), last_day_change(db)))
            next_sample += args.sample_seconds
        time.sleep(min(1.0, max(0.05, next_sample - time.monotonic())))
    ended_early = proc.poll() is not None
    if not ended_early:
        proc.send_signal(signal.SIGKILL)
    proc.wait()
    stalled = stalled_from(samples)
    # A run that went wrong keeps its data directory (save.db, dev.log) to be looked at.
    if ended_early or stalled is not None:
        print(f"soak: data kept in {data}", file=sys.stderr)
    else:
        shutil.rmtree(data, ignore_errors=True)
    if ended_early and proc.returncode == 0:
        print(f"soak: the script ran out after {time.monotonic() - start:.0f} s (play was faster than "
              "the script allows for)", file=sys.stderr)
        return 2
    if ended_early:
        print(f"soak: the game ended after {time.monotonic() - start:.0f} s with status {proc.returncode}: "
              f"{proc.stderr.read().decode(errors='replace').strip()}", file=sys.stderr)
        return 2
    if len(samples) < 2:
        print("soak: fewer than two memory samples", file=sys.stderr)
        return 2
    growth = samples[-1][1] - samples[0][1]
    flat = growth <= max(FLAT_KIB, FLAT_SHARE * samples[0][1])
    print(report(samples, args.minutes, args.seed, flat, growth, script_kib))
    if stalled is not None:
        print(f"\nPlay STALLED: no cell merged from minute {stalled / 60:.1f} on (a screen the script's "
              "taps do not answer).")
        return 1
    held = pauses(samples)
    for begin, end in held:
        print(f"\nPlay HELD: no cell merged from minute {begin / 60:.1f} to minute {end / 60:.1f} (a screen "
              "the script's taps did not answer until something else closed it).")
    return 0 if flat and not held else 1


if __name__ == "__main__":
    sys.exit(main())
