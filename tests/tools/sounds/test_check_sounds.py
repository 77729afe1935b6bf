#!/usr/bin/env python3
"""The sound checks themselves: each finds the fault it is there for."""
import math
import os
import random
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_sounds  # noqa: E402


def sine(hz, seconds, amplitude, rate=check_sounds.RATE):
    return [amplitude * math.sin(2 * math.pi * hz * i / rate) for i in range(int(round(seconds * rate)))]


class MixChecks(unittest.TestCase):
    def test_mixer_volume_rounds_like_the_device(self):
        for gain, volume in ((1.0, 128), (0.54, 69), (0.5, 64), (0.004, 1), (0.003, 0), (-0.5, 0), (1.5, 128)):
            with self.subTest(gain=gain):
                self.assertEqual(check_sounds.mixer_volume(gain), volume)

    def test_the_worst_mix_sums_crests_and_clamps(self):
        music = sine(220, 0.2, 0.25)
        effect = sine(1000, 0.2, 0.5)
        cases = [  # (music volume, effect volume, expected peak in 16-bit units within 1 %)
            (128, 128, check_sounds.SAMPLE_MAX),  # 0.25 + 3 x 0.5 clamps
            (64, 64, 0.875 * 32767),
            (128, 0, 0.25 * 32767),
        ]
        for music_volume, effect_volume, want in cases:
            with self.subTest(music_volume=music_volume, effect_volume=effect_volume):
                got = check_sounds.render_worst_mix(music, [effect] * 3, music_volume, effect_volume)
                self.assertAlmostEqual(got, want, delta=0.01 * want)

    def test_gains_are_read_from_the_header(self):
        with tempfile.NamedTemporaryFile("w", suffix=".h", delete=False) as f:
            f.write("static constexpr float kMusicVolume = 0.5f;\n  static constexpr float kEffectVolume = 0.25f;\n")
        try:
            self.assertEqual(check_sounds.read_gains(f.name), (0.5, 0.25))
        finally:
            os.unlink(f.name)


class CharacterChecks(unittest.TestCase):
    def test_a_held_note_is_periodic_and_noise_is_not(self):
        rng = random.Random(7)
        noise = [rng.uniform(-0.5, 0.5) for _ in range(4410)]
        self.assertGreater(check_sounds.periodicity(sine(440, 0.2, 0.5)), 0.95)
        self.assertLess(check_sounds.periodicity(noise), 0.2)


class LoopChecks(unittest.TestCase):
    def test_a_loop_cut_mid_wave_is_not_seamless(self):
        whole = sine(100, 1.0, 0.5)  # 100 whole cycles
        cut = whole[:-55]  # stops a quarter of a cycle early
        self.assertTrue(check_sounds.join_is_seamless(whole)[0])
        self.assertFalse(check_sounds.join_is_seamless(cut)[0])


if __name__ == "__main__":
    unittest.main()
