#!/usr/bin/env python3
"""Checks the shipped sound clips by ear's measures: loudness, the mix's headroom, what a phone
speaker keeps of the bomb, and the music's loop.

    check_sounds.py [--sounds DIR] [--header FILE] [--table]

Exit status 1 lists every clip or figure out of its range; --table prints the Markdown rows of
each clip's loudness instead.
"""

import argparse
import os
import re
import statistics
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import loudness  # noqa: E402
import synth_sounds  # noqa: E402

RATE = synth_sounds.RATE
MUSIC = "music_bg"
BOMB = "item_bomb"
RISING_CLEAR = "clear_2"
# (clip, least, most periodicity): the pop-up is a pop, the new highest number a bell.
CHARACTERS = (("popup", 0.0, 0.4), ("newnum", 0.8, 1.0))

EFFECT_LUFS, EFFECT_TOLERANCE = -20.0, 2.0
SHORT_PEAK_DBTP, SHORT_TOLERANCE = -6.0, 0.5
MUSIC_LUFS, MUSIC_TOLERANCE = -26.0, 1.0
MUSIC_UNDER_EFFECTS = (4.0, 6.5)  # LU under the effects' median
BOMB_HIGHPASS_LOSS = 1.5  # LU at most through a 500 Hz high-pass
MUSIC_SECONDS = 90.0
SIMULTANEOUS_EFFECTS = 3
MIX_CEILING_DBFS = -0.3  # room for the resampler's ripple on top of the four-times oversampling

# SDL_mixer: 16-bit samples, each source scaled by volume / 128 (truncated), summed and clamped.
MIXER_FULL_VOLUME = 128
SAMPLE_MAX, SAMPLE_MIN = 32767, -32768


def load(folder):
    clips = {}
    for name, _ in synth_sounds.CLIPS:
        clips[name] = synth_sounds.read_wav(os.path.join(folder, name + ".wav"))
    return clips


def read_gains(header):
    """kMusicVolume and kEffectVolume as the audio manager's header gives them."""
    text = open(header, encoding="utf-8").read()
    gains = {}
    for key in ("kMusicVolume", "kEffectVolume"):
        found = re.search(r"\b%s\s*=\s*([0-9.]+)f?\s*;" % key, text)
        if not found:
            raise ValueError("%s: no %s" % (header, key))
        gains[key] = float(found.group(1))
    return gains["kMusicVolume"], gains["kEffectVolume"]


def mixer_volume(gain):
    """As SdlMixerAudio::MixerVolume: the nearest step of 128, clamped."""
    return max(0, min(MIXER_FULL_VOLUME, int(gain * MIXER_FULL_VOLUME + 0.5)))


def oversampled_around(sig, centre, radius):
    """The clip four times oversampled (16-bit units) for the samples centre-radius..centre+radius."""
    out = []
    lo = loudness.INTERPOLATION_TAPS - 1
    for i in range(centre - radius, centre + radius):
        out.append(sig[i] * 32767.0 if 0 <= i < len(sig) else 0.0)
        for taps in loudness.KERNELS:
            v = 0.0
            for j, t in enumerate(taps):
                k = i - lo + j
                if 0 <= k < len(sig):
                    v += t * sig[k]
            out.append(v * 32767.0)
    return out


def crest_index(sig, sign):
    return max(range(len(sig)), key=lambda i: sign * sig[i])


def render_worst_mix(music, effects, music_volume, effect_volume):
    """Peak (16-bit units) of the music's highest crest with the effects' crests on it, in the
    same polarity, through the mixer's volume scaling and clamped sums. `effects` are clips."""
    radius = 24
    worst = 0
    for sign in (1, -1):
        sources = [(music, music_volume)] + [(e, effect_volume) for e in effects]
        windows = [(oversampled_around(sig, crest_index(sig, sign), radius), volume) for sig, volume in sources]
        for point in range(2 * radius * loudness.OVERSAMPLING):
            mixed = 0
            for window, volume in windows:
                scaled = int(int(round(window[point])) * volume / MIXER_FULL_VOLUME)  # C truncates
                mixed = max(SAMPLE_MIN, min(SAMPLE_MAX, mixed + scaled))
            worst = max(worst, abs(mixed))
    return worst


def join_is_seamless(sig, around=0.02):
    """The step and the bend across the loop point are no larger than the largest ones within
    `around` seconds either side of it: a click is a jump its neighbourhood does not make."""
    samples_around = int(round(around * RATE))
    looped = sig[-samples_around:] + sig[:samples_around]  # the join follows looped[samples_around - 1]
    steps = [abs(looped[i] - looped[i - 1]) for i in range(1, len(looped))]
    bends = [abs(looped[i + 1] - 2 * looped[i] + looped[i - 1]) for i in range(1, len(looped) - 1)]
    join_step = steps[samples_around - 1]
    join_bends = bends[samples_around - 2:samples_around]
    step_limit = max(steps[:samples_around - 1] + steps[samples_around:])
    bend_limit = max(bends[:samples_around - 2] + bends[samples_around:])
    return join_step <= step_limit and max(join_bends) <= bend_limit, join_step, step_limit


class Report:
    def __init__(self):
        self.faults = []

    def check(self, ok, text):
        print(("ok     " if ok else "FAULT  ") + text)
        if not ok:
            self.faults.append(text)


def measure(clips):
    """name -> (seconds, LUFS, short, true peak dBTP)."""
    figures = {}
    for name, sig in clips.items():
        floor = 0.5 if name == MUSIC else 0.0
        figures[name] = (len(sig) / RATE, loudness.integrated_loudness(sig, RATE), loudness.is_short(sig, RATE),
                         loudness.to_db(loudness.true_peak(sig, floor)))
    return figures


def check_levels(report, figures):
    long_lufs = []
    for name, (seconds, lufs, short, tp) in figures.items():
        if name == MUSIC:
            continue
        if short:
            report.check(abs(tp - SHORT_PEAK_DBTP) <= SHORT_TOLERANCE,
                         "%s (%.2f s, short) crests at %.2f dBTP, wanted %.1f" % (name, seconds, tp, SHORT_PEAK_DBTP))
        else:
            long_lufs.append(lufs)
            report.check(abs(lufs - EFFECT_LUFS) <= EFFECT_TOLERANCE,
                         "%s (%.2f s) at %.2f LUFS, wanted %.0f +- %.0f" % (name, seconds, lufs, EFFECT_LUFS,
                                                                           EFFECT_TOLERANCE))
    median = statistics.median(long_lufs)
    for name, (seconds, lufs, short, tp) in figures.items():
        if short:
            report.check(lufs < median,
                         "%s, short, at %.2f LUFS: under the effects' median %.2f" % (name, lufs, median))
    music = figures[MUSIC][1]
    report.check(abs(music - MUSIC_LUFS) <= MUSIC_TOLERANCE,
                 "music at %.2f LUFS, wanted %.0f +- %.0f" % (music, MUSIC_LUFS, MUSIC_TOLERANCE))
    under = median - music
    report.check(MUSIC_UNDER_EFFECTS[0] <= under <= MUSIC_UNDER_EFFECTS[1],
                 "music %.2f LU under the effects' median, wanted %.1f to %.1f" % (under, *MUSIC_UNDER_EFFECTS))


def check_mix(report, clips, figures, gains):
    music_volume, effect_volume = (mixer_volume(g) for g in gains)
    effects = [n for n in clips if n != MUSIC]
    loudest = max(effects, key=lambda n: figures[n][3])
    # Any three effects at once, the same one retriggered included: the loudest crest three times.
    peak = render_worst_mix(clips[MUSIC], [clips[loudest]] * SIMULTANEOUS_EFFECTS, music_volume, effect_volume)
    dbfs = loudness.to_db(peak / 32768.0)
    report.check(dbfs < MIX_CEILING_DBFS and peak < SAMPLE_MAX,
                 "music with %d x %s at volumes %d/%d of 128 peaks at %.2f dBFS, wanted under %.1f" %
                 (SIMULTANEOUS_EFFECTS, loudest, music_volume, effect_volume, dbfs, MIX_CEILING_DBFS))
    return dbfs


def check_bomb(report, clips):
    loss = loudness.highpass_loss(clips[BOMB], RATE)
    report.check(loss <= BOMB_HIGHPASS_LOSS, "%s loses %.2f LU through a 500 Hz high-pass, wanted at most %.1f" %
                 (BOMB, loss, BOMB_HIGHPASS_LOSS))


def crossing_rate(sig):
    """Zero crossings a second over two: a rough measure of how bright a stretch sounds."""
    return sum(1 for a, b in zip(sig, sig[1:]) if (a < 0) != (b < 0)) * RATE / (2.0 * len(sig))


def check_rising_clear(report, clips):
    sig = clips[RISING_CLEAR]
    first, second = crossing_rate(sig[:len(sig) // 2]), crossing_rate(sig[len(sig) // 2:])
    report.check(second > first * 1.1, "%s brightens: about %.0f Hz, then %.0f Hz" % (RISING_CLEAR, first, second))


def periodicity(sig, shortest=0.0005, longest=0.02, window=0.06):
    """The strongest normalised autocorrelation at a lag of 0.5 to 20 ms (pitches of 50 Hz to
    2 kHz) in the clip's loudest 60 ms: near 1 for a held note, low for noise."""
    n, lags = int(round(window * RATE)), range(int(round(shortest * RATE)), int(round(longest * RATE)))
    span = n + lags[-1] + 1
    starts = range(0, max(1, len(sig) - span), 64)
    start = max(starts, key=lambda i: sum(x * x for x in sig[i:i + n]))
    w = sig[start:start + span] + [0.0] * max(0, start + span - len(sig))
    head = sum(x * x for x in w[:n])
    best = 0.0
    for lag in lags:
        tail = sum(x * x for x in w[lag:lag + n])
        if head and tail:
            best = max(best, sum(w[i] * w[i + lag] for i in range(n)) / (head * tail) ** 0.5)
    return best


def check_characters(report, clips):
    for name, least, most in CHARACTERS:
        p = periodicity(clips[name])
        report.check(least <= p <= most, "%s periodicity %.2f, wanted %.1f to %.1f" % (name, p, least, most))


def check_loop(report, clips):
    music = clips[MUSIC]
    seconds = len(music) / RATE
    report.check(seconds >= MUSIC_SECONDS, "music loop %.1f s, wanted %.0f s or more" % (seconds, MUSIC_SECONDS))
    ok, step, limit = join_is_seamless(music)
    report.check(ok, "music loop joins with a step of %.5f (the largest within 20 ms of it: %.5f)" % (step, limit))


def table(figures):
    print("| clip | length | loudness | true peak |")
    print("|---|---|---|---|")
    for name, (seconds, lufs, short, tp) in figures.items():
        print("| %s | %.2f s | %.1f LUFS%s | %.1f dBTP |" % (name, seconds, lufs, " (short)" if short else "", tp))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sounds", default=os.path.join(ROOT, "assets", "sounds"))
    parser.add_argument("--header", default=os.path.join(ROOT, "core", "audio_manager.h"))
    parser.add_argument("--table", action="store_true")
    args = parser.parse_args()
    clips = load(args.sounds)
    figures = measure(clips)
    if args.table:
        table(figures)
        return 0
    report = Report()
    check_levels(report, figures)
    check_mix(report, clips, figures, read_gains(args.header))
    check_bomb(report, clips)
    check_rising_clear(report, clips)
    check_characters(report, clips)
    check_loop(report, clips)
    if report.faults:
        print("%d fault(s)" % len(report.faults))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
