"""The music, and the ambient sounds that level groups name."""

import random

from synth import Clip, Note

BEAT = 60 / 75
BAR = 4 * BEAT
AMBIENT_SECONDS = 24

# The bass note and the upper notes of each chord, as scale steps.
CHORDS = {
    "C": (-10, (-5, -2, 0, 2)),
    "Am": (-11, (-6, -3, -1, 0)),
    "Dsus": (-9, (-4, -1, 0, 1)),
    "Gsus": (-7, (-2, -1, 1, 3)),
    "C/E": (-8, (-3, -2, 0, 3)),
}

# A strain is eight bars; a bar is its chord and its melody as (beat, pitch).
THEME = [
    ("C", [(0, 7), (1.5, 8), (2, 7), (3, 6)]),
    ("Am", [(0, 5), (2, 4)]),
    ("Dsus", [(0, 6), (1.5, 7), (2, 6), (3, 4)]),
    ("Gsus", [(0, 3)]),
    ("C", [(0, 7), (1.5, 8), (2, 9), (3, 8)]),
    ("Am", [(0, 7), (2, 5), (3, 4)]),
    ("Gsus", [(0, 6), (2, 3), (3, 6)]),
    ("C", [(0, 5)]),
]
ANSWER = [
    ("Am", [(0, 9), (2, 10), (3, 9)]),
    ("C/E", [(0, 8), (2.5, 7), (3, 8)]),
    ("Dsus", [(0, 9), (1.5, 8), (2, 6)]),
    ("C", [(0, 7)]),
    ("Am", [(0, 9), (1, 10), (2, 12), (3, 11)]),
    ("C/E", [(0, 10), (2, 8)]),
    ("Dsus", [(0, 9), (2, 6), (3, 7)]),
    ("Gsus", [(0, 6)]),
]
# The theme's harmony with hardly a tune, to let the ear rest.
INTERLUDE = [(name, melody[:1] if bar % 2 else []) for bar, (name, melody) in enumerate(THEME)]
ARPEGGIO = [(0, 0), (0.5, 1), (1, 2), (1.5, 3), (2.5, 2), (3, 1)]  # (beat, note of the chord)


def music():
    between = random.Random(1).uniform
    bars = THEME + ANSWER + INTERLUDE
    notes = []
    for bar, (name, melody) in enumerate(bars):
        start, (bass, upper) = bar * BAR, CHORDS[name]
        notes.append(Note("harp", bass, start, BAR * 1.2, 0.5))
        # The pads swell, so they set in early; those of the first bar do so at the end of the loop.
        early = (start - BEAT) % (len(bars) * BAR)
        notes += [
            Note("pad", pitch, early, BAR * 1.5, 0.075, pan=side) for pitch, side in zip(upper[1:], (-0.8, 0.8, 0))
        ]
        notes += [
            Note("harp", upper[i], start + beat * BEAT + between(0, 0.014), 2.2, between(0.2, 0.28), pan=i / 3 - 0.6)
            for beat, i in ARPEGGIO
        ]
        notes += [
            Note("bell", pitch, start + beat * BEAT + between(0, 0.014), 3, between(0.34, 0.42), pan=0.2)
            for beat, pitch in melody
        ]
    return Clip(notes, -25, room=0.5, loop=len(bars) * BAR)


def _ambient(notes, loudness):
    return Clip(notes, loudness, room=0.3, loop=AMBIENT_SECONDS)


def shore():
    waves = [(0, 1), (5.5, 0.7), (12, 0.9), (18.5, 0.6)]
    surge = [Note("air", -1, start, 8, gain, slide=0.6) for start, gain in waves]
    foam = [Note("air", 13, start + 2.5, 5, gain * 0.25, slide=-0.6) for start, gain in waves]
    return _ambient(surge + foam, -38)


def wind():
    return _ambient(
        [Note("air", pitch, i * 6, 13, 1 - 0.15 * i, slide=0.5 * (-1) ** i) for i, pitch in enumerate((-1, 2, 0, 3))],
        -41,
    )


def birds():
    between = random.Random(2).uniform
    calls = [(1.5, 16, 3, 0.35), (6.8, 18, 2, -0.4), (8.1, 17, 5, 0.2), (14.6, 16, 2, 0.5), (19.7, 18, 4, -0.3)]
    return _ambient(
        [
            Note("whistle", pitch, start + i * 0.14, between(0.06, 0.11), between(0.5, 1), slide)
            for start, pitch, chirps, slide in calls
            for i in range(chirps)
        ],
        -39,
    )


def crickets():
    starts = [burst * 6 + chirp * 0.62 for burst in range(4) for chirp in range(4 + burst % 3)]
    return _ambient([Note("whistle", 20, start + pulse * 0.04, 0.032) for start in starts for pulse in range(3)], -47)


CLIPS = {
    "PreLoad/bgm_game_1": music(),
    **{f"BgSound/{sound.__name__}": sound() for sound in (shore, wind, birds, crickets)},
}
