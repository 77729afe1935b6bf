#!/usr/bin/env python3
"""Synthesises the game's sound effects and its background music.

Every clip is built from oscillators, filtered noise and envelopes and written as a 22050 Hz,
16-bit mono WAV file. Random parts use fixed seeds, so running the tool again writes the same
files byte for byte.

Clips are levelled by loudness (ITU-R BS.1770-4, tools/loudness.py), not by peak, so a deep boom
and a bright chime sound equally loud: effects of 0.4 s or longer at -20 LUFS, the short clicks
a player hears on every touch quieter (peak -6 dBFS), the music 6 LU under the effects. The tool
prints each clip's loudness and true peak.

    tools/synth_sounds.py [--out DIR] [--only NAME ...]

DIR defaults to assets/sounds beside this tool's folder.
"""

import argparse
import math
import os
import random
import struct
import sys
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import loudness  # noqa: E402

RATE = 22050
EFFECT_LUFS = -20.0
SHORT_PEAK_DBTP = -6.0  # clips shorter than one loudness block, the clicks of every touch, by their crest
EFFECT_CEILING_DBTP = -6.0  # no effect peaks above a click, so three at once leave the mix headroom
LIMITER_HOLD = 0.003  # seconds the limiter looks ahead and holds
LIMITER_RELEASE = 0.04  # seconds for the gain to recover most of the way after a crest
MUSIC_LUFS = -26.0
MUSIC_CEILING_DBTP = -11.0  # the audio manager's volumes leave the music this much room
PARTIAL_LIMIT_HZ = 0.45 * RATE  # partials above this would fold back as inharmonic whistles
PLUCK_HIGHPASS_HZ = 40.0
TWO_PI = 2.0 * math.pi
TAIL_FADE = 0.01  # every voice ends with this fade, so no cut-off tail clicks

NOTE_INDEX = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9, "A#": 10,
              "B": 11}


# ---------------------------------------------------------------------------------------------
# Building blocks


def hz(note):
    """Frequency of a note name such as "A4" or "C#5" (equal temperament, A4 = 440 Hz)."""
    name, octave = note[:-1], int(note[-1])
    midi = 12 * (octave + 1) + NOTE_INDEX[name]
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def samples(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * samples(seconds)


def perc(attack, decay):
    """A struck envelope: a linear rise over `attack` seconds, then exponential decay."""
    def env(t):
        if t < attack:
            return t / attack
        return math.exp(-(t - attack) / decay)
    return env


def adsr(attack, decay, sustain, length, release):
    """Rise, fall to `sustain`, hold until `length`, then release to zero."""
    def env(t):
        if t < attack:
            level = t / attack
        else:
            level = sustain + (1.0 - sustain) * math.exp(-(t - attack) / decay)
        if t > length:
            level *= max(0.0, 1.0 - (t - length) / release)
        return level
    return env


def sweep(start, end, seconds):
    """An exponential glide of frequency from `start` to `end` Hz, holding `end` afterwards."""
    ratio = end / start

    def freq(t):
        return end if t >= seconds else start * ratio ** (t / seconds)
    return freq


def tone(seconds, freq, partials=((1.0, 1.0, 0.0),), env=None, vibrato=(0.0, 0.0)):
    """A sum of sine partials (multiple, amplitude, extra decay per second) over one phase.

    `freq` is a number or a function of time in seconds; `vibrato` is (rate Hz, depth in
    semitones)."""
    n = samples(seconds)
    out = [0.0] * n
    phase = 0.0
    vib_rate, vib_depth = vibrato
    for i in range(n):
        t = i / RATE
        f = freq(t) if callable(freq) else freq
        if vib_depth:
            f *= 2.0 ** (vib_depth * math.sin(TWO_PI * vib_rate * t) / 12.0)
        phase += TWO_PI * f / RATE
        s = 0.0
        for mult, amp, decay in partials:
            if mult * f >= PARTIAL_LIMIT_HZ:
                continue
            a = amp * math.exp(-decay * t) if decay else amp
            s += a * math.sin(phase * mult)
        out[i] = s * (env(t) if env else 1.0)
    return fade_edges(out, 0.0, TAIL_FADE)


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(samples(seconds))]


def shape(sig, env):
    return fade_edges([s * env(i / RATE) for i, s in enumerate(sig)], 0.0, TAIL_FADE)


def lowpass(sig, cutoff, poles=1):
    """Low-pass of `poles` one-pole stages (6 dB an octave each); `cutoff` is Hz or a function
    of time."""
    out = sig
    for _ in range(poles):
        src, out = out, [0.0] * len(sig)
        y = 0.0
        for i, x in enumerate(src):
            c = cutoff(i / RATE) if callable(cutoff) else cutoff
            a = 1.0 - math.exp(-TWO_PI * c / RATE)
            y += a * (x - y)
            out[i] = y
    return out


def highpass(sig, cutoff):
    low = lowpass(sig, cutoff)
    return [x - l for x, l in zip(sig, low)]


def bandpass(sig, centre, q=2.0, stages=2):
    """State-variable band-pass, run `stages` times for steeper sides; `centre` is Hz or a
    function of time."""
    out = sig
    damp = 1.0 / q
    for _ in range(stages):
        src, out = out, [0.0] * len(sig)
        low = band = 0.0
        for i, x in enumerate(src):
            c = centre(i / RATE) if callable(centre) else centre
            f = 2.0 * math.sin(math.pi * min(c, RATE / 6.0) / RATE)
            high = x - low - damp * band
            band += f * high
            low += f * band
            out[i] = band
    return out


def pluck(seconds, freq, rng, brightness=0.5, decay=0.996):
    """A plucked string (Karplus-Strong): a burst of noise circulating through a damped delay.
    The burst's own rumble below the note is high-passed away: it only shakes a small speaker."""
    n = samples(seconds)
    period = max(2, int(round(RATE / freq)))
    line = lowpass([rng.uniform(-1.0, 1.0) for _ in range(period)], 800 + 6000 * brightness)
    out = [0.0] * n
    for i in range(n):
        j = i % period
        current = line[j]
        nxt = line[(i + 1) % period]
        out[i] = current
        line[j] = decay * 0.5 * (current + nxt)
    return loudness.butterworth_highpass(out, RATE, PLUCK_HIGHPASS_HZ)


def mix_into(buf, sig, at, gain=1.0, wrap=False):
    """Adds `sig` into `buf` from sample `at`; with `wrap` what runs past the end continues
    at the start (for loops), otherwise it is cut."""
    n = len(buf)
    for i, s in enumerate(sig):
        j = at + i
        if j >= n:
            if not wrap:
                break
            j %= n
        buf[j] += gain * s


def fade_edges(sig, fade_in=0.004, fade_out=0.015):
    """Raised-cosine fades at both ends, so a clip never starts or stops with a click."""
    out = list(sig)
    n_in, n_out = samples(fade_in), samples(fade_out)
    for i in range(min(n_in, len(out))):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_in)
    for i in range(min(n_out, len(out))):
        out[len(out) - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_out)
    return out


def remove_dc(sig):
    mean = sum(sig) / len(sig)
    return [s - mean for s in sig]


def peak(sig):
    return max(abs(s) for s in sig)


def db_to_gain(db):
    return 10.0 ** (db / 20.0)


def read_wav(path):
    """The samples of a 16-bit mono WAV file written by `write_wav`, as floats."""
    with wave.open(path, "rb") as w:
        if w.getnchannels() != 1 or w.getsampwidth() != 2 or w.getframerate() != RATE:
            raise ValueError("%s: not %d Hz 16-bit mono" % (path, RATE))
        frames = w.readframes(w.getnframes())
    return [v / 32767.0 for v in struct.unpack("<%dh" % (len(frames) // 2), frames)]


def write_wav(path, sig):
    frames = struct.pack("<%dh" % len(sig), *(int(round(max(-1.0, min(1.0, s)) * 32767)) for s in sig))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def normalise_true_peak(sig, dbtp):
    g = db_to_gain(dbtp) / loudness.true_peak(sig)
    return [s * g for s in sig]


def normalise_loudness(sig, lufs):
    g = db_to_gain(lufs - loudness.integrated_loudness(sig, RATE))
    return [s * g for s in sig]


def check_music_peak(sig):
    """A tune whose crest would pass the ceiling at its loudness is a design fault: say so."""
    tp = loudness.to_db(loudness.true_peak(sig, 0.5))
    if tp > MUSIC_CEILING_DBTP:
        raise ValueError("music true peak %.2f dBTP above %.1f" % (tp, MUSIC_CEILING_DBTP))
    return sig


def limit(sig, ceiling):
    """A look-ahead peak limiter: the gain each sample needs, held as the minimum over +-hold
    and smoothed by a moving average of the same width, so no sample passes `ceiling` and the
    gain never steps; after a crest the gain only creeps back (the release), so a low boom is
    not reshaped within its own cycles."""
    n, hold = len(sig), samples(LIMITER_HOLD)
    need = [min(1.0, ceiling / abs(x)) if x else 1.0 for x in sig]
    held = [min(need[max(0, i - hold):i + hold + 1]) for i in range(n)]
    prefix = [0.0]
    for g in held:
        prefix.append(prefix[-1] + g)
    recover = 1.0 - math.exp(-1.0 / (LIMITER_RELEASE * RATE))
    out, gain = [], 1.0
    for i, x in enumerate(sig):
        lo, hi = max(0, i - hold), min(n, i + hold + 1)
        gain = min((prefix[hi] - prefix[lo]) / (hi - lo), gain + recover * (1.0 - gain))
        out.append(x * gain)
    return out


def level_effect(sig):
    """-20 LUFS with its true peak under the ceiling. Limiting costs loudness, which levelling
    again gives back with the crests, so the limit is lowered by what the last round still
    overshot, always limiting the unlimited clip."""
    clip = normalise_loudness(sig, EFFECT_LUFS)
    levelled, ceiling = clip, EFFECT_CEILING_DBTP
    for _ in range(12):
        over = loudness.to_db(loudness.true_peak(levelled)) - EFFECT_CEILING_DBTP
        if over <= 0.0:
            return levelled
        ceiling -= over + 0.05
        levelled = normalise_loudness(limit(clip, db_to_gain(ceiling)), EFFECT_LUFS)
    raise ValueError("true peak stays above %.1f dBTP at %.0f LUFS" % (EFFECT_CEILING_DBTP, EFFECT_LUFS))


def finish_effect(sig):
    sig = fade_edges(remove_dc(sig))
    if loudness.is_short(sig, RATE):
        return normalise_true_peak(sig, SHORT_PEAK_DBTP)
    return level_effect(sig)


# Timbres shared by several clips.
BELL = ((1.0, 1.0, 0.0), (2.76, 0.45, 6.0), (5.4, 0.22, 12.0), (8.93, 0.1, 20.0))
MARIMBA = ((1.0, 1.0, 0.0), (4.0, 0.25, 30.0), (9.2, 0.06, 60.0))
SOFT_SQUARE = ((1.0, 1.0, 0.0), (3.0, 0.3, 8.0), (5.0, 0.12, 14.0), (7.0, 0.05, 20.0))
BRASS = tuple((float(k), 1.0 / k, 1.5 * k) for k in range(1, 9))
ELECTRIC_PIANO = ((1.0, 1.0, 0.0), (2.0, 0.35, 3.0), (3.0, 0.12, 6.0), (4.0, 0.05, 9.0))


# ---------------------------------------------------------------------------------------------
# Effects


def make_button(rng):
    # A soft, round blip with a quick downward bend.
    body = tone(0.12, sweep(1050, 700, 0.05), ((1.0, 1.0, 0.0), (2.0, 0.15, 40.0)), perc(0.003, 0.03))
    return finish_effect(body)


def make_popup(rng):
    # An unpitched "pop": a breath of noise whose resonance drops fast, over one soft thump.
    # The noise is rounded off by a soft saturation, so its stray crests do not make the pop
    # quieter than the button at the same peak.
    buf = silence(0.14)
    burst = bandpass(noise(0.1, rng), sweep(2200, 520, 0.035), q=1.2)
    top = peak(burst)
    burst = [top * math.tanh(3.0 * x / top) / math.tanh(3.0) for x in burst]
    mix_into(buf, shape(burst, perc(0.001, 0.04)), 0)
    thump = tone(0.03, sweep(240, 120, 0.02), env=perc(0.0015, 0.006))
    mix_into(buf, thump, 0, 0.35 * top)
    return finish_effect(lowpass(buf, 5000))


def make_coin(rng):
    # The classic two-note coin: a short B5, then a ringing E6.
    buf = silence(0.55)
    first = tone(0.08, hz("B5"), SOFT_SQUARE, adsr(0.002, 0.05, 0.7, 0.065, 0.012))
    second = tone(0.48, hz("E6"), SOFT_SQUARE + ((4.0, 0.08, 10.0),), perc(0.002, 0.13))
    mix_into(buf, first, 0, 0.8)
    mix_into(buf, second, samples(0.07))
    return finish_effect(buf)


def make_levelup(rng):
    # A bright rising arpeggio that lands on a shimmering major chord.
    buf = silence(1.25)
    notes = ["C5", "E5", "G5", "C6", "E6", "G6"]
    for k, note in enumerate(notes):
        mix_into(buf, tone(0.5, hz(note), BELL, perc(0.003, 0.16)), samples(0.065 * k), 0.55)
    chord_at = samples(0.065 * len(notes))
    for note in ("C6", "E6", "G6", "C7"):
        mix_into(buf, tone(0.85, hz(note), ((1.0, 1.0, 0.0), (2.0, 0.2, 5.0)), perc(0.02, 0.28),
                           vibrato=(6.0, 0.08)), chord_at, 0.3)
    return finish_effect(buf)


def make_achive(rng):
    # Two bell chords, G major then C major: a reward is collected.
    buf = silence(1.0)
    for at, chord in ((0.0, ("G5", "B5", "D6")), (0.17, ("C6", "E6", "G6"))):
        for note in chord:
            mix_into(buf, tone(0.8, hz(note), BELL, perc(0.002, 0.22)), samples(at), 0.4)
    return finish_effect(buf)


def make_task(rng):
    # A quick upward strum of a plucked D major chord.
    buf = silence(0.6)
    for k, note in enumerate(("D5", "F#5", "A5", "D6")):
        string = pluck(0.55, hz(note), rng, brightness=0.45, decay=0.994)
        mix_into(buf, shape(string, perc(0.006, 0.16)), samples(0.028 * k), 0.5)
    return finish_effect(buf)


def make_victory(rng):
    # A short brass fanfare: a triplet pickup, then a held G over a C major chord.
    buf = silence(1.5)
    phrase = [(0.00, "G4", 0.10), (0.12, "C5", 0.10), (0.24, "E5", 0.10), (0.36, "G5", 0.22),
              (0.62, "E5", 0.10)]
    for at, note, length in phrase:
        mix_into(buf, tone(length + 0.06, hz(note), BRASS, adsr(0.018, 0.08, 0.7, length, 0.05)), samples(at), 0.5)
    final_at = 0.74
    mix_into(buf, tone(0.76, hz("G5"), BRASS, adsr(0.02, 0.15, 0.75, 0.4, 0.35), vibrato=(5.5, 0.12)),
             samples(final_at), 0.55)
    for note in ("C4", "E4", "G4", "C5"):
        mix_into(buf, tone(0.76, hz(note), BRASS, adsr(0.03, 0.2, 0.6, 0.4, 0.35)), samples(final_at), 0.22)
    return finish_effect(lowpass(buf, 5000))


def make_star_2(rng):
    # Two bright pings and a scatter of fading twinkles: a checkpoint is solved.
    buf = silence(0.75)
    mix_into(buf, tone(0.4, hz("E6"), BELL, perc(0.002, 0.12)), 0, 0.6)
    mix_into(buf, tone(0.5, hz("B6"), BELL, perc(0.002, 0.15)), samples(0.09), 0.6)
    sparkle = ["E7", "G#7", "B7", "C#8", "E8"]
    for k in range(7):
        at = 0.16 + 0.065 * k + rng.uniform(0.0, 0.02)
        note = sparkle[rng.randrange(len(sparkle))]
        mix_into(buf, tone(0.12, hz(note), ((1.0, 1.0, 0.0),), perc(0.002, 0.03)), samples(at), 0.3 * (1 - k / 8.0))
    return finish_effect(buf)


def make_click_1(rng):
    # A short wooden "tok" with a touch of noise for the knock.
    buf = silence(0.1)
    mix_into(buf, tone(0.1, 760, ((1.0, 1.0, 0.0), (2.32, 0.45, 50.0)), perc(0.001, 0.018)), 0)
    knock = lowpass(noise(0.02, rng), 3000)
    mix_into(buf, shape(knock, perc(0.0005, 0.004)), 0, 0.5)
    return finish_effect(buf)


def make_click_2(rng):
    # A light pluck, higher than the tile click, for a path growing by a cell.
    string = pluck(0.12, hz("D6"), rng, brightness=0.4, decay=0.99)
    return finish_effect(shape(string, perc(0.001, 0.04)))


def make_newnum(rng):
    # A bright two-note bell, a fourth up, with a tail of sparkles: a new highest number.
    buf = silence(0.6)
    mix_into(buf, tone(0.35, hz("G6"), BELL, perc(0.002, 0.09)), 0, 0.55)
    mix_into(buf, tone(0.5, hz("C7"), BELL, perc(0.002, 0.14)), samples(0.075), 0.6)
    for k in range(6):
        at = 0.15 + 0.055 * k + rng.uniform(0.0, 0.015)
        f = rng.uniform(4200.0, 7500.0)
        mix_into(buf, tone(0.08, f, ((1.0, 1.0, 0.0),), perc(0.001, 0.018)), samples(at), 0.22 * (1 - k / 7.0))
    return finish_effect(buf)


def make_clear_1(rng):
    # A soft upward run of round mallet notes over a gentle swish: tiles merge away.
    buf = silence(0.42)
    for k, note in enumerate(("C6", "E6", "G6", "C7")):
        mix_into(buf, tone(0.28, hz(note), ((1.0, 1.0, 0.0), (2.0, 0.12, 25.0)), perc(0.004, 0.07)),
                 samples(0.035 * k), 0.35)
    swish = lowpass(bandpass(noise(0.3, rng), sweep(900, 3200, 0.22), q=2.0), 4000)
    mix_into(buf, shape(swish, adsr(0.06, 0.08, 0.3, 0.15, 0.12)), 0, 0.12)
    return finish_effect(lowpass(buf, 6000))


def make_clear_2(rng):
    # A rising, brightening zip: a saw-like voice sweeping up through an opening filter, a
    # swish climbing with it and a small ping at the top.
    buf = silence(0.45)
    rise = 0.26
    voice = tone(0.32, sweep(330, 990, rise), tuple((float(k), 1.0 / k, 0.0) for k in range(1, 7)),
                 adsr(0.01, 0.1, 0.7, 0.24, 0.07))
    mix_into(buf, lowpass(voice, sweep(700, 5000, rise), poles=2), 0, 0.5)
    swish = bandpass(noise(0.3, rng), sweep(800, 5200, rise), q=2.5)
    mix_into(buf, shape(swish, adsr(0.05, 0.1, 0.5, 0.22, 0.07)), 0, 0.25)
    mix_into(buf, tone(0.18, hz("E6"), BELL, perc(0.002, 0.05)), samples(rise), 0.3)
    return finish_effect(buf)


def make_item_hammer(rng):
    # A whoosh swinging up, then a heavy thud with a small metallic ring.
    buf = silence(0.78)
    swing = 0.28
    whoosh = bandpass(noise(swing, rng), sweep(350, 2600, swing), q=2.0)
    mix_into(buf, shape(whoosh, lambda t: math.sin(math.pi * min(t / swing, 1.0)) ** 2), 0, 1.2)
    at = samples(swing)
    mix_into(buf, tone(0.45, sweep(150, 45, 0.15), ((1.0, 1.0, 0.0), (2.0, 0.25, 20.0)), perc(0.002, 0.12)), at)
    mix_into(buf, shape(lowpass(noise(0.05, rng), 2000), perc(0.0005, 0.012)), at, 0.8)
    mix_into(buf, tone(0.3, 1850, ((1.0, 1.0, 0.0), (2.7, 0.4, 20.0)), perc(0.001, 0.07)), at, 0.12)
    return finish_effect(buf)


def make_item_bomb(rng):
    # A short fuse hiss, a crack and a deep rolling boom. The boom is driven into a soft
    # saturation for harmonics, and debris crackles through the mid band, so a phone speaker
    # that plays nothing under 500 Hz still hears the blast.
    buf = silence(1.35)
    fuse = bandpass(noise(0.18, rng), 5500, q=1.5)
    mix_into(buf, shape(fuse, adsr(0.03, 0.1, 0.8, 0.14, 0.04)), 0, 0.1)
    at = samples(0.16)
    boom = tone(1.1, sweep(95, 28, 0.6), ((1.0, 1.0, 0.0), (2.0, 0.4, 6.0)), perc(0.004, 0.32))
    mix_into(buf, [math.tanh(2.5 * x) for x in boom], at, 0.7)
    rumble = lowpass(noise(1.15, rng), sweep(2400, 220, 0.7), poles=3)
    mix_into(buf, shape(rumble, perc(0.002, 0.35)), at, 1.4)
    mix_into(buf, shape(noise(0.03, rng), perc(0.0005, 0.008)), at, 0.5)
    crunch = bandpass(noise(0.5, rng), sweep(1800, 700, 0.4), q=1.2)
    mix_into(buf, shape(crunch, perc(0.015, 0.16)), at, 1.6)
    debris = [0.0] * samples(0.9)
    for k in range(24):
        grain_at = samples(0.02 + 0.8 * (k / 24.0) ** 1.6 + rng.uniform(0.0, 0.02))
        grain = bandpass(noise(0.03, rng), rng.uniform(900.0, 3200.0), q=3.0)
        mix_into(debris, shape(grain, perc(0.0008, 0.008)), grain_at, 1.4 * (1 - k / 30.0))
    mix_into(buf, debris, at)
    return finish_effect(lowpass(buf, 5000, poles=2))


def make_item_star(rng):
    # A magic sparkle: a quick pentatonic run up two octaves over a soft glowing chord.
    buf = silence(0.95)
    run = ["C6", "D6", "E6", "G6", "A6", "C7", "D7", "E7", "G7", "A7"]
    for k, note in enumerate(run):
        mix_into(buf, tone(0.3, hz(note), ((1.0, 1.0, 0.0), (2.0, 0.12, 20.0)), perc(0.002, 0.07)),
                 samples(0.045 * k), 0.32)
    for note in ("E6", "B6"):
        mix_into(buf, tone(0.9, hz(note), ((1.0, 1.0, 0.0),), adsr(0.25, 0.3, 0.6, 0.45, 0.4), vibrato=(7.0, 0.1)),
                 0, 0.12)
    for k in range(6):
        at = 0.45 + 0.07 * k + rng.uniform(0.0, 0.02)
        mix_into(buf, tone(0.1, rng.uniform(3500, 6000), ((1.0, 1.0, 0.0),), perc(0.001, 0.025)), samples(at),
                 0.18 * (1 - k / 7.0))
    return finish_effect(buf)


# ---------------------------------------------------------------------------------------------
# Music: forty bars at 105 beats a minute in C major (91.4 s): the theme, a second section in
# the relative minor's colours, the theme again with a brighter lead and another arpeggio, and a
# four-bar breakdown that leads back to the top. Rendered round a circle so the end flows into
# the start without a seam.

TEMPO_BPM = 105
BEAT = 60.0 / TEMPO_BPM
BAR_BEATS = 4

# (chord name, pad voicing, bass root, bass fifth)
CHORDS = {
    "C": (("C4", "E4", "G4"), "C2", "G2"),
    "G": (("B3", "D4", "G4"), "G2", "D3"),
    "Am": (("A3", "C4", "E4"), "A2", "E3"),
    "F": (("A3", "C4", "F4"), "F2", "C3"),
    "Dm": (("A3", "D4", "F4"), "D2", "A2"),
    "Em": (("G3", "B3", "E4"), "E2", "B2"),
}

# Per bar: (chord, [(beat in the bar, note, length in beats)]).
THEME = [
    ("C", [(0, "E5", 1.5), (1.5, "D5", 0.5), (2, "C5", 1), (3, "E5", 1)]),
    ("G", [(0, "D5", 1.5), (1.5, "B4", 0.5), (2, "G4", 2)]),
    ("Am", [(0, "C5", 1.5), (1.5, "E5", 0.5), (2, "A5", 1), (3, "G5", 1)]),
    ("F", [(0, "F5", 1.5), (1.5, "E5", 0.5), (2, "C5", 2)]),
    ("C", [(0, "E5", 1), (1, "G5", 1), (2, "C6", 1.5), (3.5, "B5", 0.5)]),
    ("G", [(0, "B5", 1), (1, "A5", 0.5), (1.5, "G5", 0.5), (2, "D5", 2)]),
    ("F", [(0, "A5", 1.5), (1.5, "G5", 0.5), (2, "F5", 1), (3, "A5", 1)]),
    ("G", [(0, "G5", 3)]),
    ("Am", [(0, "E5", 1), (1, "A5", 1), (2, "C6", 1), (3, "B5", 0.5), (3.5, "A5", 0.5)]),
    ("F", [(0, "A5", 1.5), (1.5, "G5", 0.5), (2, "F5", 1), (3, "C5", 1)]),
    ("Dm", [(0, "D5", 1), (1, "F5", 1), (2, "A5", 1.5), (3.5, "G5", 0.5)]),
    ("G", [(0, "G5", 2), (2, "B4", 1), (3, "D5", 1)]),
]

SECOND = [
    ("F", [(0, "A5", 1), (1, "G5", 0.5), (1.5, "F5", 0.5), (2, "C5", 2)]),
    ("G", [(0, "B4", 1), (1, "D5", 1), (2, "G5", 1.5), (3.5, "F5", 0.5)]),
    ("Em", [(0, "E5", 1.5), (1.5, "G5", 0.5), (2, "B5", 2)]),
    ("Am", [(0, "A5", 1), (1, "E5", 1), (2, "C5", 2)]),
    ("F", [(0, "F5", 0.5), (0.5, "A5", 0.5), (1, "C6", 1.5), (2.5, "A5", 0.5), (3, "F5", 1)]),
    ("G", [(0, "G5", 1.5), (1.5, "B5", 0.5), (2, "D6", 2)]),
    ("C", [(0, "C6", 1), (1, "G5", 1), (2, "E5", 1), (3, "G5", 1)]),
    ("Am", [(0, "A5", 3)]),
    ("Dm", [(0, "F5", 1), (1, "A5", 1), (2, "D6", 1), (3, "C6", 1)]),
    ("G", [(0, "B5", 1.5), (1.5, "A5", 0.5), (2, "G5", 2)]),
    ("Em", [(0, "E5", 1), (1, "G5", 1), (2, "B5", 1), (3, "A5", 1)]),
    ("G", [(0, "G5", 2), (2, "D5", 1), (3, "F5", 1)]),
]

BREAKDOWN = [
    ("F", [(0, "C6", 3)]),
    ("G", [(0, "B5", 3)]),
    ("Am", [(0, "C6", 2), (2, "E5", 2)]),
    ("G", [(0, "D5", 2), (2, "B4", 1), (3, "D5", 1)]),
]

# Eighth-note walks over the chord: indexes into (root, third, fifth, octave).
ARPEGGIO = [0, 1, 2, 3, 2, 1, 2, 1]
ARPEGGIO_WIDE = [0, 2, 3, 1, 2, 3, 2, 1]


class Style:
    """How a section is played: the arpeggio's walk, a bell doubling the lead an octave up,
    the shaker on the off-beats and the kick on one and three (or on one only)."""

    def __init__(self, arpeggio=ARPEGGIO, octave_bell=0.0, shaker=True, kick_beats=(0, 2)):
        self.arpeggio = arpeggio
        self.octave_bell = octave_bell
        self.shaker = shaker
        self.kick_beats = kick_beats


PLAIN = Style()
BRIGHT = Style(arpeggio=ARPEGGIO_WIDE, octave_bell=0.22)
SPARSE = Style(shaker=False, kick_beats=(0,))

SONG = [(bar, PLAIN) for bar in THEME] + [(bar, PLAIN) for bar in SECOND] + \
    [(bar, BRIGHT) for bar in THEME] + [(bar, SPARSE) for bar in BREAKDOWN]

SOFT_BELL = ((1.0, 1.0, 0.0), (2.0, 0.2, 8.0), (3.0, 0.06, 16.0))


def beat_sample(bar, beat):
    return samples((bar * BAR_BEATS + beat) * BEAT)


def circular_echo(dry, delay, feedback):
    """A feedback echo whose repeats run round the loop: two passes settle every repeat."""
    n = len(dry)
    wet = list(dry)
    for _ in range(2):
        for i in range(n):
            wet[i] = dry[i] + feedback * wet[(i - delay) % n]
    return wet


def make_music_bg(rng):
    length = samples(len(SONG) * BAR_BEATS * BEAT)
    pad = [0.0] * length
    bass = [0.0] * length
    arp = [0.0] * length
    lead = [0.0] * length
    drums = [0.0] * length
    bar_seconds = BAR_BEATS * BEAT

    for bar, ((name, melody), style) in enumerate(SONG):
        voicing, root, fifth = CHORDS[name]
        start = beat_sample(bar, 0)
        # Pad: two slightly detuned voices per note for a soft chorus; tails overlap the next bar.
        for note in voicing:
            f = hz(note)
            env = adsr(0.35, 0.8, 0.75, bar_seconds, 0.7)
            for detune in (0.997, 1.003):
                mix_into(pad, tone(bar_seconds + 0.7, f * detune, ((1.0, 1.0, 0.0), (2.0, 0.18, 0.0)), env), start,
                         0.5, wrap=True)
        # Bass: root for two beats, fifth, root.
        for beat, note, beats in ((0, root, 2), (2, fifth, 1), (3, root, 1)):
            seconds = beats * BEAT
            env = adsr(0.012, 0.3, 0.55, seconds - 0.06, 0.06)
            mix_into(bass, tone(seconds, hz(note), ((1.0, 1.0, 0.0), (2.0, 0.3, 2.0), (3.0, 0.1, 4.0)), env),
                     beat_sample(bar, beat), wrap=True)
        # Arpeggio: soft mallet eighths an octave above the pad.
        tones = [hz(n) * 2 for n in voicing] + [hz(voicing[0]) * 4]
        for k, index in enumerate(style.arpeggio):
            mix_into(arp, tone(0.6, tones[index], MARIMBA, perc(0.004, 0.18)), beat_sample(bar, k * 0.5),
                     0.7 if k % 2 == 0 else 0.5, wrap=True)
        # Melody, with a soft bell an octave up where the style asks for one.
        for beat, note, beats in melody:
            seconds = beats * BEAT
            env = adsr(0.01, 0.5, 0.35, seconds - 0.05, 0.12)
            at = beat_sample(bar, beat)
            mix_into(lead, tone(seconds + 0.12, hz(note), ELECTRIC_PIANO, env, vibrato=(5.0, 0.04)), at, wrap=True)
            if style.octave_bell:
                mix_into(lead, tone(min(seconds + 0.3, 1.2), 2 * hz(note), SOFT_BELL, perc(0.003, 0.3)), at,
                         style.octave_bell, wrap=True)
        # A soft kick, a quiet shaker on the off-beats.
        for beat in style.kick_beats:
            mix_into(drums, tone(0.2, sweep(110, 48, 0.08), env=perc(0.002, 0.06)), beat_sample(bar, beat), 0.8,
                     wrap=True)
        if style.shaker:
            for k in range(BAR_BEATS):
                shaker = highpass(noise(0.06, rng), 5000)
                mix_into(drums, shape(shaker, perc(0.004, 0.015)), beat_sample(bar, k + 0.5), 0.25, wrap=True)

    lead = circular_echo(lead, samples(1.5 * BEAT), 0.28)
    song = [0.34 * p + 0.55 * b + 0.16 * a + 0.42 * m + 0.3 * d
            for p, b, a, m, d in zip(pad, bass, arp, lead, drums)]
    song = normalise_loudness(remove_dc(song), MUSIC_LUFS)

    # Start the file at a quiet sample right at the bar line, so the very first play does not
    # click either; the loop itself is seamless wherever it is cut.
    window = samples(0.004)
    best = min(range(-window, window), key=lambda k: abs(song[k]) + abs(song[k + 1] - song[k]))
    return check_music_peak(song[best:] + song[:best])


# ---------------------------------------------------------------------------------------------

CLIPS = [
    ("button", make_button),
    ("popup", make_popup),
    ("coin", make_coin),
    ("levelup", make_levelup),
    ("achive", make_achive),
    ("task", make_task),
    ("victory", make_victory),
    ("star_2", make_star_2),
    ("click_1", make_click_1),
    ("click_2", make_click_2),
    ("newnum", make_newnum),
    ("clear_1", make_clear_1),
    ("clear_2", make_clear_2),
    ("item_hammer", make_item_hammer),
    ("item_bomb", make_item_bomb),
    ("item_star", make_item_star),
    ("music_bg", make_music_bg),
]

BASE_SEED = 20240611


def describe(name, sig):
    """One line of figures: length, integrated loudness ("short": one padded block), peaks."""
    long_clip = len(sig) > 60 * RATE
    return "%-12s %6.3f s  %7.2f LUFS%s  peak %6.2f dBFS  true peak %6.2f dBTP" % (
        name, len(sig) / RATE, loudness.integrated_loudness(sig, RATE),
        " short" if loudness.is_short(sig, RATE) else "      ", loudness.to_db(peak(sig)),
        loudness.to_db(loudness.true_peak(sig, 0.5 if long_clip else 0.0)))


def main():
    default_out = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "assets", "sounds")
    parser = argparse.ArgumentParser(description="Synthesise the game's sound clips.")
    parser.add_argument("--out", default=default_out, help="folder for the WAV files (default: %(default)s)")
    parser.add_argument("--only", nargs="*", metavar="NAME", help="write only these clips")
    args = parser.parse_args()

    names = [name for name, _ in CLIPS]
    unknown = [n for n in (args.only or []) if n not in names]
    if unknown:
        parser.error("unknown clip(s): " + ", ".join(unknown) + "; known: " + ", ".join(names))
    os.makedirs(args.out, exist_ok=True)

    for index, (name, make) in enumerate(CLIPS):
        if args.only and name not in args.only:
            continue
        try:
            sig = make(random.Random(BASE_SEED + index))
        except ValueError as fault:
            sys.exit("%s: %s" % (name, fault))
        path = os.path.join(args.out, name + ".wav")
        write_wav(path, sig)
        print(describe(name, sig))


if __name__ == "__main__":
    main()
