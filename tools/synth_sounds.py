#!/usr/bin/env python3
"""Synthesises the game's sound effects and its background music.

Every clip is built from oscillators, filtered noise and envelopes and written as a 22050 Hz,
16-bit mono WAV file. Random parts use fixed seeds, so running the tool again writes the same
files byte for byte.

    tools/synth_sounds.py [--out DIR] [--only NAME ...]

DIR defaults to assets/sounds beside this tool's folder.
"""

import argparse
import math
import os
import random
import struct
import wave

RATE = 22050
EFFECT_PEAK_DBFS = -3.0
MUSIC_RMS_DBFS = -12.0
MUSIC_PEAK_LIMIT_DBFS = -1.0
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
    """A plucked string (Karplus-Strong): a burst of noise circulating through a damped delay."""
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
    return out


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


def rms(sig):
    return math.sqrt(sum(s * s for s in sig) / len(sig))


def db_to_gain(db):
    return 10.0 ** (db / 20.0)


def normalise_peak(sig, dbfs):
    g = db_to_gain(dbfs) / peak(sig)
    return [s * g for s in sig]


def write_wav(path, sig):
    frames = struct.pack("<%dh" % len(sig), *(int(round(max(-1.0, min(1.0, s)) * 32767)) for s in sig))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def finish_effect(sig):
    return normalise_peak(fade_edges(remove_dc(sig)), EFFECT_PEAK_DBFS)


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
    # A rising "bloop" answered by a small high blip: something opens.
    buf = silence(0.32)
    mix_into(buf, tone(0.25, sweep(380, 980, 0.12), ((1.0, 1.0, 0.0), (2.0, 0.3, 10.0)),
                       adsr(0.01, 0.06, 0.4, 0.12, 0.1)), 0)
    mix_into(buf, tone(0.2, 1320, ((1.0, 1.0, 0.0), (3.0, 0.1, 20.0)), perc(0.004, 0.045)), samples(0.09), 0.45)
    return finish_effect(buf)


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
        string = pluck(0.55, hz(note), rng, brightness=0.6, decay=0.994)
        mix_into(buf, shape(string, perc(0.001, 0.16)), samples(0.028 * k), 0.5)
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
    # A water-drop "plip": a fast upward glide.
    body = tone(0.18, sweep(520, 1250, 0.06), ((1.0, 1.0, 0.0), (2.0, 0.1, 20.0)), perc(0.004, 0.045))
    return finish_effect(body)


def make_clear_1(rng):
    # A glassy upward run with a rising swish: tiles merge away.
    buf = silence(0.55)
    for k, note in enumerate(("E6", "G6", "A6", "C7", "E7")):
        mix_into(buf, tone(0.35, hz(note), ((1.0, 1.0, 0.0), (3.0, 0.15, 25.0)), perc(0.002, 0.08)),
                 samples(0.03 * k), 0.35)
    swish = bandpass(noise(0.4, rng), sweep(1200, 6000, 0.3), q=3.0)
    mix_into(buf, shape(swish, adsr(0.08, 0.1, 0.3, 0.2, 0.2)), 0, 0.2)
    return finish_effect(buf)


def make_clear_2(rng):
    # A darker falling "pop": a thump with a burst of noise sweeping down.
    buf = silence(0.38)
    mix_into(buf, tone(0.35, sweep(420, 150, 0.18), ((1.0, 1.0, 0.0), (2.0, 0.3, 15.0)), perc(0.002, 0.07)), 0)
    burst = bandpass(noise(0.35, rng), sweep(2500, 400, 0.25), q=2.5)
    mix_into(buf, shape(burst, perc(0.003, 0.06)), 0, 1.2)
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
    # A short fuse hiss, a crack and a deep rolling boom.
    buf = silence(1.35)
    fuse = bandpass(noise(0.18, rng), 5500, q=1.5)
    mix_into(buf, shape(fuse, adsr(0.03, 0.1, 0.8, 0.14, 0.04)), 0, 0.1)
    at = samples(0.16)
    mix_into(buf, tone(1.1, sweep(95, 28, 0.6), ((1.0, 1.0, 0.0), (2.0, 0.4, 6.0)), perc(0.004, 0.32)), at)
    rumble = lowpass(noise(1.15, rng), sweep(2400, 140, 0.7), poles=3)
    mix_into(buf, shape(rumble, perc(0.002, 0.35)), at, 1.6)
    mix_into(buf, shape(noise(0.03, rng), perc(0.0005, 0.008)), at, 0.5)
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
# Music: twelve bars at 105 beats a minute in C major (27.4 s), rendered round a circle so the
# end flows into the start without a seam.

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
}
PROGRESSION = ["C", "G", "Am", "F", "C", "G", "F", "G", "Am", "F", "Dm", "G"]

# Per bar: (beat in the bar, note, length in beats).
MELODY = [
    [(0, "E5", 1.5), (1.5, "D5", 0.5), (2, "C5", 1), (3, "E5", 1)],
    [(0, "D5", 1.5), (1.5, "B4", 0.5), (2, "G4", 2)],
    [(0, "C5", 1.5), (1.5, "E5", 0.5), (2, "A5", 1), (3, "G5", 1)],
    [(0, "F5", 1.5), (1.5, "E5", 0.5), (2, "C5", 2)],
    [(0, "E5", 1), (1, "G5", 1), (2, "C6", 1.5), (3.5, "B5", 0.5)],
    [(0, "B5", 1), (1, "A5", 0.5), (1.5, "G5", 0.5), (2, "D5", 2)],
    [(0, "A5", 1.5), (1.5, "G5", 0.5), (2, "F5", 1), (3, "A5", 1)],
    [(0, "G5", 3)],
    [(0, "E5", 1), (1, "A5", 1), (2, "C6", 1), (3, "B5", 0.5), (3.5, "A5", 0.5)],
    [(0, "A5", 1.5), (1.5, "G5", 0.5), (2, "F5", 1), (3, "C5", 1)],
    [(0, "D5", 1), (1, "F5", 1), (2, "A5", 1.5), (3.5, "G5", 0.5)],
    [(0, "G5", 2), (2, "B4", 1), (3, "D5", 1)],
]

# Eighth-note walk over the chord: indexes into (root, third, fifth, octave).
ARPEGGIO = [0, 1, 2, 3, 2, 1, 2, 1]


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
    length = samples(len(PROGRESSION) * BAR_BEATS * BEAT)
    pad = [0.0] * length
    bass = [0.0] * length
    arp = [0.0] * length
    lead = [0.0] * length
    drums = [0.0] * length
    bar_seconds = BAR_BEATS * BEAT

    for bar, name in enumerate(PROGRESSION):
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
        for k, index in enumerate(ARPEGGIO):
            mix_into(arp, tone(0.6, tones[index], MARIMBA, perc(0.004, 0.18)), beat_sample(bar, k * 0.5),
                     0.7 if k % 2 == 0 else 0.5, wrap=True)
        # Melody.
        for beat, note, beats in MELODY[bar]:
            seconds = beats * BEAT
            env = adsr(0.01, 0.5, 0.35, seconds - 0.05, 0.12)
            mix_into(lead, tone(seconds + 0.12, hz(note), ELECTRIC_PIANO, env, vibrato=(5.0, 0.04)),
                     beat_sample(bar, beat), wrap=True)
        # A soft kick on one and three, a quiet shaker on the off-beats.
        for beat in (0, 2):
            mix_into(drums, tone(0.2, sweep(110, 48, 0.08), env=perc(0.002, 0.06)), beat_sample(bar, beat), 0.8,
                     wrap=True)
        for k in range(BAR_BEATS):
            shaker = highpass(noise(0.06, rng), 5000)
            mix_into(drums, shape(shaker, perc(0.004, 0.015)), beat_sample(bar, k + 0.5), 0.25, wrap=True)

    lead = circular_echo(lead, samples(1.5 * BEAT), 0.28)
    song = [0.34 * p + 0.55 * b + 0.16 * a + 0.42 * m + 0.3 * d
            for p, b, a, m, d in zip(pad, bass, arp, lead, drums)]
    song = remove_dc(song)

    # Loudness by RMS, with a gentle limiter above the peak ceiling.
    gain = db_to_gain(MUSIC_RMS_DBFS) / rms(song)
    song = [s * gain for s in song]
    ceiling = db_to_gain(MUSIC_PEAK_LIMIT_DBFS)
    knee = 0.7 * ceiling
    for i, s in enumerate(song):
        a = abs(s)
        if a > knee:
            soft = knee + (ceiling - knee) * math.tanh((a - knee) / (ceiling - knee))
            song[i] = math.copysign(soft, s)

    # Start the file at a quiet sample right at the bar line, so the very first play does not
    # click either; the loop itself is seamless wherever it is cut.
    window = samples(0.004)
    best = min(range(-window, window), key=lambda k: abs(song[k]) + abs(song[k + 1] - song[k]))
    return song[best:] + song[:best]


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
        sig = make(random.Random(BASE_SEED + index))
        path = os.path.join(args.out, name + ".wav")
        write_wav(path, sig)
        print("%-12s %6.3f s  peak %6.2f dBFS  rms %6.2f dBFS" %
              (name, len(sig) / RATE, 20 * math.log10(peak(sig)), 20 * math.log10(rms(sig))))


if __name__ == "__main__":
    main()
