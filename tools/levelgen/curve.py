"""How hard each level of each mode should be."""

from typing import NamedTuple

from rules import GENTLE_LEVELS
from vocabulary import COMMON, KNOWN, VERY_COMMON


class Goal(NamedTuple):
    letters: int
    words: int
    rarest: int  # the rarest tier of words allowed


# From a level on, the (letters, words) that take turns. Each round has a breather or two.
_NORMAL = (
    (1, [(3, 2)]),
    (4, [(4, 3), (4, 3), (4, 4), (4, 3)]),
    (12, [(5, 4), (4, 4), (5, 5), (5, 5), (4, 3)]),
    (27, [(5, 5), (5, 6), (5, 5), (5, 6), (4, 4)]),
    (50, [(6, 6), (5, 5), (5, 6), (6, 7), (5, 4)]),
    (101, [(5, 5), (6, 7), (6, 8), (5, 6), (6, 7), (6, 9), (6, 6)]),
    (200, [(7, 8), (5, 5), (6, 7), (6, 8), (7, 9), (6, 6), (6, 8)]),
    (350, [(6, 7), (7, 9), (7, 10), (5, 6), (6, 8), (7, 9), (7, 11)]),
    (600, [(6, 7), (7, 10), (7, 11), (6, 9), (7, 12), (5, 6), (7, 9), (6, 8), (7, 10), (7, 12), (7, 8)]),
)
_DAILY = ((1, [(6, 7), (6, 8), (7, 8), (6, 7), (7, 9), (6, 8), (7, 10)]),)
_STORY = (
    (1, [(4, 3)]),
    (4, [(4, 4), (5, 4), (5, 5)]),
    (20, [(5, 5), (5, 6), (6, 6), (5, 4)]),
    (80, [(6, 6), (6, 7), (5, 5), (6, 8)]),
    (150, [(6, 7), (7, 8), (6, 6), (7, 9), (5, 5)]),
)


def _shape(stages, level):
    first, turns = next(stage for stage in reversed(stages) if stage[0] <= level)
    return turns[(level - first) % len(turns)]


def normal_goal(level):
    rarest = VERY_COMMON if level <= GENTLE_LEVELS else COMMON if level < 200 else KNOWN
    return Goal(*_shape(_NORMAL, level), rarest)


def daily_goal(level):
    return Goal(*_shape(_DAILY, level), KNOWN)


def story_goal(level):
    return Goal(*_shape(_STORY, level), VERY_COMMON if level < 20 else COMMON if level < 80 else KNOWN)
