"""A small synthesiser: voices, notes, and clips that mix notes to a set loudness.

A pitch is a step of the C major pentatonic scale (0 is middle C, 5 the octave above), so everything is in one key.
"""

import wave
from dataclasses import dataclass
from pathlib import Path

import numpy as np

from incremental import digest

RATE = 44100
SEMITONES = (0, 2, 4, 7, 9)
MIDDLE_C = 261.626
PEAK = 0.7
ROOM_SECONDS = 1.1
LOUDNESS_SECONDS = 0.1

_OWN_CODE = Path(__file__).read_bytes()


def hertz(step):
    octave, degree = divmod(step, len(SEMITONES))
    return MIDDLE_C * 2 ** (octave + SEMITONES[degree] / 12)


@dataclass(frozen=True)
class Note:
    voice: str
    pitch: int
    start: float = 0
    length: float = 0.4
    gain: float = 1
    slide: float = 0  # octaves by which the pitch moves over the note
    pan: float = 0  # -1 (left) to 1 (right)

    def samples(self, chance):
        time = np.arange(int(self.length * RATE)) / RATE
        through = time / self.length
        frequency = hertz(self.pitch) * 2 ** (self.slide * through)
        sound = VOICES[self.voice](2 * np.pi * np.cumsum(frequency) / RATE, through, chance)
        unclicked = np.minimum(1, time / 0.003) * np.minimum(1, (self.length - time) / 0.012)
        return sound * unclicked * self.gain


def _struck(*partials):
    """A voice of decaying partials: (frequency ratio, strength, speed of decay)."""

    def voice(phase, through, chance):
        highest = np.diff(phase).max() * RATE / (2 * np.pi)
        audible = [partial for partial in partials if partial[0] * highest < 12000]
        return sum(strength * np.sin(ratio * phase) * np.exp(-decay * through) for ratio, strength, decay in audible)

    return voice


def _swell(through):
    return np.sin(np.pi * through) ** 2


def _pad(phase, through, chance):
    return (
        np.sin(phase) + 0.4 * np.sin(phase * 1.003) + 0.22 * np.sin(phase * 2.002) + 0.06 * np.sin(3 * phase)
    ) * _swell(through)


def _noise_around(phase, chance):
    """A band of noise that follows the pitch: slow noise, carried up by the tone."""
    cycles = phase / (2 * np.pi)
    count = int(cycles[-1] * 1.6) + 3
    slow = [np.convolve(chance.standard_normal(count * 4), np.hanning(9), "same") / 2 for _ in range(2)]
    a, b = (np.interp(cycles * 6.4, np.arange(count * 4), noise) for noise in slow)
    return (a * np.sin(phase) + b * np.cos(phase)) * 0.5


VOICES = {
    "marimba": _struck((1, 1, 5.5), (4, 0.2, 18), (9.2, 0.03, 40)),
    "harp": _struck((1, 1, 4.5), (2, 0.34, 7), (3, 0.13, 10), (4, 0.05, 14)),
    "bell": _struck((1, 1, 5), (2, 0.22, 8), (3, 0.08, 11), (5.4, 0.04, 22)),
    "coin": _struck((1, 1, 6), (2.76, 0.3, 11), (5.4, 0.08, 18)),
    "wood": _struck((1, 1, 7), (2.4, 0.35, 14), (3.9, 0.12, 22)),
    "drop": _struck((1, 1, 4.5)),
    "pad": _pad,
    "whistle": lambda phase, through, chance: np.sin(phase) * _swell(through),
    "air": lambda phase, through, chance: _noise_around(phase, chance) * _swell(through),
    "burst": lambda phase, through, chance: _noise_around(phase, chance) * np.exp(-6 * through),
}


@dataclass(frozen=True)
class Clip:
    notes: list
    loudness: float = -19  # of its loudest tenth of a second, in decibels below full scale
    room: float = 0.14  # how much echo
    loop: float = 0  # its length in seconds, if it repeats: what rings past the end is heard at the start

    def fingerprint(self):
        return digest(_OWN_CODE, repr(self))

    def render(self):
        """Samples from -1 to 1, one row for each channel."""
        chance = np.random.default_rng(1)
        sides = (-1, 1) if any(note.pan for note in self.notes) else (0,)
        seconds = max(self.loop, *(note.start + note.length for note in self.notes)) + ROOM_SECONDS
        mix = np.zeros((len(sides), int(seconds * RATE) + 2))
        for note in self.notes:
            samples, at = note.samples(chance), int(note.start * RATE)
            for channel, side in zip(mix, sides):
                channel[at : at + len(samples)] += samples * (1 + 0.6 * side * note.pan)
        if self.room:
            mix += self.room * np.array([_echo(channel, chance) for channel in mix])
        mix = _wrapped(mix, round(self.loop * RATE)) if self.loop else _trimmed(mix)
        return mix * min(10 ** (self.loudness / 20) / loudest(mix), PEAK / np.abs(mix).max())

    def write(self, path):
        mix = self.render()
        with wave.open(str(path), "wb") as file:
            file.setparams((len(mix), 2, RATE, 0, "NONE", ""))
            file.writeframes(np.round(mix.T * 32767).astype("<i2").tobytes())


def loudest(mix):
    """The root mean square of the loudest moment."""
    window = int(LOUDNESS_SECONDS * RATE)
    energy = np.cumsum(np.pad((mix**2).mean(axis=0), window))
    return np.sqrt((energy[window:] - energy[:-window]).max() / window)


def _echo(channel, chance):
    through = np.linspace(0, 1, int(ROOM_SECONDS * RATE))
    response = (
        np.convolve(chance.standard_normal(len(through)), np.hanning(11), "same")
        * np.exp(-7 * through)
        * np.minimum(1, through * 50)
    )
    response /= np.sqrt((response**2).sum()) * 2
    size = 1 << len(channel).bit_length()
    return np.fft.irfft(np.fft.rfft(channel, size) * np.fft.rfft(response, size), size)[: len(channel)]


def _wrapped(mix, length):
    padded = np.pad(mix, ((0, 0), (0, -mix.shape[1] % length)))
    return padded.reshape(len(mix), -1, length).sum(axis=1)


def _trimmed(mix):
    """Without the inaudible tail, which would only keep one of the game's few voices busy."""
    level = np.abs(mix).max(axis=0)
    end = np.nonzero(level > level.max() * 0.012)[0][-1]
    return mix[:, :end] * np.minimum(1, np.arange(end, 0, -1) / (0.02 * RATE))
