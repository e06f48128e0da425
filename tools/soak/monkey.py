"""Random input, while days and weeks pass, the clock is put back, and the game loses the foreground and the network.

A run's seed picks its level, language, economy and server. It fails at a crash, a sanitizer report, a logged error or
a negative count, or when there is no way home afterwards.
"""

import random
from functools import partial

from harness import CLASSIC_ECONOMY

PROGRAM = "playtest"

# Each list's length shares no factor with the others', so that consecutive seeds meet many combinations.
LEVELS = [1, 4, 9, 18, 30, 75, 160, 405, 880, 997, 2]
LANGUAGES = ["en", "en", "ru", "en", "es", "en", "de"]
SIZES = ["750x1334", "720x1680", "750x1334", "768x1024", "540x960"]

EVENTS = [
    ["background", "wait 1s", "foreground"],
    ["skip 2m"],
    ["skip 5h"],
    ["skip 1d"],
    ["skip 7d"],
    ["skip 9d"],
    ["clock on 1d"],
    ["clock back 3h"],
    ["clock back 2d"],
    ["network off"],
    ["network on"],
    ["network on"],
    ["wait 20s"],
    ["give 1 700"],
    ["home"],
]


def add_flags(flags):
    flags.add_argument("--inputs", type=int, default=300_000, help="inputs in all")
    flags.add_argument("--seeds", type=int, default=40, help="runs to share them among")
    flags.add_argument("--offline", action="store_true", help="no run has a server, whose replies come in any order")


def launch_steps(seed, offline=False):
    """What comes ahead of each launch with this seed: odd ones have the classic economy, two in three a server."""
    cases = CLASSIC_ECONOMY if seed % 2 else ""
    steps = [f"size {SIZES[seed % len(SIZES)]}"]
    if cases:
        steps.append(f"cases {cases}")
    if seed % 3 and not offline:
        steps.append(f"server start {cases}")
    return steps


def first_steps(seed):
    """From the first launch to the home page, with this seed's language and level."""
    return [f"language {LANGUAGES[seed % len(LANGUAGES)]}", f"level {LEVELS[seed % len(LEVELS)]}", "begin"]


def random_steps(chance, inputs):
    steps = []
    while inputs > 0:
        burst = min(chance.randint(1, 120), inputs)
        inputs -= burst
        steps += [f"monkey {burst}", *chance.choice(EVENTS)]
    return steps


def run_seed(harness, flags, seed, folder):
    chance = random.Random(seed)
    inputs = -(-flags.inputs // flags.seeds)
    launch = launch_steps(seed, flags.offline)
    # The second half is a returning player's.
    steps = [*launch, *first_steps(seed), *random_steps(chance, inputs // 2), "home", "restart",
             *launch, "begin", *random_steps(chance, inputs - inputs // 2), "home", "state"]
    state = harness.play(folder / "monkey.play", steps, "--seed", seed)[-1]
    return f"{inputs} inputs, level {LEVELS[seed % len(LEVELS)]} to {state['top_level']}"


def run(harness, flags):
    seeds = range(flags.seed, flags.seed + flags.seeds)
    harness.run_cases({f"seed {seed}": partial(run_seed, harness, flags, seed) for seed in seeds})
