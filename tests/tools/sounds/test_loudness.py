#!/usr/bin/env python3
"""The loudness meter of the sound tool against figures the BS.1770-4 standard states."""
import math
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
import loudness  # noqa: E402


def sine(rate, hz, seconds, amplitude=1.0, phase=0.0):
    return [amplitude * math.sin(2 * math.pi * hz * i / rate + phase) for i in range(int(seconds * rate))]


class KWeighting(unittest.TestCase):
    def test_the_48_khz_coefficients_are_the_standards(self):
        b, a = loudness.shelf_coefficients(48000)
        for got, want in zip(b + a, (1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241,
                                     0.73248077421585)):
            self.assertAlmostEqual(got, want, places=8)
        b, a = loudness.highpass_coefficients(48000)
        self.assertEqual(b, (1.0, -2.0, 1.0))
        for got, want in zip(a, (-1.99004745483398, 0.99007225036621)):
            self.assertAlmostEqual(got, want, places=8)

    def test_a_full_scale_997_hz_sine_reads_minus_3_01(self):
        for rate in (48000, 22050):
            with self.subTest(rate=rate):
                self.assertAlmostEqual(loudness.integrated_loudness(sine(rate, 997, 3.0), rate), -3.01, delta=0.05)

    def test_loudness_follows_level_and_weighting(self):
        rate = 22050
        cases = [  # (frequency, amplitude, expected LUFS, tolerance): the shelf lifts highs, the high-pass cuts lows
            (997, 0.1, -23.01, 0.05),
            (997, 0.2, -16.99, 0.05),
            (4000, 0.1, -23.01 + 3.6, 0.4),
            (20, 0.1, -23.01 - 13.0, 2.0),
        ]
        for hz, amplitude, want, tolerance in cases:
            with self.subTest(hz=hz, amplitude=amplitude):
                self.assertAlmostEqual(loudness.integrated_loudness(sine(rate, hz, 2.0, amplitude), rate), want,
                                       delta=tolerance)


class Gating(unittest.TestCase):
    rate = 22050

    def test_silence_and_much_quieter_passages_are_left_out(self):
        tone = sine(self.rate, 997, 2.0, 0.1)
        # After the tone's 17 whole blocks, the three blocks across its end still hold 3/4, 1/2
        # and 1/4 of it and pass both gates; the blocks after them do not.
        straddled = -23.01 + 10 * math.log10((17 + 0.75 + 0.5 + 0.25) / 20)
        cases = [
            ("tone alone", tone, -23.01),
            ("then as long a silence", tone + [0.0] * len(tone), straddled),
            ("then as long 40 dB quieter", tone + sine(self.rate, 997, 2.0, 0.001), straddled),
        ]
        for name, sig, want in cases:
            with self.subTest(name):
                self.assertAlmostEqual(loudness.integrated_loudness(sig, self.rate), want, delta=0.05)

    def test_a_passage_6_db_quieter_counts(self):
        sig = sine(self.rate, 997, 2.0, 0.1) + sine(self.rate, 997, 2.0, 0.05)
        self.assertAlmostEqual(loudness.integrated_loudness(sig, self.rate), -23.01 - 10 * math.log10(1 / 0.625),
                               delta=0.15)

    def test_silence_and_a_short_click(self):
        self.assertEqual(loudness.integrated_loudness([0.0] * 22050, self.rate), loudness.SILENCE)
        click = sine(self.rate, 997, 0.1)
        self.assertTrue(loudness.is_short(click, self.rate))
        # One block of 400 ms with the click in its first quarter.
        self.assertAlmostEqual(loudness.integrated_loudness(click, self.rate), -3.01 - 6.02, delta=0.1)


class Peaks(unittest.TestCase):
    def test_true_peak_finds_the_crest_between_samples(self):
        # A quarter-rate sine whose samples all fall at 0.707 of its crest.
        sig = sine(22050, 22050 / 4, 0.2, 1.0, math.pi / 4)
        self.assertAlmostEqual(loudness.sample_peak(sig), math.sqrt(0.5), places=6)
        self.assertAlmostEqual(loudness.to_db(loudness.true_peak(sig[200:-200])), 0.0, delta=0.2)

    def test_a_high_pass_at_500_hz_takes_the_lows_and_keeps_the_highs(self):
        rate = 22050
        cases = [(100, 26.0, 30.0), (500, 2.5, 3.5), (4000, 0.0, 0.2)]
        for hz, least, most in cases:
            with self.subTest(hz=hz):
                loss = loudness.highpass_loss(sine(rate, hz, 2.0, 0.1), rate)
                self.assertGreaterEqual(loss, least)
                self.assertLessEqual(loss, most)


if __name__ == "__main__":
    unittest.main()
