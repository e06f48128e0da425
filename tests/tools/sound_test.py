"""The built sounds, in the asset folder that is given as the argument."""

import json
import sys
import unittest
import wave
from pathlib import Path

import numpy as np

ROOT = Path(__file__).resolve().parents[2]
SOUNDS = Path(sys.argv.pop(1)) / "Sound"


def read(name):
    """The first channel, from -1 to 1, and the sample rate."""
    with wave.open(str(SOUNDS / f"{name}.wav")) as file:
        samples = np.frombuffer(file.readframes(file.getnframes()), "<i2")
        return samples[:: file.getnchannels()] / 32768, file.getframerate()


class SoundTest(unittest.TestCase):
    def test_effects_are_short_audible_and_free_of_clicks(self):
        names = [path.stem for path in SOUNDS.glob("*.wav") if path.stem != "game_btf_box_bling"]  # that one loops
        self.assertTrue(names)
        for name in names:
            samples, rate = read(name)
            with self.subTest(name):
                self.assertLess(len(samples) / rate, 5)
                self.assertTrue(0.1 < np.abs(samples).max() < 0.75)
                self.assertLess(np.abs(samples[[0, -1]]).max(), 0.002)

    def test_letters_rise(self):
        def pitch(letter):
            samples, rate = read(f"PreLoad/letter_select_{letter:02}")
            return np.abs(np.fft.rfft(samples, rate)).argmax()

        self.assertTrue((np.diff([pitch(letter) for letter in range(1, 8)]) > 0).all())

    def test_music_and_the_journeys_ambience_loop_without_a_seam(self):
        groups = json.loads((ROOT / "assets/tables/levelgroup.json").read_text())
        loops = {"PreLoad/bgm_game_1": 60, **{f"BgSound/{name}": 20 for group in groups for name in group["sound"]}}
        for name, least_seconds in loops.items():
            samples, rate = read(name)
            with self.subTest(name):
                self.assertGreaterEqual(len(samples) / rate, least_seconds)
                self.assertLessEqual(abs(samples[0] - samples[-1]), np.abs(np.diff(samples[-500:])).max() + 1e-4)


if __name__ == "__main__":
    unittest.main()
