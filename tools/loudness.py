"""Loudness and peak measures of mono clips given as lists of floats (full scale = 1.0).

Integrated loudness follows ITU-R BS.1770-4: K-weighting (a high shelf for the head's effect,
then a high-pass), mean squares over 400 ms blocks overlapping by 75 %, an absolute gate at
-70 LUFS and a relative gate 10 LU under the loudness of the blocks that pass the first. The two
K-weighting filters are built for any sample rate from the analogue parameters that reproduce
the standard's 48 kHz coefficients, so 22050 Hz clips are weighted the same way.

A clip shorter than one block has no whole block; it is measured as one 400 ms block holding the
clip and silence after it (callers mark it "short"), as a meter hears a click in a quiet room.

True peak is the largest magnitude of the signal oversampled four times with a windowed-sinc
interpolator: what a resampler or a DAC may make of the samples between them.

Plain Python, so the figures are the same wherever they are computed.
"""

import math

BLOCK_SECONDS = 0.4
BLOCK_STEP = 0.1  # 75 % overlap
ABSOLUTE_GATE = -70.0
RELATIVE_GATE = -10.0
SILENCE = -200.0  # the loudness reported for digital silence

# Analogue parameters of the K-weighting stages.
SHELF_HZ = 1681.974450955533
SHELF_GAIN_DB = 3.999843853973347
SHELF_Q = 0.7071752369554196
HIGHPASS_HZ = 38.13547087602444
HIGHPASS_Q = 0.5003270373238773

OVERSAMPLING = 4
INTERPOLATION_TAPS = 16  # on each side of the point


def biquad(sig, b, a):
    """Direct form I biquad; `a` = (a1, a2) with a0 normalised to 1."""
    b0, b1, b2 = b
    a1, a2 = a
    x1 = x2 = y1 = y2 = 0.0
    out = [0.0] * len(sig)
    for i, x in enumerate(sig):
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out[i] = y
    return out


def shelf_coefficients(rate):
    k = math.tan(math.pi * SHELF_HZ / rate)
    vh = 10.0 ** (SHELF_GAIN_DB / 20.0)
    vb = vh ** 0.4996667741545416
    a0 = 1.0 + k / SHELF_Q + k * k
    b = ((vh + vb * k / SHELF_Q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / SHELF_Q + k * k) / a0)
    a = (2.0 * (k * k - 1.0) / a0, (1.0 - k / SHELF_Q + k * k) / a0)
    return b, a


def highpass_coefficients(rate, hz=HIGHPASS_HZ, q=HIGHPASS_Q):
    """A second-order high-pass (b normalised as 1, -2, 1 like the standard's second stage)."""
    k = math.tan(math.pi * hz / rate)
    a0 = 1.0 + k / q + k * k
    return (1.0, -2.0, 1.0), (2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0)


def butterworth_highpass(sig, rate, hz):
    """A second-order Butterworth high-pass at `hz` with unity gain in the pass band."""
    k = math.tan(math.pi * hz / rate)
    q = 1.0 / math.sqrt(2.0)
    a0 = 1.0 + k / q + k * k
    g = 1.0 / a0
    return biquad(sig, (g, -2.0 * g, g), (2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0))


def k_weighted(sig, rate):
    b, a = shelf_coefficients(rate)
    stage1 = biquad(sig, b, a)
    b, a = highpass_coefficients(rate)
    return biquad(stage1, b, a)


def block_powers(weighted, rate):
    """Mean squares of the 400 ms blocks (one block, padded with silence, for a shorter clip)."""
    n = len(weighted)
    size = int(round(BLOCK_SECONDS * rate))
    step = int(round(BLOCK_STEP * rate))
    prefix = [0.0] * (n + 1)
    total = 0.0
    for i, y in enumerate(weighted):
        total += y * y
        prefix[i + 1] = total
    if n < size:
        return [total / size] if n else []
    return [(prefix[s + size] - prefix[s]) / size for s in range(0, n - size + 1, step)]


def power_to_lufs(power):
    return -0.691 + 10.0 * math.log10(power) if power > 0.0 else SILENCE


def gated_loudness(powers):
    passed = [p for p in powers if power_to_lufs(p) > ABSOLUTE_GATE]
    if not passed:
        return SILENCE
    relative = power_to_lufs(sum(passed) / len(passed)) + RELATIVE_GATE
    kept = [p for p in passed if power_to_lufs(p) > relative]
    return power_to_lufs(sum(kept) / len(kept))


def integrated_loudness(sig, rate):
    """Integrated loudness in LUFS (LKFS) of a mono clip."""
    return gated_loudness(block_powers(k_weighted(sig, rate), rate))


def is_short(sig, rate):
    return len(sig) < int(round(BLOCK_SECONDS * rate))


def sample_peak(sig):
    return max((abs(s) for s in sig), default=0.0)


def _interpolation_kernels():
    """Per fractional phase 1/4, 2/4, 3/4: Hann-windowed sinc taps for samples -T+1 .. T."""
    kernels = []
    for phase in range(1, OVERSAMPLING):
        frac = phase / OVERSAMPLING
        taps = []
        for k in range(-INTERPOLATION_TAPS + 1, INTERPOLATION_TAPS + 1):
            x = frac - k
            sinc = math.sin(math.pi * x) / (math.pi * x)
            window = 0.5 + 0.5 * math.cos(math.pi * x / INTERPOLATION_TAPS)
            taps.append(sinc * window)
        kernels.append(taps)
    return kernels


KERNELS = _interpolation_kernels()


def true_peak(sig, floor_ratio=0.0):
    """Largest magnitude of the four-times oversampled clip. Points between samples are
    evaluated only where a neighbouring sample reaches `floor_ratio` of the sample peak (0 for
    every point): a band-limited wave does not overshoot its neighbours by many decibels, and
    skipping the quiet stretches keeps a long tune quick to measure."""
    n = len(sig)
    top = sample_peak(sig)
    floor = floor_ratio * top
    best = top
    lo = INTERPOLATION_TAPS - 1
    for i in range(n - 1):
        if abs(sig[i]) < floor and abs(sig[i + 1]) < floor:
            continue
        for taps in KERNELS:
            v = 0.0
            for j, t in enumerate(taps):
                idx = i - lo + j
                if 0 <= idx < n:
                    v += t * sig[idx]
            if abs(v) > best:
                best = abs(v)
    return best


def to_db(amplitude):
    return 20.0 * math.log10(amplitude) if amplitude > 0.0 else SILENCE


def highpass_loss(sig, rate, hz=500.0):
    """How many LU a clip loses through a second-order high-pass at `hz` (a small speaker)."""
    return integrated_loudness(sig, rate) - integrated_loudness(butterworth_highpass(sig, rate, hz), rate)
